/*
 * Builds the unlock and automatic-save managers and returns each in a pair of views: its concrete
 * type for direct calls and the watcher interface for common handling. Both views share ownership
 * of one object.
 */
#include "Manager/GameWatcherFactory.h"

#include "Manager/AutoSaveManager.h"
#include "Manager/UnlockManager.h"
#include "Repository/Storage/GameStorage.h"

namespace game {

namespace {
template <typename T>
GameWatcher<T> Watch(std::shared_ptr<T> service) {
    // Copied before the service is moved on the next line; after the move the pointer would be
    // empty and the watcher with it.
    std::shared_ptr<IGameWatcher> watcher = service;
    return {std::move(service), std::move(watcher)};
}
}  // namespace

GameWatcher<UnlockManager> GameWatcherFactory::CreateUnlockManager(
    const GameStorage& game, std::map<GameAchievementName, std::string> achievementTitleKeys,
    OrderedDictionary<StoryEpisodeKey, StoryData> storyDataDictionary) {
    return Watch(std::make_shared<UnlockManager>(game.GetItemStorage(), game.GetSystemStorage(),
                                                 game.GetStreamerRankingStorage(), std::move(achievementTitleKeys),
                                                 std::move(storyDataDictionary)));
}

// The storage and the save action pass on unchecked; the manager itself copes with either being
// empty.
GameWatcher<AutoSaveManager> GameWatcherFactory::CreateAutoSaveManager(std::shared_ptr<SystemStorage> systemStorage,
                                                                       std::function<platform::WriteHandle()> saveAutoSlot) {
    return Watch(std::make_shared<AutoSaveManager>(std::move(systemStorage), std::move(saveAutoSlot)));
}

}  // namespace game
