/*
 * Puts the protagonist's figure where her action state says she is and walks it cell by cell.
 * State changes come in through SubscribeToRuviActionState and choose a pose, a spot or wandering;
 * trips come in through the mover calls, whose coroutines search a path, step along it and, for
 * commissions, report back to RuviActionManager. Wandering, commission trips and equipment walks
 * share one view and one current cell, so each has its own flag and cancellation source. Code
 * after a wait must look at these again before it moves her.
 */
#include "Ruvi/RuviCharacterManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GameFlow/RuviActionManager.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "Ruvi/RuviWorldTime.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "Wander/GridPathSearch.h"
#include "World/MapController.h"
#include "World/WorldController.h"

namespace game {

namespace {

using GridCell = RuviCharacterManager::GridCell;

// The pointer is borrowed from the storage, so the walks below finish with it before their first
// wait. Null means there is no game, no map storage or no such map.
const Map* CurrentMap(bool office) {
    const GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetMapStorage()) return nullptr;
    const auto& map = office ? storage->GetMapStorage()->GetOfficeMap() : storage->GetMapStorage()->GetMap();
    return map.get();
}

// The list is what keeps her from walking through walls: a new wall terrain has to be added here,
// or IsWalkableInOffice takes it for floor.
bool IsOfficeWall(TerrainName terrain) {
    switch (terrain) {
        case TerrainName::Office_Wall_L:
        case TerrainName::Office_Wall_L_Window01:
        case TerrainName::Office_Wall_L_Window02:
        case TerrainName::Office_Wall_L_Window03:
        case TerrainName::Office_Wall_R:
        case TerrainName::Office_Wall_R_Window01:
        case TerrainName::Office_Wall_R_Window02:
        case TerrainName::Office_Wall_R_Window03: return true;
        default: return false;
    }
}

// The first anchor cell, in the map's order, holding a building the filter accepts.
template <class Accept>
std::shared_ptr<game::Cell> FirstAnchor(const Map* map, Accept&& accept) {
    if (!map) return nullptr;
    for (const auto& [position, cell] : map->CellsDictionary()) {
        if (!cell || !cell->IsParentCell() || !cell->HasBuilding()) continue;
        const auto building = cell->CurrentBuilding();
        if (building && accept(building->BuildingName())) return cell;
    }
    return nullptr;
}

// A new kind of desk must be listed here, or the desk look-ups pass over it and she loses her
// fallback place in the office.
bool IsDesk(BuildingName name) {
    return name == BuildingName::Building_SimpleDesk || name == BuildingName::Building_CyberDesk ||
           name == BuildingName::Building_LuxuryDesk;
}

// Resting looks for a bed by these names, so bedding left out of the list is not slept in.
bool IsBedding(BuildingName name) {
    return name == BuildingName::Building_SimpleFuton || name == BuildingName::Building_CyberBed ||
           name == BuildingName::Building_LuxuryBed;
}

UnitDirection OrientationToDirection(Orientation orientation) {
    switch (orientation) {
        case Orientation::BL: return UnitDirection::BottomLeft;
        case Orientation::TL: return UnitDirection::TopLeft;
        case Orientation::TR: return UnitDirection::TopRight;
        case Orientation::BR: break;
    }
    return UnitDirection::BottomRight;
}

platform::Vector3 CellToWorld(const GridCell& cell) { return platform::Tilemap::CellToWorld(cell); }

// Clears a trip's flag however the trip ends, unless its manager is gone or a newer trip (or a
// stop) has taken the flag over.
struct TripFlagGuard {
    platform::LivenessToken alive;
    bool* flag;
    const unsigned* current;
    unsigned mine;
    ~TripFlagGuard() {
        // Liveness is tested first because both pointers lead into the manager. Example: a walk
        // numbered 4 is cut off by a new trip that raises the counter to 5; the old guard still
        // holds 4 and leaves the new trip's flag set.
        if (alive.IsAlive() && *current == mine) *flag = false;
    }
};

}  // namespace

RuviCharacterManager::RuviCharacterManager(WorldMapSource worldMap) : _worldMap(std::move(worldMap)) {
    // Her size follows the in-office value through this subscription. SubscribeToRuviActionState
    // clears it with the others and has to add it again.
    _disposables.Add(_isRuviInOffice.AsObservable().Subscribe([this](bool inOffice) { OnRuviFieldChanged(inOffice); }));
}

RuviCharacterManager::~RuviCharacterManager() {
    // Comes before the cancels, since a cancel can resume a walk at once, and its guard must then
    // find the manager dead and not write to it.
    _liveness.Invalidate();
    _disposables.Dispose();
    _popupCts.Cancel();
    if (_wanderCts) _wanderCts->Cancel();
    if (_commissionMoveCts) _commissionMoveCts->Cancel();
    if (_equipmentMoveCts) _equipmentMoveCts->Cancel();
}

const MapController* RuviCharacterManager::WorldMap() const {
    // A source given to the constructor wins over the running world, which lets the figure walk on
    // a map without a WorldController.
    if (_worldMap) return _worldMap();
    WorldController* world = WorldController::Instance();
    return world ? world->GetMapController() : nullptr;
}

// Cell, stage flag and position are set before she is made visible, so she does not show for a
// moment at her old place. SetInOffice also gives her the office size.
void RuviCharacterManager::MoveToOfficePosition(const GridCell& cell) {
    _currentCellPosition = cell;
    _view.SetOnStreamingStage(false);
    _view.SetPosition(CellToWorld(cell));
    SetInOffice(true);
    _view.SetVisible(true);
}

void RuviCharacterManager::MoveToWorldPosition(const GridCell& cell) {
    // Without a world map nothing changes, not even the current cell, so the caller finds her
    // where she was.
    if (!WorldMap()) return;
    _currentCellPosition = cell;
    _view.SetOnStreamingStage(false);
    _view.SetPosition(CellToWorld(cell));
    SetInOffice(false);
    _view.SetVisible(true);
}

namespace {
// Where she stands in the office when she comes into it without walking: on the free cell beside
// her desk nearest the entrance, else at the entrance, else at the desk.
std::optional<GridCell> OfficeStartCell() {
    std::optional<GridCell> start = RuviCharacterManager::FindOfficeEntrancePosition();
    const Map* office = CurrentMap(true);
    const auto desk = RuviCharacterManager::FindDeskPosition();
    if (office && desk) {
        const auto tiles = RuviCharacterManager::GetEquipmentTilePositions(*office, *desk);
        if (auto beside = RuviCharacterManager::FindAdjacentWalkableCellForEquipment(*office, tiles, start.value_or(*desk)))
            return beside;
    }
    return start ? start : desk;
}
}  // namespace

float RuviCharacterManager::GetCurrentMoveSpeed() {
    // Missing save data or settings give the normal speed. The speed is read when a step begins,
    // so a change of game speed shows from the next cell on.
    const SaveDataStore* save = StoreAccess::Save();
    if (save && save->Setting() && save->Setting()->CurrentGameSpeed().Value() == GameSpeed::High) {
        return c_wanderMoveSpeedHigh;
    }
    return c_wanderMoveSpeed;
}

namespace {
// A weak reference, so this look-up does not keep a figure alive after its world has let go of it.
std::weak_ptr<RuviCharacterManager>& WorldFigure() {
    static std::weak_ptr<RuviCharacterManager> figure;
    return figure;
}
}  // namespace

// The returned pointer owns nothing: it is for immediate use and should not be stored across a
// wait.
RuviCharacterManager* RuviCharacterManager::InWorld() { return WorldFigure().lock().get(); }

void RuviCharacterManager::AddToWorld(WorldController& world) {
    // Build and Release share this holder: Build fills it with the owning pointer and Release
    // empties it. If Build did not run, Release finds it empty and does nothing.
    auto walker = std::make_shared<std::shared_ptr<RuviCharacterManager>>();
    WorldController::WorldPart part;
    part.Name = "Ruvi";
    part.Optional = true;
    part.Build = [walker](platform::CancellationToken) -> platform::Task<> {
        auto manager = std::make_shared<RuviCharacterManager>();
        // She gets a place before she becomes the mover and follows the state, so the first trip
        // or state change starts from a real cell.
        manager->MoveToOfficePosition(OfficeStartCell().value_or(GridCell{0, 0, 0}));
        *walker = manager;
        WorldFigure() = manager;
        RuviActionManager::Instance().SetMover(manager);
        manager->FollowActionState(RuviActionManager::Instance());
        co_return;
    };
    part.Release = [walker] {
        if (!*walker) return;
        // The action manager is told first, so it sends no more trips to a figure that is about to
        // go. ExistingInstance is asked because releasing the world should not create a manager.
        if (RuviActionManager* ruvi = RuviActionManager::ExistingInstance()) ruvi->SetMover(nullptr);
        walker->reset();
    };
    world.AddWorldPart(std::move(part));
}

// ---- grid questions ---------------------------------------------------------------------------

bool RuviCharacterManager::IsWalkableInOffice(const Map* officeMap, const GridCell& cell) {
    if (!officeMap) return false;
    const auto found = officeMap->GetCell(cell);
    if (!found) return false;
    // A cell that is off the map, has no terrain, is a wall or holds a building is closed to her;
    // whatever remains is floor.
    const TerrainName terrain = found->TerrainName();
    if (terrain == TerrainName::None || IsOfficeWall(terrain)) return false;
    return !found->HasBuilding();
}

// Walkability is asked of the neighbours and not of the start, so she can walk off a cell that is
// itself closed. A closed end is not reached from elsewhere.
std::vector<GridCell> RuviCharacterManager::FindPathInOffice(const Map& officeMap, const GridCell& start, const GridCell& end) {
    std::vector<GridCell> path;
    GridCell reached;
    GridPathSearch::Search(
        start, [&](const GridCell& c) { return c == end; },
        [&](const GridCell& c, std::vector<GridCell>& out) {
            for (const GridCell& d : GridPathSearch::Directions) {
                if (IsWalkableInOffice(&officeMap, c + d)) out.push_back(c + d);
            }
        },
        0, reached, path);
    return path;
}

std::vector<GridCell> RuviCharacterManager::FindPathInOfficeAvoidingTiles(const Map& officeMap, const GridCell& start,
                                                                      const GridCell& end, const std::vector<GridCell>& avoidTiles) {
    std::vector<GridCell> path;
    GridCell reached;
    GridPathSearch::Search(
        start, [&](const GridCell& c) { return c == end; },
        [&](const GridCell& c, std::vector<GridCell>& out) {
            for (const GridCell& d : GridPathSearch::Directions) {
                const GridCell n = c + d;
                // The equipment's own tiles are ruled out first, whatever IsWalkableInOffice would
                // say of them, so the path leads around the piece and not across it.
                if (std::find(avoidTiles.begin(), avoidTiles.end(), n) != avoidTiles.end()) continue;
                if (IsWalkableInOffice(&officeMap, n)) out.push_back(n);
            }
        },
        OfficeAvoidingExpansions, reached, path);
    return path;
}

void RuviCharacterManager::GetAdjacentWalkableCells(const MapController& world, const GridCell& cell,
                                                    std::vector<GridCell>& result) {
    // The list is emptied first, so a caller that collects cells from several calls has to copy
    // them out in between.
    result.clear();
    for (const GridCell& d : GridPathSearch::Directions) {
        if (world.IsWalkable(cell + d)) result.push_back(cell + d);
    }
}

// The search may stop beside the end, because a building's cell need not be walkable. With start
// (0,0) and end (3,0) on open ground it stops at (2,0), and the end is then appended as the last
// step.
std::vector<GridCell> RuviCharacterManager::FindPathInWorld(const MapController& world, const GridCell& start, const GridCell& end) {
    std::vector<GridCell> path;
    std::vector<GridCell> scratch;
    GridCell reached;
    const bool found = GridPathSearch::Search(
        start, [&](const GridCell& c) { return c == end || GridPathSearch::IsAdjacent(c, end); },
        [&](const GridCell& c, std::vector<GridCell>& out) {
            // The helper clears the list it is given, so it fills scratch and the result is
            // appended to the search's own list.
            GetAdjacentWalkableCells(world, c, scratch);
            out.insert(out.end(), scratch.begin(), scratch.end());
        },
        WorldExpansions, reached, path);
    if (found && reached != end) path.push_back(end);
    return path;
}

// Returns the whole footprint: the anchor and the cells that name the anchor as their parent. For
// an anchor without a building that is the anchor alone.
std::vector<GridCell> RuviCharacterManager::GetEquipmentTilePositions(const Map& officeMap, const GridCell& anchor) {
    std::vector<GridCell> tiles{anchor};
    const auto anchorCell = officeMap.GetCell(anchor);
    if (!anchorCell || !anchorCell->HasBuilding()) return tiles;
    for (const auto& [position, cell] : officeMap.CellsDictionary()) {
        if (!cell || position == anchor) continue;
        if (cell->ParentCell() == anchorCell) tiles.push_back(position);
    }
    return tiles;
}

std::optional<GridCell> RuviCharacterManager::FindAdjacentWalkableCellForEquipment(const Map& officeMap,
                                                                               const std::vector<GridCell>& tiles,
                                                                               const GridCell& from) {
    // The order decides ties, because a later cell must be strictly nearer to win. For one tile at
    // (5,5) and a start at (5,2), with all four sides free, the first two lie about 3.16 away,
    // (5,6) lies 4 away and (5,4) lies 2 away, so (5,4) is taken.
    static constexpr GridCell order[4]{GridCell{1, 0, 0}, GridCell{-1, 0, 0}, GridCell{0, 1, 0}, GridCell{0, -1, 0}};
    std::optional<GridCell> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const GridCell& tile : tiles) {
        for (const GridCell& d : order) {
            const GridCell candidate = tile + d;
            if (std::find(tiles.begin(), tiles.end(), candidate) != tiles.end()) continue;
            if (!IsWalkableInOffice(&officeMap, candidate)) continue;
            // Held in a wide type so that the squares of large differences do not overflow an int.
            const long long dx = candidate.x - from.x;
            const long long dy = candidate.y - from.y;
            const long long dz = candidate.z - from.z;
            const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy + dz * dz));
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    return best;
}

// ---- look-ups ---------------------------------------------------------------------------------

std::optional<GridCell> RuviCharacterManager::FindDeskPosition() {
    if (auto cell = FirstAnchor(CurrentMap(true), IsDesk)) return cell->GridPosition();
    return std::nullopt;
}

std::optional<BuildingName> RuviCharacterManager::FindDeskBuildingName() {
    // FirstAnchor has already seen a building on the cell it returns, so the building can be used
    // here without another test.
    if (auto cell = FirstAnchor(CurrentMap(true), IsDesk)) return cell->CurrentBuilding()->BuildingName();
    return std::nullopt;
}

std::optional<GridCell> RuviCharacterManager::FindBeddingPosition() {
    if (auto cell = FirstAnchor(CurrentMap(true), IsBedding)) return cell->GridPosition();
    return std::nullopt;
}

std::optional<GridCell> RuviCharacterManager::FindOfficeEntrancePosition() {
    const Map* office = CurrentMap(true);
    if (!office) return std::nullopt;
    for (const auto& [position, cell] : office->CellsDictionary()) {
        // With several entrances the first in the map's order counts.
        if (cell && cell->TerrainName() == TerrainName::Office_Entrance) return position;
    }
    return std::nullopt;
}

std::optional<GridCell> RuviCharacterManager::FindWorldOfficePosition() {
    return FindBuildingPosition(BuildingName::Building_PlayerBase);
}

std::optional<GridCell> RuviCharacterManager::FindBuildingPosition(BuildingName building) {
    if (auto cell = FirstAnchor(CurrentMap(false), [building](BuildingName name) { return name == building; })) {
        return cell->GridPosition();
    }
    return std::nullopt;
}

// ---- steps and walks --------------------------------------------------------------------------

void RuviCharacterManager::Face(const platform::Vector3& from, const platform::Vector3& to) {
    _view.SetDirection(AnimationHelper::UpdateDirection(from, to));
}

void RuviCharacterManager::SetInOffice(bool inOffice) {
    _view.SetInOffice(inOffice);
    // Notified even when the value stays the same, because her size may have been changed by the
    // stage or by equipment and has to be set again.
    _isRuviInOffice.SetValueAndForceNotify(inOffice);
}

void RuviCharacterManager::OnRuviFieldChanged(bool isRuviInOffice) {
    // At a piece of equipment her size is the equipment's business until she leaves it.
    const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    // During an equipment walk or action the notification passes without effect.
    if (_isMovingToEquipment || (ruvi && ruvi->IsDoingEquipmentAction())) return;
    _view.SetScale(isRuviInOffice ? c_officeScale : c_worldScale);
}

// Tells a step whether its reason still holds. World steps belong to commission trips in both
// directions; office steps serve wandering as well as the walk to the entrance, and they yield as
// soon as equipment claims her.
bool RuviCharacterManager::StepRuns(StepKind kind) const {
    switch (kind) {
        case StepKind::World: return _isMovingToCommission;
        case StepKind::Equipment: return _isMovingToEquipment;
        case StepKind::Office: {
            const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
            if (_isMovingToEquipment || (ruvi && ruvi->IsDoingEquipmentAction())) return false;
            return _isWandering || _isMovingToCommission;
        }
    }
    return false;
}

// Slides the figure from where it is drawn now to the target cell, frame by frame. The start is
// the drawn position and not the current cell, so a walk taken up after a broken step does not
// jump.
platform::Task<> RuviCharacterManager::MoveToSingleCellAsync(StepKind kind, GridCell target, platform::CancellationToken ct) {
    if (kind == StepKind::Office && !StepRuns(kind)) co_return;
    const platform::Vector3 start = _view.Position();
    const platform::Vector3 end = CellToWorld(target);
    Face(start, end);
    _view.ClearEquipmentAnimation();
    _view.Play(RuviCharacterView::Walk);
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float dz = end.z - start.z;
    // Distance over speed, fixed for the whole step. When she already stands on the target this is
    // 0, the loop is skipped and nothing is divided by it.
    const float duration = std::sqrt(dx * dx + dy * dy + dz * dz) / GetCurrentMoveSpeed();
    float elapsed = 0.0f;
    while (duration > elapsed && !ct.IsCancellationRequested() && StepRuns(kind)) {
        // While world time stands still she waits in the idle pose and elapsed does not grow, so
        // the step goes on from the same spot. Facing and walk pose are set again afterwards.
        if (!RuviWorldTime::IsRunning()) {
            _view.ClearEquipmentAnimation();
            _view.Play(RuviCharacterView::Idle);
            while (!RuviWorldTime::IsRunning() && !ct.IsCancellationRequested() && StepRuns(kind)) {
                co_await platform::Yield(ct);
            }
            if (ct.IsCancellationRequested() || !StepRuns(kind)) break;
            Face(start, end);
            _view.Play(RuviCharacterView::Walk);
        }
        elapsed += platform::FrameLoop::Instance().DeltaTime();
        // With a duration of 0.5 and 0.2 elapsed, t is 0.4 and she is 40 percent of the way. A
        // long frame that brings elapsed to 0.7 is held at 1, so she does not overshoot.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        _view.SetPosition(start + (end - start) * t);
        co_await platform::Yield(ct);
    }
    // The office step leaves her where she stands once the equipment has taken her.
    if (kind == StepKind::Office) {
        const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
        if (_isMovingToEquipment || (ruvi && ruvi->IsDoingEquipmentAction())) co_return;
        if (ct.IsCancellationRequested() || !StepRuns(kind)) co_return;
    }
    _view.SetPosition(end);
    // The cell changes only when the step is completed here. An office step that was broken off
    // leaves the old cell in place while the figure already stands beyond it.
    _currentCellPosition = target;
}

platform::Task<> RuviCharacterManager::MoveToSingleOfficeCellAsync(GridCell target, platform::CancellationToken ct) {
    return MoveToSingleCellAsync(StepKind::Office, target, std::move(ct));
}

// Follows a searched path, and when there is none goes to the target in one straight step. The
// walk may therefore end somewhere short of the target if it is stopped, which the caller has to
// check.
platform::Task<> RuviCharacterManager::MoveToOfficeCellAsync(GridCell target, platform::CancellationToken ct) {
    const Map* office = CurrentMap(true);
    if (!office) co_return;
    const std::vector<GridCell> path = FindPathInOffice(*office, _currentCellPosition, target);
    if (path.empty()) {
        co_await MoveToSingleOfficeCellAsync(target, ct);
        co_return;
    }
    for (const GridCell& cell : path) {
        // The flags are read before every cell, because the walk may have been called off during
        // the last step.
        if (ct.IsCancellationRequested() || !(_isWandering || _isMovingToCommission)) break;
        co_await MoveToSingleOfficeCellAsync(cell, ct);
    }
}

// The path is worked out once at the start. If none is found, the greedy walk takes over and tries
// to come nearer without a plan.
platform::Task<> RuviCharacterManager::MoveToWorldCellAsync(GridCell target, platform::CancellationToken ct) {
    const MapController* world = WorldMap();
    if (!world) co_return;
    const std::vector<GridCell> path = FindPathInWorld(*world, _currentCellPosition, target);
    if (path.empty()) {
        co_await MoveToTargetStepByStepAsync(target, ct);
        co_return;
    }
    for (const GridCell& cell : path) {
        if (ct.IsCancellationRequested() || !_isMovingToCommission) break;
        co_await MoveToSingleCellAsync(StepKind::World, cell, ct);
    }
}

// Takes the neighbour nearest to the target again and again, without remembering where it has
// been. It can swing back and forth in front of an obstacle, so GreedyStepLimit ends it; the
// caller sees from the current cell whether she got there.
platform::Task<> RuviCharacterManager::MoveToTargetStepByStepAsync(GridCell target, platform::CancellationToken ct) {
    std::vector<GridCell> neighbours;
    for (int steps = 0; _currentCellPosition != target && steps < GreedyStepLimit && !ct.IsCancellationRequested() &&
                        _isMovingToCommission;
         ++steps) {
        // Asked for again at each step, since the world may have been released while the last one
        // was under way.
        const MapController* world = WorldMap();
        if (!world) co_return;
        // The last step skips the walkability test, so she can enter the building's own cell.
        if (GridPathSearch::IsAdjacent(_currentCellPosition, target)) {
            co_await MoveToSingleCellAsync(StepKind::World, target, ct);
            co_return;
        }
        GetAdjacentWalkableCells(*world, _currentCellPosition, neighbours);
        if (neighbours.empty()) co_return;
        GridCell best = neighbours.front();
        float bestDistance = std::numeric_limits<float>::max();
        for (const GridCell& n : neighbours) {
            const float dx = static_cast<float>(n.x - target.x);
            const float dy = static_cast<float>(n.y - target.y);
            // From (0,0) to a target at (3,2), the neighbour (1,0) is about 2.83 away and (0,1)
            // about 3.16, so she goes to (1,0). Equal distances keep the earlier neighbour.
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = n;
            }
        }
        co_await MoveToSingleCellAsync(StepKind::World, best, ct);
    }
}

platform::Task<> RuviCharacterManager::MoveToInteractionPositionAsync(GridCell anchor, platform::Vector3 interactionPosition,
                                                                      platform::CancellationToken ct) {
    const Map* office = CurrentMap(true);
    if (!office) co_return;
    // A broken wandering step leaves the drawn position and the stored cell apart, so the cell is
    // taken anew from where she is seen.
    _currentCellPosition = platform::Tilemap::WorldToCell(_view.Position());
    const std::vector<GridCell> tiles = GetEquipmentTilePositions(*office, anchor);
    const std::optional<GridCell> goal = FindAdjacentWalkableCellForEquipment(*office, tiles, _currentCellPosition);
    // Equipment that is closed in on every side gets no walk; the caller then puts her straight on
    // the interaction point.
    if (!goal) co_return;
    if (_currentCellPosition == *goal) {
        _view.SetPosition(interactionPosition);
        co_return;
    }
    const std::vector<GridCell> path = FindPathInOfficeAvoidingTiles(*office, _currentCellPosition, *goal, tiles);
    for (const GridCell& cell : path) {
        if (ct.IsCancellationRequested() || !_isMovingToEquipment) co_return;
        co_await MoveToSingleCellAsync(StepKind::Equipment, cell, ct);
    }
    // The path ends beside the equipment, and from there she is set on the point itself. An empty
    // path leads here at once.
    if (!ct.IsCancellationRequested() && _isMovingToEquipment) _view.SetPosition(interactionPosition);
}

// ---- following her state ---------------------------------------------------------------------

void RuviCharacterManager::FollowActionState(RuviActionManager& ruvi) { SubscribeToRuviActionState(ruvi); }

void RuviCharacterManager::SubscribeToRuviActionState(RuviActionManager& ruvi) {
    // Clearing first makes a second call harmless: the old subscriptions go, so a state change is
    // not handled twice.
    _disposables.Clear();
    _disposables.Add(_isRuviInOffice.AsObservable().Subscribe([this](bool inOffice) { OnRuviFieldChanged(inOffice); }));
    _lastState = ruvi.CurrentState().Value();
    _disposables.Add(ruvi.CurrentState().AsObservable().Subscribe([this](RuviActionState state) {
        // The handler runs before _lastState is updated, because it needs the state she is coming
        // from to tell a return from equipment from other returns.
        UpdateRuviPositionByState(state);
        _lastState = state;
    }));
    // The commission's building is looked up once it is chosen; a building the town lacks keeps
    // the last one found.
    _disposables.Add(ruvi.TargetBuilding().AsObservable().Subscribe([this](BuildingName building) {
        if (building == BuildingName::None) return;
        if (const auto found = FindBuildingPosition(building)) _currentCommissionTargetPosition = found;
    }));
    // Only rewards that were paid arrive here: an action called off sends none.
    _disposables.Add(ruvi.OnEquipmentActionRewardsForPopup().Subscribe(
        [this](const std::vector<ResidentProductionResult>& rewards) {
            platform::Forget(ShowEquipmentActionPopupsAsync(rewards));
        }));
}

// The rewards are taken by value, as the coroutine outlives the notification that brought them.
// Position and token are also read at the start, so nothing of the manager is touched after a
// wait.
platform::Task<> RuviCharacterManager::ShowEquipmentActionPopupsAsync(std::vector<ResidentProductionResult> rewards) {
    const platform::LivenessToken alive = _liveness.Token();
    const platform::CancellationToken ct = _popupCts.Token();
    const platform::Vector3 at = _view.Position();
    try {
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            // The first popup appears at once and the others follow one interval apart, so three
            // rewards show after 0, 1 and 2 intervals. Unscaled time keeps that rhythm whatever
            // the time scale is.
            if (i > 0) co_await platform::Delay(EquipmentPopupIntervalSeconds, ct, platform::DelayType::UnscaledDeltaTime);
            if (!alive) co_return;
            // Looked up each time: the popups may have gone with the world in the meantime.
            if (ProductionResultPopupManager* popups = ProductionResultPopupManager::ExistingInstance())
                popups->ShowPopupAtPosition(at, rewards[i]);
        }
    } catch (const platform::OperationCanceledException&) {
    }
}

// Undoes what equipment leaves on the figure: its animation, its offset and its drawing layer. The
// position is left alone, so callers decide where she goes next.
void RuviCharacterManager::ResetPose() {
    _view.StopEquipmentAnimation();
    _view.ClearEquipmentAnimation();
    _view.Play(RuviCharacterView::Idle);
    _view.ClearEquipmentOffset();
    _view.SetSortingOrder(c_sortingOrder);
}

// She is not moved off the bed here. Her first wandering step slides from the bed to a neighbour
// of the stored cell.
void RuviCharacterManager::WakeUpFromBed() {
    ResetPose();
    StartWandering();
}

void RuviCharacterManager::TeleportToEntrance() {
    ResetPose();
    // Full opacity is restored because a commission may have left her transparent.
    _view.SetAlpha(1.0f);
    if (const auto entrance = FindOfficeEntrancePosition()) MoveToOfficePosition(*entrance);
}

void RuviCharacterManager::StopCommissionMovement() {
    // Raised even when no trip runs, so that an older guard cannot touch the flag. The pose is
    // reset only if she was really on a trip.
    ++_commissionTrip;
    if (!_isMovingToCommission) return;
    _isMovingToCommission = false;
    if (_commissionMoveCts) _commissionMoveCts->Cancel();
    _view.ClearEquipmentAnimation();
    _view.Play(RuviCharacterView::Idle);
}

void RuviCharacterManager::StopEquipmentMovement() {
    // The number goes up before the cancel, so a walk that wakes inside Cancel leaves the flag to
    // this method.
    ++_equipmentTrip;
    if (_equipmentMoveCts) _equipmentMoveCts->Cancel();
    _isMovingToEquipment = false;
}

// Trip and equipment states end the wandering and return early, since the walks set place and
// field themselves. The remaining states first settle whether she counts as in the office and then
// choose pose and position.
void RuviCharacterManager::UpdateRuviPositionByState(RuviActionState state) {
    const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    // Whatever took her off the stage (the stream's end, a break, a failed intro), she leaves it.
    if (state != RuviActionState::Streaming && _view.IsOnStreamingStage()) ReturnFromStreamingStage();
    switch (state) {
        // The trips themselves come through the mover face.
        case RuviActionState::MovingToCommission:
        case RuviActionState::ReturningToOffice:
        case RuviActionState::DoingEquipmentAction: StopWandering(); return;
        default: break;
    }
    const bool inOffice = state != RuviActionState::Streaming && state != RuviActionState::DoingCommission;
    SetInOffice(inOffice);
    switch (state) {
        case RuviActionState::IdleAtOffice:
            // Needed even before a new start: a wander loop that ended because equipment took her
            // leaves its flag set, and StartWandering would then do nothing.
            StopWandering();
            StopEquipmentMovement();
            if (ruvi && ruvi->IsWakingFromRest()) {
                WakeUpFromBed();
            } else if (_lastState == RuviActionState::DoingEquipmentAction) {
                // Equipment may have left her on a spot that is no floor cell, so she is first put
                // on a free cell beside it.
                ReturnToOfficeAfterEquipment();
            } else {
                // Back from a trip or a stream: she starts from where she stands.
                ResetPose();
                StartWandering();
            }
            break;
        case RuviActionState::DoingCommission:
            StopWandering();
            // Falls back on a look-up of its own when the subscription has found no building so
            // far. If this fails too, she stays where she is.
            if (ruvi && !_currentCommissionTargetPosition)
                _currentCommissionTargetPosition = FindBuildingPosition(ruvi->TargetBuilding().Value());
            if (_currentCommissionTargetPosition) {
                MoveToWorldPosition(*_currentCommissionTargetPosition);
                // She is inside the building, so she turns transparent but remains placed in the
                // world. StartReturningToOfficeAsync makes her opaque again for the walk home.
                _view.SetAlpha(0.0f);
            }
            break;
        case RuviActionState::Streaming:
            StopWandering();
            StopCommissionMovement();
            StopEquipmentMovement();
            // Out of sight until the stage takes her: she is no longer in the office.
            _view.SetVisible(false);
            break;
        case RuviActionState::MentalBreak:
            StopWandering();
            StopCommissionMovement();
            StopEquipmentMovement();
            TeleportToEntrance();
            break;
        case RuviActionState::Resting:
            StopWandering();
            StopEquipmentMovement();
            // The pose is set after the teleport and does not depend on it, so without a bed she
            // sleeps where she stands.
            TeleportToBeddingWithInteraction();
            _view.ClearEquipmentAnimation();
            _view.Play(RuviCharacterView::Sleep);
            break;
        default: break;
    }
}

void RuviCharacterManager::TeleportToBeddingWithInteraction() {
    const auto bed = FindBeddingPosition();
    if (!bed) return;
    // The conditions are all tested before the view is touched, so a false result leaves her
    // unchanged and the plain placement on the bed's cell can follow.
    const auto lieDown = [&]() -> bool {
        const Map* office = CurrentMap(true);
        const StaticDataStore* data = StoreAccess::Static();
        if (!office || !data || !data->TileSetSO()) return false;
        const auto cell = office->GetCell(*bed);
        if (!cell || !cell->HasBuilding() || !cell->CurrentBuilding()) return false;
        const Building& building = *cell->CurrentBuilding();
        const EquipmentData* equipment = data->EquipmentDataDictionary().Find(building.BuildingName());
        if (!equipment || !equipment->HasTileSetKey()) return false;
        const auto points = BuildingHelper::GetInteractionPoints(*equipment, data->TileSetSO().get(), building.BuildingDirection());
        if (points.empty()) return false;
        const InteractionPoint& point = points.front();
        // In the bed, not beside it: the point's spot, facing and layer over the bedding. Her cell
        // stays where she was: the bed itself is no cell to stand on.
        _view.SetOnStreamingStage(false);
        SetInOffice(true);
        _view.SetPosition(CellToWorld(*bed) + point.PositionOffset);
        // The point's offset is already part of the position, so the separate offset must be zero
        // or it would count twice.
        _view.SetEquipmentOffset(platform::Vector3{});
        _view.SetDirection(OrientationToDirection(point.AnimationDirection));
        // Layer 0 keeps her normal order, layer 2 puts her at 30, and other values take the order
        // for equipment actions. StartMovingToEquipmentAsync uses the same mapping, and the two
        // have to stay alike.
        _view.SetSortingOrder(point.SortingLayer == 0 ? c_sortingOrder : point.SortingLayer == 2 ? 30 : c_equipmentActionSortingOrder);
        _view.SetVisible(true);
        return true;
    };
    if (!lieDown()) MoveToOfficePosition(*bed);
}

// Looks for the free cell beside the used equipment that is nearest to her stored cell. If there
// is none she goes to a free cell next to the desk, then to the desk itself, and without a desk
// she wanders from where she is.
void RuviCharacterManager::ReturnToOfficeAfterEquipment() {
    ResetPose();
    const Map* office = CurrentMap(true);
    const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    const GridCell anchor = ruvi ? ruvi->EquipmentActionPosition() : GridCell{0, 0, 0};
    std::optional<GridCell> target;
    if (office) target = FindAdjacentWalkableCellForEquipment(*office, GetEquipmentTilePositions(*office, anchor),
                                                              _currentCellPosition);
    if (!target) {
        const auto desk = FindDeskPosition();
        if (!desk) {
            StartWandering();
            return;
        }
        // Set before the next call because GetRandomWalkableCell searches around the current cell.
        _currentCellPosition = *desk;
        target = GetRandomWalkableCell().value_or(*desk);
    }
    MoveToOfficePosition(*target);
    StartWandering();
}

// Shuffles the four directions and takes the first that is free, so the open neighbours are
// equally likely. Returns nothing when she is closed in.
std::optional<GridCell> RuviCharacterManager::GetRandomWalkableCell() const {
    const Map* office = CurrentMap(true);
    if (!office) return std::nullopt;
    GridCell directions[4]{GridCell{1, 0, 0}, GridCell{-1, 0, 0}, GridCell{0, 1, 0}, GridCell{0, -1, 0}};
    for (int i = 3; i >= 1; --i) {
        // The upper bound is excluded: for i = 3 the partner is one of 0 to 3, so an entry may
        // also stay in its place.
        const int j = platform::Random::Instance().Range(0, i + 1);
        std::swap(directions[i], directions[j]);
    }
    for (const GridCell& d : directions) {
        if (IsWalkableInOffice(office, _currentCellPosition + d)) return _currentCellPosition + d;
    }
    return std::nullopt;
}

void RuviCharacterManager::StartWandering() {
    if (_isWandering) return;
    _isWandering = true;
    // A new source for every start: the flag is up again by now, so an old loop still winding down
    // is told apart by its cancelled token.
    Renew(_wanderCts);
    platform::Forget(WanderLoopAsync(_liveness.Token(), _wanderCts->Token()));
}

void RuviCharacterManager::StopWandering() {
    // Does nothing when she is not wandering, which keeps the pose of a trip or an action from
    // being replaced by the idle one.
    if (!_isWandering) return;
    _isWandering = false;
    if (_wanderCts) _wanderCts->Cancel();
    _view.ClearEquipmentAnimation();
    _view.Play(RuviCharacterView::Idle);
}

// Waits 1 to 2 seconds, then repeats a random pause and a single step to a free neighbour. After
// each wait it checks token and flag, because a stop may have come in meanwhile.
platform::Task<> RuviCharacterManager::WanderLoopAsync(platform::LivenessToken alive, platform::CancellationToken ct) {
    auto equipmentTakesHer = [this] {
        const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
        return _isMovingToEquipment || (ruvi && ruvi->IsDoingEquipmentAction());
    };
    co_await RuviWorldTime::WaitAsync(platform::Random::Instance().Range(1.0f, 2.0f), ct);
    if (!alive || ct.IsCancellationRequested() || !_isWandering) co_return;
    while (true) {
        // Equipment has priority: the loop ends here for good, and the return to idle starts a new
        // one.
        if (equipmentTakesHer()) co_return;
        while (!RuviWorldTime::IsRunning() && !ct.IsCancellationRequested() && _isWandering) {
            co_await platform::Yield(ct);
        }
        if (ct.IsCancellationRequested() || !_isWandering) co_return;
        const float pause = platform::Random::Instance().Range(c_wanderIdleMinTime, c_wanderIdleMaxTime);
        _view.ClearEquipmentAnimation();
        _view.Play(RuviCharacterView::Idle);
        co_await RuviWorldTime::WaitAsync(pause, ct);
        if (ct.IsCancellationRequested() || !_isWandering || equipmentTakesHer()) co_return;
        if (const auto target = GetRandomWalkableCell()) {
            co_await MoveToSingleOfficeCellAsync(*target, ct);
            // A step leaves the walk pose playing, so it is ended here or she would walk on the
            // spot.
            _view.Play(RuviCharacterView::Idle);
        }
        if (ct.IsCancellationRequested() || !_isWandering) co_return;
    }
}

// ---- trips ------------------------------------------------------------------------------------

std::unique_ptr<platform::CancellationTokenSource> RuviCharacterManager::Renew(
    std::unique_ptr<platform::CancellationTokenSource>& cts) {
    // Moved out before the cancel so that the source outlives the code that wakes inside Cancel.
    // The new source is made afterwards and is untouched by it.
    auto previous = std::move(cts);
    if (previous) previous->Cancel();
    cts = std::make_unique<platform::CancellationTokenSource>();
    return previous;
}

void RuviCharacterManager::MoveToCommission(BuildingName building) {
    // A second call during a trip is ignored, also when she is on her way home, since both
    // directions share the flag.
    if (_isMovingToCommission) return;
    _isMovingToCommission = true;
    ++_commissionTrip;
    Renew(_commissionMoveCts);
    platform::Forget(StartMovingToCommissionAsync(_liveness.Token(), building, _commissionMoveCts->Token()));
}

void RuviCharacterManager::MoveToOffice() {
    _isMovingToCommission = true;
    // Unlike the way out, the way home replaces a running trip. The number rises before Renew
    // cancels the old walk, or that walk's guard would clear the flag set just above.
    ++_commissionTrip;
    Renew(_commissionMoveCts);
    platform::Forget(StartReturningToOfficeAsync(_liveness.Token(), _commissionMoveCts->Token()));
}

// Both arguments are unused: the walk reads the equipment's place and pose from RuviActionManager,
// which must have stored them before it calls.
void RuviCharacterManager::MoveToEquipment(BuildingName, const GridCell&) {
    if (_isMovingToEquipment) return;
    _isMovingToEquipment = true;
    ++_equipmentTrip;
    Renew(_equipmentMoveCts);
    platform::Forget(StartMovingToEquipmentAsync(_liveness.Token(), _equipmentMoveCts->Token()));
}

// Drops both kinds of trip without reporting an arrival. Pose and position stay as they are, for
// the state change that follows to settle.
void RuviCharacterManager::StopMoving() {
    if (_commissionMoveCts) _commissionMoveCts->Cancel();
    _isMovingToCommission = false;
    ++_commissionTrip;
    StopEquipmentMovement();
}

// Walks to the office entrance, moves her over to the town, waits briefly and goes on to the
// building. Ends in exactly one report, arrival or refusal, unless the trip is cancelled or the
// action manager is gone.
platform::Task<> RuviCharacterManager::StartMovingToCommissionAsync(platform::LivenessToken alive, BuildingName building,
                                                           platform::CancellationToken ct) {
    TripFlagGuard guard{alive, &_isMovingToCommission, &_commissionTrip, _commissionTrip};
    _view.ClearEquipmentAnimation();
    _view.Play(RuviCharacterView::Idle);
    SetInOffice(true);
    if (const auto entrance = FindOfficeEntrancePosition()) co_await MoveToOfficeCellAsync(*entrance, ct);
    if (ct.IsCancellationRequested()) co_return;

    bool arrived = false;
    const auto worldOffice = FindWorldOfficePosition();
    const auto target = FindBuildingPosition(building);
    // Without a world map or an office in town she cannot set out, so arrived stays false and the
    // trip is refused below.
    if (worldOffice && WorldMap()) {
        MoveToWorldPosition(*worldOffice);
        co_await RuviWorldTime::WaitAsync(FieldChangeWaitSeconds, ct);
        if (ct.IsCancellationRequested()) co_return;
        if (target) {
            co_await MoveToWorldCellAsync(*target, ct);
            if (ct.IsCancellationRequested()) co_return;
            // Compares cells instead of trusting the walk to have finished, because a blocked path
            // or the step limit ends it just as quietly.
            arrived = _currentCellPosition == *target;
        }
    }
    _isMovingToCommission = false;
    // Flag and number change before the report, as the report may start the next trip. If this one
    // was 5, the counter is now 6 and a new trip makes it 7, so this walk's guard, holding 5,
    // leaves the new flag alone.
    ++_commissionTrip;
    RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    if (!ruvi) co_return;
    // A walk that stopped short is no arrival: the commission is turned down and she goes home.
    if (arrived) {
        ruvi->OnArrivedAtCommissionBuilding();
    } else {
        platform::Log::Info("the protagonist could not reach {}: the commission trip is refused",
                            static_cast<int>(building));
        ruvi->OnCommissionTripRefused();
    }
}

platform::Task<> RuviCharacterManager::StartReturningToOfficeAsync(platform::LivenessToken alive, platform::CancellationToken ct) {
    TripFlagGuard guard{alive, &_isMovingToCommission, &_commissionTrip, _commissionTrip};
    _view.ClearEquipmentAnimation();
    _view.Play(RuviCharacterView::Idle);
    _view.SetAlpha(1.0f);
    // If she has not left the office yet, the walk through town is skipped.
    if (!_view.IsInOffice()) {
        // There is no check that she got there: coming home has to succeed, so a blocked way still
        // ends with her being put at the entrance.
        if (const auto worldOffice = FindWorldOfficePosition()) co_await MoveToWorldCellAsync(*worldOffice, ct);
        if (ct.IsCancellationRequested()) co_return;
    }
    // Without an entrance she is still home: the office takes her where she last stood.
    const GridCell entrance = FindOfficeEntrancePosition().value_or(_currentCellPosition);
    MoveToOfficePosition(entrance);
    co_await RuviWorldTime::WaitAsync(FieldChangeWaitSeconds, ct);
    if (ct.IsCancellationRequested()) co_return;
    _isMovingToCommission = false;
    // As on the way out, the number moves on before the report so that the guard cannot undo a
    // trip started from it.
    ++_commissionTrip;
    if (RuviActionManager* ruvi = RuviActionManager::ExistingInstance()) ruvi->ArriveAtOffice();
}

platform::Task<> RuviCharacterManager::StartMovingToEquipmentAsync(platform::LivenessToken alive, platform::CancellationToken ct) {
    TripFlagGuard guard{alive, &_isMovingToEquipment, &_equipmentTrip, _equipmentTrip};
    const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    if (!ruvi) co_return;
    // These are copied before the walk, since the action manager may hold other values by the time
    // she arrives.
    const GridCell anchor = ruvi->EquipmentActionPosition();
    const EquipmentCharaAnimation pose = ruvi->EquipmentCharaAnimation();
    const platform::Vector3 offset = ruvi->EquipmentPositionOffset();
    const Orientation facing = ruvi->EquipmentAnimationDirection();
    const int sortingLayer = ruvi->EquipmentSortingLayer();
    _view.ClearEquipmentAnimation();
    _view.Play(RuviCharacterView::Idle);
    const platform::Vector3 interaction = CellToWorld(anchor) + offset;
    co_await MoveToInteractionPositionAsync(anchor, interaction, ct);
    if (ct.IsCancellationRequested()) co_return;
    // Reached even if there was no way to the equipment: she is then set directly on its point, so
    // the action has its figure in place.
    _view.SetVisible(true);
    _view.SetSortingOrder(sortingLayer == 0 ? c_sortingOrder : sortingLayer == 2 ? 30 : c_equipmentActionSortingOrder);
    _view.SetDirection(OrientationToDirection(facing));
    _view.SetPosition(interaction);
    _view.SetEquipmentOffset(platform::Vector3{});
    PlayEquipmentActionAnimation(pose);
}

void RuviCharacterManager::PlayEquipmentActionAnimation(EquipmentCharaAnimation charaAnimation) {
    _view.PlayEquipmentAnimation(charaAnimation);
}

// ---- the live venue's stage -------------------------------------------------------------------

void RuviCharacterManager::MoveToStreamingStage(const GridCell& cell, bool startTransparent) {
    if (!WorldMap()) return;
    // Stopped first, as a wander step would go on moving her and StopWandering itself changes the
    // pose.
    StopWandering();
    SetInOffice(false);
    // Has to follow SetInOffice, whose notification gives her the ordinary town size.
    _view.SetScale(c_streamingStageScale);
    _view.SetDirection(UnitDirection::BottomLeft);
    _view.SetPosition(CellToWorld(cell + StreamingStageSeatOffset));
    // The stored cell is the stage cell without the seat offset, which serves the drawn position
    // only.
    _currentCellPosition = cell;
    // Without this option her opacity stays as it was; it is not raised to full.
    if (startTransparent) _view.SetAlpha(0.0f);
    _view.SetSortingOrder(c_streamingStageSortingOrder);
    _view.ClearEquipmentAnimation();
    _view.Play(RuviCharacterView::Idle);
    _view.SetOnStreamingStage(true);
    _view.SetVisible(true);
}

void RuviCharacterManager::PlayStreamingAnimation(const std::string& triggerName) { _view.PlayStreamingAnimation(triggerName); }

platform::Task<> RuviCharacterManager::FadeInRuvi(float duration, platform::CancellationToken ct) {
    return FadeRuviAsync(1.0f, duration, std::move(ct));
}

platform::Task<> RuviCharacterManager::FadeOutRuvi(float duration, platform::CancellationToken ct) {
    return FadeRuviAsync(0.0f, duration, std::move(ct));
}

platform::Task<> RuviCharacterManager::FadeRuviAsync(float to, float duration, platform::CancellationToken ct) {
    // Numbers the fades so that the newest wins. A fade of zero length also takes a number, and so
    // ends one still running.
    const unsigned version = ++_fadeVersion;
    if (duration <= 0.0f) {
        _view.SetAlpha(to);
        co_return;
    }
    const platform::LivenessToken alive = _liveness.Token();
    // Starts from the present opacity, so a fade that replaces another does not jump. From 0.2 to
    // 1 over 2 seconds, she is at 0.2 + 0.8 * 0.25 = 0.4 after half a second.
    const float from = _view.Alpha();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await platform::Yield(ct);
        // Gone, or a newer fade took over: that one goes on from here.
        if (!alive || version != _fadeVersion) co_return;
        elapsed += std::max(0.0f, platform::FrameLoop::Instance().DeltaTime());
        _view.SetAlpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    }
}

void RuviCharacterManager::ReturnFromStreamingStage() {
    // Ends a running fade, which would otherwise go on changing the opacity set below.
    ++_fadeVersion;
    _view.SetVisible(false);
    _view.StopEquipmentAnimation();
    _view.SetAlpha(1.0f);
    _view.SetSortingOrder(c_sortingOrder);
    _view.SetScale(c_officeScale);
    _view.SetOnStreamingStage(false);
    // She was hidden above and is shown again by this placement, so without an entrance or a desk
    // she stays out of sight.
    if (const auto cell = OfficeStartCell()) MoveToOfficePosition(*cell);
}

}  // namespace game
