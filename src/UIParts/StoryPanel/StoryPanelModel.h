/*
 * Holds the story list's tab, episodes and selection as reactive properties for others to observe.
 * The steps are separate: changing the tab does not rebuild the list, which keeps its entries
 * until RefreshUnionStoryDataList is called.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Reactive/Reactive.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/StoryData.h"
#include "UIParts/StoryPanel/UnionStoryData.h"

namespace game {

// The story list's state: the tab shown, its episodes and the selection, which the state store
// remembers between openings.
class StoryPanelModel {
public:
    using StoryList = std::shared_ptr<const std::vector<UnionStoryData>>;
    // Last episode of the main tab, inclusive.
    static constexpr StoryEpisodeKey c_mainEndStoryKey = StoryEpisodeKey::Ep20;

    StoryPanelModel();
    ~StoryPanelModel() { Dispose(); }
    // Not copyable, because a subscription made in the constructor captures this.
    StoryPanelModel(const StoryPanelModel&) = delete;
    StoryPanelModel& operator=(const StoryPanelModel&) = delete;

    platform::ReactiveProperty<StoryCategory>& CurrentStoryCategory() { return _currentStoryCategory; }
    platform::ReactiveProperty<StoryList>& UnionStoryDataList() { return _unionStoryDataList; }
    platform::ReactiveProperty<std::optional<StoryData>>& CurrentStoryData() { return _currentStoryData; }

    void RefreshUnionStoryDataList();
    void RestoreLastSelection();
    // A key the story table lacks changes nothing.
    void UpdateCurrentStoryKey(StoryEpisodeKey key);
    // Changes the model's own tab only; nothing is written to the state store.
    void ChangeStoryCategory(StoryCategory category) { _currentStoryCategory.SetValue(category); }

    bool IsUnlockedStory(StoryEpisodeKey key) const;
    bool IsCondition1Met(StoryEpisodeKey key) const;
    bool IsCondition2Met(StoryEpisodeKey key) const;
    bool IsCondition3Met(StoryEpisodeKey key) const;
    bool HasCondition3(StoryEpisodeKey key) const;

    void Dispose();

private:
    platform::ReactiveProperty<StoryCategory> _currentStoryCategory{StoryCategory::Main};
    // Starts as an empty list rather than null, so it can be dereferenced from the start.
    platform::ReactiveProperty<StoryList> _unionStoryDataList{std::make_shared<const std::vector<UnionStoryData>>()};
    platform::ReactiveProperty<std::optional<StoryData>> _currentStoryData{std::nullopt};
    platform::CompositeDisposable _disposable;
    // Lets Dispose be called by hand and again by the destructor.
    bool _disposed = false;
};

}  // namespace game
