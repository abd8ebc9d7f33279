/*
 * Checks the arithmetic that turns peak viewers, a rank row and scores into fans, money and status
 * gains. Each test fills a StreamingFinalResult by hand and calls its calculations directly, so no
 * model or game is involved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UIParts/StreamingPanel/StreamingFinalResult.h"

namespace game::testing {
namespace {

StreamingFinalResult WithRow(float reward, float fans, std::int32_t divisor) {
    StreamingFinalResult result;
    result.RankRewardConfig = StreamingRankRewardConfigData{StreamingRank::B, reward, fans, divisor, 0};
    return result;
}

TEST(StreamingFinalResultTest, FanAndMoneyGainsFromTheRankRow) {
    StreamingFinalResult result = WithRow(1.5f, 2.0f, 10);
    result.MaxViewerCount = 1234;
    result.FansBonusMultiplier = 1.2f;
    result.AdviceFanBonusValue = 0.2f;
    result.MoneyBonusMultiplier = 1.0f;
    // 1234 / 100 x 1.5 x 2 = 37.02, so 37 without the bonus, and 37.02 x 1.2 = 44.4, cut to 44.
    // Money divides first in whole numbers: 1234 / 10 = 123, and 123 x 1.5 = 184.5, cut to 184;
    // dividing last would give 185.
    EXPECT_EQ(result.CalculateFanGain(), 44);
    EXPECT_EQ(result.CalculateBaseFanGain(), 37);
    EXPECT_EQ(result.CalculateMoneyGain(), 184);
    EXPECT_FLOAT_EQ(result.GetRewardMultiplier(), 1.5f);
}

TEST(StreamingFinalResultTest, AZeroDivisorGivesNoMoney) {
    StreamingFinalResult result = WithRow(1.5f, 2.0f, 0);
    result.MaxViewerCount = 5000;
    EXPECT_EQ(result.CalculateMoneyGain(), 0);
}

TEST(StreamingFinalResultTest, WithoutItsRankRowEveryFanAndMoneyGainFails) {
    StreamingFinalResult result;
    const char* message = "StreamingRankRewardConfig がロードされていません。";
    // Takes the call as a function so that it runs inside the try. An exception of an unrelated
    // type is not caught here and fails the test.
    auto expectFailure = [&](auto call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    };
    expectFailure([&] { (void)result.GetRewardMultiplier(); });
    expectFailure([&] { (void)result.CalculateFanGain(); });
    expectFailure([&] { (void)result.CalculateBaseFanGain(); });
    expectFailure([&] { (void)result.CalculateMoneyGain(); });
    EXPECT_EQ(result.CalculateStatusGain(), (std::array<std::int32_t, 4>{0, 0, 0, 0})) << "no score, no row needed";
}

TEST(StreamingFinalResultTest, StatusGainsAreCappedBeforeTheBonus) {
    struct Case {
        std::int32_t score;
        float multiplier;
        std::int32_t addition;
        std::int32_t gain;
    };
    // A gain is the score over 20, cut to a whole number and capped at 30, before the multiplier
    // or the addition, and it does not fall below 0: 599 / 20 = 29.95 gives 29, 2000 gives 30 and
    // then 30 x 1.5 = 45, and 30 - 50 gives 0.
    const Case cases[] = {{0, 1, 0, 0}, {100, 1, 0, 5}, {599, 1, 0, 29}, {2000, 1, 0, 30},
                          {2000, 1.5f, 0, 45}, {2000, 1, -50, 0}, {100, 1, 3, 8}};
    for (const Case& c : cases) {
        StreamingFinalResult result;
        result.StatusGainBonusMultiplier = c.multiplier;
        result.StatusGainBonusAddition = c.addition;
        result.FinalScore = std::make_shared<const StreamingScoreData>(StreamingScoreData{c.score, 0, 0, 0});
        EXPECT_EQ(result.CalculateStatusGain()[0], c.gain) << c.score << " x" << c.multiplier << " +" << c.addition;
    }
    // Scores are given as Planning, Voice, Game, Talk, but the gains have Talk second, so the last
    // score, 400, yields the 20 in second place.
    StreamingFinalResult ordered;
    ordered.FinalScore = std::make_shared<const StreamingScoreData>(StreamingScoreData{100, 200, 300, 400});
    EXPECT_EQ(ordered.CalculateStatusGain(), (std::array<std::int32_t, 4>{5, 20, 10, 15}))
        << "Planning, Talk, Voice, Game";
}

}  // namespace
}  // namespace game::testing
