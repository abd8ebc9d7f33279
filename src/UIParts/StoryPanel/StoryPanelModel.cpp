/*
 * Works out which episodes the story list offers and which one is current, from the static story
 * table, the save and the state store. The constructor reads the remembered tab, builds the list
 * for it, restores the selection from that list and only then subscribes to later changes. From
 * there the tab flows from the store into the model, while the selection flows from the model back
 * into the store.
 */
#include "UIParts/StoryPanel/StoryPanelModel.h"

#include <set>

#include "Manager/UnlockManager.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"

namespace game {

namespace {

// Looked up afresh on each call and null without a store or a save; the queries below then answer
// false.
UnlockManager* Unlocks() {
    GameStore* store = GameStore::ExistingInstance();
    return store && store->Save ? store->Save->UnlockManager() : nullptr;
}

StateStore* States() {
    GameStore* store = GameStore::ExistingInstance();
    return store ? store->State.get() : nullptr;
}

}  // namespace

StoryPanelModel::StoryPanelModel() {
    StateStore* state = States();
    // The tab has to be set before the list is built, since the list is filtered by it.
    if (state) _currentStoryCategory.SetValue(state->CurrentStoryCategory().Value());
    RefreshUnionStoryDataList();
    // Runs before the subscriptions: the one on _currentStoryData would otherwise write an empty
    // selection over the remembered key before it was read.
    RestoreLastSelection();
    if (state) {
        _disposable += state->CurrentStoryCategory().Subscribe([this](StoryCategory c) { _currentStoryCategory.SetValue(c); });
        // Delivered at once: a model that restored nothing forgets the remembered selection.
        _disposable += _currentStoryData.Subscribe([state](const std::optional<StoryData>& row) {
            state->SetSelectedStoryEpisodeKey(row ? std::optional<StoryEpisodeKey>(row->StoryEpisodeKey) : std::nullopt);
        });
    }
}

void StoryPanelModel::RefreshUnionStoryDataList() {
    GameStore* store = GameStore::ExistingInstance();
    if (!store || !store->Static) {
        // Publishes an empty list, not a null pointer, because RestoreLastSelection dereferences
        // the value unchecked.
        _unionStoryDataList.SetValue(std::make_shared<const std::vector<UnionStoryData>>());
        return;
    }
    const bool isMain = _currentStoryCategory.Value() == StoryCategory::Main;
    std::shared_ptr<SystemStorage> system;
    if (store->Save && store->Save->CurrentGameStorage()) system = store->Save->CurrentGameStorage()->GetSystemStorage();

    auto list = std::make_shared<std::vector<UnionStoryData>>();
    for (const auto& [key, row] : store->Static->StoryDataDictionary()) {
        // The split follows the enum's numeric order: Ep20 itself still counts as main, and a key
        // with a higher value goes to the other tab.
        const bool inMain = static_cast<int>(key) <= static_cast<int>(c_mainEndStoryKey);
        if (inMain != isMain) continue;
        // Without a save the episode is listed as locked and unread.
        list->emplace_back(row, IsUnlockedStory(key), system && system->IsReadStoryName(key));
    }
    _unionStoryDataList.SetValue(std::move(list));
}

void StoryPanelModel::RestoreLastSelection() {
    StateStore* state = States();
    if (!state) return;
    const auto remembered = state->SelectedStoryEpisodeName().Value();
    if (!remembered) return;
    // Only the shown tab's episodes are searched, so a key remembered from the other tab is not
    // restored.
    const auto& list = *_unionStoryDataList.Value();
    for (const UnionStoryData& entry : list) {
        if (entry.StoryData.StoryEpisodeKey == *remembered) {
            UpdateCurrentStoryKey(*remembered);
            return;
        }
    }
}

void StoryPanelModel::UpdateCurrentStoryKey(StoryEpisodeKey key) {
    GameStore* store = GameStore::ExistingInstance();
    if (!store || !store->Static) return;
    // Searches the whole table, not just the shown tab, and stores a copy of the row.
    if (const StoryData* row = store->Static->StoryDataDictionary().Find(key)) _currentStoryData.SetValue(*row);
}

bool StoryPanelModel::IsUnlockedStory(StoryEpisodeKey key) const {
    auto* unlocks = Unlocks();
    return unlocks && unlocks->IsUnlockedStory(key);
}
bool StoryPanelModel::IsCondition1Met(StoryEpisodeKey key) const {
    auto* unlocks = Unlocks();
    return unlocks && unlocks->IsCondition1Met(key);
}
bool StoryPanelModel::IsCondition2Met(StoryEpisodeKey key) const {
    auto* unlocks = Unlocks();
    return unlocks && unlocks->IsCondition2Met(key);
}
bool StoryPanelModel::IsCondition3Met(StoryEpisodeKey key) const {
    auto* unlocks = Unlocks();
    return unlocks && unlocks->IsCondition3Met(key);
}
bool StoryPanelModel::HasCondition3(StoryEpisodeKey key) const {
    auto* unlocks = Unlocks();
    return unlocks && unlocks->HasCondition3(key);
}

void StoryPanelModel::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Subscriptions end first, so the store cannot write to a disposed property and the remembered
    // selection stays in the store.
    _disposable.Dispose();
    _currentStoryCategory.Dispose();
    _unionStoryDataList.Dispose();
    _currentStoryData.Dispose();
}

}  // namespace game
