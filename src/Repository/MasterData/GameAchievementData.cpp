/*
 * Picks the Equipment entries out of an achievement's rewards, either to test whether one exists
 * or to turn their texts into building names.
 */
#include "Repository/MasterData/GameAchievementData.h"

#include <algorithm>

#include "Repository/Enums/EnumUtility.h"

namespace game {

bool GameAchievementData::IsBuildingRewardList() const {
    return std::any_of(GameAchievementClearRewardList.begin(), GameAchievementClearRewardList.end(),
                       [](const GameAchievementClearReward& r) {
                           return r.Category == GameAchievementRewardCategory::Equipment;
                       });
}

std::vector<BuildingName> GameAchievementData::GetBuildingRewardList() const {
    std::vector<BuildingName> buildings;
    for (const GameAchievementClearReward& reward : GameAchievementClearRewardList) {
        if (reward.Category != GameAchievementRewardCategory::Equipment) continue;
        // A skipped text still counts for IsBuildingRewardList, so that can be true while this
        // list comes back empty.
        if (auto name = EnumUtility::TryParse<game::BuildingName>(reward.Value, /*ignoreCase=*/false)) {
            buildings.push_back(*name);
        }
    }
    return buildings;
}

}  // namespace game
