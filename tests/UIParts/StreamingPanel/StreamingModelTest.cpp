/*
 * Drives the streaming model by hand, without a panel or a game: time moves by Update, and a
 * seeded random source supplies the luck. The usual path is rank rows and targets, StartStreaming,
 * CompleteIntro, some Updates and then EndStreaming for the final result, with subscriptions
 * recording what the model publishes on the way. The fan comment tests build on the same fixture
 * and add a comment pool, weights and hyper chat tables. Where the outcome is random, ranges or
 * frequencies are checked rather than single values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "Platform/Random.h"
#include "UIParts/StreamingPanel/StreamingModel.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::testing {
namespace {

// A row holds the rank, the reward multiplier, the fan multiplier, the money divisor and the
// viewer threshold. So A starts at 5000 viewers and pays 1.5 times the reward and twice the fans.
std::vector<StreamingRankRewardConfigData> RankRows() {
    // Deliberately out of order: the model sorts by threshold.
    return {
        {StreamingRank::C, 1.2f, 1.0f, 10, 1000}, {StreamingRank::E, 1.0f, 1.0f, 10, 0},
        {StreamingRank::D, 1.1f, 1.0f, 10, 500},  {StreamingRank::B, 1.3f, 1.0f, 10, 2000},
        {StreamingRank::A, 1.5f, 2.0f, 10, 5000}, {StreamingRank::S, 2.0f, 2.0f, 10, 10000},
    };
}

class StreamingModelTest : public ::testing::Test {
protected:
    platform::Random random{20261227};
    StreamingModel model{&random};

    // The rows must be in place before StartStreaming, which works out the first rank and throws
    // without them. The stream is left in its intro, where time does not move until CompleteIntro.
    void Start(std::int32_t viewers = 1, std::int32_t target = 1000, std::int32_t mental = 100) {
        model.SetRankRewardConfigList(RankRows());
        model.SetTargetValues({}, target);
        model.StartStreaming(mental, viewers);
    }
};

TEST_F(StreamingModelTest, ThePlannedScoreDoublesTheStylesStatusAndAppliesTrendAndPolicy) {
    StreamingSettingData settings;
    settings.Style = StreamingStyle::Talk;
    settings.Category = StreamingCategory::Talk02;
    settings.TrendCategory = StreamingCategory::Talk02;
    settings.Policy = StreamingPolicy::QualityPriority;
    settings.PlayerTalkStatus = 100;
    std::set<std::int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        StreamingScoreData score = StreamingModel::CalculateStreamingScore(settings, &random);
        // 100 doubled is 200, and trend and policy together raise it by 1.32 to 264. The random
        // factor then spreads that by a fifth either way, 211.2 to 316.8, hence the limits 211 and
        // 317.
        EXPECT_GE(score.Talk, 211);
        EXPECT_LE(score.Talk, 317);
        // The other player statuses keep their defaults, and their three scores come out as 0.
        EXPECT_EQ(score.Planning + score.Voice + score.Game, 0);
        seen.insert(score.Talk);
    }
    EXPECT_GT(seen.size(), 20u) << "each stream draws its own factor";

    // Far more than a score may hold: the result stops at the cap instead of growing on.
    settings.PlayerTalkStatus = 9999999;
    EXPECT_EQ(StreamingModel::CalculateStreamingScore(settings, &random).Talk, StreamingModel::MaxScoreValue);
}

TEST_F(StreamingModelTest, TargetViewersFollowThePlannedSum) {
    // The points fit 100 + 99900 x (sum / 5000)^1.5, rounded. For 1000, 0.2^1.5 = 0.08944 gives
    // 8935, and 8935 + 100 = 9035. A sum of 0 still draws 100 viewers.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 100}, {400, 2360}, {1000, 9035}, {2000, 25373}, {5000, 100000}};
    for (auto [sum, viewers] : cases)
        EXPECT_EQ(StreamingModel::CalculateViewerCount(StreamingScoreData{sum, 0, 0, 0}), viewers) << sum;
}

TEST_F(StreamingModelTest, TimeStandsStillInTheIntroAndPhasesFollowStreamTime) {
    Start();
    std::vector<StreamingPhase> phases;
    // Subscribed while the intro runs, so the first phase recorded is Early.
    auto subscription = model.OnPhaseChanged().Subscribe([&](StreamingPhase p) { phases.push_back(p); });
    model.Update(5.0f);
    EXPECT_FLOAT_EQ(model.StreamingTime().Value(), 0.0f);
    EXPECT_GE(model.ViewerCount().Value(), 10) << "the first frame lifts the one starting viewer";
    model.CompleteIntro();
    // The second call has no effect: Early is recorded once.
    model.CompleteIntro();
    model.Update(9.0f);
    model.Update(-3.0f);
    EXPECT_FLOAT_EQ(model.StreamingTime().Value(), 9.0f) << "a negative frame time counts as 0";
    // 9 + 0 + 1 = 10 seconds, which is where Middle begins; the next 15 make 25, well into Late.
    model.Update(1.0f);
    model.Update(15.0f);
    EXPECT_EQ(phases, (std::vector{StreamingPhase::Early, StreamingPhase::Middle, StreamingPhase::Late}));
}

TEST_F(StreamingModelTest, LiveViewersFollowTheCurveAndNeverFall) {
    Start(1, 1000);
    model.CompleteIntro();
    model.Update(15.0f);
    std::int32_t previous = model.ViewerCount().Value();
    // After 15 seconds the curve stands at 752.5, three quarters of the way from 10 to the target
    // of 1000. A tenth either way is 677.25 to 827.75, which gives the limits 677 and 828.
    EXPECT_GE(previous, 677);
    EXPECT_LE(previous, 828);
    for (int i = 0; i < 50; ++i) {
        // No time passes, so the curve stays put and any change could come only from the random
        // spread. A lower draw must not bring the count down.
        model.Update(0.0f);
        EXPECT_GE(model.ViewerCount().Value(), previous);
        EXPECT_LE(model.ViewerCount().Value(), 828);
        previous = model.ViewerCount().Value();
    }
    // Since the count does not fall, its latest value is also the peak.
    EXPECT_EQ(model.MaxViewerCount, previous);
}

TEST_F(StreamingModelTest, RankAndDistanceComeFromTheThresholds) {
    struct Case {
        std::int32_t viewers;
        StreamingRank rank;
        std::int32_t toNext;
    };
    // A threshold belongs to its own rank, so 500 is D already. The distance runs to the next row,
    // 1000 - 999 = 1, and is 0 from S on, where no higher row exists.
    const Case cases[] = {{1, StreamingRank::E, 499},  {500, StreamingRank::D, 500},  {999, StreamingRank::D, 1},
                          {5000, StreamingRank::A, 5000}, {10000, StreamingRank::S, 0}, {25000, StreamingRank::S, 0}};
    for (const Case& c : cases) {
        StreamingModel fresh(&random);
        fresh.SetRankRewardConfigList(RankRows());
        // No target is set: rank and distance follow from the starting viewers alone.
        fresh.StartStreaming(100, c.viewers);
        EXPECT_EQ(fresh.CurrentRank().Value(), c.rank) << c.viewers;
        EXPECT_EQ(fresh.ViewersToNextRank().Value(), c.toNext) << c.viewers;
        EXPECT_EQ(fresh.GetRankFromViewerCount(c.viewers), c.rank);
    }
}

TEST_F(StreamingModelTest, ARankJumpPublishesOneRankUpWithTheNewRank) {
    Start(1000, 1000);
    ASSERT_EQ(model.CurrentRank().Value(), StreamingRank::C);
    std::vector<StreamingRank> ups;
    auto subscription = model.OnRankUp().Subscribe([&](StreamingRank r) { ups.push_back(r); });
    // The target is raised during the intro. A run of 30 seconds towards 7000 passes B's 2000 and
    // ends above A's 5000 but short of S's 10000, so B is skipped and not published.
    model.SetTargetValues({}, 7000);
    model.CompleteIntro();
    model.Update(30.0f);
    EXPECT_EQ(ups, (std::vector{StreamingRank::A}));
    model.Update(0.0f);
    EXPECT_EQ(ups.size(), 1u) << "a rank that stays publishes nothing";
}

TEST_F(StreamingModelTest, ScoreEventsRaisePopupsAndCountOnlyWhenLanded) {
    Start();
    std::vector<ScorePopupData> popups;
    auto a = model.OnScorePopup().Subscribe([&](const ScorePopupData& p) { popups.push_back(p); });
    int published = 0;
    auto b = model.Score().Subscribe([&](const auto&) { ++published; });
    // Drops what the subscription itself may have counted by delivering the current score.
    published = 0;
    model.AddScore(StreamStatus::Status_Talk, 40, platform::Vector3{1, 2, 0}, true);
    // A score of 0 raises no popup, so three calls give two popups.
    model.AddScore(StreamStatus::Status_Talk, 0);
    model.AddScoreFromSkillCard(StreamStatus::Status_Voice, 7, {});
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_TRUE(popups[0].IsAdviceBonus);
    EXPECT_FLOAT_EQ(popups[0].WorldPosition.y, 2.0f);
    EXPECT_TRUE(popups[1].IsFromSkillCard);
    // The popups are announced, but the score is still 0: points count once AddPopupScore is
    // called for them.
    EXPECT_EQ(model.Score().Value()->Total(), 0);

    model.AddPopupScore(50, StreamStatus::Status_All);
    EXPECT_EQ(published, 1) << "one record for all four";
    EXPECT_EQ(*model.Score().Value(), (StreamingScoreData{50, 50, 50, 50}));
    // 50 + 200000 is cut to 99999. The two calls after it, one without a status and one with a
    // negative amount, change nothing and publish nothing.
    model.AddPopupScore(200000, StreamStatus::Status_Gameplay);
    model.AddPopupScore(5, StreamStatus::None);
    model.AddPopupScore(-5, StreamStatus::Status_Talk);
    EXPECT_EQ(*model.Score().Value(), (StreamingScoreData{50, 50, 99999, 50}));
    EXPECT_EQ(published, 2);
}

TEST_F(StreamingModelTest, MentalStaysWithinZeroAndThePlayersMaximum) {
    model.SetRankRewardConfigList(RankRows());
    // The third argument is the player's maximum, so a starting mental of 150 becomes 120.
    model.StartStreaming(150, 1, 120);
    EXPECT_EQ(model.Mental().Value(), 120) << "clamped to the maximum mental";
    std::vector<std::int32_t> damage;
    auto subscription = model.OnMentalDamage().Subscribe([&](std::int32_t d) { damage.push_back(d); });
    // 120 - 100 = 20, and then 30 takes the last 20. The event reports the 30 asked for, not the
    // 20 lost, and a damage of 0 reports nothing.
    model.ReduceMental(100);
    model.ReduceMental(30);
    model.ReduceMental(0);
    EXPECT_EQ(model.Mental().Value(), 0);
    EXPECT_TRUE(model.IsMentalBreak());
    EXPECT_EQ(damage, (std::vector{100, 30}));
    model.RecoverMental(500);
    EXPECT_EQ(model.Mental().Value(), 120);

    StreamingModel other(&random);
    other.SetRankRewardConfigList(RankRows());
    other.StartStreaming(-5, 1);
    EXPECT_EQ(other.Mental().Value(), 0);
}

TEST_F(StreamingModelTest, BonusTablesReachTheFinalResult) {
    Start();
    // Bonuses of both types add up on a base of 1: 1 + 0.2 + 0.2 + 0.1 = 1.5, where compounding
    // would make 1.2 x 1.2 = 1.44 of the first two. The calls without an item or without a value
    // type leave the tables alone.
    model.AddRewardBonus(ItemName::Item_Fans, EffectValueType::Multiplier, 0.2f);
    model.AddRewardBonus(ItemName::Item_Fans, EffectValueType::Multiplier, 0.2f);
    model.AddRewardBonus(ItemName::Item_Fans, EffectValueType::RealValue, 0.1f);
    model.AddRewardBonus(ItemName::None, EffectValueType::Multiplier, 5.0f);
    model.AddRewardBonus(ItemName::Item_Money, EffectValueType::None, 5.0f);
    model.AddStatusGainBonus(EffectValueType::RealValue, 2.5f);
    model.AddStatusGainBonus(EffectValueType::RealValue, 3.5f);
    model.AddStatusGainBonus(EffectValueType::Multiplier, 0.5f);
    model.SetAdviceFanMultiplier(1.3f);
    StreamingFinalResult result = model.EndStreaming();
    EXPECT_FLOAT_EQ(result.FansBonusMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(result.MoneyBonusMultiplier, 1.0f);
    EXPECT_EQ(result.StatusGainBonusAddition, 6) << "2.5 adds 2 and 3.5 adds 4, ties to even";
    EXPECT_FLOAT_EQ(result.StatusGainBonusMultiplier, 1.5f);
    // The part above 1 is carried over: 1.3 - 1 = 0.3. The subtraction is not exact in float, so a
    // small tolerance is allowed.
    EXPECT_NEAR(result.AdviceFanBonusValue, 0.3f, 1e-6f);
    EXPECT_FALSE(result.RankRewardConfig) << "the result screen attaches it";
}

TEST_F(StreamingModelTest, TheEndPacksTheStreamAndStopsIt) {
    std::shared_ptr<StreamingSettingData> settings = std::make_shared<StreamingSettingData>();
    settings->SelectedEquipments = {BuildingName::Building_SimpleDesk};
    model.ApplySettings(settings);
    Start(1, 3000, 80);
    model.CompleteIntro();
    model.Update(12.0f);
    model.AddPopupScore(10, StreamStatus::Status_Voice);
    StreamingFinalResult result = model.EndStreaming();
    // Compares the pointers, so the result must hold the same settings object and not a copy.
    EXPECT_EQ(result.Settings, settings);
    EXPECT_EQ(result.MaxViewerCount, model.MaxViewerCount);
    EXPECT_EQ(result.FinalViewerCount, model.ViewerCount().Value());
    EXPECT_FLOAT_EQ(result.TotalTime, 12.0f);
    EXPECT_EQ(result.FinalScore->Voice, 10);
    EXPECT_EQ(result.FinalMental, 80);
    EXPECT_FALSE(model.IsStreaming().Value());
    EXPECT_EQ(model.CurrentPhase().Value(), StreamingPhase::None);
    // After the end Update no longer moves the time, which stays at 12.
    model.Update(5.0f);
    EXPECT_FLOAT_EQ(model.StreamingTime().Value(), 12.0f);
}

TEST_F(StreamingModelTest, EquipmentSkillsArePublishedByTheirOwnSlot) {
    auto settings = std::make_shared<StreamingSettingData>();
    settings->SelectedEquipments = {BuildingName::Building_SimpleDesk, BuildingName::Building_CyberDesk};
    model.ApplySettings(settings);
    std::vector<BuildingName> fired;
    auto subscription = model.OnEquipmentSkillActivated().Subscribe([&](BuildingName b) { fired.push_back(b); });
    // Slots count from 0, so 1 is the second desk; 2 and -1 lie outside the list and publish
    // nothing.
    model.ActivateEquipmentSkill(1);
    model.ActivateEquipmentSkill(2);
    model.ActivateEquipmentSkill(-1);
    EXPECT_EQ(fired, (std::vector{BuildingName::Building_CyberDesk}));
    // Null settings are accepted and empty the equipment list.
    model.ApplySettings(nullptr);
    EXPECT_TRUE(model.SelectedEquipments().empty());
}

TEST_F(StreamingModelTest, MissingRankRowsFailWithTheirMessage) {
    try {
        // Calls StartStreaming directly, because Start would supply the very rows whose absence is
        // tested.
        model.StartStreaming(100, 1);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "StreamingRankRewardConfig がロードされていません。");
    }
    // A single row is enough to start a stream; asking for S then fails with a message that names
    // the rank.
    model.SetRankRewardConfigList({{StreamingRank::E, 1, 1, 10, 0}});
    model.StartStreaming(100, 1);
    try {
        (void)model.GetRankRewardConfigOrThrow(StreamingRank::S);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "StreamingRankRewardConfig にランク S の設定が見つかりません。");
    }
}

TEST_F(StreamingModelTest, TheEstimatedFanGainEqualsTheFinalFanGain) {
    Start(5000, 5000);
    model.AddRewardBonus(ItemName::Item_Fans, EffectValueType::Multiplier, 0.25f);
    // Read before EndStreaming and with no Update since the start, so both figures rest on 5000
    // viewers and rank A. The 50 in the message below is 5000 / 100.
    const std::int32_t estimate = model.GetEstimatedFanGain();
    StreamingFinalResult result = model.EndStreaming();
    // EndStreaming leaves the row out, and CalculateFanGain would throw without it.
    result.RankRewardConfig = model.GetRankRewardConfigOrThrow(result.FinalRank);
    EXPECT_EQ(estimate, result.CalculateFanGain());
    EXPECT_EQ(estimate, 187) << "floor(1.5 x 1.25 x 2 x 50)";
}

// --- fan comments ---

class FanCommentTest : public StreamingModelTest {
protected:
    std::vector<FanCommentEvent> comments;
    std::vector<FanCommentEvent> hyperChats;
    // Members, so that they outlive Listen. They come after the lists they fill, and the model
    // sits in the base class, so they are destroyed before both.
    platform::Subscription a, b;

    void Listen() {
        a = model.OnFanComment().Subscribe([&](const FanCommentEvent& e) { comments.push_back(e); });
        b = model.OnHyperChat().Subscribe([&](const FanCommentEvent& e) { hyperChats.push_back(e); });
    }
    // The weights are relative: 90 and 10 mean 10 hyper chats in 100 comments. After a hyper chat
    // the 40 of its reward row is added to the hyper weight for the next bonusDuration comments.
    // At rank E only Blue can come up, paying 100 or 200.
    void Configure(std::int32_t normalWeight, std::int32_t hyperWeight, std::int32_t bonusDuration = 3) {
        model.SetFanCommentConfigDataList({{"通常", 3.0f, normalWeight, 0}, {"ハイパー", 5.0f, hyperWeight, bonusDuration}});
        model.SetHyperChatProbabilityDataList({{StreamingRank::E, 1, 0, 0}});
        model.SetHyperChatRewardDataList({{HyperChatType::Blue, {100, 200}, 40},
                                          {HyperChatType::Yellow, {500}, 40},
                                          {HyperChatType::Red, {12000}, 40}});
    }
};

TEST_F(FanCommentTest, WithoutAPoolTheFallbackKeysNeverRepeatBackToBack) {
    Start();
    Listen();
    for (int i = 0; i < 200; ++i) model.GenerateFanComment();
    ASSERT_EQ(comments.size(), 200u);
    for (std::size_t i = 1; i < comments.size(); ++i) {
        EXPECT_NE(comments[i].CommentKey, comments[i - 1].CommentKey);
        // A match at position 0 means that the key starts with this text.
        EXPECT_EQ(comments[i].CommentKey.rfind("StreamingFanComment", 0), 0u);
    }
    EXPECT_EQ(model.PhaseCommentCount(), 200);
}

TEST_F(FanCommentTest, APoolAvoidsTheLastKeyWhileItHasAChoice) {
    Start();
    Listen();
    // With one entry there is no other key to take, so repeating is allowed. With two entries, as
    // below, no repeats means that A and B alternate.
    model.SetFanCommentDataList({{"Only", CommentEmotion::Positive}}, {"Fan01"});
    for (int i = 0; i < 3; ++i) model.GenerateFanComment();
    for (const auto& c : comments) EXPECT_EQ(c.CommentKey, "Only") << "a single entry repeats";
    EXPECT_EQ(comments.front().IconSprite, "Fan01");

    comments.clear();
    model.SetFanCommentDataList({{"A", CommentEmotion::Neutral}, {"B", CommentEmotion::Neutral}}, {});
    for (int i = 0; i < 20; ++i) model.GenerateFanComment();
    for (std::size_t i = 1; i < comments.size(); ++i) EXPECT_NE(comments[i].CommentKey, comments[i - 1].CommentKey);
}

TEST_F(FanCommentTest, AHyperChatRaisesTheOddsForTheNextThreeComments) {
    Start();
    Listen();
    model.SetFanCommentDataList({{"A", CommentEmotion::Positive}, {"B", CommentEmotion::Negative}}, {});
    Configure(90, 10, 3);
    // Odds of a hyper chat by the normal comments since the last one, counted only after a hyper chat
    // that itself came on plain odds (so exactly one bonus of 40 is running): 50 in 140 for the next
    // three comments, then 10 in 100 again. Bonuses stack, so each run is one stream's worth of
    // comments from a fresh start.
    int tries[4] = {}, hits[4] = {};
    // -1 until the stream's first hyper chat, then the number of normal comments since the latest
    // one.
    int sinceLast = -1;
    bool lastCameOnPlainOdds = false;
    for (int i = 0; i < 400000; ++i) {
        // 20 comments a stream make 20000 streams. The counters restart together with the model,
        // or a new stream would be judged by a bonus of the old one.
        if (i % 20 == 0) {
            model.StartStreaming(100, 1);
            sinceLast = -1;
            lastCameOnPlainOdds = false;
        }
        const std::size_t before = hyperChats.size();
        model.GenerateFanComment();
        const bool hyper = hyperChats.size() > before;
        // Counted before the state is updated, since the odds of this comment come from what went
        // before it.
        if (lastCameOnPlainOdds && sinceLast >= 0) {
            // Buckets 0 to 2 are the three comments under the bonus; bucket 3 gathers the later
            // ones, back on plain odds.
            const int bucket = std::min(sinceLast, 3);
            ++tries[bucket];
            if (hyper) ++hits[bucket];
        }
        if (hyper) {
            // Has to read sinceLast before it is reset. A hyper chat after one normal comment came
            // under a running bonus, so the comments after it may have two bonuses at once and are
            // left out.
            lastCameOnPlainOdds = sinceLast < 0 || sinceLast >= 3;
            sinceLast = 0;
        } else if (sinceLast >= 0) {
            ++sinceLast;
        }
    }
    for (int bucket = 0; bucket < 3; ++bucket)
        EXPECT_NEAR(static_cast<double>(hits[bucket]) / tries[bucket], 50.0 / 140.0, 0.03) << bucket;
    // Plain odds are 10 / (90 + 10) = 0.1.
    EXPECT_NEAR(static_cast<double>(hits[3]) / tries[3], 0.1, 0.02);
    for (const auto& chat : hyperChats) {
        EXPECT_EQ(chat.HyperChatType, HyperChatType::Blue);
        EXPECT_TRUE(chat.HyperChatAmount == 100 || chat.HyperChatAmount == 200);
        EXPECT_FLOAT_EQ(chat.DisplayTime, 5.0f);
        EXPECT_EQ(chat.CommentKey, "A") << "hyper chats are positive";
    }
}

TEST_F(FanCommentTest, TheTierComesFromTheHighestRowAtOrBelowTheRank) {
    model.SetFanCommentDataList({{"A", CommentEmotion::Positive}}, {});
    // A weight of 0 for normal comments makes each comment a hyper chat where the rank allows one.
    // Configure sets a probability row of its own, so the list two lines below has to come after
    // it.
    Configure(0, 1);
    model.SetRankRewardConfigList(RankRows());
    model.SetHyperChatProbabilityDataList({{StreamingRank::C, 0, 0, 1}, {StreamingRank::A, 1, 0, 0}});
    Listen();
    // 2000 viewers are rank B, which has no row and takes C's, Red only. 10000 are S and take A's,
    // Blue only. 1 viewer is E, below the lowest row, so an ordinary comment comes out.
    const std::pair<std::int32_t, HyperChatType> cases[] = {
        {2000, HyperChatType::Red}, {10000, HyperChatType::Blue}, {1, HyperChatType::None}};
    for (auto [viewers, tier] : cases) {
        comments.clear();
        hyperChats.clear();
        // Starting again also clears the hyper chat totals; otherwise the second case would count
        // 2.
        model.StartStreaming(100, viewers);
        model.GenerateFanComment();
        ASSERT_EQ(comments.size(), 1u);
        // A hyper chat is published as a fan comment too, so this list has its one entry in all
        // three cases.
        EXPECT_EQ(comments[0].HyperChatType, tier) << viewers;
        EXPECT_EQ(model.TotalHyperChatCount(), tier == HyperChatType::None ? 0 : 1);
        EXPECT_EQ(model.TotalHyperChatAmount(), tier == HyperChatType::Red ? 12000 : tier == HyperChatType::Blue ? comments[0].HyperChatAmount : 0);
    }
}

TEST_F(FanCommentTest, TheProtagonistsLineFollowsThePhase) {
    Start();
    std::vector<std::string> keys;
    auto subscription = model.OnRuviComment().Subscribe([&](const std::string& k) { keys.push_back(k); });
    // The intro has no line: four calls give three keys.
    model.GenerateRuviComment();
    model.CompleteIntro();
    model.GenerateRuviComment();
    model.Update(10.0f);
    model.GenerateRuviComment();
    // 10 + 10 = 20 seconds, which is where Late begins.
    model.Update(10.0f);
    model.GenerateRuviComment();
    EXPECT_EQ(keys, (std::vector<std::string>{"StreamingRuviAction01", "StreamingRuviAction02", "StreamingRuviAction03"}));
}

// --- advice buff ---

TEST_F(StreamingModelTest, TheAdviceBuffScalesOnlyWhileItRuns) {
    EXPECT_FLOAT_EQ(model.AdviceBuffScoreMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(model.AdviceBuffCommentIntervalMultiplier(), 1.0f);
    // A failed advice scales the score by 0.8, while its 3.0 for the comment pace is not used.
    model.StartAdviceBuff(false, 0.8f, std::nullopt, 3.0f);
    EXPECT_FLOAT_EQ(model.AdviceBuffScoreMultiplier(), 0.8f);
    EXPECT_FLOAT_EQ(model.AdviceBuffCommentIntervalMultiplier(), 1.0f) << "only a success quickens comments";
    // Takes the place of the running buff, which need not be cleared first.
    model.StartAdviceBuff(true, 1.5f, std::nullopt, 2.0f);
    EXPECT_FLOAT_EQ(model.AdviceBuffCommentIntervalMultiplier(), 2.0f);
    model.ClearAdviceBuff();
    EXPECT_FALSE(model.IsAdviceBuffActive());
    EXPECT_FLOAT_EQ(model.AdviceBuffScoreMultiplier(), 1.0f);
}

TEST_F(StreamingModelTest, TheAdviceBonusColourLastsForItsPoints) {
    const platform::Color pink{1.0f, 0.5f, 0.8f, 1.0f};
    model.SetAdviceBonusColor(60, pink);
    // The 60 points are used up 12 at a time, so the fifth call still gets the colour with the
    // last of them and the sixth gets none.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(model.ConsumeAdviceBonusColor(12), pink) << i;
    EXPECT_FALSE(model.HasAdviceBonusColorRemaining());
    EXPECT_FALSE(model.ConsumeAdviceBonusColor(12));
}

}  // namespace
}  // namespace game::testing
