#pragma once

#include <memory>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/EquipmentData.h"
#include "Repository/Storage/Cell.h"
#include "World/IOfficePlacementWorld.h"

namespace game {

class EquipmentPanelModel;
class EquipmentPanelView;
class EquipmentUpgradeConfirmModalView;

// The office equipment panel on the main screen: it follows the tile cursor, can be locked on one
// piece, sends her to use the equipment when she may, and asks before upgrading a desk. The main
// screen owns one per stay and hands it every new cursor cell.
class EquipmentPanelHandler {
public:
    static constexpr const char* PanelName = "EquipmentPanel";
    static constexpr const char* ModalName = "EquipmentUpgradeConfirmModal";

    // Without a world the loaded world's office is changed.
    explicit EquipmentPanelHandler(std::shared_ptr<IOfficePlacementWorld> world = nullptr);
    ~EquipmentPanelHandler();
    EquipmentPanelHandler(const EquipmentPanelHandler&) = delete;
    EquipmentPanelHandler& operator=(const EquipmentPanelHandler&) = delete;

    platform::Task<> InitializeAsync(platform::CancellationToken ct);
    bool IsShowing() const;
    bool IsLocked() const { return _isLocked; }
    bool IsConfirming() const { return _isConfirming; }
    void UpdateCursorCell(std::shared_ptr<Cell> cell);
    void ShowPanel();
    void HidePanel();
    void ToggleLock();
    void UnlockPanel();
    bool CanExecuteEquipmentAction() const;
    void OnActionClicked();
    // Refused, without a question, while one is open, while she is using the desk and when the
    // next desk would not fit where this one stands.
    platform::Task<> ShowUpgradeConfirmModalAsync();
    platform::Task<> CloseAsync(platform::CancellationToken ct);
    void Dispose();

    EquipmentPanelView* View() const { return _view.Get(); }
    EquipmentUpgradeConfirmModalView* Modal() const { return _modal.Get(); }
    EquipmentPanelModel* Model() const { return _model.get(); }

    static std::string GetInstallEffectText(BuildingName name);
    static std::string GetActionEffectText(BuildingName name);
    static std::string ActionTimeText(const EquipmentData& record);

private:
    void UpdateEquipmentView(const EquipmentData& record);
    void UpdateUsageCountView(const EquipmentData& record);
    void UpdateActionButton();
    void UpdateUpgradeButton();
    bool NextDeskFits() const;
    static bool IsQuestionOver();
    bool IsActingAtSelectedDesk() const;
    void SetEquipmentInfoToModal(EquipmentUpgradeConfirmModalView& modal, const EquipmentData& equipment, bool isUpgrade);

    std::shared_ptr<IOfficePlacementWorld> _world;
    platform::WeakRef<EquipmentPanelView> _view;
    platform::WeakRef<EquipmentUpgradeConfirmModalView> _modal;
    std::unique_ptr<EquipmentPanelModel> _model;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    bool _isLocked = false;
    bool _isConfirming = false;
    platform::Liveness _liveness;
};

}  // namespace game
