#pragma once

#include <array>
#include <memory>
#include <optional>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/EquipmentData.h"
#include "Repository/Storage/Cell.h"
#include "World/DeskUpgradeRules.h"
#include "World/IOfficePlacementWorld.h"

namespace game {

// What the office equipment panel knows of the equipment under the cursor: its record, whether
// she may use it now, and the desk it may be upgraded to.
class EquipmentPanelModel {
public:
    static constexpr std::array<BuildingName, 3> DeskUpgradePath = DeskUpgradeRules::DeskUpgradePath;

    platform::ReadOnlyReactiveProperty<std::shared_ptr<Cell>> SelectedCell() const { return _selectedCell; }
    platform::ReadOnlyReactiveProperty<std::optional<EquipmentData>> SelectedEquipment() const { return _selectedEquipment; }
    platform::ReadOnlyReactiveProperty<std::optional<EquipmentData>> UpgradeEquipment() const { return _upgradeEquipment; }
    platform::ReadOnlyReactiveProperty<bool> CanUpgrade() const { return _canUpgrade; }
    platform::ReadOnlyReactiveProperty<int> UpgradeCost() const { return _upgradeCost; }

    void SelectCell(std::shared_ptr<Cell> cell);
    void UpdateEquipmentInfo();
    void ClearSelection();
    static std::optional<std::array<BuildingName, 3>> GetUpgradePath(BuildingName buildingName);

    // She is idle at the office and the equipment under the cursor has an action charge left.
    bool CanExecuteEquipmentAction() const;
    // Sends her to use the selected equipment at its anchor; true when she was sent.
    bool StartEquipmentAction();

    bool CanAffordUpgrade() const;
    // True when the desk was replaced; the model then describes the new desk.
    bool ExecuteUpgrade(IOfficePlacementWorld& world);
    // Records the piece as placed, for the goals that ask for one of its kind.
    static void ApplyInstallEffects(BuildingName buildingName);

private:
    platform::ReactiveProperty<std::shared_ptr<Cell>> _selectedCell;
    platform::ReactiveProperty<std::optional<EquipmentData>> _selectedEquipment;
    platform::ReactiveProperty<std::optional<EquipmentData>> _upgradeEquipment;
    platform::ReactiveProperty<bool> _canUpgrade{false};
    platform::ReactiveProperty<int> _upgradeCost{0};
};

}  // namespace game
