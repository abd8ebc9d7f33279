#pragma once

#include "Repository/Stores/IGameWatcher.h"

namespace game {

// The unlock and automatic-save managers, made for the save data store on each started or loaded
// game.
class GameWatcherFactory : public IGameWatcherFactory {
public:
    GameWatcher<UnlockManager> CreateUnlockManager(
        const GameStorage& game, std::map<GameAchievementName, std::string> achievementTitleKeys,
        OrderedDictionary<StoryEpisodeKey, StoryData> storyDataDictionary) override;
    GameWatcher<AutoSaveManager> CreateAutoSaveManager(std::shared_ptr<SystemStorage> systemStorage,
                                                       std::function<platform::WriteHandle()> saveAutoSlot) override;
};

}  // namespace game
