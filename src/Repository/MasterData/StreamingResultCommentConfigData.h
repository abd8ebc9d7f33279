#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// Which result comments a rank or score category offers: StartIndex plus 0 to VariationCount - 1.
struct StreamingResultCommentConfigData {
    StreamingResultCommentType Type = StreamingResultCommentType::RankComment;
    StreamingRank Rank = StreamingRank::E;
    StreamingScoreCategory ScoreCategory = StreamingScoreCategory::None;
    std::int32_t StartIndex = 0;
    std::int32_t VariationCount = 0;
    std::int32_t Threshold = 0;

    StreamingResultCommentConfigData Clone() const { return *this; }
    friend bool operator==(const StreamingResultCommentConfigData&, const StreamingResultCommentConfigData&) = default;
};

}  // namespace game
