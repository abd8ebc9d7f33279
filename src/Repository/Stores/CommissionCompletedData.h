#pragma once

#include <utility>
#include <vector>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/CommissionReward.h"

namespace game {

// What a finished commission announces: its building, its name, the rewards granted and the bonus
// multiplier they were granted with.
struct CommissionCompletedData {
    CommissionCompletedData(game::BuildingName buildingName, game::CommissionName commissionName,
                            std::vector<CommissionReward> rewards = {}, float bonusMultiplier = 1.0f)
        : BuildingName(buildingName),
          CommissionName(commissionName),
          Rewards(std::move(rewards)),
          BonusMultiplier(bonusMultiplier) {}

    game::BuildingName BuildingName;
    game::CommissionName CommissionName;
    std::vector<CommissionReward> Rewards;
    float BonusMultiplier;

    bool IsBonusApplied() const { return BonusMultiplier > 1.0f; }
};

}  // namespace game
