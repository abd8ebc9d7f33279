/*
 * Saves and loads one achievement record, its name and two flags, under three fixed keys;
 * WriteJson and ReadJson must spell them alike, since a key that differs would not be found on
 * loading.
 */
#include "Repository/Storage/ClearedGameAchievement.h"

#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

void ClearedGameAchievement::WriteJson(SaveJsonValue& out) const {
    out["GameAchievementName"] = SaveJson::Write(GameAchievementName);
    out["IsCleared"] = IsCleared;
    out["IsReceivedReward"] = IsReceivedReward;
}

void ClearedGameAchievement::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "GameAchievementName", GameAchievementName);
    SaveJson::ReadField(in, "IsCleared", IsCleared);
    SaveJson::ReadField(in, "IsReceivedReward", IsReceivedReward);
}

}  // namespace game
