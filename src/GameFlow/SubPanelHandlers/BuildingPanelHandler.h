#pragma once

#include <memory>
#include <optional>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/EquipmentData.h"

namespace game {

class BuildingPanelModel;
class BuildingPanelView;

// One showing of the equipment list from the main screen's build button. It ends when the player
// closes the list, decides on an equipment (building mode is entered to place it) or asks to move
// or remove equipment (building mode is entered in that mode). Every way into building mode asks
// for the list again when building mode is left.
class BuildingPanelHandler : public ISubPanelHandler {
public:
    static constexpr const char* PanelName = "BuildingPanel";

    BuildingPanelHandler() = default;
    ~BuildingPanelHandler() override;

    // True when an equipment was decided (building mode has been entered by then).
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    // Makes the main screen's build button open this handler.
    static void RegisterSubPanel();

    BuildingPanelView* View() const { return _view.Get(); }
    BuildingPanelModel* Model() const { return _model.get(); }
    bool IsOpen() const { return _view.Get() != nullptr && !_isClosing; }

private:
    void BindModelToView();
    void UpdateUsageDisplay(const EquipmentData& record);
    platform::Task<> CloseAsync();
    static void SaveCurrentCameraPosition();
    void StartBuildingMode(BuildingMode mode);
    platform::Task<> GoToBuildingModeAsync(BuildingMode mode);
    static platform::Task<> GoToBuildingStateAsync(BuildingMode mode, std::optional<EquipmentData> record);

    platform::WeakRef<BuildingPanelView> _view;
    std::unique_ptr<BuildingPanelModel> _model;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    std::optional<EquipmentData> _selectedEquipment;
    bool _isClosing = false;
    bool _isTransitioning = false;
    std::unique_ptr<platform::CancellationTokenSource> _lifetimeCts;
    platform::Liveness _liveness;
};

}  // namespace game
