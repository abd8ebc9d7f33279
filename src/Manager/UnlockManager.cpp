#include "Manager/UnlockManager.h"

#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Repository/Storage/SystemStorage.h"

namespace game {

UnlockManager::UnlockManager(std::shared_ptr<ItemStorage> itemStorage, std::shared_ptr<SystemStorage> systemStorage,
                             std::shared_ptr<StreamerRankingStorage> streamerRankingStorage,
                             std::map<GameAchievementName, std::string> achievementNameKeyMap,
                             OrderedDictionary<StoryEpisodeKey, StoryData> storyDataDictionary)
    : _itemStorage(std::move(itemStorage)),
      _systemStorage(std::move(systemStorage)),
      _streamerRankingStorage(std::move(streamerRankingStorage)),
      _achievementNameKeyMap(std::move(achievementNameKeyMap)),
      _storyDataDictionary(std::move(storyDataDictionary)) {
    // A slot saved before the ranking knew the fan count starts in line with the fan item.
    if (_streamerRankingStorage && _itemStorage) {
        _streamerRankingStorage->UpdatePlayerFanCount(_itemStorage->GetItemCountRP(ItemName::Item_Fans).Value());
    }
}

void UnlockManager::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _notifyNextObjective.OnCompleted();
    _disposables.Dispose();
}

}  // namespace game
