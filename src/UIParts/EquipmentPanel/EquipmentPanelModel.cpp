/*
 * Holds one selected map cell and derives from it what a panel shows: the equipment record, the
 * next desk, its cost and whether an upgrade is offered. SelectCell stores the cell and
 * UpdateEquipmentInfo works out the rest, so the cell is the source and the other properties
 * follow it. Actions and upgrades work on the anchor cell of the selection, test their conditions
 * first and return false when one fails. A finished upgrade selects the desk's cell again, which
 * runs the same derivation for the new desk.
 */
#include "UIParts/EquipmentPanel/EquipmentPanelModel.h"

#include <algorithm>

#include "GameFlow/RuviActionManager.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "Utilities/EquipmentUsageConstants.h"

namespace game {

namespace {

// Position, direction and charges are read from the parent cell, whichever cell of the piece is
// selected. Null stands for no building; a child's ParentCell is passed on untested, so callers
// check the result.
std::shared_ptr<Cell> AnchorOf(const std::shared_ptr<Cell>& cell) {
    if (!cell || !cell->HasBuilding()) return nullptr;
    return cell->IsParentCell() ? cell : cell->ParentCell();
}

const EquipmentData* EquipmentRow(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics ? statics->EquipmentDataDictionary().Find(name) : nullptr;
}

// Without a current storage the purse counts as 0, so an upgrade costing more than 0 is then out
// of reach.
int Money() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage && storage->GetItemStorage() ? storage->GetItemStorage()->GetItemCountRP(ItemName::Item_Money).Value()
                                                : 0;
}

// She is using the equipment on this anchor right now.
bool IsActingAt(const std::shared_ptr<Cell>& anchor) {
    const RuviActionManager& ruvi = RuviActionManager::Instance();
    return anchor && ruvi.IsDoingEquipmentAction() && ruvi.EquipmentActionPosition() == anchor->GridPosition();
}

}  // namespace

void EquipmentPanelModel::SelectCell(std::shared_ptr<Cell> cell) {
    _selectedCell.SetValue(std::move(cell));
    UpdateEquipmentInfo();
}

std::optional<std::array<BuildingName, 3>> EquipmentPanelModel::GetUpgradePath(BuildingName buildingName) {
    // A desk anywhere on the path yields all three steps, not just those still ahead of it.
    if (std::find(DeskUpgradePath.begin(), DeskUpgradePath.end(), buildingName) == DeskUpgradePath.end())
        return std::nullopt;
    return DeskUpgradePath;
}

void EquipmentPanelModel::UpdateEquipmentInfo() {
    const auto cell = _selectedCell.Value();
    if (!cell || !cell->HasBuilding()) {
        ClearSelection();
        return;
    }
    const BuildingName name = cell->CurrentBuilding()->BuildingName();
    const EquipmentData* row = EquipmentRow(name);
    if (!row) {
        ClearSelection();
        return;
    }
    // Two pieces of one kind share a record but can differ in charges left, so subscribers are
    // told even when the record is the same.
    _selectedEquipment.SetValueAndForceNotify(*row);
    // The desk and its cost are set before the flag, so whoever reacts to the flag turning true
    // already finds both in place.
    if (auto next = DeskUpgradeRules::NextDesk(name)) {
        _upgradeEquipment.SetValue(next);
        _upgradeCost.SetValue(next->ConstructionCost);
        _canUpgrade.SetValue(true);
        return;
    }
    // The cost is left as it was: it means something only while _canUpgrade is true.
    _upgradeEquipment.SetValue(std::nullopt);
    _canUpgrade.SetValue(false);
}

// The cell itself stays selected, so UpdateEquipmentInfo can fill the values again later.
void EquipmentPanelModel::ClearSelection() {
    _selectedEquipment.SetValue(std::nullopt);
    _upgradeEquipment.SetValue(std::nullopt);
    _canUpgrade.SetValue(false);
    _upgradeCost.SetValue(0);
}

bool EquipmentPanelModel::CanExecuteEquipmentAction() const {
    if (RuviActionManager::Instance().CurrentState().Value() != RuviActionState::IdleAtOffice) return false;
    const auto anchor = AnchorOf(_selectedCell.Value());
    const auto building = anchor ? anchor->CurrentBuilding() : nullptr;
    if (!building) return false;
    // A maximum of -1 lifts the limit: the remaining count is then not looked at. With any other
    // maximum, 1 left passes and 0 left does not.
    return EquipmentUsageConstants::GetMaxActionUsage(building->BuildingName()) == -1 ||
           building->ActionUsageRemaining() > 0;
}

bool EquipmentPanelModel::StartEquipmentAction() {
    if (!CanExecuteEquipmentAction()) return false;
    const auto& record = _selectedEquipment.Value();
    // A duration of 0 days or less means there is no action to start.
    if (!record || record->ActionDurationDay <= 0) return false;
    const auto anchor = AnchorOf(_selectedCell.Value());
    if (!anchor) return false;
    const Orientation direction = anchor->CurrentBuilding()->BuildingDirection();
    // Stays empty when the tile set is missing or has no point for this direction; the action
    // starts all the same. Of several points the first is taken.
    std::optional<InteractionPoint> point;
    const StaticDataStore* statics = StoreAccess::Static();
    if (statics && statics->TileSetSO() && record->HasTileSetKey()) {
        if (const auto set = statics->TileSetSO()->GetTileSet(record->TileSetKey)) {
            const auto& points = set->GetInteractionPoints(direction);
            if (!points.empty()) point = points.front();
        }
    }
    // Auto mode is stopped only once every check has passed, so a refused request leaves it
    // running.
    if (RuviAutoModeManager* autoMode = RuviAutoModeManager::ExistingInstance()) autoMode->StopAutoMode();
    RuviActionManager::Instance().StartEquipmentAction(record->BuildingName, anchor->GridPosition(),
                                                      static_cast<float>(record->ActionDurationDay),
                                                      record->CharaAnimation, direction, point);
    return true;
}

void EquipmentPanelModel::ApplyInstallEffects(BuildingName buildingName) {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (storage && storage->GetSystemStorage()) storage->GetSystemStorage()->AddPlacedEquipmentType(buildingName);
}

// Exact money is enough: 500 held against a cost of 500 passes.
bool EquipmentPanelModel::CanAffordUpgrade() const { return _canUpgrade.Value() && Money() >= _upgradeCost.Value(); }

bool EquipmentPanelModel::ExecuteUpgrade(IOfficePlacementWorld& world) {
    if (!_canUpgrade.Value() || !_upgradeEquipment.Value()) return false;
    const auto anchor = AnchorOf(_selectedCell.Value());
    if (!anchor) return false;
    // Position and next desk are copied before the replacement, because the selection is rewritten
    // afterwards.
    const platform::Vector3Int at = anchor->GridPosition();
    const BuildingName next = _upgradeEquipment.Value()->BuildingName;
    if (DeskUpgradeRules::ExecuteUpgrade(anchor, world, IsActingAt(anchor)) != DeskUpgradeRefusal::None) return false;
    ApplyInstallEffects(next);
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    // The cell is fetched anew by position so that the model describes the new desk; without map
    // storage the selection becomes empty.
    SelectCell(storage && storage->GetMapStorage() ? storage->GetMapStorage()->GetOfficeCell(at) : nullptr);
    return true;
}

}  // namespace game
