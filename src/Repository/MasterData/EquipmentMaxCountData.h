#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// How many of one piece of equipment may be placed.
struct EquipmentMaxCountData {
    game::BuildingName BuildingName = game::BuildingName::None;
    std::int32_t MaximumCount = 0;

    EquipmentMaxCountData Clone() const { return *this; }
    friend bool operator==(const EquipmentMaxCountData&, const EquipmentMaxCountData&) = default;
};

}  // namespace game
