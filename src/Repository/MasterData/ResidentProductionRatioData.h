#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The weight of one production type when a resident produces.
struct ResidentProductionRatioData {
    ResidentProductionType ProductionType = ResidentProductionType::Money;
    float Ratio = 0.0f;

    ResidentProductionRatioData Clone() const { return *this; }
    friend bool operator==(const ResidentProductionRatioData&, const ResidentProductionRatioData&) = default;
};

}  // namespace game
