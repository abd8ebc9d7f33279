#pragma once

#include "Repository/Config/SteamAchievementRepository.h"

namespace game {

// Forwards store achievements to the repository; nothing is sent from this build.
class SteamAchievementStore {
public:
    explicit SteamAchievementStore(SteamAchievementRepository& repository) : _repository(repository) {}

    void UpdateAchievement(const SteamAchievement& achievement) { _repository.UpdateAchievement(achievement); }
    void ResetAllAchievements() { _repository.ResetAllAchievement(); }

private:
    SteamAchievementRepository& _repository;
};

}  // namespace game
