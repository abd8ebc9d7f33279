/*
 * Carries an achievement key and a progress number as one changeable value; a default-made report
 * has progress 0, so it is not an unlock until -1 is set.
 */
#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One report for a store platform's achievement service (progress -1 reports an unlock).
class SteamAchievement {
public:
    SteamAchievement() = default;
    SteamAchievement(game::SteamAchievementKey key, std::int32_t progress) : _steamAchievementKey(key), _progress(progress) {}

    // The method hides the enum of the same name inside the class, hence the game:: prefix on each
    // use.
    game::SteamAchievementKey SteamAchievementKey() const { return _steamAchievementKey; }
    void SetSteamAchievementKey(game::SteamAchievementKey key) { _steamAchievementKey = key; }
    std::int32_t Progress() const { return _progress; }
    void SetProgress(std::int32_t progress) { _progress = progress; }

private:
    game::SteamAchievementKey _steamAchievementKey = game::SteamAchievementKey::GameAchievement01;
    std::int32_t _progress = 0;
};

}  // namespace game
