/*
 * Exercises her walking from the bare path searches up to whole days. The first tests call the
 * static searches on small hand-built maps; the later ones register a real mover with the action
 * manager, start a trip or an action, and step the frame loop until the state, cell or pose they
 * wait for appears. Office and town are separate maps, and a commission trip crosses both. Tests
 * furnish the office before placing equipment in it, and the town has to be built before a trip
 * through it begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Random.h"
#include "Platform/World/Tilemap.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Wander/GridPathSearch.h"
#include "World/MapController.h"
#include "RuviOfficeFixture.h"

namespace game::testing {
namespace {

using platform::Vector3Int;

// Every step of a path goes to a neighbour of the cell before, starting next to `start`.
void ExpectConnected(const Vector3Int& start, const std::vector<Vector3Int>& path) {
    // The start cell is not part of a path, so the first step is compared with it. An empty path
    // would pass unnoticed, which is why callers assert that the path has cells before calling
    // this.
    Vector3Int previous = start;
    for (const Vector3Int& cell : path) {
        EXPECT_TRUE(GridPathSearch::IsAdjacent(previous, cell)) << previous.x << "," << previous.y << " -> " << cell.x
                                                                 << "," << cell.y;
        previous = cell;
    }
}

std::shared_ptr<Cell> Ground(Vector3Int p, TerrainName terrain) { return std::make_shared<Cell>(p, terrain, nullptr); }

std::shared_ptr<Cell> Built(Vector3Int p, BuildingName name) {
    return std::make_shared<Cell>(p, TerrainName::Area01_Grass,
                                  std::make_shared<Building>(name, Orientation::BR, ResidentKey::Resident_None));
}

// A grass field of width x height; cells for which `blocked` holds are left off the map.
template <class Blocked>
std::shared_ptr<Map> Field(int width, int height, Blocked blocked) {
    auto map = std::make_shared<Map>();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (!blocked(x, y)) map->SetCell({x, y, 0}, Ground({x, y, 0}, TerrainName::Area01_Grass));
    return map;
}

// Joins the furnished office, an optional town and a real mover. The town and the mover are built
// on request, so a search test pays for neither.
class RuviWalkTest : public RuviOfficeFixture {
protected:
    static constexpr BuildingName Cafe = BuildingName::Building_MaidCafe;

    void SetUp() override {
        RuviOfficeFixture::SetUp();
        // Begin starts the new game whose storage holds the office and town maps that the helpers
        // below fill in.
        Begin(OfficeData());
    }
    void TearDown() override {
        // Order matters here: the subscriptions go first, then the manager lets go of the mover,
        // then the mover is released, and last the world it looks up through its callback.
        _subs.Dispose();
        Ruvi().SetMover(nullptr);
        _mover.reset();
        _world.reset();
        RuviOfficeFixture::TearDown();
    }

    // A 6 x 6 office floor with its entrance at (0, 0) and a wall along x = 2 from y = 0 to 4.
    void FurnishOffice() {
        // This writes all 36 cells, so equipment has to be placed afterwards or its cell would be
        // overwritten with bare floor. The wall leaves (2, 5) as the one way between the two
        // sides.
        for (int x = 0; x < 6; ++x) {
            for (int y = 0; y < 6; ++y) {
                TerrainName terrain = TerrainName::Office_Floor;
                if (x == 2 && y < 5) terrain = TerrainName::Office_Wall_L;
                if (x == 0 && y == 0) terrain = TerrainName::Office_Entrance;
                Office().SetCell({x, y, 0}, Ground({x, y, 0}, terrain));
            }
        }
    }

    // The town: grass 12 x 6, her office building at (0, 2), a river along x = 5 but for a ford at
    // y = 5, and the cafe at (10, 2) (or walled in by missing ground when `unreachable`).
    void BuildTown(bool unreachable) {
        // Obstacles are cells left off the map, not a special terrain. The distance test picks the
        // four neighbours of (10, 2) and leaves the cafe's own cell alone, so the building exists
        // but cannot be reached.
        auto town = Field(12, 6, [&](int x, int y) {
            if (x == 5 && y != 5) return true;
            if (unreachable && std::abs(x - 10) + std::abs(y - 2) == 1) return true;
            return false;
        });
        // Both buildings replace grass cells that Field has just laid, so they must be set after
        // it.
        town->SetCell({0, 2, 0}, Built({0, 2, 0}, BuildingName::Building_PlayerBase));
        town->SetCell({10, 2, 0}, Built({10, 2, 0}, Cafe));
        const auto& worldMap = _storage->GetMapStorage()->GetMap();
        // The cells are put into the map the storage already holds, so the game state and the
        // controller work on the same town.
        for (const auto& [p, cell] : town->CellsDictionary()) worldMap->SetCell(p, cell);
        _world = std::make_unique<MapController>(nullptr, nullptr);
        Run(_world->InitializeMapAsync(worldMap));
    }

    // Creates and registers the mover on the first call and places her at (4, 1), on the far side
    // of the wall from the entrance. Later calls return the same mover and leave her where she is.
    RuviCharacterManager& Walker() {
        if (!_mover) {
            // The callback reads _world at the time of the call, so it yields null for tests
            // without a town and finds one that is built later.
            _mover = std::make_shared<RuviCharacterManager>([this] { return _world.get(); });
            Ruvi().SetMover(_mover);
            _mover->MoveToOfficePosition({4, 1, 0});
        }
        return *_mover;
    }

    RuviActionState StateNow() { return Ruvi().CurrentState().Value(); }

    platform::CompositeDisposable _subs;
    std::unique_ptr<MapController> _world;
    std::shared_ptr<RuviCharacterManager> _mover;
};

// ---- searches -----------------------------------------------------------------------------------

TEST_F(RuviWalkTest, OfficePathGoesAroundWallsAndBuildingsAndStopsAtTheUnreachable) {
    FurnishOffice();
    Place(Desk, {4, 3, 0});
    const Map& office = Office();

    const auto around = RuviCharacterManager::FindPathInOffice(office, {0, 2, 0}, {4, 2, 0});
    // Three steps up, four across and three down make ten. The desk at (4, 3) blocks the last
    // column, so the way down runs through a neighbouring one at no extra cost.
    ASSERT_EQ(around.size(), 10u);  // up to the gap at y = 5 and back down
    EXPECT_EQ(around.back(), (Vector3Int{4, 2, 0}));
    ExpectConnected({0, 2, 0}, around);
    for (const Vector3Int& cell : around) EXPECT_TRUE(RuviCharacterManager::IsWalkableInOffice(&office, cell));

    struct Case {
        Vector3Int start, end;
        const char* why;
    };
    // An empty path stands both for being there already and for a goal that cannot be entered, so
    // a caller cannot tell the two apart by the result alone.
    for (const Case& c : {Case{{0, 2, 0}, {0, 2, 0}, "start is the end"}, Case{{0, 2, 0}, {4, 3, 0}, "a desk"},
                          Case{{0, 2, 0}, {2, 2, 0}, "a wall"}, Case{{0, 2, 0}, {9, 9, 0}, "off the map"}}) {
        EXPECT_TRUE(RuviCharacterManager::FindPathInOffice(office, c.start, c.end).empty()) << c.why;
    }
}

TEST_F(RuviWalkTest, EachSearchGivesUpAtItsOwnExpansionLimit) {
    // Open offices: corner to corner takes about every cell of the room.
    auto small = Field(30, 30, [](int, int) { return false; });  // 900 cells: under the 1000 of the avoiding search
    auto large = Field(40, 40, [](int, int) { return false; });  // 1600 cells: over it
    // Field lays grass, so the cells are turned into office floor in place before the office
    // searches run on them.
    for (auto* map : {small.get(), large.get()})
        for (const auto& [p, cell] : map->CellsDictionary()) cell->SetTerrainName(TerrainName::Office_Floor);
    EXPECT_EQ(RuviCharacterManager::FindPathInOffice(*large, {0, 0, 0}, {39, 39, 0}).size(), 78u);  // no limit
    // The empty avoid list leaves the expansion limit as the one thing under test. Steps go to the
    // four direct neighbours, so corner to corner is 29 + 29 = 58.
    EXPECT_EQ(RuviCharacterManager::FindPathInOfficeAvoidingTiles(*small, {0, 0, 0}, {29, 29, 0}, {}).size(), 58u);
    EXPECT_TRUE(RuviCharacterManager::FindPathInOfficeAvoidingTiles(*large, {0, 0, 0}, {39, 39, 0}, {}).empty());

    // The town search stops after 5000 expansions: 60 x 60 fits, 80 x 80 does not.
    auto town60 = Field(60, 60, [](int, int) { return false; });
    auto town80 = Field(80, 80, [](int, int) { return false; });
    MapController near(nullptr, nullptr);
    MapController far(nullptr, nullptr);
    Run(near.InitializeMapAsync(town60));
    Run(far.InitializeMapAsync(town80));
    // 3600 cells stay under the limit of 5000, and the path is 59 + 59 = 118 steps. The larger
    // town has 6400 cells, with its goal in the far corner.
    EXPECT_EQ(RuviCharacterManager::FindPathInWorld(near, {0, 0, 0}, {59, 59, 0}).size(), 118u);
    EXPECT_TRUE(RuviCharacterManager::FindPathInWorld(far, {0, 0, 0}, {79, 79, 0}).empty());
}

TEST_F(RuviWalkTest, OfficePathAroundAnEquipmentNeverStepsOnIt) {
    FurnishOffice();
    const Map& office = Office();
    // These cells are plain floor in this office, so the list alone keeps the path off them. The
    // straight way up the column would take three steps right across both.
    const std::vector<Vector3Int> avoid{{4, 2, 0}, {4, 3, 0}};
    const auto path = RuviCharacterManager::FindPathInOfficeAvoidingTiles(office, {4, 1, 0}, {4, 4, 0}, avoid);
    ASSERT_FALSE(path.empty());
    ExpectConnected({4, 1, 0}, path);
    for (const Vector3Int& cell : path) EXPECT_EQ(std::count(avoid.begin(), avoid.end(), cell), 0);

    // The free cell beside a footprint nearest to her, the first found among equals.
    EXPECT_EQ(RuviCharacterManager::FindAdjacentWalkableCellForEquipment(office, avoid, {5, 5, 0}),
              (Vector3Int{4, 4, 0}));
    // From (4, 0) the cell (4, 1) is one step away and has no rival. In the check above, (4, 4)
    // and (5, 3) are both two steps from (5, 5).
    EXPECT_EQ(RuviCharacterManager::FindAdjacentWalkableCellForEquipment(office, avoid, {4, 0, 0}),
              (Vector3Int{4, 1, 0}));
}

TEST_F(RuviWalkTest, TownPathCrossesAtTheFordAndEndsOnTheBuildingItself) {
    BuildTown(false);
    const auto path = RuviCharacterManager::FindPathInWorld(*_world, {0, 2, 0}, {10, 2, 0});
    ASSERT_FALSE(path.empty());
    ExpectConnected({0, 2, 0}, path);
    EXPECT_EQ(path.back(), (Vector3Int{10, 2, 0}));
    // The ford is the one gap in the river, so any connected path between the banks has to contain
    // it.
    EXPECT_NE(std::find(path.begin(), path.end(), Vector3Int{5, 5, 0}), path.end());
    // The last cell is left out because it is the building itself. Unlike the office search, which
    // refuses a desk as its goal, the town search accepts a building there.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) EXPECT_TRUE(_world->IsWalkable(path[i]));

    // With the goal next door the path is just the building, since the start is not included.
    EXPECT_EQ(RuviCharacterManager::FindPathInWorld(*_world, {9, 2, 0}, {10, 2, 0}),
              (std::vector<Vector3Int>{{10, 2, 0}}));
    EXPECT_TRUE(RuviCharacterManager::FindPathInWorld(*_world, {3, 3, 0}, {3, 3, 0}).empty());
}

// ---- walks --------------------------------------------------------------------------------------

TEST_F(RuviWalkTest, ACommissionTripWalksOutOfTheOfficeAndAcrossTownBeforeItArrives) {
    FurnishOffice();
    BuildTown(false);
    Walker();
    std::vector<BuildingName> arrivals;
    // The callback refers to a local of the test, so no frame may run between the end of the body
    // and TearDown, which drops the subscription.
    _subs.Add(Ruvi().OnArrivedAtCommission().Subscribe([&](BuildingName b) { arrivals.push_back(b); }));

    Ruvi().StartMovingToCommission(Cafe);
    // Half a second is too short for the trip, so an arrival reported at the start instead of at
    // the end would show up here.
    Frames(30, Step);
    EXPECT_EQ(StateNow(), RuviActionState::MovingToCommission);  // still on her feet
    EXPECT_EQ(Walker().View().Animation(), RuviCharacterView::Walk);

    // FramesTo returns -1 when the condition does not come true within its limit, so asserting a
    // result of at least 0 is the timeout check.
    ASSERT_GE(FramesTo([&] { return !arrivals.empty(); }), 0);
    EXPECT_EQ(arrivals, std::vector<BuildingName>{Cafe});
    EXPECT_EQ(Walker().CurrentCell(), (Vector3Int{10, 2, 0}));
    EXPECT_FALSE(Walker().View().IsInOffice());

    // The tables hold no work for the cafe, so she heads straight home.
    ASSERT_GE(FramesTo([&] { return StateNow() == RuviActionState::IdleAtOffice; }), 0);
    EXPECT_TRUE(Walker().View().IsInOffice());
    EXPECT_EQ(Walker().CurrentCell(), (Vector3Int{0, 0, 0}));  // the entrance
}

TEST_F(RuviWalkTest, ATripThatCannotReachTheBuildingIsRefusedAndTheOfferStaysOpen) {
    FurnishOffice();
    BuildTown(true);
    Walker();
    int arrivals = 0;
    _subs.Add(Ruvi().OnArrivedAtCommission().Subscribe([&](BuildingName) { ++arrivals; }));

    State().StartRuviMoveToCommission(Cafe);
    // The state changes at once, before a route is known; the refusal follows while frames run.
    ASSERT_EQ(StateNow(), RuviActionState::MovingToCommission);
    ASSERT_GE(FramesTo([&] { return StateNow() == RuviActionState::ReturningToOffice; }, 20000), 0);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(State().GetCommissionStatus(Cafe), CommissionStatus::Waiting);
    ASSERT_GE(FramesTo([&] { return StateNow() == RuviActionState::IdleAtOffice; }, 20000), 0);
    // Checked a second time so that the walk home is not reported as an arrival either.
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(Walker().View().IsInOffice());
}

TEST_F(RuviWalkTest, TheHighSpeedDoublesHerWalkAndStoppedWorldTimeHoldsHerInPlace) {
    FurnishOffice();
    BuildTown(false);
    int arrivals = 0;
    _subs.Add(Ruvi().OnArrivedAtCommission().Subscribe([&](BuildingName) { ++arrivals; }));
    // Both runs reset the state and start from the same cell, so they cover the same route and
    // differ in speed alone. The speed is set before the trip starts.
    auto framesToArrive = [&](GameSpeed speed) {
        SetSpeed(speed);
        Ruvi().ResetState();
        Walker().MoveToOfficePosition({4, 1, 0});
        arrivals = 0;
        Ruvi().StartMovingToCommission(Cafe);
        return FramesTo([&] { return arrivals > 0; }, 20000);
    };
    const int normal = framesToArrive(GameSpeed::Normal);
    const int high = framesToArrive(GameSpeed::High);
    ASSERT_GT(normal, 0);
    ASSERT_GT(high, 0);
    // Each step ends on a frame, so the ratio falls a little short of 2.
    EXPECT_NEAR(static_cast<double>(normal) / high, 2.0, 0.15);
    EXPECT_FLOAT_EQ(RuviCharacterManager::GetCurrentMoveSpeed(), RuviCharacterManager::c_wanderMoveSpeedHigh);

    // Time stands still mid-walk: she idles where she is, then walks on from there.
    SetSpeed(GameSpeed::Normal);
    Ruvi().ResetState();
    Walker().MoveToOfficePosition({4, 1, 0});
    Ruvi().StartMovingToCommission(Cafe);
    Frames(10, Step);
    State().SetIsWorldTimeRunning(false);
    // One frame lets her react to the stopped clock before her position is recorded. After that it
    // has to match exactly for two seconds.
    Frames(1, Step);
    const platform::Vector3 held = Walker().View().Position();
    Frames(120, Step);
    EXPECT_EQ(Walker().View().Position(), held);
    EXPECT_EQ(Walker().View().Animation(), RuviCharacterView::Idle);
    State().SetIsWorldTimeRunning(true);
    // The trip resumes by itself; nothing starts it again.
    Frames(2, Step);
    EXPECT_EQ(Walker().View().Animation(), RuviCharacterView::Walk);
    EXPECT_NE(Walker().View().Position(), held);
}

TEST_F(RuviWalkTest, SheWalksToTheEquipmentAndTakesItsPoseAndFacing) {
    FurnishOffice();
    Place(Desk, {4, 4, 0});
    // She starts on the other side of the wall from the desk, which gives a walk long enough to be
    // seen under way before she takes the pose.
    Walker().MoveToOfficePosition({0, 1, 0});
    Ruvi().StartEquipmentAction(Desk, {4, 4, 0}, 8.0f, EquipmentCharaAnimation::Desk, Orientation::TL, std::nullopt);
    Frames(5, Step);
    EXPECT_EQ(Walker().View().Animation(), RuviCharacterView::Walk);
    ASSERT_GE(FramesTo([&] { return Walker().View().EquipmentAnimation() == EquipmentCharaAnimation::Desk; }), 0);
    EXPECT_TRUE(RuviCharacterManager::IsWalkableInOffice(&Office(), Walker().CurrentCell()));
    EXPECT_TRUE(GridPathSearch::IsAdjacent(Walker().CurrentCell(), {4, 4, 0}));
    // Her cell and her drawn position part here: she counts as standing on the free cell beside
    // the desk, while the view is placed on the desk's cell plus the offset.
    EXPECT_EQ(Walker().View().Position(), platform::Tilemap::CellToWorld({4, 4, 0}) + Ruvi().EquipmentPositionOffset());
}

TEST_F(RuviWalkTest, AStopOrTheMoversEndLeavesNoTripBehind) {
    FurnishOffice();
    BuildTown(false);
    Walker();
    Ruvi().StartMovingToCommission(Cafe);
    Frames(20, Step);
    Ruvi().StartStreaming();  // stops her
    EXPECT_FALSE(Walker().IsMovingToCommission());
    // Her cell is read after the stop, so a walk still running underneath would move her away from
    // it during the next ten seconds.
    const Vector3Int where = Walker().CurrentCell();
    Frames(600, Step);
    EXPECT_EQ(Walker().CurrentCell(), where);
    EXPECT_EQ(StateNow(), RuviActionState::Streaming);

    Ruvi().EndStreaming();
    Ruvi().StartMovingToCommission(Cafe);
    Frames(20, Step);
    Ruvi().SetMover(nullptr);
    _mover.reset();  // the trip under way must not touch it again
    Frames(600, Step);
    // With the mover gone nobody reports an arrival or a failure, so the manager stays in the
    // state the trip gave it.
    EXPECT_EQ(StateNow(), RuviActionState::MovingToCommission);
}

// ---- her figure following her day ---------------------------------------------------------------

TEST_F(RuviWalkTest, IdleSheWandersOneFreeCellAtATimeAndOnlyWhileWorldTimeRuns) {
    FurnishOffice();
    Place(Desk, {4, 3, 0});
    // A fixed seed makes the pauses and directions repeat from run to run.
    platform::Random::Instance().Seed(7);
    Walker().FollowActionState(Ruvi());
    ASSERT_TRUE(Walker().IsWandering());

    std::vector<Vector3Int> visited;
    Vector3Int last = Walker().CurrentCell();
    // Forty seconds of frames. With a step of half a second and pauses of 1 to 3 s, a move takes
    // 1.5 to 3.5 s, which allows about 11 to 26 moves and leaves room inside the bounds checked
    // below.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        platform::FrameLoop::Instance().Tick(Step);
        const Vector3Int now = Walker().CurrentCell();
        // Frames without a change of cell are skipped, so the checks run once per move.
        if (now == last) continue;
        EXPECT_TRUE(GridPathSearch::IsAdjacent(last, now));
        EXPECT_TRUE(RuviCharacterManager::IsWalkableInOffice(&Office(), now));
        visited.push_back(now);
        last = now;
    }
    // Pauses of 1 to 3 s between steps of about half a second: some steps in 40 s, never one a frame.
    EXPECT_GE(visited.size(), 8u);
    EXPECT_LE(visited.size(), 40u);

    State().SetIsWorldTimeRunning(false);
    Frames(2, Step);
    const platform::Vector3 held = Walker().View().Position();
    // Ten seconds is longer than the longest pause of 3 s, so a wander step would have come due if
    // the pause were still counting.
    Frames(600, Step);
    EXPECT_EQ(Walker().View().Position(), held);
}

TEST_F(RuviWalkTest, HerPoseFollowsTheRestTheBreakAndTheEndOfAnAction) {
    FurnishOffice();
    Place(Desk, {4, 3, 0});
    Place(Bed, {4, 0, 0});
    Walker().FollowActionState(Ruvi());

    // The end of a desk action leaves her on the free cell beside the desk nearest to her.
    Walker().MoveToOfficePosition({3, 5, 0});
    StartDesk({4, 3, 0}, 2.0f);
    ASSERT_GE(FramesTo([&] { return Walker().View().EquipmentAnimation() == EquipmentCharaAnimation::Desk; }), 0);
    // The wait ends on the first frame that finds her idle, so the cell is read before wandering
    // has time to carry her off.
    ASSERT_GE(FramesTo([&] { return StateNow() == RuviActionState::IdleAtOffice; }), 0);
    EXPECT_TRUE(GridPathSearch::IsAdjacent(Walker().CurrentCell(), {4, 3, 0}));
    EXPECT_EQ(Walker().View().EquipmentAnimation(), EquipmentCharaAnimation::None);
    EXPECT_TRUE(Walker().IsWandering());

    // A break puts her at the entrance; the rest after it lays her in her bed.
    SetCount(ItemName::Item_Mental, 0);
    // No frame runs between emptying her mental and this check, so the break has to follow from
    // the count change itself, and so do the stop and the move to the entrance.
    ASSERT_EQ(StateNow(), RuviActionState::MentalBreak);
    EXPECT_FALSE(Walker().IsWandering());
    EXPECT_EQ(Walker().CurrentCell(), (Vector3Int{0, 0, 0}));
    EXPECT_FLOAT_EQ(Walker().View().Alpha(), 1.0f);

    Ruvi().OnMentalBreakPanelClosed();
    // Either way of lying down is accepted, the bed's equipment pose or the plain sleep animation.
    // The position check that follows ties her to the bed's cell.
    ASSERT_GE(FramesTo([&] {
        return Walker().View().EquipmentAnimation() == EquipmentCharaAnimation::Bed ||
               Walker().View().Animation() == RuviCharacterView::Sleep;
    }), 0);
    EXPECT_EQ(Walker().View().Position(), platform::Tilemap::CellToWorld({4, 0, 0}) + Ruvi().EquipmentPositionOffset());
}

}  // namespace
}  // namespace game::testing
