/*
 * Runs a StreamingAudienceManager on a small generated map and checks how its crowd gathers,
 * cheers and is cleared. Make builds the map, loads it into a MapController and hands that to the
 * manager; Start then brings in the first three members. From there UpdateViewerCount sets the
 * target size and the rank, the rank sets how fast passers-by fill the road, and passers-by are
 * called off the road as recruits until they stand on the floor as members. The figures are
 * children of `parent`, so tests can count them in the scene as well as through the manager. The
 * plain tests at the end check path finding and rank settings without a map.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Async/Forget.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/Map.h"
#include "Streaming/StreamingAudienceManager.h"
#include "World/MapController.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {
namespace {

using Cellpos = platform::Vector3Int;

// A 12 x 12 green with a two-by-two live venue at (2, 2), its floor in front of it and the road the
// passers-by take beside the floor (column 6).
struct VenueMap {
    std::vector<Cellpos> floor;
    // When false, the cells at (2, 2) to (3, 3) stay plain grass and the map has no venue to find,
    // though the floor is still laid.
    bool withVenue = true;

    std::shared_ptr<Map> Build() const {
        auto map = std::make_shared<Map>();
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 12; ++y) {
                const Cellpos at{x, y, 0};
                // The floor list is only compared with cells of the grid, so a floor position
                // outside 0 to 11 matches nothing and is dropped.
                const bool isFloor = std::find(floor.begin(), floor.end(), at) != floor.end();
                map->SetCell(at, std::make_shared<Cell>(at, isFloor ? TerrainName::Area01_LiveFloor02 : TerrainName::Area01_Grass,
                                                        nullptr));
            }
        if (withVenue) {
            auto anchor = map->GetCell({2, 2, 0});
            // Only the anchor cell holds the Building. The other three cells of the footprint
            // point to the anchor as their parent, which is how all four can be recognised as one
            // venue.
            anchor->SetBuilding(std::make_shared<Building>(BuildingName::Building_LiveVenue, Orientation::BL,
                                                           ResidentKey::Resident_None));
            for (const Cellpos& covered : {Cellpos{3, 2, 0}, Cellpos{2, 3, 0}, Cellpos{3, 3, 0}})
                map->GetCell(covered)->SetParentCell(anchor);
        }
        return map;
    }

    // Both corners are included: Block(2, 5, 4, 7) gives 3 x 3 = 9 cells and Block(2, 5, 3, 5)
    // gives 2. A second corner below the first gives an empty list.
    static std::vector<Cellpos> Block(int x0, int y0, int x1, int y1) {
        std::vector<Cellpos> cells;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) cells.push_back({x, y, 0});
        return cells;
    }
};

class StreamingAudienceTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // The first flag marks a unique resident and the second a veteran. With the empty key and
        // the unique one left out, two kinds remain for the crowd: YoungLady and Engineer.
        _data.Residents = {{ResidentKey::Resident_None, false, false},
                           {ResidentKey::Resident_YoungLady, false, false},
                           {ResidentKey::Resident_Ruvi, true, false},
                           {ResidentKey::Resident_Engineer, false, true}};
        // Has to come before Make, because the manager's resident kinds are taken from the
        // installed data.
        Install(_data);
        parent = platform::GameObject::Create("Residents");
    }

    // Starts the stream's crowd and leaves it running; `started` turns true once its start is over.
    static void StartWithoutWaiting(StreamingAudienceManager& crowd, bool& started) {
        // State is passed as parameters because the closure is a temporary and the coroutine
        // outlives it. The caller's flag is written later through a reference, so it must stay in
        // scope until the start has ended.
        platform::Forget([](StreamingAudienceManager& c, bool& done) -> platform::Task<> {
            co_await c.StartStreamingAsync({});
            done = true;
        }(crowd, started));
    }

    // The map has to be fully loaded before the manager is built, since tests read the venue,
    // floor and road right after this call. A second call replaces the manager, so references
    // returned earlier must no longer be used.
    StreamingAudienceManager& Make(VenueMap venue = {VenueMap::Block(2, 5, 4, 7)}) {
        map = venue.Build();
        controller = std::make_unique<MapController>(nullptr, nullptr);
        Run(controller->InitializeMapAsync(map));
        audience = std::make_unique<StreamingAudienceManager>(controller.get(), parent, 11);
        return *audience;
    }

    // Returns after the first arrivals have settled, about 90 frames later, so tests may expect
    // three members straight away. It needs Make first, as `audience` is null until then.
    void Start() { Run(audience->StartStreamingAsync({})); }

    // True as well when there is no floor or nobody stands on it, so callers also check the number
    // of members.
    bool EveryFloorCellHoldsAtMostThree() const {
        for (const Cellpos& cell : audience->LiveFloorCells())
            if (audience->OccupantsOf(cell) > StreamingAudienceManager::c_maxOccupantsPerCell) return false;
        return true;
    }

    // Figures that were cleared stay as inactive children for reuse, so the active ones are the
    // figures still in the scene.
    int ActiveChildren() const {
        int active = 0;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) active += parent->Child(i)->ActiveSelf() ? 1 : 0;
        return active;
    }

    void TearDown() override {
        // The manager was built with a raw pointer to the controller, so it is destroyed first.
        audience.reset();
        controller.reset();
        GameTestFixture::TearDown();
    }

    platform::GameObject* parent = nullptr;
    std::shared_ptr<Map> map;
    std::unique_ptr<MapController> controller;
    std::unique_ptr<StreamingAudienceManager> audience;
};

TEST_F(StreamingAudienceTest, TheMapIsReadForTheVenueItsFloorTheRoadAndTheCrowdsKinds) {
    StreamingAudienceManager& crowd = Make();
    ASSERT_TRUE(crowd.HasLiveVenue());
    EXPECT_EQ(*crowd.LiveVenuePosition(), (Cellpos{2, 2, 0}));
    EXPECT_EQ(crowd.LiveVenueBuildingCells(),
              (std::unordered_set<Cellpos>{{2, 2, 0}, {3, 2, 0}, {2, 3, 0}, {3, 3, 0}}));
    EXPECT_EQ(crowd.LiveFloorCells().size(), 9u);
    // Unique residents and the empty key never stand in the crowd; veterans do.
    EXPECT_EQ(crowd.AudienceResidentKeys(),
              (std::vector<ResidentKey>{ResidentKey::Resident_YoungLady, ResidentKey::Resident_Engineer}));
    // The floor's last column is 4; the entry lies one column beyond it, at 5, and the road two
    // beyond, at 6.
    EXPECT_EQ(crowd.PasserbyLaneStart(), (Cellpos{6, 0, 0}));
    EXPECT_EQ(crowd.PasserbyLaneEnd(), (Cellpos{6, 9, 0}));
    EXPECT_EQ(crowd.VenueEntry(), (Cellpos{5, 5, 0}));
}

TEST_F(StreamingAudienceTest, TheCrowdFollowsTheViewersUpwardOnly) {
    struct Case {
        int viewers;
        int target;
    };
    // The size never drops below 3, even for a negative count, and is capped at 150, first checked
    // at 22765 viewers. The pair 24 and 25 marks the first step, from 3 to 4.
    for (const Case c : {Case{0, 3}, Case{24, 3}, Case{25, 4}, Case{100, 8}, Case{1000, 27}, Case{10000, 95},
                         Case{22765, 150}, Case{5000000, 150}, Case{-5, 3}})
        EXPECT_EQ(StreamingAudienceManager::TargetAudienceFor(c.viewers), c.target) << c.viewers;

    StreamingAudienceManager& crowd = Make();
    crowd.UpdateViewerCount(1000, StreamingRank::B);
    EXPECT_EQ(crowd.PendingAudienceToAdd(), 0) << "no stream runs yet";
    Start();
    // No frame runs between these updates, so nobody can join and the pending number is just
    // target minus three: 24 viewers ask for 3 and leave 0, 25 ask for 4 and leave 1.
    crowd.UpdateViewerCount(24, StreamingRank::E);
    EXPECT_EQ(crowd.TargetAudienceCount(), 3);
    EXPECT_EQ(crowd.PendingAudienceToAdd(), 0);
    crowd.UpdateViewerCount(25, StreamingRank::E);
    EXPECT_EQ(crowd.TargetAudienceCount(), 4);
    EXPECT_EQ(crowd.PendingAudienceToAdd(), 1);
    // Ten viewers alone would ask for 3, but the target of 4 already reached is kept and so is the
    // one pending place.
    crowd.UpdateViewerCount(10, StreamingRank::E);
    EXPECT_EQ(crowd.TargetAudienceCount(), 4);
    EXPECT_EQ(crowd.PendingAudienceToAdd(), 1);
}

TEST_F(StreamingAudienceTest, AStreamStartsWithThreeMembersOnTheFloorFacingTheVenue) {
    StreamingAudienceManager& crowd = Make();
    Start();
    EXPECT_TRUE(crowd.IsStreaming());
    ASSERT_EQ(crowd.CurrentAudienceCount(), 3);
    Frames(60);
    const auto& floor = crowd.LiveFloorCells();
    for (const auto& member : crowd.AudiencePresenters()) {
        ASSERT_TRUE(member->Object);
        // Settled within its cell's offset, and turned toward the venue, which lies in front of them.
        const Cellpos cell = platform::Tilemap::WorldToCell(member->Position);
        EXPECT_NE(std::find(floor.begin(), floor.end(), cell), floor.end());
        // A member glancing around may look elsewhere for a moment, so its direction is checked
        // only when no glance is left.
        if (member->GlanceRemaining <= 0.0f) {
            EXPECT_TRUE(member->Facing == UnitDirection::BottomLeft || member->Facing == UnitDirection::BottomRight);
        }
    }
    EXPECT_TRUE(EveryFloorCellHoldsAtMostThree());
}

TEST_F(StreamingAudienceTest, RisingViewersCallPassersByFromTheRoadIntoTheCrowd) {
    StreamingAudienceManager& crowd = Make();
    Start();
    crowd.UpdateViewerCount(1000, StreamingRank::S);
    ASSERT_EQ(crowd.TargetAudienceCount(), 27);
    // The floor's nine cells hold exactly the 27 the viewers ask for.
    EXPECT_TRUE(FramesUntil([&] { return crowd.CurrentAudienceCount() == 27; }, 60 * 90));
    EXPECT_EQ(crowd.PendingAudienceToAdd(), 0);
    EXPECT_EQ(crowd.RecruitCount(), 0);
    EXPECT_TRUE(EveryFloorCellHoldsAtMostThree());
    for (const Cellpos& cell : crowd.LiveFloorCells()) EXPECT_EQ(crowd.OccupantsOf(cell), 3);
    // Every recruit walked in and stands on the floor, not where its road walk left it.
    Frames(30);
    const auto& floor = crowd.LiveFloorCells();
    for (const auto& member : crowd.AudiencePresenters()) {
        const Cellpos at = platform::Tilemap::WorldToCell(member->Position);
        // One cell of tolerance in both directions, because a member stands at an offset from its
        // cell's centre and its position may fall in a neighbouring cell.
        const bool nearFloor = std::any_of(floor.begin(), floor.end(), [&](const Cellpos& f) {
            return std::abs(f.x - at.x) <= 1 && std::abs(f.y - at.y) <= 1;
        });
        EXPECT_TRUE(nearFloor) << member->Id << " at " << at.x << "," << at.y;
        EXPECT_TRUE(member->Path.empty());
    }
    // The road stays busy at the rank's pace, never above its most.
    Frames(60 * 30);
    EXPECT_GT(crowd.PasserbyCount(), 0);
    EXPECT_LE(crowd.PasserbyCount(), StreamingAudienceManager::GetPasserbySettingsForRank(StreamingRank::S).MaxCount);
}

TEST_F(StreamingAudienceTest, APasserByCalledWhilePausingAtTheRoadsEndStillWalksToTheFloor) {
    StreamingAudienceManager& crowd = Make();
    Start();
    // Zero viewers keep the target at 3, so nobody is called off the road, while rank S speeds up
    // the passers-by. This fills the road without starting any recruiting.
    crowd.UpdateViewerCount(0, StreamingRank::S);
    ASSERT_TRUE(FramesUntil([&] { return crowd.PasserbyCount() >= 3; }, 60 * 10));
    // Every one of them rests at its end of the road before its next walk.
    for (const auto& passer : crowd.PasserbyPresenters()) {
        // An empty path together with a remaining wait is the state of a passer-by pausing between
        // walks. Setting it by hand puts all of those present into it at the same moment, so a
        // recruit picked from them has no step to continue.
        passer->Path.clear();
        passer->WaitRemaining = 5.0f;
    }
    crowd.UpdateViewerCount(25, StreamingRank::S);
    ASSERT_TRUE(FramesUntil([&] { return crowd.CurrentAudienceCount() == 4; }, 60 * 30));
    // New members are appended, so the last one is the recruit that made four.
    const auto& recruit = crowd.AudiencePresenters().back();
    const Cellpos at = platform::Tilemap::WorldToCell(recruit->Position);
    const auto& floor = crowd.LiveFloorCells();
    EXPECT_TRUE(std::any_of(floor.begin(), floor.end(), [&](const Cellpos& f) {
        return std::abs(f.x - at.x) <= 1 && std::abs(f.y - at.y) <= 1;
    })) << "joined at " << at.x << "," << at.y;
}

TEST_F(StreamingAudienceTest, APasserByCalledMidStepFinishesItsStepInsteadOfJumping) {
    StreamingAudienceManager& crowd = Make();
    Start();
    crowd.UpdateViewerCount(0, StreamingRank::S);
    ASSERT_TRUE(FramesUntil([&] { return crowd.PasserbyCount() >= 4; }, 60 * 10));
    // A copy of the list, not a reference: the shared pointers keep the same figures in reach
    // after they leave the road, and each index stays matched with its entry in `last`.
    const std::vector<std::shared_ptr<StreamingAudienceManager::Figure>> walkers = crowd.PasserbyPresenters();
    std::vector<platform::Vector3> last;
    for (const auto& w : walkers) last.push_back(w->Position);
    crowd.UpdateViewerCount(25, StreamingRank::S);
    // No figure off the road moves further in a frame than a walking step takes it.
    const auto distance = [](platform::Vector3 a, platform::Vector3 b) {
        const platform::Vector3 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    };
    const float cell = distance(platform::Tilemap::CellToWorld({0, 0, 0}), platform::Tilemap::CellToWorld({0, 1, 0}));
    // One frame's share of the walking speed, converted from cells to world units, with half as
    // much again allowed for uneven steps.
    const float most = cell * StreamingAudienceManager::c_passerbyMoveSpeed / 60.0f * 1.5f;
    float worst = 0.0f;
    int called = 0;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Frames(1);
        const auto& road = crowd.PasserbyPresenters();
        // Counted afresh each frame, so after the loop it holds how many of the original walkers
        // were off the road in the last frame.
        called = 0;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const bool onRoad = std::find(road.begin(), road.end(), walkers[i]) != road.end();
            // Walkers still on the road are left out because they legitimately jump back to their
            // lane's start between two walks.
            if (!onRoad) {
                ++called;
                worst = std::max(worst, distance(last[i], walkers[i]->Position));
            }
            // Updated for walkers on the road too, so in the frame a walker is called its distance
            // is measured from where it stood one frame earlier. That is the moment a jump would
            // show.
            last[i] = walkers[i]->Position;
        }
    }
    // Without a single called walker, `worst` would stay 0 and the limit would hold without having
    // tested anything.
    ASSERT_GT(called, 0);
    EXPECT_LE(worst, most);
}

TEST_F(StreamingAudienceTest, AFullFloorTakesNoMoreMembersAndRecruitsWithoutAPlaceWait) {
    // Two cells with three places each give room for 6, while 100000 viewers ask for the cap of
    // 150. The rest of the demand can never be met.
    StreamingAudienceManager& crowd = Make({VenueMap::Block(2, 5, 3, 5)});
    Start();
    crowd.UpdateViewerCount(100000, StreamingRank::S);
    Frames(60 * 40);
    EXPECT_EQ(crowd.CurrentAudienceCount(), 6);
    EXPECT_EQ(crowd.FindAvailableSpawnPosition(), std::nullopt);
    EXPECT_TRUE(EveryFloorCellHoldsAtMostThree());
    EXPECT_GT(crowd.RecruitCount(), 0) << "called off the road, but with nowhere to stand";
}

TEST_F(StreamingAudienceTest, ClearingRemovesEveryFigureAndStopsEverythingAtOnce) {
    StreamingAudienceManager& crowd = Make();
    Start();
    crowd.UpdateViewerCount(1000, StreamingRank::A);
    Frames(60 * 3);
    ASSERT_GT(ActiveChildren(), 3);
    crowd.ClearAllAudience();
    EXPECT_FALSE(crowd.IsStreaming());
    // None of the counts can be negative, so a sum of 0 means all three are 0.
    EXPECT_EQ(crowd.CurrentAudienceCount() + crowd.PasserbyCount() + crowd.RecruitCount(), 0);
    EXPECT_EQ(crowd.SpawnedObjectCount(), 0);
    EXPECT_EQ(ActiveChildren(), 0);
    // The cleared figures are still children, only inactive. The number is kept to show later that
    // a new stream takes them from the pool and creates none.
    const std::size_t pooled = parent->ChildCount();
    // Nothing of the cleared stream moves, spawns or recruits afterwards.
    crowd.UpdateViewerCount(100000, StreamingRank::S);
    Frames(60 * 5);
    EXPECT_EQ(ActiveChildren(), 0);
    EXPECT_EQ(crowd.PendingAudienceToAdd(), 0);
    // The end screen's own end finds nothing to do; a new stream reuses the pooled figures.
    Run(crowd.EndStreamingAsync({}));
    Start();
    EXPECT_EQ(crowd.CurrentAudienceCount(), 3);
    EXPECT_EQ(parent->ChildCount(), pooled);
}

TEST_F(StreamingAudienceTest, AClearDuringTheFirstArrivalsStopsThemThere) {
    StreamingAudienceManager& crowd = Make();
    bool started = false;
    StartWithoutWaiting(crowd, started);
    // The first has settled and the second is on its way.
    ASSERT_TRUE(FramesUntil([&] { return crowd.CurrentAudienceCount() == 1; }, 60));
    // The second arrival sets out about 9 frames after the first joins and needs 24 for its step.
    // Twenty frames on, it is therefore on its way but not yet counted.
    Frames(20);
    ASSERT_EQ(crowd.CurrentAudienceCount(), 1);
    crowd.ClearAllAudience();
    // Sixty frames are more than the second arrival had left, so it would have joined by now had
    // the clear not stopped it. `started` must still turn true, since a caller waiting for the
    // start would otherwise hang.
    Frames(60);
    EXPECT_TRUE(started);
    EXPECT_EQ(crowd.CurrentAudienceCount(), 0);
    EXPECT_EQ(ActiveChildren(), 0);
}

TEST_F(StreamingAudienceTest, EachOfTheFirstThreeSettlesAndFacesTheStageBeforeTheNextComes) {
    StreamingAudienceManager& crowd = Make();
    bool started = false;
    StartWithoutWaiting(crowd, started);
    // A member counts once its 0.4 s step into place is over; 0.15 s later the next one comes.
    std::vector<int> joinedAt;
    int seen = 0;
    for (int frame = 1; frame <= 60 * 3 && !started; ++frame) {
        Frames(1);
        const int now = crowd.CurrentAudienceCount();
        // Adds one entry per rise, not per member. Two members joining in the same frame would
        // leave fewer than three entries and fail the size check below.
        if (now > seen) {
            joinedAt.push_back(frame);
            const auto& member = crowd.AudiencePresenters().back();
            EXPECT_TRUE(member->Path.empty()) << "joined before it settled";
            int taken = 0;
            // The places taken equal the members present, so at the moment one joins, the next has
            // not yet been given a cell.
            for (const Cellpos& cell : crowd.LiveFloorCells()) taken += crowd.OccupantsOf(cell);
            EXPECT_EQ(taken, now);
            seen = now;
        }
    }
    EXPECT_TRUE(started);
    ASSERT_EQ(joinedAt.size(), 3u);
    // At 60 frames a second the step of 0.4 s takes 24 frames and the gap of 0.15 s takes 9, so
    // the joins fall at 24, 24 + 33 = 57 and 57 + 33 = 90. The tolerance widens because rounding
    // adds up from one arrival to the next.
    EXPECT_NEAR(joinedAt[0], 24, 2);
    EXPECT_NEAR(joinedAt[1], 57, 3);
    EXPECT_NEAR(joinedAt[2], 90, 4);
}

TEST_F(StreamingAudienceTest, AStartOnARunningCrowdBeginsAgainFromThree) {
    StreamingAudienceManager& crowd = Make();
    Start();
    crowd.UpdateViewerCount(1000, StreamingRank::S);
    ASSERT_TRUE(FramesUntil([&] { return crowd.CurrentAudienceCount() > 6; }, 60 * 30));
    // The target of 27 and rank S from the first run must not carry over; a leftover of either
    // would bring in recruits or crowd the road of the new stream.
    Start();
    EXPECT_EQ(crowd.CurrentAudienceCount(), 3);
    EXPECT_EQ(crowd.TargetAudienceCount(), 3);
    EXPECT_EQ(crowd.PendingAudienceToAdd(), 0);
    EXPECT_EQ(crowd.CurrentRank(), StreamingRank::E) << "the road starts at the first rank's pace";
}

TEST_F(StreamingAudienceTest, WithoutAVenueOrKindsNoCrowdGathersAndTheStartStillEnds) {
    StreamingAudienceManager& noVenue = Make({VenueMap::Block(2, 5, 4, 7), false});
    EXPECT_FALSE(noVenue.HasLiveVenue());
    Start();
    EXPECT_FALSE(noVenue.IsStreaming());
    EXPECT_EQ(noVenue.CurrentAudienceCount(), 0);
    EXPECT_EQ(noVenue.CheerForScore(), std::nullopt);

    // The only resident left is unique, so no kind remains for the crowd or for the road. The data
    // is installed before Make builds the second manager, which also ends the first one and the
    // use of `noVenue`.
    _data.Residents = {{ResidentKey::Resident_Ruvi, true, false}};
    Install(_data);
    StreamingAudienceManager& noKinds = Make();
    Start();
    EXPECT_EQ(noKinds.CurrentAudienceCount(), 0);
    Frames(60 * 5);
    EXPECT_EQ(noKinds.PasserbyCount(), 0);
}

TEST_F(StreamingAudienceTest, AScoreIsCheeredFromOverAMembersHead) {
    StreamingAudienceManager& crowd = Make();
    EXPECT_EQ(crowd.CheerForScore(), std::nullopt);
    Start();
    Frames(30);
    const auto head = crowd.CheerForScore();
    ASSERT_TRUE(head);
    const auto& members = crowd.AudiencePresenters();
    // CheerForScore returns only a position, so the member behind it is found by its running
    // cheer; after one call just one should have it.
    const auto cheering = std::find_if(members.begin(), members.end(), [](auto& m) { return m->CheerRemaining > 0; });
    ASSERT_NE(cheering, members.end());
    EXPECT_GT(head->y, (*cheering)->Position.y);
    EXPECT_FLOAT_EQ(head->x, (*cheering)->Position.x);
    // The cheers spread: three scores, three different members.
    crowd.CheerForScore();
    crowd.CheerForScore();
    // No frame runs between the three calls, so the first cheer cannot have run out. With three
    // members, all of them cheer only if no call picked the same one twice.
    EXPECT_TRUE(std::all_of(members.begin(), members.end(), [](auto& m) { return m->CheerRemaining > 0; }));
}

TEST(StreamingAudienceWalkTest, AWalkGoesRowsFirstAndStepsAroundTheVenue) {
    const std::unordered_set<Cellpos> none;
    // From the road's near end to the entry: five rows, then one column.
    EXPECT_EQ(StreamingAudienceManager::GridWalk({30, 0, 0}, {31, 5, 0}, none),
              (std::vector<Cellpos>{{30, 1, 0}, {30, 2, 0}, {30, 3, 0}, {30, 4, 0}, {30, 5, 0}, {31, 5, 0}}));
    EXPECT_TRUE(StreamingAudienceManager::GridWalk({4, 4, 0}, {4, 4, 0}, none).empty());
    // The venue fills the column's way: a step a row toward the target (or back down when on its
    // row already), then the column again.
    const std::unordered_set<Cellpos> venue{{5, 5, 0}};
    // The row is reached first at (4, 6), but (5, 6) is blocked. The walk steps back down to (4,
    // 5), passes under the block along row 5 to (6, 5) and climbs to the target. A cell may thus
    // appear that was already the start.
    EXPECT_EQ(StreamingAudienceManager::GridWalk({4, 5, 0}, {6, 6, 0}, {{5, 6, 0}}),
              (std::vector<Cellpos>{{4, 6, 0}, {4, 5, 0}, {5, 5, 0}, {6, 5, 0}, {6, 6, 0}}));
    // Start and target share row 5 and (5, 5) is blocked, so the walk drops to row 4, crosses to
    // column 6 there and returns to row 5 at the end.
    EXPECT_EQ(StreamingAudienceManager::GridWalk({4, 5, 0}, {6, 5, 0}, venue),
              (std::vector<Cellpos>{{4, 4, 0}, {5, 4, 0}, {6, 4, 0}, {6, 5, 0}}));
    // A venue cell that is the target itself is entered.
    EXPECT_EQ(StreamingAudienceManager::GridWalk({4, 5, 0}, {5, 5, 0}, venue), (std::vector<Cellpos>{{5, 5, 0}}));
}

TEST_F(StreamingAudienceTest, TheRoadFillsAtTheRanksPaceUpToItsMost) {
    // `seconds` runs from the start of the stream. Rank E spawns at 0, 2 and 4 s, which gives 3
    // within 5 s. Rank S spawns at 0, 2.0, 2.3, 2.6 and 2.9 s, which gives 5 within 3.1 s. The 30
    // s cases would exceed 20 and 50 and stop at those caps.
    struct Case {
        StreamingRank rank;
        float seconds;
        int expected;
    };
    // The first passer-by comes at the start and the next after the start's pace (rank E, 2 s); from
    // then on one each interval of the rank reached, until the rank's most walk the road.
    for (const Case c : {Case{StreamingRank::E, 5.0f, 3}, Case{StreamingRank::S, 1.0f, 1}, Case{StreamingRank::S, 3.1f, 5},
                         Case{StreamingRank::C, 30.0f, 20}, Case{StreamingRank::S, 30.0f, 50}}) {
        Make();
        // Read before Start because the road already fills during the first arrivals, which take
        // about 1.5 s. The 1 s case is therefore checked as soon as Start returns, still ahead of
        // the second passer-by at 2 s.
        const double started = platform::FrameLoop::Instance().Time();
        Start();
        // With no viewers the target stays at 3 and nobody is called off the road, so the
        // passer-by count reflects the spawning alone.
        audience->UpdateViewerCount(0, c.rank);
        while (platform::FrameLoop::Instance().Time() - started < c.seconds) Frames(1);
        EXPECT_EQ(audience->PasserbyCount(), c.expected) << static_cast<int>(c.rank) << " after " << c.seconds << " s";
        audience->ClearAllAudience();
        Frames(60);
        EXPECT_EQ(audience->PasserbyCount(), 0) << "a cleared road stays empty";
    }
}

TEST_F(StreamingAudienceTest, ARoadThatRunsOffTheGroundStillBringsTheCrowdIn) {
    // The floor sits at the map's edge: the road beside it lies past the last column.
    StreamingAudienceManager& crowd = Make({VenueMap::Block(9, 5, 10, 7)});
    // The map's last column is 11. The floor ends at column 10 and the road lies two further, at
    // 12, where the map has no cells, so passers-by walk over positions without ground.
    ASSERT_EQ(crowd.PasserbyLaneStart().x, 12);
    Start();
    ASSERT_EQ(crowd.CurrentAudienceCount(), 3);
    // A hundred viewers ask for 8, so five recruits have to find their way in from that road.
    crowd.UpdateViewerCount(100, StreamingRank::B);
    ASSERT_EQ(crowd.TargetAudienceCount(), 8);
    EXPECT_TRUE(FramesUntil([&] { return crowd.CurrentAudienceCount() == 8; }, 60 * 60));
    EXPECT_EQ(crowd.PendingAudienceToAdd(), 0);
}

TEST_F(StreamingAudienceTest, APasserByIsBackAtItsStartWhileItPausesBeforeTheNextWalk) {
    StreamingAudienceManager& crowd = Make();
    Start();
    crowd.UpdateViewerCount(0, StreamingRank::S);
    int pauses = 0;
    // `pauses` counts one passer-by in one frame, so a long pause is counted many times. Twenty
    // such sightings end the loop early, and 20 seconds is the limit.
    for (int frame = 0; frame < 60 * 20 && pauses < 20; ++frame) {
        Frames(1);
        for (const auto& passer : crowd.PasserbyPresenters()) {
            if (passer->WaitRemaining <= 0.0f) continue;
            ++pauses;
            EXPECT_EQ(platform::Tilemap::WorldToCell(passer->Position), passer->LaneStart) << passer->Id;
        }
    }
    EXPECT_GT(pauses, 0);
}

TEST(StreamingAudienceWalkTest, PassersByComeFasterAndMoreAtHigherRanks) {
    struct Case {
        StreamingRank rank;
        float interval;
        int most;
    };
    // Going up the ranks the interval shrinks from 2 s to 0.3 s and the most grows from 10 to 50.
    // A value outside the enum, here 42, falls back to the settings of rank E.
    for (const Case c : {Case{StreamingRank::E, 2.0f, 10}, Case{StreamingRank::D, 1.5f, 15}, Case{StreamingRank::C, 1.0f, 20},
                         Case{StreamingRank::B, 0.8f, 30}, Case{StreamingRank::A, 0.5f, 40}, Case{StreamingRank::S, 0.3f, 50},
                         Case{static_cast<StreamingRank>(42), 2.0f, 10}}) {
        const auto settings = StreamingAudienceManager::GetPasserbySettingsForRank(c.rank);
        EXPECT_FLOAT_EQ(settings.SpawnInterval, c.interval);
        EXPECT_EQ(settings.MaxCount, c.most);
    }
}

}  // namespace
}  // namespace game::testing
