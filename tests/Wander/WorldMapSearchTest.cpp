#include <gtest/gtest.h>

#include <algorithm>

#include "Wander/WanderTestSupport.h"

using namespace game;
using namespace game::testing;
using game::platform::Vector3Int;
using Cells = std::vector<Vector3Int>;

namespace {

class WorldMapSearchTest : public GameTestFixture {
protected:
    MapController& Town(std::vector<std::string> rows) {
        TestMasterData data;
        data.Buildings = TextTown::Rows();
        Install(data);
        _town = std::make_unique<TextTown>(std::move(rows));
        _controller = std::make_unique<MapController>(nullptr, nullptr);
        Run(_controller->InitializeMapAsync(_town->GetMap()));
        return *_controller;
    }

    std::unique_ptr<TextTown> _town;
    std::unique_ptr<MapController> _controller;
};

TEST_F(WorldMapSearchTest, NeighbourQueriesKeepTheOrderUpDownLeftRight) {
    // y runs from 3 at the top row to 0 at the bottom.
    MapController& map = Town({
        ".H..",
        "#.B~",
        ".HB.",
        "....",
    });
    Cells result{{9, 9, 0}};
    map.GetAdjacentWalkableCells({1, 2, 0}, result);
    EXPECT_EQ(result, (Cells{}));  // house above, house below, road left, shop right
    map.GetAdjacentEnterableBuildings({1, 2, 0}, result);
    EXPECT_EQ(result, (Cells{{1, 3, 0}, {1, 1, 0}, {2, 2, 0}}));  // the road is no building to enter
    map.GetAdjacentWalkableCells({3, 0, 0}, result);
    EXPECT_EQ(result, (Cells{{3, 1, 0}, {2, 0, 0}}));
    // The shop's lower cell, not its anchor, is the neighbour.
    map.GetAdjacentEnterableBuildings({3, 1, 0}, result);
    EXPECT_EQ(result, (Cells{{2, 1, 0}}));
}

TEST_F(WorldMapSearchTest, CellsAroundABuildingCoverItsWholeFootprint) {
    MapController& map = Town({
        "~~~~~",
        "~.FF.",
        "~~FF~",
        "~~.~~",
    });
    Cells result;
    // From any cell of the field, anchor or not: the walkable cells around all four of its cells.
    const Cells around{{1, 2, 0}, {2, 0, 0}, {4, 2, 0}};
    map.GetAdjacentWalkableCellsAroundBuilding({2, 2, 0}, result);
    EXPECT_EQ(result, around);
    map.GetAdjacentWalkableCellsAroundBuilding({3, 1, 0}, result);
    EXPECT_EQ(result.size(), around.size());
    for (const Vector3Int& cell : around) EXPECT_NE(std::find(result.begin(), result.end(), cell), result.end());
    // A cell without a building falls back to its own neighbours.
    map.GetAdjacentWalkableCellsAroundBuilding({1, 2, 0}, result);
    EXPECT_EQ(result, (Cells{}));
    map.GetAdjacentWalkableCellsAroundBuilding({4, 2, 0}, result);
    EXPECT_EQ(result, (Cells{}));
}

TEST_F(WorldMapSearchTest, ShortestPathTriesUpBeforeRight) {
    MapController& map = Town({"...", "...", "..."});
    EXPECT_EQ(map.GetShortestPath({0, 0, 0}, {1, 1, 0}), (Cells{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_EQ(map.GetShortestPath({2, 2, 0}, {2, 2, 0}), (Cells{{2, 2, 0}}));
}

TEST_F(WorldMapSearchTest, FacilitiesAreFoundOnceThroughBuildingsAndRoadsButNotWater) {
    MapController& map = Town({
        "FF~F",
        "#.~.",
        ".B~.",
        ".F~.",
    });
    // From (0, 0): the field at (1, 0) touches the start; the pair at the top is reached over the
    // road and listed once, at the cell reached first. The field across the water is not found.
    const Cells& found = map.GetReachableProductionFacilities({{0, 0, 0}});
    EXPECT_EQ(found, (Cells{{1, 0, 0}, {0, 3, 0}}));
    // Kept for that first start cell, whatever the other start cells.
    const Cells& again = map.GetReachableProductionFacilities({{0, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(&again, &found);
    EXPECT_EQ(map.GetReachableProductionFacilities({{3, 0, 0}}), (Cells{{3, 3, 0}}));
    // No start cell stands for (0, 0, 0).
    EXPECT_EQ(&map.GetReachableProductionFacilities({}), &found);
    // A building taken away forgets every kept search.
    map.RemoveBuilding({1, 0, 0});
    EXPECT_EQ(map.GetReachableProductionFacilities({{0, 0, 0}}), (Cells{{0, 3, 0}}));
}

TEST_F(WorldMapSearchTest, FacilitySearchGivesUpAtItsExpansionCap) {
    // One long lane of grass with a field at each end of it.
    auto lane = [](int length) {
        std::string row(static_cast<std::size_t>(length), '.');
        row.back() = 'F';
        return std::vector<std::string>{row};
    };
    struct Case {
        int length;
        bool found;
    };
    for (const Case c : {Case{MapController::MaxFacilityExpansions, true}, Case{MapController::MaxFacilityExpansions + 2, false}}) {
        MapController& map = Town(lane(c.length));
        EXPECT_EQ(map.GetReachableProductionFacilities({{0, 0, 0}}).size(), c.found ? 1u : 0u) << c.length;
    }
}

TEST_F(WorldMapSearchTest, RandomWalkableCellFallsBackToTheFirstAndAnswersNoneWithoutAny) {
    MapController& water = Town({"~~~", "~#~"});
    EXPECT_FALSE(water.GetRandomWalkableCell());
    // A single walkable cell among many blocked ones is still found after the random tries.
    std::vector<std::string> rows(40, std::string(40, '~'));
    rows[39][39] = '.';
    MapController& sea = Town(rows);
    EXPECT_EQ(sea.GetRandomWalkableCell(), (Vector3Int{39, 0, 0}));
    MapController none(nullptr, nullptr);
    EXPECT_FALSE(none.GetRandomWalkableCell());
}

}  // namespace
