#pragma once

#include "Repository/Enums/GameEnums.h"

namespace game {

// The weight of one resident action in each of the four areas.
struct ResidentActionRatioData {
    ResidentActionType ActionType = ResidentActionType::Walk;
    float Area01Ratio = 0.0f;
    float Area02Ratio = 0.0f;
    float Area03Ratio = 0.0f;
    float Area04Ratio = 0.0f;

    // The level counts from 0 for area 1; anything below area 2 reads area 1, anything above 4 area 4.
    float GetRatioByAreaLevel(int areaLevel) const {
        if (areaLevel >= 3) return Area04Ratio;
        if (areaLevel == 2) return Area03Ratio;
        if (areaLevel == 1) return Area02Ratio;
        return Area01Ratio;
    }
    friend bool operator==(const ResidentActionRatioData&, const ResidentActionRatioData&) = default;
};

}  // namespace game
