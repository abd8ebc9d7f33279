/*
 * Runs the crowd in front of the live venue: settled members, passers-by on a road beside the
 * floor, and recruits who leave that road to join. The constructor scans the map once for venue,
 * floor and road. StartStreamingAsync then brings the first members one at a time, while
 * UpdateViewerCount raises the target and passers-by are recruited to meet it. Tick moves the
 * figures, so arrivals and recruits settle only while it runs. ClearAllAudience ends a stream,
 * raising the stream version so that waiting loops stop, and returns the figures' objects to a
 * pool.
 */
#include "Streaming/StreamingAudienceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Reactive/FrameObservables.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Wander/CharacterSheet.h"
#include "World/FieldManager.h"
#include "World/MapController.h"

namespace game {

namespace {

using GridCell = StreamingAudienceManager::GridCell;
using platform::Vector3;

// The four ways a member may face, as world vectors: front right, front left, back left, back right.
constexpr std::array<Vector3, 4> s_facingDirections{Vector3{1, -1, 0}, Vector3{-1, -1, 0}, Vector3{-1, 1, 0},
                                                    Vector3{1, 1, 0}};

float Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Vectors shorter than 1e-5 become zero, which avoids dividing by almost nothing. Callers treat a
// zero result as having no direction.
Vector3 Unit(const Vector3& v) {
    const float length = Length(v);
    return length <= 1e-5f ? Vector3{} : v * (1.0f / length);
}
bool IsZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
int Sign(int v) { return (v > 0) - (v < 0); }

Vector3 CellWorld(const GridCell& cell) { return platform::Tilemap::CellToWorld(cell); }

// These three terrains are where the crowd stands; other ground is not counted as floor, even
// right beside the venue.
bool IsLiveFloor(TerrainName terrain) {
    return terrain == TerrainName::Area01_LiveFloor01 || terrain == TerrainName::Area01_LiveFloor02 ||
           terrain == TerrainName::Area01_LiveFloor03;
}

bool IsVenue(const Cell& cell) {
    if (!cell.HasBuilding()) return false;
    const auto building = cell.CurrentBuilding();
    return building && building->BuildingName() == BuildingName::Building_LiveVenue;
}

}  // namespace

StreamingAudienceManager::StreamingAudienceManager(const MapController* mapController, platform::GameObject* parent,
                                                   std::uint64_t seed)
    : _mapController(mapController), _random(seed), _sheet(CharacterSheet::Shared()) {
    // The parent is held weakly; new figures are created under it for as long as it lives.
    if (parent) _parent = parent->Ref();
    // Figures share the draw order of the town's building tilemap. Without a town, the member's
    // initial value stays.
    if (FieldManager* fields = FieldManager::ExistingInstance(); fields && fields->GetWorldTilemapManager())
        _sortingOrder = fields->GetWorldTilemapManager()->GetBuildingTilemapView().Tilemap().sortingOrder;
    ScanMap();
}

StreamingAudienceManager::~StreamingAudienceManager() { Dispose(); }

int StreamingAudienceManager::TargetAudienceFor(int viewerCount) {
    // Grows slower than the viewer count: 100 viewers give about 12.6 * 0.6 = 7.6, rounded to 8,
    // and 1000 give about 26.8, rounded to 27, both before the limits apply. Negative counts are
    // taken as zero.
    const float n = std::pow(static_cast<float>(std::max(0, viewerCount)), 0.55f) * 0.6f;
    const float rounded = std::nearbyint(std::min(n, static_cast<float>(c_maxAudienceCount)));
    return std::clamp(static_cast<int>(rounded), c_minAudienceCount, c_maxAudienceCount);
}

// Each pair is the number of seconds between passers-by and how many may be on the road at once.
// The default covers rank E, with which each stream starts.
StreamingAudienceManager::PasserbySettings StreamingAudienceManager::GetPasserbySettingsForRank(StreamingRank rank) {
    switch (rank) {
        case StreamingRank::D: return {1.5f, 15};
        case StreamingRank::C: return {1.0f, 20};
        case StreamingRank::B: return {0.8f, 30};
        case StreamingRank::A: return {0.5f, 40};
        case StreamingRank::S: return {0.3f, 50};
        default: return {c_passerbySpawnInterval, 10};
    }
}

// Returns the cells to step on, without the start and with the target last; equal cells give an
// empty path. From (5, 5) to (2, 8) with the venue at (5, 7): up to (5, 6), across to (2, 6), then
// up through (2, 7) to (2, 8).
std::vector<GridCell> StreamingAudienceManager::GridWalk(GridCell from, GridCell to,
                                                         const std::unordered_set<GridCell>& venueCells) {
    std::vector<GridCell> steps;
    if (from == to) return steps;
    auto isVenue = [&](const GridCell& c) { return venueCells.contains(c); };
    GridCell at = from;
    // Rows first, until the venue is in the way.
    const int dy = Sign(to.y - at.y);
    while (at.y != to.y) {
        const GridCell next{at.x, at.y + dy, at.z};
        // A target that is itself a venue cell may still be entered; other venue cells end this
        // first stretch.
        if (isVenue(next) && next != to) break;
        at = next;
        steps.push_back(at);
    }
    // Then the columns, stepping a row aside wherever the venue stands in the column's way. The
    // detour is bounded by the map's size, so a venue that walls the way off cannot hold it forever.
    const int dx = Sign(to.x - at.x);
    int guard = 4096;
    while (at.x != to.x && guard-- > 0) {
        const GridCell next{at.x + dx, at.y, at.z};
        if (!isVenue(next) || next == to) {
            at = next;
        } else {
            // Steps one row toward the target, or one row down when already level with it, and
            // then tries the column again from there.
            at = at.y < to.y ? GridCell{at.x, at.y + 1, at.z} : GridCell{at.x, at.y - 1, at.z};
        }
        steps.push_back(at);
    }
    // The direction is worked out again, because a detour may have carried the path past the
    // target's row.
    const int dyRest = Sign(to.y - at.y);
    while (at.y != to.y) {
        at = GridCell{at.x, at.y + dyRest, at.z};
        steps.push_back(at);
    }
    return steps;
}

// Picks the diagonal with the largest dot product toward the venue. The comparison is strict, so
// ties go to the lower index: a venue straight up scores the same for 2 and 3 and gives 2.
// Standing exactly on the venue's point gives 0.
int StreamingAudienceManager::FacingIndexToward(const Vector3& from, const std::optional<Vector3>& venue) {
    if (!venue) return 0;
    const Vector3 v = Unit(*venue - from);
    int best = 0;
    float bestDot = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < 4; ++i) {
        const float d = Dot(Unit(s_facingDirections[static_cast<std::size_t>(i)]), v);
        if (d > bestDot) {
            bestDot = d;
            best = i;
        }
    }
    return best;
}

// Zero counts as up for y and as right for x, so a purely leftward move faces top left.
UnitDirection StreamingAudienceManager::DirectionOf(const Vector3& d) {
    if (d.y < 0.0f) return d.x < 0.0f ? UnitDirection::BottomLeft : UnitDirection::BottomRight;
    return d.x < 0.0f ? UnitDirection::TopLeft : UnitDirection::TopRight;
}

void StreamingAudienceManager::ScanMap() {
    _audienceResidentKeys.clear();
    if (const StaticDataStore* statics = StoreAccess::Static()) {
        for (const auto& [key, row] : statics->ResidentCharaDataDictionary()) {
            // Unique residents are left out, so the crowd is drawn from rows that may appear many
            // times over.
            if (key == ResidentKey::Resident_None || row.IsUnique) continue;
            _audienceResidentKeys.push_back(key);
        }
    }
    _liveVenuePosition.reset();
    _liveVenueBuildingCells.clear();
    _liveFloorCells.clear();
    const auto cells = _mapController ? _mapController->GetAllCells() : std::nullopt;
    // The resident keys are already filled here, but without a map there is no venue, floor or
    // road.
    if (!cells) return;
    for (const auto& cell : *cells) {
        // A building covers several cells, and its parent cell is the anchor that the staging
        // offsets count from. The first one found is taken.
        if (cell && cell->IsParentCell() && IsVenue(*cell)) {
            _liveVenuePosition = cell->GridPosition();
            break;
        }
    }
    if (_liveVenuePosition) {
        for (const auto& cell : *cells)
            if (cell && IsVenue(*cell)) _liveVenueBuildingCells.insert(cell->GridPosition());
        _venueWorldPosCache = CellWorld(*_liveVenuePosition);
    }
    for (const auto& cell : *cells)
        if (cell && !cell->HasBuilding() && IsLiveFloor(cell->TerrainName())) _liveFloorCells.push_back(cell->GridPosition());

    // The road the passers-by walk runs down the column beside the floor, from well behind the
    // venue to just past the floor; a recruit leaves it at the floor's back corner.
    if (!_liveFloorCells.empty()) {
        int minX = std::numeric_limits<int>::max(), maxX = std::numeric_limits<int>::min();
        int minY = minX, maxY = maxX;
        for (const GridCell& c : _liveFloorCells) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        // For a floor spanning x 0 to 3 and y 10 to 12, the road runs from (5, 1) to (5, 14) and
        // recruits enter at (4, 10). The start row is held at 0 or above.
        _laneStart = {maxX + 2, std::max(0, minY - 9), 0};
        _laneEnd = {maxX + 2, maxY + 2, 0};
        _venueEntry = {maxX + 1, minY, 0};
        // Laid out whatever ground lies under it: a road that stood empty would leave a rising
        // crowd waiting for passers-by that never come.
        _hasLane = true;
    }
}

// False both for a cell missing from the map and for one without terrain; SettleTarget treats such
// a neighbour as an open edge.
bool StreamingAudienceManager::HasTerrain(const GridCell& cell) const {
    if (!_mapController) return false;
    const auto found = _mapController->GetCell(cell);
    return found && found->TerrainName() != TerrainName::None;
}

std::optional<Vector3> StreamingAudienceManager::StageViewCentre() const {
    if (!_venueWorldPosCache) return std::nullopt;
    // Averages the world points of the cells. It divides by their number, so both callers check
    // for an empty set first.
    auto centreOf = [](const auto& cells) {
        Vector3 sum{};
        for (const GridCell& c : cells) sum = sum + CellWorld(c);
        return sum * (1.0f / static_cast<float>(cells.size()));
    };
    const Vector3 venue = _liveVenueBuildingCells.empty() ? *_venueWorldPosCache : centreOf(_liveVenueBuildingCells);
    if (_liveFloorCells.empty()) return venue;
    // Nearer the crowd than the stage.
    const Vector3 floor = centreOf(_liveFloorCells);
    // With the venue's middle at y 4 and the floor's at y 0, the view centres on y 1.6.
    return Vector3{venue.x * 0.4f + floor.x * 0.6f, venue.y * 0.4f + floor.y * 0.6f, 0.0f};
}

// The list holds one entry per occupant, so a cell shared by two members appears twice.
int StreamingAudienceManager::OccupantsOf(const GridCell& cell) const {
    return static_cast<int>(std::count(_occupiedCells.begin(), _occupiedCells.end(), cell));
}

// Spreads the crowd evenly by choosing at random among the cells with the fewest occupants. It
// reserves nothing: the caller has to add the cell to _occupiedCells.
std::optional<GridCell> StreamingAudienceManager::FindAvailableSpawnPosition() {
    if (_liveFloorCells.empty()) return std::nullopt;
    _cellOccupancyCache.assign(_liveFloorCells.size(), 0);
    for (const GridCell& taken : _occupiedCells) {
        for (std::size_t i = 0; i < _liveFloorCells.size(); ++i)
            if (_liveFloorCells[i] == taken) ++_cellOccupancyCache[i];
    }
    // Starting at the limit means that if no cell counts lower, least stays there and the floor is
    // reported full.
    int least = c_maxOccupantsPerCell;
    for (int count : _cellOccupancyCache) least = std::min(least, count);
    if (least >= c_maxOccupantsPerCell) return std::nullopt;
    _leastOccupiedCellsCache.clear();
    // With counts 1, 0, 0, 2 the least is 0, and the draw is between the two middle cells.
    for (std::size_t i = 0; i < _liveFloorCells.size(); ++i)
        if (_cellOccupancyCache[i] == least) _leastOccupiedCellsCache.push_back(_liveFloorCells[i]);
    return _leastOccupiedCellsCache[static_cast<std::size_t>(
        _random.Range(0, static_cast<int>(_leastOccupiedCellsCache.size())))];
}

// ---- the stream ----

platform::Task<> StreamingAudienceManager::StartStreamingAsync(platform::CancellationToken) {
    // A start during a running stream clears the old crowd first, which also disposes its timers
    // and cancels its waits.
    if (_isStreaming) ClearAllAudience();
    if (!HasLiveVenue()) co_return;
    // Kept locally and compared after each wait: once a clear or another start has changed the
    // member, this coroutine belongs to an old stream and ends.
    const unsigned version = ++_streamVersion;
    _isStreaming = true;
    _targetAudienceCount = c_minAudienceCount;
    _pendingAudienceToAdd = 0;
    // Each stream's road starts quiet, whatever rank the last one reached.
    _currentRank = StreamingRank::E;
    _spawnCts = std::make_unique<platform::CancellationTokenSource>();
    _passerbyCts = std::make_unique<platform::CancellationTokenSource>();
    // The token is copied out, because StopTicking resets the source while this coroutine may
    // still be waiting.
    const platform::CancellationToken token = _spawnCts->Token();
    _tick = platform::EveryUpdate().Subscribe(
        [this](std::uint64_t) { Tick(std::max(0.0f, platform::FrameLoop::Instance().DeltaTime())); });
    // Needs the stream flag, the version and the passer-by token source set above, as the spawn
    // loop reads all three when it starts.
    StartPasserbyManagement();
    _jumpUpdateSubscription.Dispose();
    _jumpUpdateSubscription = platform::Interval(c_jumpCheckInterval).Subscribe([this](std::int64_t) { TriggerRandomJumps(); });
    // The first members arrive one after another; when none can be made at all the start ends
    // rather than waiting for a crowd that cannot come.
    while (_isStreaming && version == _streamVersion && CurrentAudienceCount() < _targetAudienceCount) {
        const std::optional<GridCell> cell = _liveFloorCells.empty() ? std::nullopt : FindAvailableSpawnPosition();
        if (!cell || _audienceResidentKeys.empty()) break;
        // A local reference is kept, because a clear resets _arriving; the figure's Disposed flag
        // can then still be read here.
        std::shared_ptr<Figure> member = SpawnSingleAudience(*cell);
        try {
            // Each one settles into its place and faces the stage before it counts and the next comes.
            const auto present = [&member] { return !member->Disposed && member->Object.Get(); };
            // The path is emptied by Tick, which advances _arriving, so this loop merely yields
            // until the figure has settled or was released.
            while (_isStreaming && version == _streamVersion && present() && !member->Path.empty())
                co_await platform::Yield(token);
            if (!_isStreaming || version != _streamVersion) co_return;
            // Ownership passes from _arriving to the crowd list here, so that Tick does not
            // advance the member twice.
            _arriving.reset();
            if (!present()) break;
            SetVenueFacingDirection(*member);
            Draw(*member);
            _audiencePresenters.push_back(member);
            // Pushed together with the member, so the occupancy counts match the settled crowd.
            _occupiedCells.push_back(*cell);
            co_await platform::Delay(c_spawnIntervalSeconds, token);
        } catch (const platform::OperationCanceledException&) {
            co_return;
        }
    }
}

void StreamingAudienceManager::UpdateViewerCount(int viewerCount, StreamingRank rank) {
    if (!_isStreaming) return;
    // The rank is taken over even when the viewer count has not grown; the spawn loop reads it for
    // its next passer-by.
    _currentRank = rank;
    const int target = TargetAudienceFor(viewerCount);
    // The target only rises during a stream. From 5 to 8 adds three pending recruits, and a later
    // fall to 6 changes nothing.
    if (target > _targetAudienceCount) {
        _pendingAudienceToAdd += target - _targetAudienceCount;
        _targetAudienceCount = target;
    }
}

std::optional<Vector3> StreamingAudienceManager::CheerForScore() {
    if (!_isStreaming || _audiencePresenters.empty()) return std::nullopt;
    // Prefer someone not cheering yet, so the cheers spread over the crowd.
    int idle = 0;
    for (const auto& member : _audiencePresenters)
        if (member->CheerRemaining <= 0.0f) ++idle;
    std::shared_ptr<Figure> chosen;
    if (idle > 0) {
        // Draws the number of an idle member, then counts down through the idle ones to reach it,
        // so each has the same chance and no second list is needed.
        int pick = _random.Range(0, idle);
        for (const auto& member : _audiencePresenters) {
            if (member->CheerRemaining > 0.0f) continue;
            if (pick-- == 0) {
                chosen = member;
                break;
            }
        }
    } else {
        chosen = _audiencePresenters[static_cast<std::size_t>(_random.Range(0, CurrentAudienceCount()))];
    }
    // Choosing a member who is already cheering starts the full duration again.
    chosen->CheerRemaining = c_cheerDuration;
    const float height = _sheet ? _sheet->WorldSize().y : 1.0f;
    // The point just above the member's feet by one figure height; one unit stands in when there
    // is no sheet.
    return chosen->Position + Vector3{0.0f, height, 0.0f};
}

platform::Task<> StreamingAudienceManager::EndStreamingAsync(platform::CancellationToken) {
    if (!_isStreaming) co_return;
    ClearAllAudience();
}

// The flag and version change before the tokens are cancelled, so whatever a cancel wakes already
// sees the stream as over.
void StreamingAudienceManager::StopTicking() {
    _isStreaming = false;
    ++_streamVersion;
    _tick.Dispose();
    _passerbyUpdateSubscription.Dispose();
    _jumpUpdateSubscription.Dispose();
    for (auto* cts : {&_spawnCts, &_passerbyCts}) {
        if (!*cts) continue;
        (*cts)->Cancel();
        cts->reset();
    }
}

void StreamingAudienceManager::StartPasserbyManagement() {
    // Drops any earlier timer, so recruiting is not tried twice per interval.
    _passerbyUpdateSubscription.Dispose();
    _passerbyUpdateSubscription =
        platform::Interval(c_passerbyUpdateInterval).Subscribe([this](std::int64_t) { UpdatePasserby(); });
    platform::Forget(SpawnPasserbyLoopAsync(_passerbyCts->Token()));
}

platform::Task<> StreamingAudienceManager::SpawnPasserbyLoopAsync(platform::CancellationToken ct) {
    // The stream's number: a loop that a clear or a new start overtook stops at its next step,
    // without touching a manager that may be gone.
    const unsigned version = _streamVersion;
    while (!ct.IsCancellationRequested() && _isStreaming && version == _streamVersion) {
        // Read anew each time: a new rank takes effect from the next passer-by.
        const PasserbySettings settings = GetPasserbySettingsForRank(_currentRank);
        // A full road skips this turn but the loop keeps waiting and trying, so places freed by
        // recruits are filled again.
        if (PasserbyCount() < settings.MaxCount) SpawnSinglePasserby();
        try {
            co_await platform::Delay(settings.SpawnInterval, ct);
        } catch (const platform::OperationCanceledException&) {
            co_return;
        }
    }
}

void StreamingAudienceManager::UpdatePasserby() {
    if (!_isStreaming) return;
    // At most one recruit per interval. The random draw comes last, so the generator advances only
    // when someone could actually be recruited.
    if (_pendingAudienceToAdd > 0 && !_passerbyPresenters.empty() && _random.Value() < c_passerbyRecruitChance) RecruitOne();
}

void StreamingAudienceManager::ClearAllPasserby() {
    // Released back to front: the pool hands out its last entry first, so the first passer-by's
    // object ends up on top.
    for (auto it = _passerbyPresenters.rbegin(); it != _passerbyPresenters.rend(); ++it) ReleaseFigure(**it);
    _passerbyPresenters.clear();
}

// Ends the stream and empties the lists, and is shared by the end, a restart and Dispose. Ticking
// stops first, so nothing advances figures while they are being released.
void StreamingAudienceManager::ClearAllAudience() {
    StopTicking();
    for (auto list : {&_audiencePresenters, &_recruits}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) ReleaseFigure(**it);
        list->clear();
    }
    // A member still walking to its place is in neither list above and has to be released
    // separately.
    if (_arriving) ReleaseFigure(*_arriving);
    _arriving.reset();
    ClearAllPasserby();
    _occupiedCells.clear();
    _targetAudienceCount = 0;
    _pendingAudienceToAdd = 0;
    // Whatever is left of the objects handed out goes back to the pool.
    for (auto& ref : _spawned) {
        if (platform::GameObject* object = ref.Get()) {
            object->SetActive(false);
            _pool.push_back(ref);
        }
    }
    _spawned.clear();
}

void StreamingAudienceManager::Dispose() {
    // Clearing first moves the live objects into the pool, so the loop below destroys them along
    // with the idle ones. A second call finds everything empty.
    ClearAllAudience();
    for (auto& ref : _pool)
        if (platform::GameObject* object = ref.Get()) platform::GameObject::Destroy(object);
    _pool.clear();
}

// ---- figures ----

std::shared_ptr<StreamingAudienceManager::Figure> StreamingAudienceManager::CreateFigure(const GridCell& cell,
                                                                                         ResidentKey key) {
    platform::GameObject* object = nullptr;
    // Pooled references are weak, so entries whose object has been destroyed are discarded until a
    // living one turns up or the pool is empty.
    while (!_pool.empty() && !object) {
        object = _pool.back().Get();
        _pool.pop_back();
    }
    if (!object) {
        object = platform::GameObject::Create("AudienceResident", _parent.Get());
        object->AddComponent<platform::SpriteRenderer>();
    }
    object->SetActive(true);
    // Noted as handed out, so that a clear can recover the object even if its figure is lost.
    _spawned.push_back(object->Ref());
    auto figure = std::make_shared<Figure>();
    figure->Id = ++_nextId;
    figure->Key = key;
    figure->KeyName = EnumUtility::ToString(key);
    figure->Object = object->Ref();
    figure->Position = CellWorld(cell);
    figure->Sprite = platform::RefOf(object->GetComponent<platform::SpriteRenderer>());
    if (auto* sprite = figure->Sprite.Get()) {
        // A reused object may still show another resident, so picture, size, order and colour are
        // all set again.
        sprite->sprite = CharacterSheet::ImageAddress(figure->KeyName);
        sprite->size = _sheet ? _sheet->WorldSize() : platform::Vector2{0.75f, 1.0f};
        sprite->sortingOrder = _sortingOrder;
        sprite->color = platform::Color::White();
    }
    Draw(*figure);
    return figure;
}

void StreamingAudienceManager::ReleaseFigure(Figure& figure) {
    // A second release would put the same object into the pool twice, and two figures would then
    // share it.
    if (figure.Disposed) return;
    figure.Disposed = true;
    figure.Path.clear();
    if (platform::GameObject* object = figure.Object.Get()) {
        object->SetActive(false);
        // Also drops references whose objects are already gone, which keeps the list from filling
        // up with dead entries.
        std::erase_if(_spawned, [object](auto& ref) { return ref.Get() == object || !ref.Get(); });
        _pool.push_back(object->Ref());
    }
    figure.Object = {};
}

// The caller must make sure there is at least one resident key, because the draw indexes the list
// directly. The figure is reachable through _arriving until it has settled.
std::shared_ptr<StreamingAudienceManager::Figure> StreamingAudienceManager::SpawnSingleAudience(const GridCell& cell) {
    const ResidentKey key =
        _audienceResidentKeys[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_audienceResidentKeys.size())))];
    _arriving = CreateFigure(cell, key);
    SettleInto(*_arriving, cell);
    return _arriving;
}

void StreamingAudienceManager::SpawnSinglePasserby() {
    if (_audienceResidentKeys.empty() || !_hasLane) return;
    // About half of the passers-by walk the road in the opposite direction. Each keeps its own
    // start and end, so every later pass repeats its direction.
    const bool fromFar = _random.Value() > 0.5f;
    const GridCell start = fromFar ? _laneEnd : _laneStart;
    const GridCell end = fromFar ? _laneStart : _laneEnd;
    const ResidentKey key =
        _audienceResidentKeys[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_audienceResidentKeys.size())))];
    auto figure = CreateFigure(start, key);
    figure->LaneStart = start;
    figure->LaneEnd = end;
    figure->OnRoad = true;
    _passerbyPresenters.push_back(figure);
    StartLanePass(*figure);
}

// Puts the figure at its start and queues one step per row. From row 1 to row 14 that is thirteen
// steps, rows 2 to 14, each lasting one over the walking speed.
void StreamingAudienceManager::StartLanePass(Figure& figure) {
    figure.Position = CellWorld(figure.LaneStart);
    figure.Path.clear();
    figure.StepElapsed = 0.0f;
    figure.StepFrom = figure.Position;
    const int dy = Sign(figure.LaneEnd.y - figure.LaneStart.y);
    // When both ends share a row, dy is 0 and the loop does not run, leaving the path empty.
    for (int y = figure.LaneStart.y + dy; dy != 0; y += dy) {
        figure.Path.push_back({CellWorld({figure.LaneStart.x, y, 0}), 1.0f / c_passerbyMoveSpeed, false});
        if (y == figure.LaneEnd.y) break;
    }
}

// Moves one passer-by from the road to the recruits and gives it a path through the entry cell to
// a free place. It needs at least one passer-by, which UpdatePasserby checks.
void StreamingAudienceManager::RecruitOne() {
    const int index = _random.Range(0, PasserbyCount());
    std::shared_ptr<Figure> recruit = _passerbyPresenters[static_cast<std::size_t>(index)];
    _passerbyPresenters.erase(_passerbyPresenters.begin() + index);
    recruit->OnRoad = false;
    // A wait left over would later restart the road pass and overwrite the path built here.
    recruit->WaitRemaining = 0.0f;
    --_pendingAudienceToAdd;
    const auto target = FindAvailableSpawnPosition();
    _recruits.push_back(recruit);
    // It finishes the step it is on, then turns off the road from the cell that step ends on.
    std::optional<Figure::Step> current;
    // StepFrom and StepElapsed are left alone for this step, so the figure carries on mid-stride
    // without a jump.
    if (!recruit->Path.empty()) current = recruit->Path.front();
    recruit->Path.clear();
    if (current) recruit->Path.push_back(*current);
    // Without a free place it stays where that step ends until the crowd is cleared.
    if (!target) return;
    // Reserved at once, before the walk, so others choosing a place meanwhile count it. Tick
    // therefore adds no entry when the recruit arrives.
    _occupiedCells.push_back(*target);
    recruit->TargetCell = target;
    const GridCell from = platform::Tilemap::WorldToCell(current ? current->To : recruit->Position);
    const float step = 1.0f / c_passerbyMoveSpeed;
    if (!current) {
        // A passer-by caught in its pause has no step under way, so the new path starts from where
        // it stands.
        recruit->StepFrom = recruit->Position;
        recruit->StepElapsed = 0.0f;
    }
    for (const GridCell& c : GridWalk(from, _venueEntry, _liveVenueBuildingCells))
        recruit->Path.push_back({CellWorld(c), step, false});
    for (const GridCell& c : GridWalk(_venueEntry, *target, _liveVenueBuildingCells))
        recruit->Path.push_back({CellWorld(c), step, false});
    // The final short step goes off the cell's centre and eases out; once it is done, Tick lets
    // the recruit join.
    recruit->Path.push_back({SettleTarget(*target), c_cellOffsetMoveDuration, true});
}

// Finds where in a cell a member stands: near the centre, with a random offset that leads neither
// toward the stage nor over an open edge.
Vector3 StreamingAudienceManager::SettleTarget(const GridCell& cell) {
    Vector3 base = CellWorld(cell);
    const Vector3 toVenue = _venueWorldPosCache ? Unit(*_venueWorldPosCache - base) : Vector3{};
    const auto touchesVenue = [&] {
        for (const GridCell& d : {GridCell{1, 0, 0}, GridCell{-1, 0, 0}, GridCell{0, 1, 0}, GridCell{0, -1, 0}})
            if (_liveVenueBuildingCells.contains(cell + d)) return true;
        return false;
    };
    if (!IsZero(toVenue) && touchesVenue()) {
        // A cell right beside the venue gets its base moved away from the stage, but only if there
        // is ground at that point.
        const Vector3 candidate = base - toVenue * c_venueAdjacentPushOffset;
        if (HasTerrain(platform::Tilemap::WorldToCell(candidate))) base = candidate;
    }
    // Members keep off the floor's open edges and do not crowd toward the stage.
    std::vector<Vector3> edges;
    for (const GridCell& d : {GridCell{0, 1, 0}, GridCell{0, -1, 0}, GridCell{-1, 0, 0}, GridCell{1, 0, 0}})
        if (!HasTerrain(cell + d)) edges.push_back(Unit(CellWorld(cell + d) - CellWorld(cell)));
    for (int attempt = 0; attempt < 5; ++attempt) {
        const float dx = _random.Range(-c_cellRandomOffsetMax, c_cellRandomOffsetMax);
        const float dy = _random.Range(-c_cellRandomOffsetMax, c_cellRandomOffsetMax);
        const Vector3 d = Unit({dx, dy, 0.0f});
        // A dot product above 0.3 means within about 72 degrees. If the stage lies along (0, 1),
        // the direction (0.8, 0.6) scores 0.6 and is refused, while (1, 0) scores 0 and passes.
        bool rejected = !IsZero(toVenue) && Dot(d, toVenue) > 0.3f;
        for (const Vector3& e : edges) rejected = rejected || Dot(e, d) > 0.3f;
        if (!rejected) return base + Vector3{dx, dy, 0.0f};
    }
    // After five refused draws the member takes the base point itself, so the search has a fixed
    // end.
    return base;
}

// Adds the single settling step for a newly made figure, whose path is still empty. The clock and
// start point are reset so that the step begins at its current position.
void StreamingAudienceManager::SettleInto(Figure& figure, const GridCell& cell) {
    figure.StepFrom = figure.Position;
    figure.StepElapsed = 0.0f;
    figure.Path.push_back({SettleTarget(cell), c_cellOffsetMoveDuration, true});
}

void StreamingAudienceManager::SetVenueFacingDirection(Figure& figure) {
    figure.Facing = DirectionOf(s_facingDirections[static_cast<std::size_t>(FacingIndexToward(figure.Position, _venueWorldPosCache))]);
}

void StreamingAudienceManager::TriggerRandomJumps() {
    if (!_isStreaming || _audiencePresenters.empty()) return;
    const int n = CurrentAudienceCount();
    // At least one jump and one glance happen per check, however small the crowd. Members are
    // drawn independently, so one may be chosen more than once.
    const int jumps = std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(n) * c_jumpChancePerPerson)));
    const int glances = std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(n) * c_directionChangeChance)));
    for (int i = 0; i < jumps; ++i) PerformJump(*_audiencePresenters[static_cast<std::size_t>(_random.Range(0, n))]);
    for (int i = 0; i < glances; ++i) {
        Figure& member = *_audiencePresenters[static_cast<std::size_t>(_random.Range(0, n))];
        if (member.Disposed || !member.Object) continue;
        const int facing = FacingIndexToward(member.Position, _venueWorldPosCache);
        // One to three quarter turns, never zero or four, so a glance always leaves the direction
        // of the stage.
        const int turn = _random.Range(1, 4);
        member.Facing = DirectionOf(s_facingDirections[static_cast<std::size_t>((facing + turn) % 4)]);
        member.GlanceRemaining = _random.Range(c_glanceAwayDurationMin, c_glanceAwayDurationMax);
    }
}

// Zero starts the jump and a negative value means standing. A member already in the air starts its
// jump over.
void StreamingAudienceManager::PerformJump(Figure& member) {
    if (!member.Disposed && member.Object) member.JumpElapsed = 0.0f;
}

void StreamingAudienceManager::Tick(float dt) {
    if (!_isStreaming) return;
    // Settled members go first, so a recruit that joins further down is not advanced twice in the
    // same tick.
    for (auto& member : _audiencePresenters) AdvanceFigure(*member, dt);
    for (auto& passer : _passerbyPresenters) AdvanceFigure(*passer, dt);
    if (_arriving) AdvanceFigure(*_arriving, dt);
    // A recruit that has settled joins the crowd.
    for (auto it = _recruits.begin(); it != _recruits.end();) {
        Figure& recruit = **it;
        AdvanceFigure(recruit, dt);
        // A recruit without a target cell got no place and stays in this list, even once its path
        // is empty.
        if (recruit.TargetCell && recruit.Path.empty() && !recruit.Disposed) {
            SetVenueFacingDirection(recruit);
            Draw(recruit);
            // The shared pointer is copied into the crowd before its entry is erased, which keeps
            // the figure alive.
            _audiencePresenters.push_back(*it);
            it = _recruits.erase(it);
        } else {
            ++it;
        }
    }
}

// Moves one figure by dt: first its pause or its path, then the jump, glance and cheer clocks, and
// last the drawing.
void StreamingAudienceManager::AdvanceFigure(Figure& figure, float dt) {
    if (figure.Disposed || !figure.Object) return;
    const bool isPasserby = figure.OnRoad;
    if (figure.WaitRemaining > 0.0f) {
        figure.WaitRemaining -= dt;
        // The new path is queued when the pause runs out, and walking begins with the next tick.
        if (figure.WaitRemaining <= 0.0f) StartLanePass(figure);
    } else if (!figure.Path.empty()) {
        float left = dt;
        // Spends dt across several steps if needed. With a duration of 0.5, 0.4 elapsed and dt
        // 0.25, the step ends after 0.1 and the remaining 0.15 goes into the next one, so speed
        // does not depend on the frame rate.
        while (!figure.Path.empty() && left >= 0.0f) {
            Figure::Step& step = figure.Path.front();
            const Vector3 way = step.To - figure.StepFrom;
            // Steps of almost no length keep the old facing, since their direction would be noise.
            if (Length(way) > 0.01f) figure.Facing = DirectionOf(way);
            const float need = step.Duration - figure.StepElapsed;
            // The check for a zero duration also keeps the division further down from being
            // reached with it.
            if (step.Duration <= 0.0f || left >= need) {
                figure.Position = step.To;
                left -= std::max(0.0f, need);
                figure.StepFrom = step.To;
                figure.StepElapsed = 0.0f;
                figure.Path.pop_front();
                if (figure.Path.empty() || left <= 0.0f) break;
                continue;
            }
            figure.StepElapsed += left;
            float t = std::clamp(figure.StepElapsed / step.Duration, 0.0f, 1.0f);
            // Fast at first and slow at the end: halfway through the time, t becomes 1 - 0.25 =
            // 0.75 of the way.
            if (step.EaseOut) t = 1.0f - (1.0f - t) * (1.0f - t);
            figure.Position = figure.StepFrom + (step.To - figure.StepFrom) * t;
            // The time is used up; a negative value ends the loop, which would still accept zero.
            left = -1.0f;
        }
        figure.WalkClock += dt;
        if (figure.Path.empty()) {
            if (isPasserby) {
                // Back at its end of the road at once; the short pause comes before the next walk.
                figure.Position = CellWorld(figure.LaneStart);
                figure.StepFrom = figure.Position;
                figure.WaitRemaining = c_passerbyRestartWait;
            }
            else SetVenueFacingDirection(figure);
        }
    }
    if (figure.JumpElapsed >= 0.0f) {
        figure.JumpElapsed += dt;
        if (figure.JumpElapsed >= c_jumpDuration) figure.JumpElapsed = -1.0f;
    }
    if (figure.GlanceRemaining > 0.0f) {
        figure.GlanceRemaining -= dt;
        // When the glance is over, the member turns back to the stage.
        if (figure.GlanceRemaining <= 0.0f) SetVenueFacingDirection(figure);
    }
    if (figure.CheerRemaining > 0.0f) figure.CheerRemaining -= dt;
    Draw(figure);
}

// Applies the figure's state to its object. Position is set even without a sheet, while the
// picture needs both sprite and sheet.
void StreamingAudienceManager::Draw(Figure& figure) {
    platform::GameObject* object = figure.Object.Get();
    if (!object) return;
    const float foot = _sheet ? _sheet->FootOffset() : 0.0f;
    float lift = 0.0f;
    if (figure.JumpElapsed >= 0.0f)
        lift = c_jumpHeight * std::sin(std::numbers::pi_v<float> * std::clamp(figure.JumpElapsed / c_jumpDuration, 0.0f, 1.0f));
    // Position marks the feet, so the sheet's foot offset is taken off to place the picture.
    object->GetTransform().localPosition = figure.Position + Vector3{0.0f, lift - foot, 0.0f};
    auto* sprite = figure.Sprite.Get();
    if (!sprite || !_sheet) return;
    std::string column = "Idle_0";
    // Walking takes precedence over cheering, so a figure with steps left shows its walk even
    // while its cheer clock runs.
    if (!figure.Path.empty()) {
        // At least one frame, so the remainder below does not divide by zero.
        const int frames = std::max(1, _sheet->FrameCount(figure.KeyName, "Walk"));
        column = "Walk_" + std::to_string(static_cast<int>(figure.WalkClock / c_walkFrameSeconds) % frames);
    } else if (figure.CheerRemaining > 0.0f) {
        // The remaining time is cut into frame-long slices, and the two cheer poses alternate from
        // slice to slice.
        column = static_cast<int>(figure.CheerRemaining / c_cheerFrameSeconds) % 2 == 0 ? "Cheer_0" : "Cheer_1";
    }
    sprite->cell = _sheet->Cell(figure.KeyName, figure.Facing, column);
}

}  // namespace game
