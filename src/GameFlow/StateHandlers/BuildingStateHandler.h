#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFlow/IStateHandler.h"
#include "GameInputs/InputDeviceType.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/MasterData/EquipmentData.h"
#include "UIParts/BuildingControllerPanel/IBuildingControllerView.h"
#include "UIParts/InputGlyph/InputGuideEntry.h"
#include "World/BuildingControllerPanelModel.h"

namespace game {

// The input building mode listens to.
struct BuildingInputs {
    platform::Observable<platform::Unit> Build;
    platform::Observable<platform::Unit> PressForBuild;
    platform::Observable<platform::Unit> PressReleaseForBuild;
    platform::Observable<platform::Unit> RightRotate;
    platform::Observable<platform::Unit> LeftRotate;
    platform::Observable<platform::Unit> Cancel;
    platform::Observable<platform::Unit> BuildingMoveMode;
    platform::Observable<platform::Unit> BuildingDeleteMode;
    std::function<platform::Vector2()> PointerPosition;
    platform::ReadOnlyReactiveProperty<InputDeviceType> DeviceType;
};

// Where building mode meets the world, the panels and the flow. The game's own answers it with
// the world controller, the panel manager and the game flow; tests give their own.
class IBuildingStateServices {
public:
    virtual ~IBuildingStateServices() = default;

    virtual BuildingControllerPanelModel* PlacementModel() = 0;
    virtual std::optional<BuildingInputs> Inputs() = 0;
    // Prepares and shows the base frame (unless kept) and the controller panel; none when the panel
    // cannot be made.
    virtual platform::Task<IBuildingControllerView*> ShowPanelsAsync(bool keepBaseFrame, platform::CancellationToken ct) = 0;
    virtual platform::Task<> DestroyControllerPanelAsync(platform::CancellationToken ct) = 0;
    // The tile cursor's cell, none without a cursor; and its changes.
    virtual std::optional<platform::Vector3Int> CursorCell() = 0;
    virtual platform::Observable<platform::Vector3Int> CursorCellChanged() = 0;
    // Draws the cursor and the placement preview at once.
    virtual void RefreshCursor() = 0;
    virtual void SetInputGuides(const std::vector<InputGuideEntry>& entries) = 0;
    virtual void ClearInputGuides() = 0;
    virtual bool IsPointerOverUI(platform::Vector2 position) = 0;
    virtual void PlaySe(const std::string& address) = 0;
    // True when a tutorial step waiting for this placement took it.
    virtual bool ReportPlacementToTutorial(BuildingName equipment) = 0;
    virtual platform::Task<> GoToMainAsync(bool openBuildingPanel) = 0;
};

// The screen on which the player places, moves and removes office equipment. It owns no rules:
// every check and change goes through the world's placement model.
class BuildingStateHandler : public IStateHandler {
public:
    static constexpr float DragThreshold = 12.0f;

    // Without services the game's own are used.
    explicit BuildingStateHandler(std::shared_ptr<IBuildingStateServices> services = nullptr);
    ~BuildingStateHandler() override;

    GameState State() const override { return GameState::Building; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override;
    platform::Task<> ExitAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    bool IsExiting() const { return _isExiting; }

private:
    void BindPanelEvents();
    void BindInputForCurrentMode(BuildingMode mode);
    void OnBuildingModeChanged(BuildingMode mode);
    void RequestMode(BuildingMode mode);
    void OnCancelInputReceived(bool soundPlayed);
    void OnPressStart();
    void OnPressRelease(BuildingMode mode);
    void ActFor(BuildingMode mode);
    void TryBuildAtCursor();
    void TryRelocationAction();
    void TryPickBuilding();
    void TryRelocateBuilding();
    void TryRemoveAtCursor();
    void UpdateInputGuides(BuildingMode mode);
    void UpdateEquipmentDetailView();
    void UpdateDetailViewAtCursor(const platform::Vector3Int& position);
    void PutPickBack();
    void Alert(const std::string& key);
    void Fail(const std::string& message);
    void LeaveSoon();
    platform::Task<> ExitBuildingModeAsync(platform::CancellationToken ct);
    BuildingMode CurrentMode() const;

    std::shared_ptr<IBuildingStateServices> _services;
    IBuildingControllerView* _buildingControllerView = nullptr;
    BuildingControllerPanelModel* _model = nullptr;
    std::optional<BuildingInputs> _inputs;
    platform::CompositeDisposable _disposables;
    std::unique_ptr<platform::CancellationTokenSource> _lifetimeCts;
    platform::CompositeDisposable _inputDisposables;
    std::optional<EquipmentData> _selectedEquipment;
    bool _returnToBuildingPanel = false;
    bool _isExiting = false;
    bool _pressStartedOnUI = false;
    // World time as found on entry; put back when the stay ends.
    std::optional<bool> _worldTimeOnEntry;
};

}  // namespace game
