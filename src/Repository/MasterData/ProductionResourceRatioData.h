#pragma once

#include <vector>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/ProductionResourceRatioEntry.h"

namespace game {

// The possible amounts of one production type with their weights.
struct ProductionResourceRatioData {
    ResidentProductionType ProductionType = ResidentProductionType::Money;
    std::vector<ProductionResourceRatioEntry> Entries;

    friend bool operator==(const ProductionResourceRatioData&, const ProductionResourceRatioData&) = default;
};

}  // namespace game
