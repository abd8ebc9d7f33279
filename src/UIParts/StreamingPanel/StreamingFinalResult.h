#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "Repository/MasterData/StreamingRankRewardConfigData.h"
#include "UIParts/StreamingPanel/StreamingScoreData.h"

namespace game {

struct StreamingSettingData;

// The outcome of one stream and its gain formulas, so that every reader computes the gains alike.
// The result screen attaches the rank reward row of the final rank before asking for fans or money.
struct StreamingFinalResult {
    // Share of a status score that becomes status gain, and the largest gain before the bonus.
    static constexpr float StatusGainRate = 0.05f;
    static constexpr std::int32_t StatusGainCap = 30;

    std::shared_ptr<StreamingSettingData> Settings;
    std::int32_t MaxViewerCount = 0;
    std::int32_t FinalViewerCount = 0;
    float TotalTime = 0.0f;
    std::shared_ptr<const StreamingScoreData> FinalScore;
    std::int32_t FinalMental = 0;
    StreamingRank FinalRank = StreamingRank::E;
    float MoneyBonusMultiplier = 1.0f;
    float FansBonusMultiplier = 1.0f;
    // The part of the fan multiplier an advice event added.
    float AdviceFanBonusValue = 0.0f;
    std::int32_t HyperChatCount = 0;
    std::int32_t HyperChatTotalAmount = 0;
    std::optional<StreamingRankRewardConfigData> RankRewardConfig;
    float StatusGainBonusMultiplier = 1.0f;
    std::int32_t StatusGainBonusAddition = 0;

    // These four need the attached rank row and throw std::logic_error without it.
    float GetRewardMultiplier() const;
    std::int32_t CalculateFanGain() const;
    // The fan gain without the advice bonus; the result screen shows the difference as the bonus.
    std::int32_t CalculateBaseFanGain() const;
    std::int32_t CalculateMoneyGain() const;

    // Planning, Talk, Voice, Game.
    std::array<std::int32_t, 4> CalculateStatusGain() const;

private:
    const StreamingRankRewardConfigData& RowOrThrow() const;
};

}  // namespace game
