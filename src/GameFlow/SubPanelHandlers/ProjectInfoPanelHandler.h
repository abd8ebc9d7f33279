#pragma once

#include <memory>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subscription.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/CommissionData.h"
#include "UIParts/ProjectInfoPanel/ProjectData.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoModel.h"
#include "Constants/CommonSounds.h"

namespace game {

class ProjectInfoPanelView;

// The commission panel on the world map: it follows the building under the cursor, shows the
// waiting commission there, can be locked on one, says why it cannot start, and starts it (the
// items paid at once, the protagonist sent). One per entry into the main screen; the panel is
// shown and hidden by its own object, never through the panel manager, and world time keeps
// running while it shows.
class ProjectInfoPanelHandler {
public:
    static constexpr const char* StartSe = "Audio/SE/SE_Common_ProjectStart";
    static constexpr const char* ClickSe = "Audio/SE/SE_Common_ProjectClick";
    static constexpr const char* LockSe = CommonSounds::Lock;
    static constexpr const char* CancelSe = CommonSounds::Cancel;

    ProjectInfoPanelHandler();
    ~ProjectInfoPanelHandler();
    ProjectInfoPanelHandler(const ProjectInfoPanelHandler&) = delete;
    ProjectInfoPanelHandler& operator=(const ProjectInfoPanelHandler&) = delete;

    // Prepares the panel hidden and binds it; a cancelled token stops before anything is bound.
    platform::Task<> InitializeAsync(platform::CancellationToken ct);
    platform::Task<> CloseAsync(platform::CancellationToken ct);
    void Dispose();

    // The display record with the counts owned now; raises the item storage's error for an item it
    // does not keep.
    static ProjectData ConvertToProjectData(const CommissionData& commissionData);

    ProjectInfoModel& Model() { return *_model; }
    ProjectInfoPanelView* View() const { return _view.Get(); }
    BuildingName CurrentBuildingName() const { return _currentBuildingName; }
    bool IsShowing() const;
    bool IsLocked() const { return _isLocked; }

    // The building on the world cell under the cursor, or None.
    void UpdateCursorBuilding(BuildingName buildingName);
    void ShowPanelInternal(BuildingName buildingName);
    void HidePanel();
    void ToggleLock();
    void UnlockPanel();

    // The reason line: empty when it may start; her situation is told before any missing item, and
    // a mental shortfall is never a reason.
    std::string InsufficientText(const CommissionData& commissionData, bool canStart) const;
    void RefreshStartButtonState();
    // The start button and the Convenience input: nothing unless the commission may start now and
    // is still on offer. A trip she cannot make keeps the panel and says why.
    bool OnStartClicked();
    // The reason line of a start she was sent on and could not make.
    static std::string TripRefusedText();
    void OnCancelClicked();
    static void ConsumeResources(const CommissionData& commissionData);

private:
    void Bind(ProjectInfoPanelView& view);
    void UpdateProjectView(const CommissionData& commissionData, const ProjectData& projectData);
    void UpdateCostListView(const CommissionData& commissionData);
    void UpdateRewardListView(const CommissionData& commissionData);
    void UpdateBonusView(const CommissionData& commissionData);
    void UpdateInsufficientText(const CommissionData& commissionData, bool canStart);
    bool IsStillOffered(BuildingName building) const;
    void WatchOffer(BuildingName building);

    platform::WeakRef<ProjectInfoPanelView> _view;
    std::unique_ptr<ProjectInfoModel> _model;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    // The status of the offer on show: withdrawn (the month's reshuffle) and not drawn again, the
    // panel goes with it.
    platform::Subscription _offerWatch;
    BuildingName _currentBuildingName = BuildingName::None;
    bool _isLocked = false;
    // Set while a start is under way: the offer is Executing for that moment, and back to Waiting
    // when the trip is refused; neither is a withdrawal.
    bool _isStarting = false;
};

}  // namespace game
