#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/Storage/SaveWriteQueue.h"
#include "Repository/Common/OrderedDictionary.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/StoryData.h"

namespace game {

class AutoSaveManager;
class GameStorage;
class SystemStorage;
class UnlockManager;

// A service that watches one running game; the save data store disposes it before it makes the
// next one.
class IGameWatcher {
public:
    virtual ~IGameWatcher() = default;
    virtual void Dispose() = 0;
};

// A watcher as the save data store keeps it: the service itself, for its callers, and the same
// object as a watcher, so the store can dispose it without knowing its type.
template <typename T>
struct GameWatcher {
    std::shared_ptr<T> Service;
    std::shared_ptr<IGameWatcher> Watcher;

    explicit operator bool() const { return static_cast<bool>(Service); }
    void Dispose() const {
        if (Watcher) Watcher->Dispose();
    }
};

// Makes the watchers of a started or loaded game. The game layer installs one at start-up
// (SaveDataStore::SetGameWatcherFactory), so the save layer creates them without including them.
class IGameWatcherFactory {
public:
    virtual ~IGameWatcherFactory() = default;

    virtual GameWatcher<UnlockManager> CreateUnlockManager(
        const GameStorage& game, std::map<GameAchievementName, std::string> achievementTitleKeys,
        OrderedDictionary<StoryEpisodeKey, StoryData> storyDataDictionary) = 0;
    // saveAutoSlot writes the automatic slot (the game state, then its summary) and answers the
    // write whose end tells how both ended.
    virtual GameWatcher<AutoSaveManager> CreateAutoSaveManager(std::shared_ptr<SystemStorage> systemStorage,
                                                               std::function<platform::WriteHandle()> saveAutoSlot) = 0;
};

}  // namespace game
