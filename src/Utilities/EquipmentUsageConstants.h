#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The usage limits of office equipment, from the equipment table.
class EquipmentUsageConstants {
public:
    static constexpr std::int32_t UnlimitedUsageValue = -1;

    // -1 when the master data or the equipment's record is missing.
    static std::int32_t GetMaxSkillUsage(BuildingName buildingName);
    static std::int32_t GetMaxActionUsage(BuildingName buildingName);
    // An equipment without a record counts as unlimited.
    static bool IsUnlimitedUsage(BuildingName buildingName);
};

}  // namespace game
