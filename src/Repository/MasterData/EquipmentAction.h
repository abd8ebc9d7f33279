#pragma once

#include <vector>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/EquipmentActionReward.h"
#include "Repository/MasterData/RhuviStatusValue.h"

namespace game {

// One row of the equipment action table: install effects, rewards and the mental cost of using it.
struct EquipmentAction {
    game::BuildingName BuildingName = game::BuildingName::None;
    std::vector<RhuviStatusValue> InstallEffectList;
    std::vector<EquipmentActionReward> ActionRewardList;
    game::MentalCostKey MentalCostKey = game::MentalCostKey::None;

    // The lists are copied too, so a clone never reaches back into the master data.
    EquipmentAction Clone() const { return *this; }
    friend bool operator==(const EquipmentAction&, const EquipmentAction&) = default;
};

}  // namespace game
