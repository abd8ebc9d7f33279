#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The outcome of one production of a resident.
struct ResidentProductionResult {
    ResidentProductionType ProductionType = ResidentProductionType::Money;
    std::int32_t Amount = 0;

    ResidentProductionResult Clone() const { return *this; }
    friend bool operator==(const ResidentProductionResult&, const ResidentProductionResult&) = default;
};

}  // namespace game
