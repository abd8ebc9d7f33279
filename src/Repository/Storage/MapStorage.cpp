/*
 * Keeps two maps side by side, a town and an office, and answers lookups and counts over them.
 * Initialize builds the town from the static map data and applies the story progress to it, while
 * the office comes from the constructor or from ReadJson and just has its lookup and building
 * links rebuilt. ReadJson therefore has to run before Initialize for a loaded office to be usable.
 * Until then either pointer may be null, and the queries answer with null, zero or an empty list.
 */
#include "Repository/Storage/MapStorage.h"

#include "Repository/Storage/SaveJsonTemplates.h"
#include "Repository/Stores/StaticDataStore.h"

#include "Repository/Storage/WorldBuildingProgressHelper.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

namespace {

// Covered cells are skipped, so a building on a 2 by 2 footprint counts once, by its anchor.
// countNone matters just when the name asked for is None: with false the result is then 0.
int CountAnchors(const Map& map, BuildingName buildingName, bool countNone) {
    int count = 0;
    for (const auto& [position, cell] : map.CellsDictionary()) {
        if (!cell->IsParentCell()) continue;
        auto building = cell->CurrentBuilding();
        if (!building || building->BuildingName() != buildingName) continue;
        if (!countNone && buildingName == BuildingName::None) continue;
        ++count;
    }
    return count;
}

}  // namespace

void MapStorage::Initialize() {
    if (const StaticDataStore* data = StoreAccess::Static()) {
        const MapInfoData worldMapInfo = data->WorldMapInfoData();
        _map = std::make_shared<game::Map>(worldMapInfo);
        // Works on the cells of the finished map, so it has to follow the construction.
        WorldBuildingProgressHelper::ApplyStoryProgress(*_map, worldMapInfo);
    } else {
        // An empty map stands in for the town, so GetMap does not return null after set-up.
        _map = std::make_shared<game::Map>();
    }
    if (!_officeMap) _officeMap = std::make_shared<game::Map>();
    _officeMap->Initialize();
    // The links are worked out between cells in the dictionary, which Initialize has just refilled
    // from the saved entries.
    _officeMap->RestoreMultiTileBuildingRelations();
}

std::shared_ptr<Cell> MapStorage::GetCell(const platform::Vector3Int& position) const {
    return _map ? _map->GetCell(position) : nullptr;
}

std::shared_ptr<Cell> MapStorage::GetOfficeCell(const platform::Vector3Int& position) const {
    return _officeMap ? _officeMap->GetCell(position) : nullptr;
}

int MapStorage::GetBuildingCount(BuildingName buildingName) const {
    int count = _map ? CountAnchors(*_map, buildingName, true) : 0;
    if (_officeMap) count += CountAnchors(*_officeMap, buildingName, true);
    return count;
}

int MapStorage::GetOfficeBuildingCount(BuildingName buildingName) const {
    return _officeMap ? CountAnchors(*_officeMap, buildingName, false) : 0;
}

std::vector<std::shared_ptr<Cell>> MapStorage::GetCellListForBuildingName(BuildingName buildingName) const {
    std::vector<std::shared_ptr<Cell>> cells;
    if (!_map) return cells;
    for (const auto& [position, cell] : _map->CellsDictionary()) {
        auto building = cell->CurrentBuilding();
        if (!building || building->BuildingName() == BuildingName::None) continue;
        // The match is made on the record's name, so a building without a record is left out even
        // if its own name fits.
        const auto& record = building->BuildingData();
        if (record && record->BuildingName == buildingName) cells.push_back(cell);
    }
    return cells;
}

std::vector<BuildingName> MapStorage::GetEquipmentActionBuildingName() const {
    std::vector<BuildingName> names;
    if (!_officeMap) return names;
    for (const auto& [position, cell] : _officeMap->CellsDictionary()) {
        if (!cell->IsParentCell()) continue;
        auto building = cell->CurrentBuilding();
        if (!building || building->BuildingName() == BuildingName::None) continue;
        const auto& record = building->BuildingData();
        if (record && record->Category == BuildingCategory::Equipment) names.push_back(building->BuildingName());
    }
    return names;
}

void MapStorage::WriteJson(SaveJsonValue& out) const { out["_officeMap"] = SaveJson::Write(_officeMap); }

void MapStorage::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "_officeMap", _officeMap);
    // A missing key leaves the pointer as it was, which is null in a default-made storage.
    if (!_officeMap) _officeMap = std::make_shared<game::Map>();
}

}  // namespace game
