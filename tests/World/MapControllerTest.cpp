/*
 * Checks the town map's rules for walking, path search, rectangles of cells, and placing, removing
 * and swapping buildings. Cells, links from covered cells to their anchor, and drawn tiles have to
 * change together, so the tests read both the map and the tilemap views after an operation. Paths
 * are compared between two searches, one for a flat map and one for a map with a cell off the
 * ground plane. Tests that use the fixture's town call Build first; the others run on a bare
 * controller or a static method.
 */
#include "World/WorldTestSupport.h"

#include "Platform/Reactive/Subject.h"

using namespace game;
using namespace game::testing;
using game::platform::Vector3Int;

namespace {

class MapControllerTest : public WorldFixture {};

TEST_F(MapControllerTest, WalkableCellsAreDryGroundWithoutBuildings) {
    Build();
    WorldMap().GetCell({3, 3, 0})->SetTerrainName(TerrainName::Area02_River);
    WorldMap().GetCell({4, 4, 0})->SetTerrainName(TerrainName::None);
    struct Case {
        Vector3Int cell;
        bool walkable;
        const char* why;
    };
    const Case cases[] = {
        {{0, 0, 0}, true, "grass"},           {{5, 5, 0}, false, "river"},
        {{3, 3, 0}, false, "river by name"},  {{4, 4, 0}, false, "no terrain"},
        {{2, 2, 0}, false, "house anchor"},   {{3, 2, 0}, false, "covered by the house"},
        {{0, 4, 0}, false, "road"},           {{40, 40, 0}, false, "no cell"},
    };
    for (const Case& c : cases) EXPECT_EQ(MapControl().IsWalkable(c.cell), c.walkable) << c.why;
    EXPECT_TRUE(MapControl().IsEnterableBuilding({3, 2, 0}));
    EXPECT_FALSE(MapControl().IsEnterableBuilding({0, 4, 0}));
    // A covered cell answers with its anchor, the anchor with itself, and a free cell with
    // nothing.
    EXPECT_EQ(MapControl().GetBuildingParentPosition({3, 2, 0}), (Vector3Int{2, 2, 0}));
    EXPECT_EQ(MapControl().GetBuildingParentPosition({2, 2, 0}), (Vector3Int{2, 2, 0}));
    EXPECT_FALSE(MapControl().GetBuildingParentPosition({0, 0, 0}));
}

TEST_F(MapControllerTest, APathMayEnterOnlyTheBuildingsOfItsEnds) {
    Build();
    // (2, 1) lies below the house's anchor and beside its covered cell (3, 2)'s column.
    const auto beside = MapControl().GetAdjacentCells({2, 1, 0}, {0, 0, 0}, {3, 2, 0});
    // Neighbours come in the order y + 1, y - 1, x - 1, x + 1. The house anchor (2, 2) is among
    // them because the trip ends at (3, 2), which belongs to the same house.
    EXPECT_EQ(beside, (std::vector<Vector3Int>{{2, 2, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 0}}));
    // With neither end in the house, (2, 2) drops out and the other three keep their order.
    const auto elsewhere = MapControl().GetAdjacentCells({2, 1, 0}, {0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(elsewhere, (std::vector<Vector3Int>{{2, 0, 0}, {1, 1, 0}, {3, 1, 0}}));
    // A shortest path around the river to the house's far cell, both ends included.
    const auto path = MapControl().GetShortestPath({0, 0, 0}, {3, 2, 0});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), (Vector3Int{0, 0, 0}));
    EXPECT_EQ(path.back(), (Vector3Int{3, 2, 0}));
    // Three steps in x and two in y make 5 steps, hence 6 cells with the start counted.
    EXPECT_EQ(path.size(), 6u);
    EXPECT_EQ(MapControl().GetShortestPath({1, 1, 0}, {1, 1, 0}), (std::vector<Vector3Int>{{1, 1, 0}}));
    EXPECT_TRUE(MapControl().GetShortestPath({0, 0, 0}, {5, 5, 0}).empty());  // water is never entered
}

TEST_F(MapControllerTest, LongSearchesGiveUpAtTheExpansionCap) {
    // Open grass of 100 by 100 cells, so every target on it can be reached and an empty result can
    // only mean that the search gave up.
    auto field = std::make_shared<Map>();
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            field->SetCell({x, y, 0}, std::make_shared<Cell>(Vector3Int{x, y, 0}, TerrainName::Area01_Grass, nullptr));
    MapController open(nullptr, nullptr);
    Run(open.InitializeMapAsync(field));
    // 10 + 10 steps plus the start cell give 21. The far corner would need 99 + 99 steps, a path
    // of 199 cells, and lies past the cap.
    EXPECT_EQ(open.GetShortestPath({0, 0, 0}, {10, 10, 0}).size(), 21u);
    EXPECT_TRUE(open.GetShortestPath({0, 0, 0}, {99, 99, 0}).empty());
    // A cell off the ground plane makes the search go through the dictionary: the same answers.
    field->SetCell({500, 500, 1}, std::make_shared<Cell>(Vector3Int{500, 500, 1}, TerrainName::Area01_Grass, nullptr));
    EXPECT_EQ(open.GetShortestPath({0, 0, 0}, {10, 10, 0}).size(), 21u);
    EXPECT_TRUE(open.GetShortestPath({0, 0, 0}, {99, 99, 0}).empty());
}

TEST_F(MapControllerTest, BothSearchesFindTheSamePathsAroundBuildingsAndWater) {
    Build();
    const std::vector<std::pair<Vector3Int, Vector3Int>> trips = {
        {{0, 0, 0}, {3, 2, 0}}, {{5, 0, 0}, {0, 5, 0}}, {{2, 2, 0}, {4, 4, 0}}, {{0, 0, 0}, {5, 5, 0}}, {{1, 1, 0}, {1, 1, 0}}};
    std::vector<std::vector<Vector3Int>> byGrid;
    for (const auto& [from, to] : trips) byGrid.push_back(MapControl().GetShortestPath(from, to));
    // A cell with z = 3 takes the search off the flat grid, so the grid's answers have to be
    // collected before this line.
    WorldMap().SetCell({0, 0, 3}, std::make_shared<Cell>(Vector3Int{0, 0, 3}, TerrainName::None, nullptr));
    for (std::size_t i = 0; i < trips.size(); ++i)
        EXPECT_EQ(MapControl().GetShortestPath(trips[i].first, trips[i].second), byGrid[i]) << i;
    EXPECT_EQ(byGrid[2].front(), (Vector3Int{2, 2, 0}));  // leaving its own building
}

TEST_F(MapControllerTest, CellsOfARectangleComeXOuterYInnerInAnyCornerOrder) {
    Build();
    // The corners are sorted on each axis, giving x 3 to 5 and y 2 to 4, or 9 cells. The z values
    // 7 and -2 have no effect: the cells found lie at z = 0.
    const auto cells = MapControl().GetCells({5, 2, 7}, {3, 4, -2});
    std::vector<Vector3Int> positions;
    for (const auto& cell : cells) positions.push_back(cell->GridPosition());
    EXPECT_EQ(positions, (std::vector<Vector3Int>{{3, 2, 0}, {3, 3, 0}, {3, 4, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0},
                                                  {5, 2, 0}, {5, 3, 0}, {5, 4, 0}}));
    EXPECT_EQ(MapControl().GetCells({100, 100, 0}, {101, 101, 0}).size(), 0u);
}

TEST_F(MapControllerTest, PlacingAndRemovingFollowTheFootprintOfEachOrientation) {
    Build();
    struct Case {
        Orientation direction;
        Vector3Int covered;
        int coveredLayer;
        bool mirrored;
    };
    // The offset is added to the anchor (3, 3), so the cells covered are (4, 3), (3, 4), (2, 3)
    // and (3, 2). The last one belongs to the town's own house at (2, 2), and the new building
    // takes it over.
    const Case cases[] = {
        {Orientation::BR, {1, 0, 0}, 1, false},
        {Orientation::BL, {0, 1, 0}, 1, true},
        {Orientation::TL, {-1, 0, 0}, 2, true},
        {Orientation::TR, {0, -1, 0}, 0, false},  // a layer past 2 draws on the base layer
    };
    int changes = 0;
    auto subscription = MapControl().OnBuildingChanged().Subscribe([&](auto) { ++changes; });
    for (const Case& c : cases) {
        const Vector3Int anchor{3, 3, 0};
        auto cell = std::make_shared<Cell>(anchor, TerrainName::Area01_Grass,
                                           std::make_shared<Building>(BuildingName::Building_House, c.direction,
                                                                      ResidentKey::Resident_None));
        Run(MapControl().SetBuildingAsync(cell, ResidentKey::Resident_None));
        const Vector3Int covered = anchor + c.covered;
        EXPECT_EQ(MapControl().GetBuildingParentPosition(covered), anchor) << static_cast<int>(c.direction);
        EXPECT_EQ(Town().GetBuildingTilemapView(0).Tilemap().GetTile(anchor), "House_A");
        EXPECT_EQ(Town().GetBuildingTilemapView(c.coveredLayer).Tilemap().GetTile(covered), "House_B");
        EXPECT_EQ(Town().GetBuildingTilemapView(c.coveredLayer).Tilemap().GetTransformMatrix(covered).MirrorsX(),
                  c.mirrored);
        // Removing at the covered cell takes the whole building off the map and every layer.
        MapControl().RemoveBuilding(covered);
        EXPECT_FALSE(WorldMap().GetCell(anchor)->HasBuilding());
        EXPECT_FALSE(WorldMap().GetCell(covered)->HasBuilding());
        Town().ForEachBuildingTilemapView([&](BuildingTilemapView& view) {
            EXPECT_FALSE(view.Tilemap().HasTile(anchor));
            EXPECT_FALSE(view.Tilemap().HasTile(covered));
        });
    }
    // Each of the four rounds announces one placement and one removal.
    EXPECT_EQ(changes, 8);
}

TEST_F(MapControllerTest, AFootprintPastTheMapLinksAndDrawsOnlyItsCellsOnTheMap) {
    Build();
    const Vector3Int anchor{5, 0, 0};  // BR reaches (6, 0): area 2 has that cell, so use TR's (5, -1)
    auto cell = std::make_shared<Cell>(anchor, TerrainName::Area01_Grass,
                                       std::make_shared<Building>(BuildingName::Building_House, Orientation::TR,
                                                                  ResidentKey::Resident_None));
    Run(MapControl().SetBuildingAsync(cell, ResidentKey::Resident_None));
    EXPECT_TRUE(WorldMap().GetCell(anchor)->HasBuilding());
    // A missing town cell is not created by the placement, so neither a link nor a tile may exist
    // there.
    EXPECT_FALSE(WorldMap().GetCell({5, -1, 0}));
    EXPECT_FALSE(Town().GetBuildingTilemapView().Tilemap().HasTile({5, -1, 0}));
}

TEST_F(MapControllerTest, ABuildingWithoutDrawableTilesIsStillRemovedWhole) {
    Build();
    auto anchor = WorldMap().GetCell({4, 1, 0});
    // The building and its links are written straight into the map and no tile is drawn, so the
    // removal below has to find all three cells without help from the tilemaps.
    anchor->SetBuilding(std::make_shared<Building>(BuildingName::Building_Skyscraper, Orientation::BR, ResidentKey::Resident_None));
    WorldMap().GetCell({4, 2, 0})->SetParentCell(anchor);
    WorldMap().GetCell({4, 3, 0})->SetParentCell(anchor);
    int changes = 0;
    auto subscription = MapControl().OnBuildingChanged().Subscribe([&](auto) { ++changes; });
    MapControl().RemoveBuilding({4, 3, 0});
    for (Vector3Int at : {Vector3Int{4, 1, 0}, Vector3Int{4, 2, 0}, Vector3Int{4, 3, 0}}) {
        EXPECT_FALSE(WorldMap().GetCell(at)->HasBuilding()) << at.y;
        EXPECT_TRUE(MapControl().IsWalkable(at)) << at.y;
    }
    // One announcement for the whole building, not one for each of its three cells.
    EXPECT_EQ(changes, 1);
    // The house beside it stays.
    EXPECT_TRUE(WorldMap().GetCell({3, 2, 0})->HasBuilding());
}

// Roads are removed through the same call as buildings but are drawn on a tilemap of their own, so
// removal has to clear that one too.
TEST_F(MapControllerTest, RoadsGoToTheRoadLayerAndRemovalClearsThem) {
    Build();
    EXPECT_EQ(Town().GetRoadTilemapView().Tilemap().GetTile({0, 4, 0}), "Path");
    EXPECT_FALSE(Town().GetBuildingTilemapView().Tilemap().HasTile({0, 4, 0}));
    MapControl().RemoveBuilding({0, 4, 0});
    EXPECT_FALSE(Town().GetRoadTilemapView().Tilemap().HasTile({0, 4, 0}));
    EXPECT_TRUE(MapControl().IsWalkable({0, 4, 0}));
}

TEST_F(MapControllerTest, SwappingKeepsTheDirectionAndAnnouncesTwice) {
    Build();
    auto placed = std::make_shared<Cell>(Vector3Int{3, 4, 0}, TerrainName::Area01_Grass,
                                         std::make_shared<Building>(BuildingName::Building_House, Orientation::TL,
                                                                    ResidentKey::Resident_None));
    // A TL house at (3, 4) also covers (2, 4), the cell handed to the swap below; the swap has to
    // work back to the anchor.
    Run(MapControl().SetBuildingAsync(placed, ResidentKey::Resident_None));
    int changes = 0;
    auto subscription = MapControl().OnBuildingChanged().Subscribe([&](auto) { ++changes; });
    Run(MapControl().SwapBuildingAsync({2, 4, 0}, BuildingName::Building_Shack));  // at the covered cell
    EXPECT_EQ(changes, 2);
    auto building = WorldMap().GetCell({3, 4, 0})->CurrentBuilding();
    EXPECT_EQ(building->BuildingName(), BuildingName::Building_Shack);
    EXPECT_EQ(building->BuildingDirection(), Orientation::TL);
    EXPECT_EQ(Town().GetBuildingTilemapView().Tilemap().GetTile({3, 4, 0}), "Shack");
    // The shack takes one cell, so the house's second cell must be free again.
    EXPECT_FALSE(WorldMap().GetCell({2, 4, 0})->HasBuilding());
    Town().ForEachBuildingTilemapView([](BuildingTilemapView& view) { EXPECT_FALSE(view.Tilemap().HasTile({2, 4, 0})); });
}

TEST_F(MapControllerTest, AreasComeFromTheTerrainName) {
    struct Case {
        TerrainName terrain;
        int area;
    };
    // The number behind Area decides, not the trailing one: Area01_LiveFloor02 gives 1. Names
    // without an area give 0.
    for (Case c : {Case{TerrainName::Office_Floor, 0}, Case{TerrainName::Area01_LiveFloor02, 1},
                   Case{TerrainName::Area03_Soil, 3}, Case{TerrainName::Area04_DeepBlue, 4}, Case{TerrainName::None, 0}})
        EXPECT_EQ(MapController::GetAreaNumberFromTerrain(c.terrain), c.area);
}

TEST_F(MapControllerTest, QueriesWithoutAMapAnswerNothing) {
    // Made with null arguments and without InitializeMapAsync, so each query has to stand the lack
    // of a map and give an empty answer.
    MapController empty(nullptr, nullptr);
    EXPECT_FALSE(empty.GetAllCells());
    EXPECT_FALSE(empty.GetCell({0, 0, 0}));
    EXPECT_FALSE(empty.IsWalkable({0, 0, 0}));
    EXPECT_TRUE(empty.GetAdjacentCells({0, 0, 0}, {0, 0, 0}, {0, 0, 0}).empty());
    EXPECT_TRUE(empty.GetCells({0, 0, 0}, {3, 3, 0}).empty());
    EXPECT_EQ(empty.CalculateEquipmentBonus(), EquipmentBonus{});
}

}  // namespace
