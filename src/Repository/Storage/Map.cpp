/*
 * Holds a map's cells twice: a dictionary for lookups by position and a list of entries that is
 * saved. Both share the same cell objects, so a change inside a cell shows in both, but adding or
 * replacing a cell must go through SetCell to reach both. Loading runs ReadJson, which drops
 * entries out of range, then Initialize, which rebuilds the dictionary.
 * RestoreMultiTileBuildingRelations needs that dictionary and the static data, and links covered
 * cells to their anchors.
 */
#include "Repository/Storage/Map.h"

#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Platform/Log.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/SaveJsonTemplates.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "TileAssetsPackage/BuildingHelper.h"

namespace game {

namespace {

constexpr platform::Vector3Int Origin{0, 0, 0};

// Gives no list for an empty or unknown key, which lets GetTileInfosForBuilding try its next
// table.
std::optional<std::vector<StoreTileInfo>> TileListFor(const TileSetSO& tileSetSO, const std::string& tileSetKey,
                                                      Orientation direction) {
    if (tileSetKey.empty()) return std::nullopt;
    const TileSetData* tileSet = tileSetSO.Find(tileSetKey);
    if (!tileSet) return std::nullopt;
    return BuildingHelper::GetStoreTileInfoList(tileSet, direction);
}

}  // namespace

// Builds the cells of a new map. Each building starts without a resident, and footprints are not
// linked yet.
Map::Map(const MapInfoData& mapInfoData) {
    for (const auto& [position, cellInfo] : mapInfoData.CellInfoDataDictionary()) {
        auto cell = std::make_shared<Cell>(cellInfo.Position, cellInfo.TerrainName, nullptr);
        const BuildingInfoData& info = cellInfo.BuildingInfoData;
        if (info.BuildingName != BuildingName::None) {
            cell->SetBuilding(std::make_shared<Building>(info.BuildingName, info.BuildingDirection,
                                                         ResidentKey::Resident_None));
        }
        _cellsDictionary.Set(position, std::move(cell));
    }
    UpdateCellEntries();
}

// Copies the whole dictionary into the saved list. Run after RestoreMultiTileBuildingRelations, it
// would also save the covered cells created there.
void Map::UpdateCellEntries() {
    _cells.clear();
    _cells.reserve(_cellsDictionary.size());
    for (const auto& [position, cell] : _cellsDictionary) _cells.emplace_back(position, cell);
}

void Map::RestoreCellsFromEntries() {
    for (const CellEntry& entry : _cells) _cellsDictionary.Set(entry.Position, entry.Cell);
}

// Cells that are only in the dictionary, such as those created for footprints, disappear here, so
// the links have to be restored afterwards.
void Map::Initialize() {
    _cellsDictionary = CellDictionary{};
    RestoreCellsFromEntries();
}

std::shared_ptr<Cell> Map::GetCell(const platform::Vector3Int& position) const {
    const std::shared_ptr<Cell>* cell = _cellsDictionary.Find(position);
    return cell ? *cell : nullptr;
}

void Map::SetCell(const platform::Vector3Int& position, std::shared_ptr<Cell> cell) {
    // Passed as a copy, since the same pointer is moved into the entry below.
    _cellsDictionary.Set(position, cell);
    // The last entry of a position is the one the dictionary is rebuilt from.
    for (auto it = _cells.rbegin(); it != _cells.rend(); ++it) {
        if (it->Position == position) {
            it->Cell = std::move(cell);
            return;
        }
    }
    _cells.emplace_back(position, std::move(cell));
}

std::vector<std::shared_ptr<Cell>> Map::GetAllCells() const {
    std::vector<std::shared_ptr<Cell>> cells;
    cells.reserve(_cellsDictionary.size());
    for (const auto& [position, cell] : _cellsDictionary) cells.push_back(cell);
    return cells;
}

// Looks in the building table first. A building record whose tile set is not found does not end
// the search: the equipment table is still tried, and its answer is final.
std::optional<std::vector<StoreTileInfo>> Map::GetTileInfosForBuilding(
    BuildingName buildingName, Orientation buildingDirection, const TileSetSO* tileSetSO,
    const OrderedDictionary<BuildingName, BuildingData>* buildingDataDict,
    const OrderedDictionary<BuildingName, EquipmentData>* equipmentDataDict) {
    if (!tileSetSO) return std::nullopt;
    if (buildingDataDict) {
        if (const BuildingData* building = buildingDataDict->Find(buildingName)) {
            if (auto tiles = TileListFor(*tileSetSO, building->TileSetKey, buildingDirection)) return tiles;
        }
    }
    if (equipmentDataDict) {
        if (const EquipmentData* equipment = equipmentDataDict->Find(buildingName)) {
            return TileListFor(*tileSetSO, equipment->TileSetKey, buildingDirection);
        }
    }
    return std::nullopt;
}

// Works in two passes. The first collects the anchors and every position their footprints cover;
// the second links the cells. An anchor at (5, 0, 0) with tiles (0, 0, 0) and (1, 0, 0) covers (6,
// 0, 0), and the cell there gets the anchor as its parent. Without static data or a tile set it
// changes nothing.
void Map::RestoreMultiTileBuildingRelations() {
    const StaticDataStore* data = StoreAccess::Static();
    if (!data || !data->TileSetSO()) return;
    const TileSetSO* tileSet = data->TileSetSO().get();

    struct Anchor {
        std::shared_ptr<Cell> cell;
        const std::vector<StoreTileInfo>* footprint;
    };
    // Caches one footprint per building and direction. Anchors keep pointers to these lists, which
    // a std::map leaves in place as more are inserted; a container that moves its elements would
    // break them.
    std::map<std::pair<BuildingName, Orientation>, std::vector<StoreTileInfo>> footprints;
    std::vector<Anchor> anchors;
    std::unordered_set<platform::Vector3Int> coveredPositions;

    for (const auto& [position, cell] : _cellsDictionary) {
        // Cells that already have a parent are skipped, because CurrentBuilding would return the
        // anchor's building and make them look like anchors too.
        if (!cell->IsParentCell() || !IsSanePosition(cell->GridPosition())) continue;
        auto building = cell->CurrentBuilding();
        if (!building || building->BuildingName() == BuildingName::None) continue;
        const auto key = std::make_pair(building->BuildingName(), building->BuildingDirection());
        auto found = footprints.find(key);
        if (found == footprints.end()) {
            auto tiles = GetTileInfosForBuilding(key.first, key.second, tileSet, &data->BuildingDataDictionary(),
                                                 &data->EquipmentDataDictionary());
            if (!tiles) continue;
            found = footprints.emplace(key, std::move(*tiles)).first;
        }
        // A building of one tile covers only its own cell, so there is nothing to link.
        if (found->second.size() < 2) continue;
        anchors.push_back({cell, &found->second});
        for (const StoreTileInfo& tile : found->second) {
            // The origin tile is the anchor itself. Counting it would mark each anchor as covered,
            // and the second pass would skip them all.
            if (tile.Pos != Origin) coveredPositions.insert(cell->GridPosition() + tile.Pos);
        }
    }

    // New cells are added to the dictionary only in this pass, never while the dictionary is being
    // iterated. Footprints of skipped anchors still count as covering: if A covers B and B covers
    // C, then neither B nor C links anything.
    for (const Anchor& anchor : anchors) {
        const platform::Vector3Int anchorPosition = anchor.cell->GridPosition();
        // An anchor under another building's footprint links nothing of its own.
        if (coveredPositions.contains(anchorPosition)) continue;
        for (const StoreTileInfo& tile : *anchor.footprint) {
            if (tile.Pos == Origin) continue;
            const platform::Vector3Int position = anchorPosition + tile.Pos;
            std::shared_ptr<Cell> cell = GetCell(position);
            if (!cell) {
                cell = std::make_shared<Cell>(position, TerrainName::None, nullptr);
                // Covered cells are made again on every load: the saved entries do not get them.
                _cellsDictionary.Set(position, cell);
            } else {
                // Overlapping footprints: a cell that holds a building of its own is never taken
                // over, so no building is lost.
                const auto& own = cell->OwnBuilding();
                // A cell that already has a parent does not count as holding a building, even if
                // one is still stored in it.
                const bool holdsBuilding = cell->IsParentCell() && own && own->BuildingName() != BuildingName::None;
                if (holdsBuilding) {
                    platform::Log::Warning(
                        "Map: {} at ({}, {}, {}) overlaps a building at ({}, {}, {}); both are kept",
                        EnumUtility::ToString(anchor.cell->CurrentBuilding()->BuildingName()), anchorPosition.x,
                        anchorPosition.y, anchorPosition.z, position.x, position.y, position.z);
                    continue;
                }
                // A cell two footprints cover goes to the later anchor.
                if (auto parent = cell->ParentCell(); parent && parent != anchor.cell) {
                    platform::Log::Warning("Map: {} at ({}, {}, {}) overlaps another footprint at ({}, {}, {})",
                                           EnumUtility::ToString(anchor.cell->CurrentBuilding()->BuildingName()),
                                           anchorPosition.x, anchorPosition.y, anchorPosition.z, position.x,
                                           position.y, position.z);
                }
            }
            // The link is weak and does not keep the anchor alive. If the anchor is destroyed,
            // this cell counts as a parent cell again.
            cell->SetParentCell(anchor.cell);
        }
    }
}

void Map::WriteJson(SaveJsonValue& out) const { out["_cells"] = SaveJson::Write(_cells); }

// Both limits are inclusive, and a single coordinate outside them rejects the position.
bool Map::IsSanePosition(const platform::Vector3Int& position) {
    const auto sane = [](int v) { return v >= -MaxCellCoordinate && v <= MaxCellCoordinate; };
    return sane(position.x) && sane(position.y) && sane(position.z);
}

void Map::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "_cells", _cells);
    // Both positions are checked because both are used: the entry's becomes the dictionary key,
    // and the cell's is the base for footprint offsets. One bad position drops the whole entry,
    // along with any building in it.
    std::erase_if(_cells, [](CellEntry& entry) {
        if (!entry.Cell) entry.Cell = std::make_shared<Cell>();
        const platform::Vector3Int cell = entry.Cell->GridPosition();
        if (IsSanePosition(entry.Position) && IsSanePosition(cell)) return false;
        platform::Log::Warning("Map: a saved cell at ({}, {}, {}) (cell ({}, {}, {})) lies outside any map; dropped",
                               entry.Position.x, entry.Position.y, entry.Position.z, cell.x, cell.y, cell.z);
        return true;
    });
}

}  // namespace game
