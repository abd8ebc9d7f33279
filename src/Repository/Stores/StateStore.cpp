/*
 * Resets the shared transient state for the next game, ends it for good, and announces building
 * modes.
 */
#include "Repository/Stores/StateStore.h"

namespace game {

// The values repeat the member initializers in the header; keep both in step, or a game begun
// after a return to the title starts differently from the first one. _onBuildingModeStarted is
// absent because a stream holds no value to reset.
void StateStore::Initialize() {
    _isWorldTimeRunning.SetValue(true);
    _isTransparentBuildingTilemap.SetValue(false);
    _currentBuildingMode.SetValue(BuildingMode::View);
    _isMultiBuildingMode.SetValue(false);
    _multiBuildingStep.SetValue(MultiBuildStep::SelectStart);
    _multiBuildingStartCell.SetValue(nullptr);
    _isLockedCell.SetValue(false);
    _selectedBuildingName.SetValue(std::nullopt);
    _currentStoryCategory.SetValue(StoryCategory::Main);
    _selectedStoryEpisodeName.SetValue(std::nullopt);
    _selectedGameAchievementName.SetValue(std::nullopt);
    ClearRuviMoveFlags();
    InitializeCommissionStatusMap();
}

void StateStore::Dispose() {
    _isWorldTimeRunning.Dispose();
    _isTransparentBuildingTilemap.Dispose();
    _currentBuildingMode.Dispose();
    _onBuildingModeStarted.Dispose();
    _isMultiBuildingMode.Dispose();
    _multiBuildingStep.Dispose();
    _multiBuildingStartCell.Dispose();
    _isLockedCell.Dispose();
    _selectedBuildingName.Dispose();
    _currentStoryCategory.Dispose();
    _selectedStoryEpisodeName.Dispose();
    _selectedGameAchievementName.Dispose();
    DisposeCommissionSlots();
}

void StateStore::SetBuildingMode(BuildingMode mode) {
    // Set before the event, so its observers already read the new mode from CurrentBuildingMode.
    _currentBuildingMode.SetValue(mode);
    _onBuildingModeStarted.OnNext(mode);
}

}  // namespace game
