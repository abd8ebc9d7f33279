#pragma once

#include <memory>
#include <optional>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/Stores/CommissionSlots.h"

namespace game {

class Cell;

// The transient state the screens and the world share while a game runs; never saved. One store
// serves every game of the process; returning to the title resets it with Initialize. The
// commission slots (offers, the running commission and their streams) are part of it.
class StateStore : public CommissionSlots {
public:
    StateStore() = default;
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // Every value back to its initial one (observers of a value that changes are told), then every
    // commission building Unselected and no commission running.
    void Initialize();
    // Ends every value and stream; the store is not used afterwards.
    void Dispose();

    platform::ReadOnlyReactiveProperty<bool> IsWorldTimeRunning() const { return _isWorldTimeRunning; }
    platform::ReadOnlyReactiveProperty<bool> IsTransparentBuildingTilemap() const { return _isTransparentBuildingTilemap; }
    platform::ReadOnlyReactiveProperty<BuildingMode> CurrentBuildingMode() const { return _currentBuildingMode; }
    // Every SetBuildingMode, whether or not the mode changed.
    platform::Observable<BuildingMode> OnBuildingModeStarted() const { return _onBuildingModeStarted.AsObservable(); }
    platform::ReadOnlyReactiveProperty<bool> IsMultiBuildingMode() const { return _isMultiBuildingMode; }
    platform::ReadOnlyReactiveProperty<MultiBuildStep> MultiBuildingStep() const { return _multiBuildingStep; }
    platform::ReadOnlyReactiveProperty<std::shared_ptr<Cell>> MultiBuildingStartCell() const {
        return _multiBuildingStartCell;
    }
    platform::ReadOnlyReactiveProperty<bool> IsLockedCell() const { return _isLockedCell; }
    platform::ReadOnlyReactiveProperty<std::optional<BuildingName>> SelectedBuildingName() const {
        return _selectedBuildingName;
    }
    platform::ReadOnlyReactiveProperty<StoryCategory> CurrentStoryCategory() const { return _currentStoryCategory; }
    platform::ReadOnlyReactiveProperty<std::optional<StoryEpisodeKey>> SelectedStoryEpisodeName() const {
        return _selectedStoryEpisodeName;
    }
    platform::ReadOnlyReactiveProperty<std::optional<GameAchievementName>> SelectedGameAchievementName() const {
        return _selectedGameAchievementName;
    }

    void SetIsWorldTimeRunning(bool value) { _isWorldTimeRunning.SetValue(value); }
    void SetBuildingMode(BuildingMode mode);
    void SetMultiBuildingStep(MultiBuildStep step) { _multiBuildingStep.SetValue(step); }
    void SetIsLockedCell(bool value) { _isLockedCell.SetValue(value); }
    void SetSelectedBuildingName(std::optional<BuildingName> name) { _selectedBuildingName.SetValue(name); }
    void SetSelectedStoryEpisodeKey(std::optional<StoryEpisodeKey> key) { _selectedStoryEpisodeName.SetValue(key); }
    void SetSelectedAchievementName(std::optional<GameAchievementName> name) {
        _selectedGameAchievementName.SetValue(name);
    }

private:
    platform::ReactiveProperty<bool> _isWorldTimeRunning{true};
    platform::ReactiveProperty<bool> _isTransparentBuildingTilemap{false};
    platform::ReactiveProperty<BuildingMode> _currentBuildingMode{BuildingMode::View};
    platform::Subject<BuildingMode> _onBuildingModeStarted;
    platform::ReactiveProperty<bool> _isMultiBuildingMode{false};
    platform::ReactiveProperty<MultiBuildStep> _multiBuildingStep{MultiBuildStep::SelectStart};
    platform::ReactiveProperty<std::shared_ptr<Cell>> _multiBuildingStartCell{nullptr};
    platform::ReactiveProperty<bool> _isLockedCell{false};
    platform::ReactiveProperty<std::optional<BuildingName>> _selectedBuildingName{std::nullopt};
    platform::ReactiveProperty<StoryCategory> _currentStoryCategory{StoryCategory::Main};
    platform::ReactiveProperty<std::optional<StoryEpisodeKey>> _selectedStoryEpisodeName{std::nullopt};
    platform::ReactiveProperty<std::optional<GameAchievementName>> _selectedGameAchievementName{std::nullopt};
};

}  // namespace game
