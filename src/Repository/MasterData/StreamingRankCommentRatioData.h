#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// Weights of the comment tones at one stream rank.
struct StreamingRankCommentRatioData {
    StreamingRank Rank = StreamingRank::E;
    std::int32_t NegativeWeight = 0;
    std::int32_t NeutralWeight = 0;
    std::int32_t PositiveWeight = 0;

    // A sum of 0 leaves the caller nothing to draw.
    std::int32_t TotalWeight() const { return NegativeWeight + NeutralWeight + PositiveWeight; }
    StreamingRankCommentRatioData Clone() const { return *this; }
    friend bool operator==(const StreamingRankCommentRatioData&, const StreamingRankCommentRatioData&) = default;
};

}  // namespace game
