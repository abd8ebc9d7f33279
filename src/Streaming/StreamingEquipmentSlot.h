#pragma once

#include <optional>

#include "Repository/MasterData/EquipmentData.h"
#include "Repository/MasterData/EquipmentSkillData.h"

namespace game {

// One chosen equipment of a stream, in slot order: its row and, when it has one, its skill row.
struct StreamingEquipmentSlot {
    BuildingName Name = BuildingName::None;
    EquipmentData Equipment;
    std::optional<EquipmentSkillData> Skill;
    // Skill uses the placed equipment has left; none when its use is unlimited or it is not placed.
    std::optional<int> SkillUsesLeft;
};

}  // namespace game
