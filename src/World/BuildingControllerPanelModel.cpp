/*
 * Holds what the player has selected for placing equipment in the office (cell, building record,
 * direction, relocation step) and carries out building, moving and removing. CheckCanBuild judges
 * a placement, while Build, RelocateBuilding and CancelPick place without running that check, so
 * callers must do it first. These three go through PlaceThroughWorld, which treats the office map
 * as the proof of success and runs an undo step on failure. A move is two calls: PickBuilding
 * takes the building off the map and keeps a clone, then RelocateBuilding or CancelPick puts a
 * clone down and ends the move.
 */
#include "World/BuildingControllerPanelModel.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "TileAssetsPackage/OrientationExtensions.h"

namespace game {

namespace {

constexpr std::string_view MessageTable = "StringUITable";

// The key is the message text itself, looked up in the string table, so changing a text here also
// changes which entry is found.
BuildCheckResult Fail(BuildFailureReason reason, std::string_view key) {
    return BuildCheckResult::Failure(reason, LocalizationHelper::GetString(MessageTable, key));
}

bool IsBuildableTerrain(TerrainName terrain) { return BuildingControllerPanelModel::BuildableTerrains.contains(terrain); }

// Null means either that the position is off the office floor or that no game or map storage is
// loaded; callers can't tell the two apart.
std::shared_ptr<Cell> OfficeCell(const platform::Vector3Int& position) {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetMapStorage()) return nullptr;
    return storage->GetMapStorage()->GetOfficeCell(position);
}

ItemStorage* Items() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage ? storage->GetItemStorage().get() : nullptr;
}

const EquipmentData* EquipmentRow(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics ? statics->EquipmentDataDictionary().Find(name) : nullptr;
}

const BuildingData* BuildingRow(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics ? statics->BuildingDataDictionary().Find(name) : nullptr;
}

// The footprint of the record in a direction; empty when the record or its tile set is missing.
std::vector<StoreTileInfo> Footprint(const BuildingData& data, Orientation direction) {
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics || !statics->TileSetSO() || !data.HasTileSetKey()) return {};
    return BuildingHelper::GetStoreTileInfoList(statics->TileSetSO()->Find(data.TileSetKey), direction);
}

// The building on the cell, through its anchor for a covered cell.
std::shared_ptr<Cell> AnchorOf(const std::shared_ptr<Cell>& cell) {
    if (!cell || !cell->HasBuilding()) return nullptr;
    return cell->IsParentCell() ? cell : cell->ParentCell();
}

// Compares the building object, not its name, so another building of the same kind on that cell
// does not count as this one.
bool OfficeHolds(const platform::Vector3Int& position, const std::shared_ptr<Building>& building) {
    const auto cell = OfficeCell(position);
    return cell && cell->OwnBuilding() == building;
}

}  // namespace

BuildingControllerPanelModel::BuildingControllerPanelModel(IOfficePlacementWorld* world) : _world(world) {}

BuildingControllerPanelModel::~BuildingControllerPanelModel() {
    // Invalidated first, so that a placement still running finds its token dead and skips its
    // failure handler.
    _liveness.Invalidate();
    Dispose();
}

void BuildingControllerPanelModel::SetBuildingData(std::optional<BuildingData> data) {
    _currentBuildingData.SetValue(std::move(data));
}

void BuildingControllerPanelModel::ForceNotifyBuildingData() {
    // Sends the unchanged value to the subscribers again, for when something other than the record
    // requires them to refresh.
    _currentBuildingData.SetValueAndForceNotify(_currentBuildingData.Value());
}

// After this call the selection is never null, even when no storage is loaded.
void BuildingControllerPanelModel::UpdateSelectCell(const platform::Vector3Int& position) {
    auto cell = OfficeCell(position);
    // Off the floor the selection is a bare cell of its own: checked and drawn, never saved.
    if (!cell) cell = std::make_shared<Cell>(position, TerrainName::None, nullptr);
    _selectedCell.SetValue(std::move(cell));
}

void BuildingControllerPanelModel::SetBuildingMode(BuildingMode mode) {
    if (StateStore* state = StoreAccess::State()) state->SetBuildingMode(mode);
}

void BuildingControllerPanelModel::RightRotate() {
    _currentBuildingDirection.SetValue(OrientationExtensions::GetRightRotate(_currentBuildingDirection.Value()));
}

void BuildingControllerPanelModel::LeftRotate() {
    _currentBuildingDirection.SetValue(OrientationExtensions::GetLeftRotate(_currentBuildingDirection.Value()));
}

// Gives how many more of this equipment may be placed. A name without a row gives 0, which
// CheckCanBuild refuses. Once the story is cleared, StoryClearMaxCount replaces the row's own
// limit. With a limit of 3 and 2 placed the result is 1; it can go below zero if more are placed
// than the limit allows, so test for <= 0.
int BuildingControllerPanelModel::GetRemainedCount(BuildingName name) const {
    const StaticDataStore* statics = StoreAccess::Static();
    const EquipmentMaxCountData* row = statics ? statics->EquipmentMaxCountDataDictionary().Find(name) : nullptr;
    if (!row) return 0;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    const bool storyCleared =
        storage && storage->GetSystemStorage() && storage->GetSystemStorage()->IsStoryClear().Value();
    const int limit = storyCleared ? StoryClearMaxCount : row->MaximumCount;
    const int placed = storage && storage->GetMapStorage() ? storage->GetMapStorage()->GetOfficeBuildingCount(name) : 0;
    return limit - placed;
}

BuildCheckResult BuildingControllerPanelModel::CheckCanBuild(const std::shared_ptr<Cell>& cell,
                                                             bool isRelocation) const {
    const auto& data = _currentBuildingData.Value();
    if (!data) return Fail(BuildFailureReason::NoBuildingData, "設置する機材を選択してください");
    return CheckCanBuild(cell, *data, isRelocation);
}

// The checks run in a fixed order and the first that fails decides the message the player sees.
// The result holds only for the current direction, money and map, so it must be asked again after
// a rotation or a change of cell.
BuildCheckResult BuildingControllerPanelModel::CheckCanBuild(const std::shared_ptr<Cell>& cell,
                                                             const BuildingData& buildingData,
                                                             bool isRelocation) const {
    if (!cell) return Fail(BuildFailureReason::InvalidCell, "この場所には設置できません");
    // A relocation is counted too. It can pass at the limit because PickBuilding has already taken
    // the building off the map: with a limit of 3 and 2 still standing, 1 remains.
    if (GetRemainedCount(buildingData.BuildingName) <= 0)
        return Fail(BuildFailureReason::NoRemainingCount, "配置上限数に達しています");
    // A relocation skips the cost, since moving a building charges nothing.
    if (!isRelocation && !HasEnoughResources(buildingData))
        return Fail(BuildFailureReason::InsufficientResources, "資材が不足しています");
    const auto footprint = Footprint(buildingData, _currentBuildingDirection.Value());
    if (footprint.empty()) return Fail(BuildFailureReason::InvalidCell, "建築データが見つかりません");
    for (const StoreTileInfo& tile : footprint) {
        // Tile positions are offsets from the selected cell: a selection at (4, 2) and a tile at
        // (1, 0) check the cell at (5, 2).
        const platform::Vector3Int at = cell->GridPosition() + tile.Pos;
        auto covered = OfficeCell(at);
        // An off-floor selection is a bare cell outside the saved map: it answers for its own place.
        if (!covered && at == cell->GridPosition()) covered = cell;
        if (!covered) return Fail(BuildFailureReason::OutOfBounds, "設置範囲が収まりません");
        if (covered->HasBuilding()) return Fail(BuildFailureReason::AlreadyOccupied, "既に機材が置いてあります");
        if (!IsBuildableTerrain(covered->TerrainName()))
            return Fail(BuildFailureReason::InvalidTerrain, "この場所には設置できません");
    }
    return BuildCheckResult::Success();
}

// Only equipment with a row has a cost to check, so other buildings pass. Money equal to the cost
// is enough; without an item storage a building that has a cost row is refused.
bool BuildingControllerPanelModel::HasEnoughResources(const BuildingData& buildingData) const {
    if (buildingData.Category != BuildingCategory::Equipment) return true;
    const EquipmentData* row = EquipmentRow(buildingData.BuildingName);
    if (!row) return true;
    ItemStorage* items = Items();
    return items && items->GetItemCountRP(ItemName::Item_Money).Value() >= row->ConstructionCost;
}

// Starts the placement and decides at once whether it took hold. The world has to put the building
// on the office map before SetOfficeBuildingAsync first suspends, because a building not found
// there when the call returns counts as refused. An exception that comes later is handled in the
// coroutine. The world must not be null.
void BuildingControllerPanelModel::PlaceThroughWorld(std::shared_ptr<Cell> cell, std::function<void()> onFailure) {
    // Position and building are read now because the cell is moved into the coroutine below.
    const platform::Vector3Int position = cell->GridPosition();
    const auto building = cell->OwnBuilding();
    // Shared, because the coroutine and this method each hold their own copy of the handler and
    // must see the same flag.
    auto failed = std::make_shared<bool>(false);
    // The failure path runs once, whether the world refuses at once or fails later.
    auto fail = [failed, onFailure = std::move(onFailure), alive = _liveness.Token()]() {
        if (*failed || !alive) return;
        *failed = true;
        if (onFailure) onFailure();
    };
    // The lambda captures nothing and takes everything as parameters: these are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    platform::Forget([](IOfficePlacementWorld* world, std::shared_ptr<Cell> c, platform::Vector3Int at,
                        std::shared_ptr<Building> placed, std::function<void()> onFail) -> platform::Task<> {
        try {
            co_await world->SetOfficeBuildingAsync(std::move(c));
        } catch (const std::exception& e) {
            platform::Log::Warning("Placing equipment at ({}, {}) failed: {}", at.x, at.y, e.what());
            // The map is asked again before removing, so a different building that has since taken
            // the cell is left alone.
            if (OfficeHolds(at, placed)) world->RemoveOfficeBuilding(at);
            onFail();
        }
    }(_world, std::move(cell), position, building, fail));
    if (!OfficeHolds(position, building)) fail();
}

// Places a new building on the given cell, or on the selected one when none is given. The money is
// taken before the placement and given back by the failure handler: a cost of 300 is subtracted,
// and 300 is added again if the world refuses.
void BuildingControllerPanelModel::Build(std::shared_ptr<Cell> targetCell) {
    if (!_world || !_world->IsOfficeFieldShown()) return;
    const auto& data = _currentBuildingData.Value();
    if (!data) return;
    const auto target = targetCell ? targetCell : _selectedCell.Value();
    if (!target) return;
    const BuildingName name = data->BuildingName;
    const bool isEquipment = data->Category == BuildingCategory::Equipment;
    auto building = std::make_shared<Building>(name, _currentBuildingDirection.Value(), ResidentKey::Resident_None);
    // A new cell carries the building, so the selected cell, which may be the map's own, is not
    // changed by the attempt.
    auto cell = std::make_shared<Cell>(target->GridPosition(), target->TerrainName(), building);

    int paid = 0;
    if (const auto& record = building->BuildingData(); record && record->Category == BuildingCategory::Equipment) {
        if (const EquipmentData* row = EquipmentRow(name); row && row->ConstructionCost > 0) {
            if (ItemStorage* items = Items()) {
                items->SubtractItemCount(ItemName::Item_Money, row->ConstructionCost);
                // Set only when money was really taken, so a failure never pays back more than was
                // charged.
                paid = row->ConstructionCost;
            }
        }
    }
    // Shared with the handler, which may run after this method has returned. For the same reason
    // the handler captures the world pointer rather than this.
    auto placed = std::make_shared<bool>(true);
    IOfficePlacementWorld* world = _world;
    PlaceThroughWorld(std::move(cell), [paid, placed, world, isEquipment]() {
        *placed = false;
        if (paid > 0)
            if (ItemStorage* items = Items()) items->AddItemCount(ItemName::Item_Money, paid);
        // A placement that fails after the bonus was counted takes its share back out.
        if (isEquipment) world->RecalculateAndApplyEquipmentBonus();
    });
    // Only an immediate refusal is known here; it has already been refunded, so neither the bonus
    // nor the placed type is counted.
    if (!*placed || !isEquipment) return;
    _world->RecalculateAndApplyEquipmentBonus();
    if (GameStorage* storage = StoreAccess::CurrentGameStorage(); storage && storage->GetSystemStorage())
        storage->GetSystemStorage()->AddPlacedEquipmentType(name);
}

// Any cell of the building may be selected. The clone and the anchor's position are taken before
// the removal, since the map's own building goes away with it.
void BuildingControllerPanelModel::PickBuilding() {
    const auto selected = _selectedCell.Value();
    const auto anchor = AnchorOf(selected);
    if (!anchor || !_world) return;
    _pickedCell = selected;
    _pickedBuilding = anchor->CurrentBuilding()->Clone();
    _pickedBuildingPosition = anchor->GridPosition();
    _world->RemoveOfficeBuilding(selected->GridPosition());
    // The direction is set before the record, and the step last, so subscribers to a later value
    // already see the earlier ones in place.
    _currentBuildingDirection.SetValue(_pickedBuilding->BuildingDirection());
    const BuildingName name = _pickedBuilding->BuildingName();
    if (const BuildingData* row = BuildingRow(name)) {
        _currentBuildingData.SetValue(*row);
    } else {
        // Without a building row a record is made up from the equipment row, treated as equipment
        // so that the cost and limit rules still apply to it.
        BuildingData record;
        record.BuildingName = name;
        if (const EquipmentData* equipment = EquipmentRow(name)) {
            record.TileSetKey = equipment->TileSetKey;
            record.NameKey = equipment->TitleKey;
        }
        record.Category = BuildingCategory::Equipment;
        record.BuildingType = BuildingType::EquipmentAction;
        _currentBuildingData.SetValue(record);
    }
    _currentRelocationStep.SetValue(RelocationStep::Relocate);
}

// Two clones are made: one turned to the current direction for the new place, one keeping the
// picked direction for the way back. The move ends here whatever the outcome, with the step back
// at Pick and nothing chosen.
void BuildingControllerPanelModel::RelocateBuilding() {
    const auto selected = _selectedCell.Value();
    if (!_pickedBuilding || !selected || !_world) return;
    auto copy = _pickedBuilding->Clone();
    copy->SetDirection(_currentBuildingDirection.Value());
    // A put-down the world refuses goes back where it was picked, so the equipment is never lost.
    auto original = _pickedBuilding->Clone();
    // Uses the anchor's position rather than the selected cell's, because the footprint is
    // measured from the anchor.
    auto home = std::make_shared<Cell>(_pickedBuildingPosition,
                                       _pickedCell ? _pickedCell->TerrainName() : TerrainName::None, original);
    IOfficePlacementWorld* world = _world;
    PlaceThroughWorld(std::make_shared<Cell>(selected->GridPosition(), selected->TerrainName(), copy),
                      [world, home]() { platform::Forget(world->SetOfficeBuildingAsync(home)); });
    _currentRelocationStep.SetValue(RelocationStep::Pick);
    _currentBuildingData.SetValue(std::nullopt);
    _pickedBuilding.reset();
    _pickedCell.reset();
}

// Puts the building back where it stood, in the direction it had when picked, ignoring any
// rotation made since. Does nothing unless a building is being carried.
void BuildingControllerPanelModel::CancelPick(bool /*isMulti*/, MultiBuildStep /*multiBuildStep*/) {
    if (_currentRelocationStep.Value() != RelocationStep::Relocate || !_pickedBuilding || !_world) return;
    auto copy = _pickedBuilding->Clone();
    PlaceThroughWorld(std::make_shared<Cell>(_pickedBuildingPosition,
                                             _pickedCell ? _pickedCell->TerrainName() : TerrainName::None, copy),
                      [] { platform::Log::Warning("A picked equipment could not be put back"); });
    _currentRelocationStep.SetValue(RelocationStep::Pick);
    _currentBuildingData.SetValue(std::nullopt);
    _pickedBuilding.reset();
    _pickedCell.reset();
}

void BuildingControllerPanelModel::RemoveOfficeBuilding(const platform::Vector3Int& position) {
    const auto anchor = AnchorOf(OfficeCell(position));
    if (!anchor || !_world) return;
    const auto& record = anchor->CurrentBuilding()->BuildingData();
    // Read before the removal, while the building still stands on the anchor. The bonus is
    // recalculated afterwards, so that it no longer includes this building.
    const bool isEquipment = record && record->Category == BuildingCategory::Equipment;
    _world->RemoveOfficeBuilding(position);
    if (isEquipment) _world->RecalculateAndApplyEquipmentBonus();
}

// Natural objects can be neither moved nor removed. A building without a building row is taken as
// equipment, and one without an equipment row is allowed both; otherwise the row's own flag for
// the asked action decides.
bool BuildingControllerPanelModel::MayMoveOrRemove(const std::shared_ptr<Cell>& cell, bool forMoving) const {
    const auto anchor = AnchorOf(cell);
    if (!anchor) return false;
    const BuildingName name = anchor->CurrentBuilding()->BuildingName();
    const BuildingData* row = BuildingRow(name);
    const BuildingCategory category = row ? row->Category : BuildingCategory::Equipment;
    if (category == BuildingCategory::NaturalObject) return false;
    const EquipmentData* equipment = EquipmentRow(name);
    if (!equipment) return true;
    return forMoving ? equipment->IsRelocate : equipment->IsRemove;
}

bool BuildingControllerPanelModel::IsRelocatable(const std::shared_ptr<Cell>& cell) const {
    return MayMoveOrRemove(cell, true);
}

bool BuildingControllerPanelModel::IsRemovable(const std::shared_ptr<Cell>& cell) const {
    return MayMoveOrRemove(cell, false);
}

// True for every reason that stops a new placement, such as too little money or no chosen record,
// and not just for an occupied cell.
bool BuildingControllerPanelModel::IsExistBuilding(const std::shared_ptr<Cell>& cell) const {
    return !CheckCanBuild(cell, false).CanBuild;
}

// Measures the box around the footprint, counting both ends: tiles from x = -1 to x = 1 give a
// width of 3. Gaps inside the box are included, and an empty footprint gives a default size.
BuildingSize BuildingControllerPanelModel::GetBuildingSize(const BuildingData& buildingData,
                                                          Orientation direction) const {
    const auto footprint = Footprint(buildingData, direction);
    if (footprint.empty()) return {};
    int minX = footprint.front().Pos.x, maxX = minX, minY = footprint.front().Pos.y, maxY = minY;
    for (const StoreTileInfo& tile : footprint) {
        minX = std::min(minX, tile.Pos.x);
        maxX = std::max(maxX, tile.Pos.x);
        minY = std::min(minY, tile.Pos.y);
        maxY = std::max(maxY, tile.Pos.y);
    }
    return {maxX - minX + 1, maxY - minY + 1};
}

// May be called more than once; the destructor calls it again after an explicit Dispose, and the
// flag makes that second call do nothing.
void BuildingControllerPanelModel::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    _disposables.Dispose();
    _selectedCell.Dispose();
    _currentBuildingData.Dispose();
    _currentBuildingDirection.Dispose();
    _currentRelocationStep.Dispose();
    _multiPickDataRP.Dispose();
}

}  // namespace game
