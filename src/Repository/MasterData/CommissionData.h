#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/CommissionBonusData.h"
#include "Repository/MasterData/CommissionReward.h"
#include "Repository/MasterData/ItemValue.h"

namespace game {

// A commission offered by one building (the key of the commission table is that building).
struct CommissionData {
    game::CommissionName CommissionName = game::CommissionName::Commission01;
    game::BuildingName BuildingName = game::BuildingName::None;
    std::string TitleKey;
    std::int32_t RequireDateCount = 0;
    // Invalid: offered without an achievement.
    GameAchievementName UnlockKey = GameAchievementName::Invalid;
    game::MentalCostKey MentalCostKey = game::MentalCostKey::None;
    std::vector<ItemValue> ConsumeItemList;
    std::vector<CommissionReward> RewardList;
    CommissionBonusData BonusData;
    std::string CommentKey;

    CommissionData Clone() const { return *this; }
    friend bool operator==(const CommissionData&, const CommissionData&) = default;
};

}  // namespace game
