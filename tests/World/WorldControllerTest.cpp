/*
 * Checks the life of the built world: building it once, sharing a build that is already running,
 * undoing one that fails, and tearing it down so that it can be built again. Other tests follow
 * what the running world does in answer to the game's state, such as buildings that arrive when an
 * episode is read, boxes that vanish when an office level is unlocked, and camera bounds that go
 * with a field. Results are read from both the stored maps and the tilemaps, because some rules
 * change one and leave the other.
 */
#include "World/WorldTestSupport.h"

#include <stdexcept>

#include "Platform/Async/CompletionSource.h"
#include "World/BuildingControllerPanelModel.h"
#include "World/WorldOfficePlacement.h"
#include "support/Game/PanelTestSupport.h"

using namespace game;
using namespace game::testing;
using game::platform::Vector3Int;

namespace {

class WorldControllerTest : public WorldFixture {};

TEST_F(WorldControllerTest, BuildingTheWorldDrawsTheTownAndTheOfficeAsTheGameHasThem) {
    Build();
    EXPECT_TRUE(_world->IsInitialized());
    // Area 1 stands from the start; area 2 has no building yet, so no ground either.
    EXPECT_EQ(Town().GetTerrainTilemapView().Tilemap().GetTile({0, 0, 0}), "Terrain_Grass");
    EXPECT_EQ(Town().GetTerrainTilemapView().Tilemap().GetTile({5, 5, 0}), "Terrain_River");
    // Cell (7, 1) is in area 2 and will hold a shack, but neither ground nor building is drawn
    // before episode Ep01 is read.
    EXPECT_FALSE(Town().GetTerrainTilemapView().Tilemap().HasTile({7, 1, 0}));
    EXPECT_EQ(Town().GetBuildingTilemapView(0).Tilemap().GetTile({2, 2, 0}), "House_A");
    EXPECT_EQ(Town().GetBuildingTilemapView(1).Tilemap().GetTile({3, 2, 0}), "House_B");
    EXPECT_FALSE(Town().GetBuildingTilemapView().Tilemap().HasTile({7, 1, 0}));
    // Town tiles carry the enabled colour, which unlocks them.
    EXPECT_EQ(Town().GetTerrainTilemapView().Tilemap().GetTileFlags({0, 0, 0}), platform::TileFlags::LockTransform);
    EXPECT_EQ(Office().GetTerrainTilemapView().Tilemap().GetTile({0, 0, 0}), "Office_Floor");
    EXPECT_EQ(Office().GetBuildingTilemapView().Tilemap().GetTile({2, 1, 0}), "Desk_1");
    // Both fields have their cursor; the camera follows the model.
    EXPECT_NE(Town().GetTileCursorPresenter(), nullptr);
    EXPECT_NE(Office().GetTileCursorPresenter(), nullptr);
    _world->GetCameraZoomerModel()->UpdateWorldPosition({1.5f, 2.5f, 0.0f});
    EXPECT_FLOAT_EQ(_world->MainCamera().position.x, 1.5f);
}

TEST_F(WorldControllerTest, SpritesOfTheSceneDrawAmongTheTilesByDepth) {
    Build();
    auto* walker = platform::GameObject::Create("Resident");
    auto* sprite = walker->AddComponent<platform::SpriteRenderer>();
    sprite->sprite = "Characters/Resident";
    // The same sorting order as the building tiles, so that the position has to decide which is in
    // front.
    sprite->sortingOrder = Town().GetBuildingTilemapView().Tilemap().sortingOrder;
    walker->GetTransform().localPosition = platform::Tilemap::GetCellCenterWorld({1, 1, 0});
    _world->GetCameraZoomerModel()->UpdateWorldPosition(platform::Tilemap::GetCellCenterWorld({2, 2, 0}));
    std::vector<platform::WorldDrawItem> items;
    _world->BuildDrawList({}, items);
    // Gives the place in the draw order, or -1 for an image that is not drawn; a lower index is
    // painted earlier and so lies behind.
    auto indexOf = [&](const std::string& image) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (*items[i].image == image) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(indexOf("Characters/Resident"), 0);
    // The house stands behind her: (2, 2) lies farther back than (1, 1).
    EXPECT_LT(indexOf("House_A"), indexOf("Characters/Resident"));
    EXPECT_GT(indexOf("Characters/Resident"), indexOf("Terrain_Grass"));
    // The main camera leaves this layer out, so the sprite drops from the list.
    sprite->renderLayer = Fields().HiddenLayer();
    _world->BuildDrawList({}, items);
    EXPECT_EQ(indexOf("Characters/Resident"), -1);
}

TEST_F(WorldControllerTest, ASecondBuildChangesNothing) {
    Build();
    MapController* first = _world->GetMapController();
    // Drawing the town again would put the grass tile back over this marker.
    Town().GetTerrainTilemapView().Tilemap().SetTile({0, 0, 0}, "marker");
    Build();
    EXPECT_EQ(_world->GetMapController(), first);
    EXPECT_EQ(Town().GetTerrainTilemapView().Tilemap().GetTile({0, 0, 0}), "marker");
}

TEST_F(WorldControllerTest, ABuildAskedForWhileOneRunsWaitsForIt) {
    auto gate = std::make_shared<platform::CompletionSource<bool>>();
    int built = 0;
    // A part has a name, a build step, a release step and a flag that makes it optional. This step
    // waits on the gate, which holds the whole build open until the test lets it go.
    _world->AddWorldPart({"slow part",
                          [gate, &built](platform::CancellationToken ct) -> platform::Task<> {
                              ++built;
                              co_await gate->Task(ct);
                          },
                          {}, false});
    auto first = game::testing::Start(_world->InitializeAsync());
    auto second = game::testing::Start(_world->InitializeAsync());
    Frames(2);
    EXPECT_FALSE(first.Done());
    EXPECT_FALSE(second.Done());
    gate->TrySetResult(true);
    Frames(2);
    EXPECT_TRUE(first.Done());
    EXPECT_TRUE(second.Done());
    // The second call shares the running build; a build of its own would raise the count to 2.
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(_world->IsInitialized());
}

TEST_F(WorldControllerTest, AFailedBuildReleasesWhatItMade) {
    // Three parts, of which the second throws: the first was built, the second was started and the
    // third was not reached.
    std::vector<std::string> released;
    _world->AddWorldPart({"residents", [](platform::CancellationToken) -> platform::Task<> { co_return; },
                          [&] { released.push_back("residents"); }, false});
    _world->AddWorldPart({"protagonist",
                          [](platform::CancellationToken) -> platform::Task<> {
                              throw std::runtime_error("no figure");
                              // Though it cannot be reached, the co_return makes this lambda a
                              // coroutine, so the exception travels in the task instead of leaving
                              // the call itself.
                              co_return;
                          },
                          [&] { released.push_back("protagonist"); }, false});
    _world->AddWorldPart({"never reached", [](platform::CancellationToken) -> platform::Task<> { co_return; },
                          [&] { released.push_back("never reached"); }, false});
    EXPECT_THROW(Build(), std::runtime_error);
    EXPECT_FALSE(_world->IsInitialized());
    EXPECT_EQ(_world->GetMapController(), nullptr);
    EXPECT_EQ(_world->GetCameraZoomerModel(), nullptr);
    // Release runs backwards and includes the part that failed, which may have made something
    // before it threw. The part after it has nothing to release.
    EXPECT_EQ(released, (std::vector<std::string>{"protagonist", "residents"}));
    for (platform::Tilemap* map : Town().Tilemaps()) EXPECT_EQ(map->TileCount(), 0u) << map->Name();
    for (platform::Tilemap* map : Office().Tilemaps()) EXPECT_EQ(map->TileCount(), 0u) << map->Name();
}

TEST_F(WorldControllerTest, AnOptionalPartThatFailsIsLeftOut) {
    // The same kind of exception as in the test above, but the last flag is true, so the build
    // goes on and Build does not throw.
    _world->AddWorldPart({"popups",
                          [](platform::CancellationToken) -> platform::Task<> {
                              throw std::runtime_error("no canvas");
                              co_return;
                          },
                          {}, true});
    Build();
    EXPECT_TRUE(_world->IsInitialized());
}

TEST_F(WorldControllerTest, CleanupTearsDownOnlyABuiltWorld) {
    _world->Cleanup();  // before any build: nothing happens
    EXPECT_FALSE(_world->IsInitialized());
    Build();
    _world->Cleanup();
    EXPECT_FALSE(_world->IsInitialized());
    // After a cleanup the getters give null, so pointers to these objects must be fetched again
    // after the next build.
    EXPECT_EQ(_world->GetMapController(), nullptr);
    EXPECT_EQ(_world->GetCameraZoomerModel(), nullptr);
    EXPECT_EQ(_world->BuildingControllerPanelModel(), nullptr);
    EXPECT_EQ(Town().GetTerrainTilemapView().Tilemap().TileCount(), 0u);
    Build();  // and a new game builds it anew
    EXPECT_EQ(Town().GetTerrainTilemapView().Tilemap().GetTile({0, 0, 0}), "Terrain_Grass");
}

TEST_F(WorldControllerTest, BuildingsAppearWithTheirEpisodeAndBringBackTheirArea) {
    Build();
    std::vector<Vector3Int> appeared;
    int changes = 0;
    auto a = MapControl().OnBuildingAppeared().Subscribe([&](const std::shared_ptr<Cell>& c) { appeared.push_back(c->GridPosition()); });
    auto b = MapControl().OnBuildingChanged().Subscribe([&](auto) { ++changes; });
    System().AddReadStoryName(StoryEpisodeKey::Ep02);  // brings nothing
    Frames(2);
    EXPECT_TRUE(appeared.empty());
    EXPECT_EQ(changes, 0);
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    // The placement runs as a task, so it gets frames to finish before the results are read.
    Frames(2);
    EXPECT_EQ(appeared, (std::vector<Vector3Int>{{7, 1, 0}}));
    EXPECT_EQ(changes, 2);  // the placement, then the episode's end
    // (6, 0) has no building itself: one building in area 2 brings back the area's ground beyond
    // its own cell.
    EXPECT_EQ(Town().GetTerrainTilemapView().Tilemap().GetTile({6, 0, 0}), "Terrain_Grass");
    EXPECT_EQ(Town().GetBuildingTilemapView().Tilemap().GetTile({7, 1, 0}), "Shack");
}

TEST_F(WorldControllerTest, AReloadedGameShowsTheBuildingsOfEveryEpisodeRead) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    // This has to come after the episode is marked as read and before Build, so that the rebuilt
    // town already holds the shack.
    _storage->GetMapStorage()->Initialize();  // the storage rebuilds the town on load
    Build();
    EXPECT_EQ(Town().GetBuildingTilemapView().Tilemap().GetTile({7, 1, 0}), "Shack");
    EXPECT_EQ(Town().GetTerrainTilemapView().Tilemap().GetTile({8, 2, 0}), "Terrain_Grass");
}

TEST_F(WorldControllerTest, OfficeBuildingsArePlacedAndRemovedOnMapAndLayers) {
    Build();
    auto desk = std::make_shared<Cell>(Vector3Int{3, 3, 0}, TerrainName::None,
                                       std::make_shared<Building>(BuildingName::Building_SimpleDesk, Orientation::BR,
                                                                  ResidentKey::Resident_None));
    // The desk at (3, 3) covers (4, 3) as well. The first cell is on the floor already, so the
    // saved list grows by one and not two.
    const std::size_t savedBefore = OfficeMap().Cells().size();
    Run(_world->SetOfficeBuildingAsync(desk));
    // The footprint reaches (4, 3), past the floor: the cell is made and saved.
    ASSERT_TRUE(OfficeMap().GetCell({4, 3, 0}));
    EXPECT_EQ(OfficeMap().Cells().size(), savedBefore + 1);
    EXPECT_EQ(Office().GetBuildingTilemapView().Tilemap().GetTile({4, 3, 0}), "Desk_1");
    _world->RemoveOfficeBuilding({4, 3, 0});
    EXPECT_FALSE(OfficeMap().GetCell({3, 3, 0})->HasBuilding());
    EXPECT_FALSE(Office().GetBuildingTilemapView().Tilemap().HasTile({3, 3, 0}));
    EXPECT_FALSE(Office().GetBuildingTilemapView().Tilemap().HasTile({4, 3, 0}));
}

TEST_F(WorldControllerTest, CardboardBoxesGoWithTheUnlockedOfficeLevel) {
    struct Case {
        int level;
        bool skip02, skip03, skip04;
    };
    // The level is raised step by step and kept between rounds, so the cases must stay in
    // ascending order. A stack is skipped once the level reaches its number: at level 3 that is 02
    // and 03, but not 04.
    for (Case c : {Case{1, false, false, false}, Case{2, true, false, false}, Case{3, true, true, false},
                   Case{4, true, true, true}}) {
        while (System().GetUnlockedOfficeAreaLevel() < c.level) System().UnlockOfficeArea(System().GetUnlockedOfficeAreaLevel() + 1);
        EXPECT_EQ(WorldController::ShouldSkipCardboardBox(BuildingName::Building_StackOfCardboardBoxes02), c.skip02) << c.level;
        EXPECT_EQ(WorldController::ShouldSkipCardboardBox(BuildingName::Building_StackOfCardboardBoxes03), c.skip03) << c.level;
        EXPECT_EQ(WorldController::ShouldSkipCardboardBox(BuildingName::Building_StackOfCardboardBoxes04), c.skip04) << c.level;
        EXPECT_FALSE(WorldController::ShouldSkipCardboardBox(BuildingName::Building_SimpleDesk));
    }
}

TEST_F(WorldControllerTest, OpeningTheOfficeClearsEveryStackAtOrBelowTheNewLevel) {
    Build();
    auto place = [&](BuildingName name, Vector3Int at) {
        Run(_world->SetOfficeBuildingAsync(std::make_shared<Cell>(
            at, TerrainName::None, std::make_shared<Building>(name, Orientation::BR, ResidentKey::Resident_None))));
    };
    // Each stack takes two cells in x, so the three cover (0, 2) to (1, 2), (2, 2) to (3, 2) and
    // (0, 3) to (1, 3).
    place(BuildingName::Building_StackOfCardboardBoxes02, {0, 2, 0});
    place(BuildingName::Building_StackOfCardboardBoxes03, {2, 2, 0});
    place(BuildingName::Building_StackOfCardboardBoxes04, {0, 3, 0});
    System().UnlockOfficeArea(3);  // two levels at once: 02 and 03 go
    for (Vector3Int at : {Vector3Int{0, 2, 0}, Vector3Int{1, 2, 0}, Vector3Int{2, 2, 0}, Vector3Int{3, 2, 0}}) {
        EXPECT_FALSE(OfficeMap().GetCell(at)->HasBuilding()) << at.x;
        EXPECT_FALSE(Office().GetBuildingTilemapView().Tilemap().HasTile(at)) << at.x;
    }
    EXPECT_TRUE(OfficeMap().GetCell({1, 3, 0})->HasBuilding());
    EXPECT_TRUE(Office().GetBuildingTilemapView().Tilemap().HasTile({1, 3, 0}));
    System().UnlockOfficeArea(4);
    EXPECT_FALSE(OfficeMap().GetCell({1, 3, 0})->HasBuilding());
    EXPECT_FALSE(Office().GetBuildingTilemapView().Tilemap().HasTile({0, 3, 0}));
    EXPECT_TRUE(OfficeMap().GetCell({1, 1, 0})->HasBuilding());  // the desk stays
}

TEST_F(WorldControllerTest, AStoredLevelHidesItsStacksWithoutRemovingThem) {
    // The stack is put into the map by hand and the level is raised before Build, so the world
    // meets both as stored state. It then leaves the stack undrawn but keeps it in the map, unlike
    // an unlock while the world stands, which removes it.
    OfficeMap().GetCell({0, 3, 0})->SetBuilding(
        std::make_shared<Building>(BuildingName::Building_StackOfCardboardBoxes02, Orientation::BR, ResidentKey::Resident_None));
    System().UnlockOfficeArea(2);
    Build();
    EXPECT_TRUE(OfficeMap().GetCell({0, 3, 0})->HasBuilding());
    EXPECT_FALSE(Office().GetBuildingTilemapView().Tilemap().HasTile({0, 3, 0}));
}

TEST_F(WorldControllerTest, TheCameraIsBoundToTheShownFieldsMap) {
    Build();
    CameraZoomerModel& camera = *_world->GetCameraZoomerModel();
    // The town spans (0, 0) to (8, 5).
    EXPECT_EQ(camera.MinCellPos(), (Vector3Int{0, 0, 0}));
    EXPECT_EQ(camera.MaxCellPos(), (Vector3Int{8, 5, 0}));
    // The size is clamped: 50 is cut to the largest allowed here, 5.
    camera.UpdateSize(50.0f);
    EXPECT_FLOAT_EQ(camera.CurrentCameraSize().Value(), 5.0f);
    _world->UpdateCameraMapBounds(CameraViewType::Office);
    EXPECT_EQ(camera.MaxCellPos(), (Vector3Int{3, 3, 0}));
    // The cursor stays on the map of its field.
    TileCursorModel& cursor = Office().GetTileCursorPresenter()->Model();
    // Each axis is clamped alone to the range 0 to 3: x goes from -5 up to 0, y from 9 down to 3.
    cursor.UpdateCursorPosition({-5, 9, 0});
    EXPECT_EQ(cursor.CursorPosition().Value(), (Vector3Int{0, 3, 0}));
}

// Each build of the world gets a placement model of its own: nothing of the last world's pick
// carries over, even when the new world's objects take the old addresses.
TEST_F(WorldControllerTest, EachBuildOfTheWorldGetsAFreshPlacementModel) {
    // Several rounds are needed, because the first world has no earlier pick that could leak into
    // it.
    for (int build = 0; build < 3; ++build) {
        SCOPED_TRACE(build);
        Build();
        BuildingControllerPanelModel* model = WorldOfficePlacement::ModelForCurrentWorld();
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->CurrentBuildingData().Value().has_value()) << "a new world starts with nothing picked";
        EXPECT_EQ(WorldOfficePlacement::ModelForCurrentWorld(), model) << "one model while the world stands";
        BuildingData picked;
        picked.BuildingName = BuildingName::Building_SimpleDesk;
        // Left in the model on purpose, as the pick that the next round must not find.
        model->SetBuildingData(picked);
        _world->Cleanup();  // back to the title: nothing asks for the model until the next world
    }
}

}  // namespace
