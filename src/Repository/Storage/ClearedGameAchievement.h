/*
 * A plain value record of an achievement name and two independent flags; setting one flag does not
 * touch the other, so the rule that a reward follows clearing must be kept by the caller.
 */
#pragma once

#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/SaveJson.h"

namespace game {

// One cleared achievement and whether its reward was received.
class ClearedGameAchievement {
public:
    ClearedGameAchievement() = default;
    ClearedGameAchievement(game::GameAchievementName name, bool isCleared, bool isReceivedReward)
        : GameAchievementName(name), IsCleared(isCleared), IsReceivedReward(isReceivedReward) {}

    ClearedGameAchievement Clone() const { return *this; }
    void SetCleared(bool value) { IsCleared = value; }
    void SetReceivedReward(bool value) { IsReceivedReward = value; }

    // Stays Invalid until a constructor argument or a loaded field names an achievement.
    game::GameAchievementName GameAchievementName = game::GameAchievementName::Invalid;
    bool IsCleared = false;
    bool IsReceivedReward = false;

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);
};

}  // namespace game
