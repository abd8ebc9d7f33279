#include "World/WorldController.h"

#include <array>

#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

WorldController* WorldController::Instance() {
    if (IsApplicationQuitting()) return nullptr;
    return platform::SceneManager::Instance().FindObjectOfType<WorldController>();
}

void WorldController::RemoveOfficeBuilding(const platform::Vector3Int& position) {
    const StaticDataStore* data = StoreAccess::Static();
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!data || !data->TileSetSO() || !storage || !storage->GetMapStorage()) return;
    const auto& officeMap = storage->GetMapStorage()->GetOfficeMap();
    if (!officeMap) return;
    auto cell = officeMap->GetCell(position);
    if (!cell) return;
    if (auto parent = cell->ParentCell()) cell = parent;
    auto building = cell->CurrentBuilding();
    if (!building || building->BuildingName() == BuildingName::None) return;
    auto footprint = Map::GetTileInfosForBuilding(building->BuildingName(), building->BuildingDirection(),
                                                  data->TileSetSO().get(), &data->BuildingDataDictionary(),
                                                  &data->EquipmentDataDictionary());
    if (!footprint) return;
    const platform::Vector3Int anchor = cell->GridPosition();
    for (const StoreTileInfo& tile : *footprint) {
        if (auto covered = officeMap->GetCell(anchor + tile.Pos)) covered->RemoveBuilding();
    }
    // The office tile-map view clears the same positions on its building layers.
}

void WorldController::RecalculateAndApplyEquipmentBonus() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetItemStorage()) return;
    constexpr std::array<StreamStatus, 4> statuses = {StreamStatus::Status_Planning, StreamStatus::Status_Talk,
                                                      StreamStatus::Status_Gameplay, StreamStatus::Status_Voice};
    std::array<std::int64_t, 4> totals{};
    const StaticDataStore* data = StoreAccess::Static();
    if (data && storage->GetMapStorage()) {
        for (BuildingName name : storage->GetMapStorage()->GetEquipmentActionBuildingName()) {
            const EquipmentAction* action = data->EquipmentActionDataDictionary().Find(name);
            if (!action) continue;
            for (const RhuviStatusValue& effect : action->InstallEffectList) {
                for (std::size_t i = 0; i < statuses.size(); ++i) {
                    if (effect.Style == statuses[i] || effect.Style == StreamStatus::Status_All) totals[i] += effect.Value;
                }
            }
        }
    }
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        const auto clamped = std::clamp<std::int64_t>(totals[i], INT32_MIN, INT32_MAX);
        storage->GetItemStorage()->SetEquipmentBonus(statuses[i], static_cast<int>(clamped));
    }
}

}  // namespace game
