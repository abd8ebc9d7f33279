/*
 * Swaps a desk for the next one on its upgrade path, treating payment, removal and placement as
 * one step that is undone on failure. The lookups accept a covered cell as well as the anchor and
 * resolve it first. Check runs the conditions without side effects, and ExecuteUpgrade repeats it
 * before touching money or the map. After placing, the office map is read back, and its answer
 * decides between recording the new desk and restoring the old one with a refund.
 */
#include "World/DeskUpgradeRules.h"

#include <algorithm>
#include <exception>

#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "TileAssetsPackage/BuildingHelper.h"

namespace game {

namespace {

std::shared_ptr<Cell> AnchorOf(const std::shared_ptr<Cell>& cell) {
    if (!cell || !cell->HasBuilding()) return nullptr;
    return cell->IsParentCell() ? cell : cell->ParentCell();
}

std::shared_ptr<Cell> OfficeCell(const platform::Vector3Int& position) {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage && storage->GetMapStorage() ? storage->GetMapStorage()->GetOfficeCell(position) : nullptr;
}

ItemStorage* Items() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage ? storage->GetItemStorage().get() : nullptr;
}

// Missing storage counts as no money, so a desk with a positive cost is refused.
int Money() {
    ItemStorage* items = Items();
    return items ? items->GetItemCountRP(ItemName::Item_Money).Value() : 0;
}

}  // namespace

// Building_SimpleDesk yields the Building_CyberDesk row, while Building_LuxuryDesk is last and
// yields nothing. A missing row also ends the path here.
std::optional<EquipmentData> DeskUpgradeRules::NextDesk(BuildingName name) {
    const auto it = std::find(DeskUpgradePath.begin(), DeskUpgradePath.end(), name);
    if (it == DeskUpgradePath.end() || it + 1 == DeskUpgradePath.end()) return std::nullopt;
    const StaticDataStore* statics = StoreAccess::Static();
    const EquipmentData* row = statics ? statics->EquipmentDataDictionary().Find(*(it + 1)) : nullptr;
    return row ? std::optional<EquipmentData>(*row) : std::nullopt;
}

std::optional<EquipmentData> DeskUpgradeRules::UpgradeOf(const std::shared_ptr<Cell>& cell) {
    const auto anchor = AnchorOf(cell);
    return anchor ? NextDesk(anchor->CurrentBuilding()->BuildingName()) : std::nullopt;
}

bool DeskUpgradeRules::NextDeskFits(const std::shared_ptr<Cell>& cell) {
    const auto anchor = AnchorOf(cell);
    const auto next = UpgradeOf(cell);
    const StaticDataStore* statics = StoreAccess::Static();
    if (!anchor || !next || !statics || !statics->TileSetSO()) return false;
    const auto old = anchor->CurrentBuilding();
    const auto footprint =
        BuildingHelper::GetStoreTileInfoList(*next, statics->TileSetSO().get(), old->BuildingDirection());
    // A desk without tiles could not be placed, so an empty footprint must not pass as fitting.
    if (footprint.empty()) return false;
    for (const StoreTileInfo& tile : footprint) {
        // Tile positions are offsets from the anchor: offset (1, 0) on an anchor at (4, 2) tests
        // cell (5, 2).
        const auto covered = OfficeCell(anchor->GridPosition() + tile.Pos);
        if (!covered || covered->TerrainName() != TerrainName::Office_Floor) return false;
        // Compared by object, not by name, so a neighbouring desk of the same kind still blocks.
        if (covered->HasBuilding() && covered->CurrentBuilding() != old) return false;
    }
    return true;
}

DeskUpgradeRefusal DeskUpgradeRules::Check(const std::shared_ptr<Cell>& cell, bool isActingAtDesk) {
    const auto next = UpgradeOf(cell);
    if (!next) return DeskUpgradeRefusal::NotADesk;
    if (isActingAtDesk) return DeskUpgradeRefusal::DeskInUse;
    if (!NextDeskFits(cell)) return DeskUpgradeRefusal::DoesNotFit;
    if (Money() < next->ConstructionCost) return DeskUpgradeRefusal::NotEnoughMoney;
    return DeskUpgradeRefusal::None;
}

DeskUpgradeRefusal DeskUpgradeRules::ExecuteUpgrade(const std::shared_ptr<Cell>& cell, IOfficePlacementWorld& world,
                                                    bool isActingAtDesk) {
    if (const DeskUpgradeRefusal refusal = Check(cell, isActingAtDesk); refusal != DeskUpgradeRefusal::None)
        return refusal;
    const auto anchor = AnchorOf(cell);
    // Check has just found this value, so the dereference cannot meet an empty optional.
    const auto next = *UpgradeOf(cell);
    // Holding the old building here keeps the same object available for the rollback after its
    // removal.
    const auto old = anchor->CurrentBuilding();
    const platform::Vector3Int at = anchor->GridPosition();
    const TerrainName terrain = anchor->TerrainName();
    // A negative cost becomes 0, so an upgrade can't add money.
    const int cost = std::max(0, next.ConstructionCost);

    if (ItemStorage* items = Items(); items && cost > 0) items->SubtractItemCount(ItemName::Item_Money, cost);
    world.RemoveOfficeBuilding(at);
    auto desk = std::make_shared<Building>(next.BuildingName, old->BuildingDirection(), ResidentKey::Resident_None);
    auto failed = std::make_shared<bool>(false);
    // The pointers are passed as parameters because a coroutine keeps its parameters in its frame,
    // while captures would die with the temporary lambda.
    platform::Forget([](IOfficePlacementWorld* w, std::shared_ptr<Cell> c, std::shared_ptr<bool> f) -> platform::Task<> {
        try {
            co_await w->SetOfficeBuildingAsync(std::move(c));
        } catch (const std::exception& e) {
            platform::Log::Warning("Placing the upgraded desk failed: {}", e.what());
            *f = true;
        }
    }(&world, std::make_shared<Cell>(at, terrain, desk), failed));
    // Reading back at once relies on the world's promise that the map holds the building before
    // the first suspension.
    const auto placed = OfficeCell(at);
    if (*failed || !placed || placed->OwnBuilding() != desk) {
        // Nothing is charged for what did not happen: the old desk, charges and all, comes back.
        if (placed && placed->OwnBuilding() == desk) world.RemoveOfficeBuilding(at);
        platform::Forget(world.SetOfficeBuildingAsync(std::make_shared<Cell>(at, terrain, old)));
        if (ItemStorage* items = Items(); items && cost > 0) items->AddItemCount(ItemName::Item_Money, cost);
        return DeskUpgradeRefusal::WorldFailed;
    }
    // Recorded after the read-back, so a failed placement leaves no trace in the placed types.
    if (GameStorage* storage = StoreAccess::CurrentGameStorage(); storage && storage->GetSystemStorage())
        storage->GetSystemStorage()->AddPlacedEquipmentType(next.BuildingName);
    world.RecalculateAndApplyEquipmentBonus();
    return DeskUpgradeRefusal::None;
}

}  // namespace game
