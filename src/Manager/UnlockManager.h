#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/Common/OrderedDictionary.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/StoryData.h"
#include "Repository/Stores/IGameWatcher.h"

namespace game {

class ItemStorage;
class StreamerRankingStorage;
class SystemStorage;

// Watches the running game for story unlocks and achievements. One per started or loaded game;
// the save data store makes it (through the installed watcher factory) and disposes the previous one
// first.
class UnlockManager : public IGameWatcher {
public:
    // The ranking storage may be absent; whatever needs it is then skipped.
    UnlockManager(std::shared_ptr<ItemStorage> itemStorage, std::shared_ptr<SystemStorage> systemStorage,
                  std::shared_ptr<StreamerRankingStorage> streamerRankingStorage,
                  std::map<GameAchievementName, std::string> achievementNameKeyMap,
                  OrderedDictionary<StoryEpisodeKey, StoryData> storyDataDictionary);
    ~UnlockManager() override { Dispose(); }
    UnlockManager(const UnlockManager&) = delete;
    UnlockManager& operator=(const UnlockManager&) = delete;

    // Each event: the next objective may have changed.
    platform::Observable<platform::Unit> NotifyNextObjectiveObservable() const {
        return _notifyNextObjective.AsObservable();
    }
    const std::map<GameAchievementName, std::string>& AchievementNameKeyMap() const { return _achievementNameKeyMap; }
    const OrderedDictionary<StoryEpisodeKey, StoryData>& StoryDataDictionary() const { return _storyDataDictionary; }
    bool IsDisposed() const { return _disposed; }

    // Ends the next-objective stream and every subscription.
    void Dispose() override;

private:
    std::shared_ptr<ItemStorage> _itemStorage;
    std::shared_ptr<SystemStorage> _systemStorage;
    std::shared_ptr<StreamerRankingStorage> _streamerRankingStorage;
    std::map<GameAchievementName, std::string> _achievementNameKeyMap;
    OrderedDictionary<StoryEpisodeKey, StoryData> _storyDataDictionary;
    platform::Subject<platform::Unit> _notifyNextObjective;
    platform::CompositeDisposable _disposables;
    bool _disposed = false;
};

}  // namespace game
