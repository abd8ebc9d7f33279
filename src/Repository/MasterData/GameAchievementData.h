#pragma once

#include <string>
#include <vector>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/GameAchievementClearReward.h"

namespace game {

// One achievement and what claiming it grants.
struct GameAchievementData {
    game::GameAchievementName GameAchievementName = game::GameAchievementName::Invalid;
    std::string TitleKey;
    std::string DescriptionKey;
    std::vector<GameAchievementClearReward> GameAchievementClearRewardList;
    bool IsSteamLinked = false;

    // True when at least one reward unlocks equipment.
    bool IsBuildingRewardList() const;
    // The buildings named by the equipment rewards, in reward order; a text that names no
    // building (compared with its letter case) is skipped.
    std::vector<BuildingName> GetBuildingRewardList() const;

    GameAchievementData Clone() const { return *this; }
    friend bool operator==(const GameAchievementData&, const GameAchievementData&) = default;
};

}  // namespace game
