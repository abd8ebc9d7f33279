#pragma once

#include <vector>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/ItemValue.h"

namespace game {

// How a stream is run: its mental cost, what it consumes and its score and comment factors.
struct StreamingPolicyData {
    StreamingPolicy Policy = StreamingPolicy::Standard;
    game::MentalCostKey MentalCostKey = game::MentalCostKey::None;
    std::vector<ItemValue> ConsumptionList;
    float MultiplyScoreRate = 1.0f;
    float CommentRateMultiplier = 1.0f;
    StreamUnlockCategory UnlockCategory = StreamUnlockCategory::UnlockedByDefault;

    StreamingPolicyData Clone() const { return *this; }
    friend bool operator==(const StreamingPolicyData&, const StreamingPolicyData&) = default;
};

}  // namespace game
