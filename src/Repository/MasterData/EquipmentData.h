/*
 * Holds one equipment record as plain values, so copying it and the defaulted comparison take in a
 * newly added field without further changes.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One row of the equipment table. -1 in a usage maximum means no limit.
struct EquipmentData {
    // The type is qualified because the member has the same name and would otherwise hide it
    // inside the struct.
    game::BuildingName BuildingName = game::BuildingName::None;
    std::string TileSetKey;
    std::string TitleKey;
    std::string DescriptionKey;
    EquipmentCharaAnimation CharaAnimation = EquipmentCharaAnimation::None;
    bool IsDisplayPanel = false;
    bool IsRelocate = false;
    bool IsRemove = false;
    std::int32_t ConstructionCost = 0;
    std::int32_t ActionDurationDay = 0;
    std::int32_t SkillUsageMax = -1;
    std::int32_t ActionUsageMax = -1;

    bool HasTileSetKey() const { return !TileSetKey.empty(); }
    EquipmentData Clone() const { return *this; }
    friend bool operator==(const EquipmentData&, const EquipmentData&) = default;
};

}  // namespace game
