/*
 * Holds the loaded world map and keeps its cells, drawn tiles and search results in step.
 * InitializeMapAsync must supply a map first; without one, queries return empty results and
 * changes do nothing. Placing or removing a building updates the cells, then the tile views, and
 * announces the change. Path searches run breadth-first over a flat grid built lazily from the
 * map, or over the map's dictionary when the grid can't serve. Facility searches are cached until
 * ClearBfsCache runs.
 */
#include "World/MapController.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/WorldBuildingProgressHelper.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Tilemap/WorldTilemapManager.h"
#include "World/BuildingCells.h"

namespace game {

namespace {

// Read from the terrain's name once per terrain: path searches ask it for every cell they meet.
bool IsWaterOrNothing(TerrainName terrain) {
    // None is answered before the cache, so it counts as blocked without a look at its name.
    if (terrain == TerrainName::None) return true;
    // Shared by all controllers and kept for the whole run, which works because the answer depends
    // on the terrain's name alone.
    static std::unordered_map<TerrainName, bool> known;
    auto it = known.find(terrain);
    if (it != known.end()) return it->second;
    const std::string_view name = EnumUtility::ToIdentifier(terrain);
    const bool blocked = name.find("River") != std::string_view::npos || name.find("Water") != std::string_view::npos;
    return known.emplace(terrain, blocked).first->second;
}

// Gives the position that identifies a building, whichever of its cells is asked. A covered cell
// whose parent is gone has none, and the searches then treat it as blocked.
std::optional<platform::Vector3Int> AnchorOf(const Cell& cell) {
    if (!cell.HasBuilding()) return std::nullopt;
    if (cell.IsParentCell()) return cell.GridPosition();
    if (auto parent = cell.ParentCell()) return parent->GridPosition();
    return std::nullopt;
}

}  // namespace

// The tile map manager is borrowed and may be null; cells are then still changed, just not drawn.
MapController::MapController(WorldTilemapManager* tilemapManager, std::shared_ptr<const TileSetSO> tileSetSO)
    : _tilemapManager(tilemapManager),
      _tileSetSO(std::move(tileSetSO)),
      _buildingControllerPanelModel(std::make_unique<BuildingPreviewSource>()) {}

MapController::~MapController() { Dispose(); }

// Also called by the destructor, so the IsDisposed checks let a second run pass over the two
// subjects.
void MapController::Dispose() {
    _grid = CellGrid{};
    _buildingControllerPanelModel.reset();
    if (!_onBuildingChanged.IsDisposed()) _onBuildingChanged.Dispose();
    if (!_onBuildingAppeared.IsDisposed()) _onBuildingAppeared.Dispose();
}

std::shared_ptr<Cell> MapController::GetCell(const platform::Vector3Int& position) const {
    return _map ? _map->GetCell(position) : nullptr;
}

// An empty optional means no map is loaded, which a caller can tell apart from a map without
// cells.
std::optional<std::vector<std::shared_ptr<Cell>>> MapController::GetAllCells() const {
    if (!_map) return std::nullopt;
    return _map->GetAllCells();
}

// The corners may come in either order and both are included. From (3, 1) to (1, 2) it visits x 1
// to 3 and y 1 to 2, six positions at z 0, and leaves out those the map lacks.
std::vector<std::shared_ptr<Cell>> MapController::GetCells(const platform::Vector3Int& start,
                                                           const platform::Vector3Int& end) const {
    std::vector<std::shared_ptr<Cell>> cells;
    if (!_map) return cells;
    for (int x = std::min(start.x, end.x); x <= std::max(start.x, end.x); ++x)
        for (int y = std::min(start.y, end.y); y <= std::max(start.y, end.y); ++y)
            if (auto cell = _map->GetCell({x, y, 0})) cells.push_back(std::move(cell));
    return cells;
}

bool MapController::IsWalkable(const platform::Vector3Int& position) const {
    auto cell = GetCell(position);
    if (!cell || IsWaterOrNothing(cell->TerrainName())) return false;
    return !cell->HasBuilding();
}

std::optional<platform::Vector3Int> MapController::GetBuildingParentPosition(const platform::Vector3Int& position) const {
    auto cell = GetCell(position);
    if (!cell || !cell->HasBuilding()) return std::nullopt;
    if (cell->IsParentCell()) return cell->GridPosition();
    auto parent = cell->ParentCell();
    if (!parent) return std::nullopt;
    return parent->GridPosition();
}

// Resolves the start and end buildings once and hands their anchors on, since those two buildings
// may be walked through.
std::vector<platform::Vector3Int> MapController::GetAdjacentCells(const platform::Vector3Int& position,
                                                                  const platform::Vector3Int& start,
                                                                  const platform::Vector3Int& end) const {
    std::vector<platform::Vector3Int> result;
    if (!_map) return result;
    CollectAdjacentCells(position, GetBuildingParentPosition(start), GetBuildingParentPosition(end), result);
    return result;
}

// Needs a loaded map, which both callers check beforehand. The output is cleared first, so one
// buffer can serve a whole search. GetShortestPath repeats these passability rules on grid
// indices, so a change here must be made there too.
void MapController::CollectAdjacentCells(const platform::Vector3Int& position,
                                         const std::optional<platform::Vector3Int>& startAnchor,
                                         const std::optional<platform::Vector3Int>& endAnchor,
                                         std::vector<platform::Vector3Int>& out) const {
    out.clear();
    const CellDictionary& cells = _map->CellsDictionary();
    for (const platform::Vector3Int& direction : s_directions) {
        const platform::Vector3Int next = position + direction;
        const std::shared_ptr<Cell>* found = cells.Find(next);
        if (!found || !*found) continue;
        const Cell& cell = **found;
        if (cell.HasBuilding()) {
            // Anchors are compared rather than positions, so a path can cross several cells of a
            // large start or end building. An empty start or end anchor matches nothing, and other
            // buildings stay closed.
            const auto anchor = AnchorOf(cell);
            if (anchor && ((startAnchor && *anchor == *startAnchor) || (endAnchor && *anchor == *endAnchor)))
                out.push_back(next);
        } else if (!IsWaterOrNothing(cell.TerrainName())) {
            out.push_back(next);
        }
    }
}

// A road is stored as a building too, so it has to be excluded by name.
bool MapController::IsEnterableBuilding(const platform::Vector3Int& position) const {
    auto cell = GetCell(position);
    if (!cell || !cell->HasBuilding()) return false;
    return cell->CurrentBuilding()->BuildingName() != BuildingName::Building_Path;
}

int MapController::GetAreaNumberFromTerrain(TerrainName terrainName) {
    return WorldBuildingProgressHelper::GetAreaNumberFromTerrain(terrainName);
}

// Looks for a building row first and falls back to the equipment row, also when the building's key
// has no tile set. An empty optional means nothing can be laid out, and placing then stops before
// touching the map.
std::optional<std::vector<StoreTileInfo>> MapController::GetBuildingTileInfos(BuildingName buildingName,
                                                                              Orientation direction) const {
    if (!_tileSetSO) return std::nullopt;
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics) return std::nullopt;
    if (const BuildingData* row = statics->BuildingDataDictionary().Find(buildingName); row && row->HasTileSetKey()) {
        if (const TileSetData* set = _tileSetSO->Find(row->TileSetKey)) return set->GetTileInfoList(direction);
    }
    if (const EquipmentData* row = statics->EquipmentDataDictionary().Find(buildingName); row && !row->TileSetKey.empty()) {
        if (const TileSetData* set = _tileSetSO->Find(row->TileSetKey)) return set->GetTileInfoList(direction);
    }
    return std::nullopt;
}

// Rebuilds the grid when the map object or its number of cells differs from the last build. The
// grid shares the map's Cell objects, so new terrain or buildings on existing cells show up
// without a rebuild.
const MapController::CellGrid& MapController::Grid() const {
    if (!_map) {
        _grid = CellGrid{};
        return _grid;
    }
    const CellDictionary& cells = _map->CellsDictionary();
    if (_grid.map == _map.get() && _grid.count == cells.size()) return _grid;
    CellGrid grid;
    grid.map = _map.get();
    grid.count = cells.size();
    grid.usable = !cells.empty();
    // The bounds start inverted, so the first cell sets all four of them.
    platform::Vector3Int min{INT32_MAX, INT32_MAX, 0}, max{INT32_MIN, INT32_MIN, 0};
    for (const auto& [position, cell] : cells) {
        // The grid has no height, so a single cell off z 0 sends the searches to the dictionary.
        if (position.z != 0) grid.usable = false;
        min = {std::min(min.x, position.x), std::min(min.y, position.y), 0};
        max = {std::max(max.x, position.x), std::max(max.y, position.y), 0};
    }
    // A sparse map spread over a huge area is searched through the dictionary instead.
    if (grid.usable && static_cast<long long>(max.x - min.x + 1) * (max.y - min.y + 1) > 4 * static_cast<long long>(cells.size()) + 4096)
        grid.usable = false;
    // The area limit is four times the cell count plus 4096. For 100 cells that is 4496: a 50 by
    // 50 spread (2500) gets a grid, a 100 by 100 spread (10000) does not.
    if (grid.usable) {
        grid.min = min;
        grid.width = max.x - min.x + 1;
        grid.height = max.y - min.y + 1;
        grid.cells.resize(static_cast<std::size_t>(grid.width) * grid.height);
        for (const auto& [position, cell] : cells) grid.cells[grid.IndexOf(position)] = cell;
    }
    // An unusable grid is stored as well, so its map and count spare the next search another scan.
    _grid = std::move(grid);
    return _grid;
}

// Breadth-first search, so the first way found to a cell has the fewest steps. The result runs
// from start to end with both included, is just the start when they are equal, and is empty when
// the end isn't reached.
std::vector<platform::Vector3Int> MapController::GetShortestPath(const platform::Vector3Int& start,
                                                                 const platform::Vector3Int& end) const {
    const CellGrid& grid = Grid();
    // The indices below are valid only for positions inside the grid, so a start outside it takes
    // the dictionary search.
    if (!grid.Contains(start)) return GetShortestPathByLookUp(start, end);
    const auto startAnchor = GetBuildingParentPosition(start);
    const auto endAnchor = GetBuildingParentPosition(end);
    // The same search on indices into the grid: no hashing, no allocation per cell.
    const int startIndex = grid.IndexOf(start);
    // An end outside the grid gets -1, which no queue entry equals, and the result is then empty.
    const int endIndex = grid.Contains(end) ? grid.IndexOf(end) : -1;
    // Holds the previous cell's index and doubles as the visited mark, with -1 for not yet
    // reached.
    std::vector<int> cameFrom(grid.cells.size(), -1);
    std::vector<int> queue;
    queue.reserve(std::min<std::size_t>(grid.cells.size(), MaxPathExpansions * 4));
    // The start is its own predecessor, which marks it visited so the search can't enter it again.
    cameFrom[startIndex] = startIndex;
    queue.push_back(startIndex);
    int expansions = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int current = queue[head];
        if (current == endIndex) break;
        // Turns an index back into a position. With minimum (-3, 2) and width 10, index 27 is
        // column 7 of row 2, so (4, 4).
        const platform::Vector3Int at{grid.min.x + current % grid.width, grid.min.y + current / grid.width, 0};
        for (const platform::Vector3Int& direction : s_directions) {
            const platform::Vector3Int next = at + direction;
            if (!grid.Contains(next)) continue;
            const int index = grid.IndexOf(next);
            const Cell* cell = grid.cells[index].get();
            // Null entries are gaps in the map's rectangle, where no cell exists.
            if (!cell || cameFrom[index] != -1) continue;
            // The same rule as in CollectAdjacentCells: only the start's and the end's own
            // buildings may be entered.
            if (cell->HasBuilding()) {
                const auto anchor = AnchorOf(*cell);
                if (!anchor || !((startAnchor && *anchor == *startAnchor) || (endAnchor && *anchor == *endAnchor))) continue;
            } else if (IsWaterOrNothing(cell->TerrainName())) {
                continue;
            }
            cameFrom[index] = current;
            queue.push_back(index);
        }
        // Bounds the work on large maps. An end that was queued before the limit still has a
        // predecessor and still gives a path.
        if (++expansions >= MaxPathExpansions) break;
    }
    std::vector<platform::Vector3Int> path;
    if (endIndex < 0 || cameFrom[endIndex] == -1) return path;
    // Follows the predecessors back from the end. The start is added after the loop, and the list
    // is then reversed into walking order.
    for (int index = endIndex; index != startIndex; index = cameFrom[index])
        path.push_back({grid.min.x + index % grid.width, grid.min.y + index / grid.width, 0});
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    return path;
}

// Same search and same limit as GetShortestPath, but keyed by position, so it also serves sparse
// maps and cells off z 0.
std::vector<platform::Vector3Int> MapController::GetShortestPathByLookUp(const platform::Vector3Int& start,
                                                                         const platform::Vector3Int& end) const {
    std::vector<platform::Vector3Int> path;
    if (!_map) return path;
    const auto startAnchor = GetBuildingParentPosition(start);
    const auto endAnchor = GetBuildingParentPosition(end);
    // A vector read from the front is the queue: nothing is ever taken out of the middle.
    std::vector<platform::Vector3Int> queue;
    queue.reserve(MaxPathExpansions * 2);
    queue.push_back(start);
    std::unordered_map<platform::Vector3Int, platform::Vector3Int> cameFrom;
    cameFrom.reserve(MaxPathExpansions * 2);
    cameFrom.emplace(start, start);
    std::vector<platform::Vector3Int> neighbours;
    neighbours.reserve(s_directions.size());
    int expansions = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const platform::Vector3Int current = queue[head];
        if (current == end) break;
        CollectAdjacentCells(current, startAnchor, endAnchor, neighbours);
        for (const platform::Vector3Int& next : neighbours) {
            // Inserting fails for a position already seen, which keeps its first and therefore
            // shortest predecessor and queues it once.
            if (cameFrom.try_emplace(next, current).second) queue.push_back(next);
        }
        if (++expansions >= MaxPathExpansions) break;
    }
    if (!cameFrom.contains(end)) return path;
    for (platform::Vector3Int at = end; at != start; at = cameFrom.at(at)) path.push_back(at);
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    return path;
}

// Contains no suspension point, so cells, tiles and event are done when the call is first run
// through. The resident key and the token have no effect here.
platform::Task<> MapController::SetBuildingAsync(std::shared_ptr<Cell> mainCell, ResidentKey, platform::CancellationToken) {
    if (!_map || !mainCell || !mainCell->HasBuilding() || !_tileSetSO) co_return;
    auto building = mainCell->CurrentBuilding();
    const auto tiles = GetBuildingTileInfos(building->BuildingName(), building->BuildingDirection());
    if (!tiles || tiles->empty()) co_return;
    // The passed cell may be a separate object; its building and position are used, but the map's
    // own cell is the one changed.
    auto anchor = _map->GetCell(mainCell->GridPosition());
    if (!anchor) co_return;
    anchor->SetBuilding(building);
    const platform::Vector3Int origin = anchor->GridPosition();
    const bool road = building->BuildingName() == BuildingName::Building_Path;
    for (const StoreTileInfo& tile : *tiles) {
        const platform::Vector3Int at = origin + tile.Pos;
        // Offset zero is the anchor, which holds the building itself and must not be linked to a
        // parent.
        if (tile.Pos != platform::Vector3Int{0, 0, 0}) {
            auto covered = _map->GetCell(at);
            // Parts of the footprint beyond the map's edge are dropped, and the rest is still
            // placed.
            if (!covered) continue;
            covered->SetParentCell(anchor);
        }
        // Checked after the cell is linked, so the map data is complete even without tile maps.
        if (!_tilemapManager) continue;
        if (road) _tilemapManager->GetRoadTilemapView().SetTileAtPosition(at, tile.Tile);
        else _tilemapManager->GetBuildingTilemapView(tile.Layer).SetTileAtPosition(at, tile.IsTransformMatrix, tile.Tile);
    }
    // Cleared before the event, so a subscriber that searches for facilities gets an answer with
    // the new building in it.
    ClearBfsCache();
    _onBuildingChanged.OnNext();
}

// Accepts a position anywhere on the building and works from its anchor. With no building there,
// or a covered cell without a parent, nothing changes and no event is raised.
void MapController::RemoveBuilding(const platform::Vector3Int& position) {
    if (!_map) return;
    auto cell = _map->GetCell(position);
    if (!cell || !cell->HasBuilding()) return;
    if (!cell->IsParentCell()) {
        cell = cell->ParentCell();
        if (!cell) return;
    }
    // Name and direction give the footprint, so they must be read before the cells let go of the
    // building.
    auto building = cell->CurrentBuilding();
    const auto tiles = GetBuildingTileInfos(building->BuildingName(), building->BuildingDirection());
    for (const auto& covered : BuildingCells::Of(*_map, cell, tiles)) {
        const platform::Vector3Int at = covered->GridPosition();
        covered->RemoveBuilding();
        if (_tilemapManager) {
            // Clearing all building layers and the road view makes it unnecessary to know where
            // the tile was drawn.
            _tilemapManager->ForEachBuildingTilemapView([&](BuildingTilemapView& view) { view.ClearTileAtPosition(at); });
            _tilemapManager->GetRoadTilemapView().ClearTileAtPosition(at);
        }
    }
    _onBuildingChanged.OnNext();
    ClearBfsCache();
}

// The position is taken by value because a coroutine may outlive the caller's argument.
// Subscribers can hear of the change twice: after the removal and again after the placement.
platform::Task<> MapController::SwapBuildingAsync(platform::Vector3Int position, BuildingName newBuildingName,
                                                  platform::CancellationToken token) {
    if (!_map || !_tilemapManager) co_return;
    auto cell = _map->GetCell(position);
    if (!cell || !cell->HasBuilding()) co_return;
    if (!cell->IsParentCell()) {
        cell = cell->ParentCell();
        if (!cell) co_return;
    }
    // Read before the removal, which takes the building off the cell.
    const Orientation direction = cell->CurrentBuilding()->BuildingDirection();
    RemoveBuilding(cell->GridPosition());
    // SetBuildingAsync takes the building from the cell it is given and returns early if there is
    // none, so it must be set first.
    cell->SetBuilding(std::make_shared<Building>(newBuildingName, direction, ResidentKey::Resident_None));
    co_await SetBuildingAsync(cell, ResidentKey::Resident_None, token);
}

EquipmentBonus MapController::CalculateEquipmentBonus() const {
    return _map ? SumPlacedEquipmentBonus() : EquipmentBonus{};
}

// Reads the map in the current game storage, not the controller's own, and so works without an
// instance. Missing storage or static data gives a zero bonus, and a name without an action row
// adds nothing.
EquipmentBonus MapController::SumPlacedEquipmentBonus() {
    EquipmentBonus bonus;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    const StaticDataStore* statics = StoreAccess::Static();
    if (!storage || !storage->GetMapStorage() || !statics) return bonus;
    // Summed in 64 bits and narrowed at the end, so large totals stop at the limit instead of
    // wrapping: two effects of 2000000000 give 2147483647.
    std::int64_t planning = 0, talk = 0, gameplay = 0, voice = 0;
    for (BuildingName name : storage->GetMapStorage()->GetEquipmentActionBuildingName()) {
        const EquipmentAction* action = statics->EquipmentActionDataDictionary().Find(name);
        if (!action) continue;
        for (const RhuviStatusValue& effect : action->InstallEffectList) {
            switch (effect.Style) {
                case StreamStatus::Status_Planning: planning += effect.Value; break;
                case StreamStatus::Status_Talk: talk += effect.Value; break;
                case StreamStatus::Status_Voice: voice += effect.Value; break;
                case StreamStatus::Status_Gameplay: gameplay += effect.Value; break;
                default: break;
            }
        }
    }
    auto narrow = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
    // Filled by position, in an order that differs from the switch above, so it must follow the
    // fields of EquipmentBonus.
    return {narrow(planning), narrow(talk), narrow(gameplay), narrow(voice)};
}

// Must run whenever buildings change. It also ends the life of references handed out by
// GetReachableProductionFacilities.
void MapController::ClearBfsCache() { _productionFacilitiesCache.clear(); }

// The result is emptied before filling, so callers can reuse one vector; so do the two methods
// below.
void MapController::GetAdjacentWalkableCells(const platform::Vector3Int& position,
                                             std::vector<platform::Vector3Int>& result) const {
    result.clear();
    for (const platform::Vector3Int& direction : s_directions)
        if (IsWalkable(position + direction)) result.push_back(position + direction);
}

void MapController::GetAdjacentEnterableBuildings(const platform::Vector3Int& position,
                                                  std::vector<platform::Vector3Int>& result) const {
    result.clear();
    for (const platform::Vector3Int& direction : s_directions)
        if (IsEnterableBuilding(position + direction)) result.push_back(position + direction);
}

// Expects the anchor's position. Without a building there, it gives the walkable neighbours of
// that one cell.
void MapController::GetAdjacentWalkableCellsAroundBuilding(const platform::Vector3Int& buildingParentPos,
                                                           std::vector<platform::Vector3Int>& result) const {
    result.clear();
    const auto cell = GetCell(buildingParentPos);
    const auto building = cell && cell->HasBuilding() ? cell->CurrentBuilding() : nullptr;
    if (!building) {
        GetAdjacentWalkableCells(buildingParentPos, result);
        return;
    }
    std::vector<platform::Vector3Int> footprint{buildingParentPos};
    // Finds the footprint by looking five cells each way, 121 positions including the anchor, so
    // no tile set is needed. Parts further than five cells from the anchor are outside this
    // window.
    for (int dx = -5; dx <= 5; ++dx)
        for (int dy = -5; dy <= 5; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const platform::Vector3Int at{buildingParentPos.x + dx, buildingParentPos.y + dy, buildingParentPos.z};
            const auto other = GetCell(at);
            // Compares the building object, so a neighbour of the same kind isn't taken for part
            // of this one.
            if (other && other->HasBuilding() && other->CurrentBuilding() == building) footprint.push_back(at);
        }
    for (const platform::Vector3Int& part : footprint)
        for (const platform::Vector3Int& direction : s_directions) {
            const platform::Vector3Int next = part + direction;
            // A free cell can touch two parts of the footprint, so it is added only if not listed
            // yet.
            if (IsWalkable(next) && std::find(result.begin(), result.end(), next) == result.end()) result.push_back(next);
        }
}

// Spreads outward from all start positions at once, so facilities come in order of their distance
// in steps. The returned reference points into the cache, so copy the list if it must survive a
// building change.
const std::vector<platform::Vector3Int>& MapController::GetReachableProductionFacilities(
    const std::vector<platform::Vector3Int>& startPositions) {
    const platform::Vector3Int key = startPositions.empty() ? platform::Vector3Int{0, 0, 0} : startPositions.front();
    if (auto cached = _productionFacilitiesCache.find(key); cached != _productionFacilitiesCache.end()) return cached->second;
    std::vector<platform::Vector3Int> result;
    const StaticDataStore* statics = StoreAccess::Static();
    // The starts count as visited from the beginning, so a start cell itself is not reported.
    std::unordered_set<platform::Vector3Int> visited(startPositions.begin(), startPositions.end());
    std::unordered_set<platform::Vector3Int> found;
    std::vector<platform::Vector3Int> queue(startPositions.begin(), startPositions.end());
    int expansions = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const platform::Vector3Int current = queue[head];
        for (const platform::Vector3Int& direction : s_directions) {
            const platform::Vector3Int next = current + direction;
            if (visited.contains(next) || !_map) continue;
            const auto cell = _map->GetCell(next);
            if (!cell) continue;
            const bool hasBuilding = cell->HasBuilding();
            // Unlike the path searches, this one passes through all buildings and stops only at
            // blocked ground and the map's edge.
            if (!hasBuilding && !IsWalkable(next)) continue;
            // Marked when queued rather than when expanded, so a cell next to several others
            // enters the queue once.
            visited.insert(next);
            queue.push_back(next);
            if (!hasBuilding || !statics) continue;
            const BuildingData* row = statics->BuildingDataDictionary().Find(cell->CurrentBuilding()->BuildingName());
            if (!row || row->Category != BuildingCategory::EnhancementFacility) continue;
            // The cell itself stands in for the anchor when the parent is missing.
            const platform::Vector3Int anchor = GetBuildingParentPosition(next).value_or(next);
            // A facility is counted once by its anchor, but the result holds the cell where the
            // search first touched it.
            if (found.insert(anchor).second) result.push_back(next);
        }
        if (++expansions >= MaxFacilityExpansions) break;
    }
    return _productionFacilitiesCache.insert_or_assign(key, std::move(result)).first->second;
}

// Tries random cells first, as many as the map has but at most 100: 30 cells give 30 tries, 5000
// give 100. Draws may repeat, so the full scan afterwards guarantees an answer if a walkable cell
// exists.
std::optional<platform::Vector3Int> MapController::GetRandomWalkableCell() const {
    if (!_map) return std::nullopt;
    const auto cells = _map->GetAllCells();
    if (cells.empty()) return std::nullopt;
    platform::Random& random = platform::Random::Instance();
    const std::size_t tries = std::min<std::size_t>(cells.size(), 100);
    for (std::size_t i = 0; i < tries; ++i) {
        const auto& cell = cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(cells.size())))];
        if (IsWalkable(cell->GridPosition())) return cell->GridPosition();
    }
    for (const auto& cell : cells)
        if (IsWalkable(cell->GridPosition())) return cell->GridPosition();
    return std::nullopt;
}

// Old tiles are cleared before the new map is drawn. The colour step comes last because it needs
// the parent links made by the building step. A cancelled token skips building tiles but not the
// colour step.
platform::Task<> MapController::InitializeMapAsync(std::shared_ptr<game::Map> map, platform::CancellationToken token) {
    _map = std::move(map);
    // A new map could have the old one's address and cell count, and Grid() would then take the
    // old grid for current.
    _grid = CellGrid{};
    ClearBfsCache();
    if (_tilemapManager) _tilemapManager->ClearAllTiles();
    SetAllTerrainTilesBatch();
    co_await SetAllBuildingTilesBatchAsync(token);
    UpdateAllTileColorsByAreaState();
}

void MapController::SetAllTerrainTilesBatch() { DrawTerrain(0); }

void MapController::RedrawTerrainForArea(int areaNumber) { DrawTerrain(areaNumber); }

// Area 0 stands for the whole map; another number limits the drawing to the terrains of that area.
void MapController::DrawTerrain(int onlyArea) {
    const StaticDataStore* statics = StoreAccess::Static();
    if (!_map || !_tileSetSO || !statics || !_tilemapManager) return;
    // Grouped by terrain, each group in map order: one bulk call per kind of ground.
    std::map<TerrainName, std::vector<platform::Vector3Int>> groups;
    // The map sorts by enum value, so this list remembers the order in which the terrains were
    // first met.
    std::vector<TerrainName> order;
    for (const auto& cell : _map->GetAllCells()) {
        const TerrainName terrain = cell->TerrainName();
        if (terrain == TerrainName::None) continue;
        if (onlyArea != 0 && GetAreaNumberFromTerrain(terrain) != onlyArea) continue;
        auto [it, added] = groups.try_emplace(terrain);
        if (added) order.push_back(terrain);
        it->second.push_back(cell->GridPosition());
    }
    for (TerrainName terrain : order) {
        const TerrainData* row = statics->TerrainDataDictionary().Find(terrain);
        // Terrain without a row, a key or a single tile stays undrawn, and the other groups go on.
        if (!row || row->TileSetKey.empty()) continue;
        const TileSetData* set = _tileSetSO->Find(row->TileSetKey);
        if (!set || !set->SingleTileInfo || set->SingleTileInfo->Tile.empty()) continue;
        const auto& positions = groups[terrain];
        _tilemapManager->GetTerrainTilemapView().SetTiles(
            positions, std::vector<std::string>(positions.size(), set->SingleTileInfo->Tile));
    }
}

// Links covered cells to their anchors and gathers the tiles, then draws them in bulk. Cancelling
// during the gathering draws nothing, though links made so far remain. No change event is raised.
platform::Task<> MapController::SetAllBuildingTilesBatchAsync(platform::CancellationToken token) {
    if (token.IsCancellationRequested() || !_tileSetSO || !_map) co_return;
    std::vector<std::shared_ptr<Cell>> anchors;
    for (const auto& cell : _map->GetAllCells())
        if (cell->IsParentCell() && cell->HasBuilding()) anchors.push_back(cell);
    std::vector<platform::Vector3Int> roadPositions;
    std::vector<std::string> roadTiles;
    // One set of lists per building layer. Entries with the same index belong together, so the
    // three lists must grow in step.
    std::array<std::vector<platform::Vector3Int>, 3> positions;
    std::array<std::vector<std::string>, 3> tiles;
    std::array<std::vector<bool>, 3> mirrors;
    for (const auto& anchor : anchors) {
        if (token.IsCancellationRequested()) co_return;
        auto building = anchor->CurrentBuilding();
        const auto footprint = GetBuildingTileInfos(building->BuildingName(), building->BuildingDirection());
        if (!footprint || footprint->empty()) continue;
        const bool road = building->BuildingName() == BuildingName::Building_Path;
        for (const StoreTileInfo& tile : *footprint) {
            const platform::Vector3Int at = anchor->GridPosition() + tile.Pos;
            auto covered = _map->GetCell(at);
            if (!covered) continue;
            // The anchor is part of its own footprint but must not become its own parent.
            if (covered != anchor) covered->SetParentCell(anchor);
            if (road) {
                roadPositions.push_back(at);
                roadTiles.push_back(tile.Tile);
            } else {
                // Keeps the index inside the three lists: layer 5 goes to 2 and layer -1 to 0.
                const int layer = std::clamp(tile.Layer, 0, 2);
                positions[layer].push_back(at);
                tiles[layer].push_back(tile.Tile);
                mirrors[layer].push_back(tile.IsTransformMatrix);
            }
        }
    }
    // Tested this late so that a controller without tile maps still gets its cells linked.
    if (!_tilemapManager) co_return;
    if (!roadPositions.empty()) _tilemapManager->GetRoadTilemapView().SetTiles(roadPositions, roadTiles);
    for (int layer = 0; layer < 3; ++layer) {
        if (!positions[layer].empty())
            _tilemapManager->GetBuildingTilemapView(layer).SetTiles(positions[layer], mirrors[layer], tiles[layer]);
    }
}

// Enables the tiles of cells in areas 1 to 4 and leaves the others as they are. Roads are listed
// apart because they are drawn in their own view.
void MapController::UpdateAllTileColorsByAreaState() {
    if (!_map || !_tilemapManager) return;
    std::vector<platform::Vector3Int> terrain, buildings, roads;
    for (const auto& cell : _map->GetAllCells()) {
        const int area = GetAreaNumberFromTerrain(cell->TerrainName());
        if (area < 1 || area > 4) continue;
        terrain.push_back(cell->GridPosition());
        auto building = cell->CurrentBuilding();
        if (building && building->BuildingName() != BuildingName::None) {
            (building->BuildingName() == BuildingName::Building_Path ? roads : buildings).push_back(cell->GridPosition());
        }
    }
    if (!terrain.empty()) _tilemapManager->GetTerrainTilemapView().SetTilesEnabled(terrain);
    if (!buildings.empty())
        _tilemapManager->ForEachBuildingTilemapView([&](BuildingTilemapView& view) { view.SetTilesEnabled(buildings); });
    if (!roads.empty()) _tilemapManager->GetRoadTilemapView().SetTilesEnabled(roads);
}

std::vector<CellInfoData> MapController::GetBuildingsForEpisode(const MapInfoData& mapInfoData, StoryEpisodeKey episodeKey) {
    std::vector<CellInfoData> result;
    for (const auto& [position, info] : mapInfoData.CellInfoDataDictionary()) {
        if (info.BuildingInfoData.BuildingName != BuildingName::None && info.AppearEpisode == episodeKey)
            result.push_back(info);
    }
    return result;
}

// Copies the area's terrain from the map data into the given map, leaving buildings alone and
// drawing nothing. The area is judged by the data's terrain, since the cell's own may still be
// None.
void MapController::RestoreAreaTerrain(game::Map& map, const MapInfoData& mapInfoData, int areaNumber) {
    const auto& infos = mapInfoData.CellInfoDataDictionary();
    for (const auto& cell : map.GetAllCells()) {
        const CellInfoData* info = infos.Find(cell->GridPosition());
        if (info && GetAreaNumberFromTerrain(info->TerrainName) == areaNumber) cell->SetTerrainName(info->TerrainName);
    }
}

// Reveals the ground an episode's buildings need, then places them one by one. Repeating an
// episode is harmless to existing buildings, because occupied cells are skipped.
platform::Task<> MapController::AppearBuildingsForEpisodeAsync(StoryEpisodeKey episodeKey, platform::CancellationToken token) {
    const StaticDataStore* statics = StoreAccess::Static();
    if (!_map || !_tilemapManager || !statics) co_return;
    const MapInfoData mapInfo = statics->WorldMapInfoData();
    const std::vector<CellInfoData> infos = GetBuildingsForEpisode(mapInfo, episodeKey);
    if (infos.empty()) co_return;
    std::vector<int> areas;
    for (const CellInfoData& info : infos) {
        auto cell = _map->GetCell(info.Position);
        // Terrain None marks ground not yet revealed, so areas already showing at the building's
        // cell need no restoring.
        if (!cell || cell->TerrainName() != TerrainName::None) continue;
        const int area = GetAreaNumberFromTerrain(info.TerrainName);
        // Lists an area once: three buildings on hidden ground in area 2 cause one restore and one
        // redraw.
        if (std::find(areas.begin(), areas.end(), area) == areas.end()) areas.push_back(area);
    }
    for (int area : areas) {
        // The cells must get their terrain first, because the redraw reads it from them.
        RestoreAreaTerrain(*_map, mapInfo, area);
        RedrawTerrainForArea(area);
    }
    int placed = 0;
    for (const CellInfoData& info : infos) {
        // Cancelling keeps the buildings placed so far and skips the closing event.
        if (token.IsCancellationRequested()) co_return;
        auto cell = _map->GetCell(info.Position);
        if (!cell || cell->HasBuilding()) continue;
        cell->SetBuilding(std::make_shared<Building>(info.BuildingInfoData.BuildingName,
                                                     info.BuildingInfoData.BuildingDirection, ResidentKey::Resident_None));
        co_await SetBuildingAsync(cell, ResidentKey::Resident_None, token);
        // Sent once the cell and its tiles are set, so a subscriber finds the building in place.
        _onBuildingAppeared.OnNext(cell);
        ++placed;
    }
    // Comes on top of the events SetBuildingAsync raises per building and tells subscribers that
    // the whole batch is done.
    if (placed > 0) _onBuildingChanged.OnNext();
}

}  // namespace game
