#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// What one equipment action gives: Category names an ItemName or StreamStatus member by identifier; a Value of 0 gives nothing.
struct EquipmentActionReward {
    std::string Category{};
    std::int32_t Value = 0;

    EquipmentActionReward Clone() const { return *this; }
    friend bool operator==(const EquipmentActionReward&, const EquipmentActionReward&) = default;
};

}  // namespace game
