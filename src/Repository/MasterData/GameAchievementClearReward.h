#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One reward of an achievement; the meaning of Value depends on Category.
struct GameAchievementClearReward {
    GameAchievementRewardCategory Category = GameAchievementRewardCategory::None;
    std::string Value{};

    GameAchievementClearReward Clone() const { return *this; }
    friend bool operator==(const GameAchievementClearReward&, const GameAchievementClearReward&) = default;
};

}  // namespace game
