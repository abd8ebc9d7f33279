#pragma once

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/SteamAchievement.h"

namespace game {

// The link to a store platform's achievement service. No store service is reached from this build,
// so every operation does nothing.
class SteamAchievementRepository {
public:
    explicit SteamAchievementRepository(DeployStore deployStore) : _deployStore(deployStore) {}

    bool GetHasAchieved(SteamAchievementKey) const { return false; }
    void UpdateAchievement(const SteamAchievement&) {}
    void ResetAllAchievement() {}

    DeployStore GetDeployStore() const { return _deployStore; }

private:
    DeployStore _deployStore;
};

}  // namespace game
