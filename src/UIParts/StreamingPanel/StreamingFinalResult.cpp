/*
 * Turns the figures of a finished stream into fan, money and status gains. The fan and money
 * formulas scale the peak viewer count by the attached rank row, which RowOrThrow guards, then
 * floor once at the end. Status gains need only the final score and are all 0 without one.
 */
#include "UIParts/StreamingPanel/StreamingFinalResult.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "UIParts/StreamingPanel/StreamingRankRows.h"

namespace game {

namespace {

std::int32_t FloorToInt(float value) {
    const float floored = std::floor(value);
    // Written as a negated test so that NaN also lands here instead of reaching the cast.
    if (!(floored > -2147483648.0f)) return INT32_MIN;
    if (floored >= 2147483647.0f) return INT32_MAX;
    return static_cast<std::int32_t>(floored);
}

}  // namespace

const StreamingRankRewardConfigData& StreamingFinalResult::RowOrThrow() const {
    if (!RankRewardConfig) throw std::logic_error(std::string(StreamingRankRows::NotLoadedMessage));
    return *RankRewardConfig;
}

float StreamingFinalResult::GetRewardMultiplier() const { return RowOrThrow().RewardMultiplier; }

std::int32_t StreamingFinalResult::CalculateFanGain() const {
    const auto& row = RowOrThrow();
    const float viewers = static_cast<float>(MaxViewerCount) / 100.0f;
    return FloorToInt(row.RewardMultiplier * (FansBonusMultiplier * (row.FanMultiplier * viewers)));
}

std::int32_t StreamingFinalResult::CalculateBaseFanGain() const {
    const auto& row = RowOrThrow();
    const float viewers = static_cast<float>(MaxViewerCount) / 100.0f;
    return FloorToInt(row.RewardMultiplier *
                      (row.FanMultiplier * viewers * (FansBonusMultiplier - AdviceFanBonusValue)));
}

std::int32_t StreamingFinalResult::CalculateMoneyGain() const {
    const auto& row = RowOrThrow();
    // Whole steps only: 1999 viewers with a divisor of 1000 count as 1 before any bonus applies.
    const std::int32_t perDivisor = row.MoneyDivisor == 0 ? 0 : MaxViewerCount / row.MoneyDivisor;
    return FloorToInt(row.RewardMultiplier * (MoneyBonusMultiplier * static_cast<float>(perDivisor)));
}

std::array<std::int32_t, 4> StreamingFinalResult::CalculateStatusGain() const {
    if (!FinalScore) return {0, 0, 0, 0};
    auto gain = [this](std::int32_t score) {
        std::int32_t g = FloorToInt(static_cast<float>(score) * StatusGainRate);
        // The cap comes before the bonuses, so they can exceed it: score 800 gives 40, capped to
        // 30, times 1.5 is 45, plus 5 is 50.
        g = std::min(g, StatusGainCap);
        g = FloorToInt(static_cast<float>(g) * StatusGainBonusMultiplier);
        return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{StatusGainBonusAddition} + g));
    };
    return {gain(FinalScore->Planning), gain(FinalScore->Talk), gain(FinalScore->Voice), gain(FinalScore->Game)};
}

}  // namespace game
