#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The range of mental strength a task consumes, keyed by its MentalCostKey.
struct MentalConsumptionRangeData {
    game::MentalCostKey MentalCostKey = game::MentalCostKey::None;
    std::string TitleKey{};
    std::int32_t MinConsumption = 0;
    std::int32_t MaxConsumption = 0;

    MentalConsumptionRangeData Clone() const { return *this; }
    friend bool operator==(const MentalConsumptionRangeData&, const MentalConsumptionRangeData&) = default;
};

}  // namespace game
