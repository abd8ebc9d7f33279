/*
 * Holds one rank's factors as a plain value; the defaults are zeros, so a row has to fill
 * MoneyDivisor before anything is divided by it.
 */
#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// Reward factors of one stream rank.
struct StreamingRankRewardConfigData {
    StreamingRank Rank = StreamingRank::E;
    float RewardMultiplier = 0.0f;
    float FanMultiplier = 0.0f;
    std::int32_t MoneyDivisor = 0;
    std::int32_t ViewerThreshold = 0;

    StreamingRankRewardConfigData Clone() const { return *this; }
    friend bool operator==(const StreamingRankRewardConfigData&, const StreamingRankRewardConfigData&) = default;
};

}  // namespace game
