#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// Weights of the three hyper-chat tiers at one stream rank.
struct HyperChatProbabilityData {
    StreamingRank Rank = StreamingRank::E;
    std::int32_t BlueWeight = 0;
    std::int32_t YellowWeight = 0;
    std::int32_t RedWeight = 0;

    // A sum of 0 leaves the caller nothing to draw.
    std::int32_t TotalWeight() const { return BlueWeight + YellowWeight + RedWeight; }
    HyperChatProbabilityData Clone() const { return *this; }
    friend bool operator==(const HyperChatProbabilityData&, const HyperChatProbabilityData&) = default;
};

}  // namespace game
