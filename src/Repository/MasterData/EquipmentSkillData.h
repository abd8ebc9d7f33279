#pragma once

#include <vector>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/SkillConditionData.h"
#include "Repository/MasterData/SkillEffectData.h"

namespace game {

// The skill a piece of equipment carries: its condition and the effects it applies, in table order.
struct EquipmentSkillData {
    game::BuildingName BuildingName = game::BuildingName::None;
    SkillConditionData Condition;
    std::vector<SkillEffectData> SkillEffectDataList;

    EquipmentSkillData Clone() const { return *this; }
    friend bool operator==(const EquipmentSkillData&, const EquipmentSkillData&) = default;
};

}  // namespace game
