/*
 * Follows a building outline from footprint to drawn tiles. The model places the footprint at an
 * anchor and publishes, for each cell, which of its sides face outside; the presenter hands that
 * list to the view, which draws one tile for each cell with such a side. The model ignores a
 * repeated anchor until it is cleared, so the order of updates and clears matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Tilemap/BuildingAreaTilemapModel.h"
#include "Tilemap/BuildingAreaTilemapPresenter.h"
#include "Tilemap/BuildingAreaTilemapView.h"

using namespace game;
using game::platform::Vector3Int;

namespace {

// Only the offsets vary, and they are relative to the anchor given to the model later; the other
// tile fields are filler.
std::vector<StoreTileInfo> Footprint(std::vector<Vector3Int> offsets) {
    std::vector<StoreTileInfo> tiles;
    for (const auto& offset : offsets) tiles.push_back({"t", offset, false, 0});
    return tiles;
}

// Member order matters: the presenter refers to the model and the view, so both must be built
// before it and outlive it. Constructing it is enough to connect them, as the tests then drive
// only the model.
struct Outline {
    BuildingAreaTilemapModel model;
    BuildingAreaTilemapView view{"outline"};
    BuildingAreaTilemapPresenter presenter{model, view};
    std::string At(Vector3Int cell) const { return view.Tilemap().GetTile(cell); }
};

TEST(BuildingAreaOutline, EachFootprintCellDrawsTheSidesFacingOutside) {
    using T = BuildingAreaTileType;
    // The expected types stand in the order of the offsets, since the published list is compared
    // index by index.
    struct Case {
        const char* name;
        std::vector<Vector3Int> offsets;
        std::vector<T> types;
    };
    // TR faces +x, BL faces -x, TL faces +y and BR faces -y. In the pair along x, the cell at (0,
    // 0) has a neighbour at +x, so TR drops out and TL_BL_BR is left. The middle of the three by
    // three has four neighbours and no side.
    const Case cases[] = {
        {"one cell", {{0, 0, 0}}, {T::TL_BL_TR_BR}},
        {"two along x", {{0, 0, 0}, {1, 0, 0}}, {T::TL_BL_BR, T::TL_TR_BR}},
        {"two by two", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {T::BL_BR, T::TR_BR, T::TL_BL, T::TL_TR}},
        {"only TL inside", {{0, 0, 0}, {0, 1, 0}}, {T::BL_TR_BR, T::TL_BL_TR}},
        {"three by three",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}},
         {T::BL_BR, T::BR, T::TR_BR, T::BL, T::None, T::TR, T::TL_BL, T::TL, T::TL_TR}},
    };
    for (const Case& c : cases) {
        // Every case uses the same anchor, so a reused model would ignore all but the first.
        Outline outline;
        std::shared_ptr<const BuildingAreaTileList> published;
        auto subscription = outline.model.BuildingAreaTiles().Subscribe([&](const auto& list) { published = list; });
        outline.model.UpdateBuildingAreaTiles(Footprint(c.offsets), {5, 5, 0}, BuildingAreaTilemapType::Town);
        ASSERT_TRUE(published) << c.name;
        ASSERT_EQ(published->size(), c.types.size()) << c.name;
        for (std::size_t i = 0; i < c.types.size(); ++i) {
            EXPECT_EQ((*published)[i].BuildingAreaTileTypes, c.types[i]) << c.name << " #" << i;
            EXPECT_EQ((*published)[i].BuildingAreaTilePositions, Vector3Int(5, 5, 0) + c.offsets[i]) << c.name;
            // A cell with no outside side stays empty on the layer.
            EXPECT_EQ(outline.At(Vector3Int(5, 5, 0) + c.offsets[i]).empty(), c.types[i] == T::None) << c.name;
        }
    }
}

TEST(BuildingAreaOutline, TheSameAnchorIsOutlinedOnceUntilCleared) {
    Outline outline;
    int publications = 0;
    auto subscription = outline.model.BuildingAreaTiles().Subscribe([&](const auto&) { ++publications; });
    outline.model.UpdateBuildingAreaTiles(Footprint({{0, 0, 0}}), {2, 2, 0}, BuildingAreaTilemapType::Town);
    // Another footprint at the same anchor changes nothing on screen.
    outline.model.UpdateBuildingAreaTiles(Footprint({{0, 0, 0}, {1, 0, 0}}), {2, 2, 0}, BuildingAreaTilemapType::Town);
    EXPECT_EQ(publications, 1);
    EXPECT_EQ(outline.view.Tilemap().TileCount(), 1u);

    outline.model.ClearBuildingAreaTiles();
    EXPECT_EQ(outline.view.Tilemap().TileCount(), 0u);
    outline.model.UpdateBuildingAreaTiles(Footprint({{0, 0, 0}, {1, 0, 0}}), {2, 2, 0}, BuildingAreaTilemapType::Town);
    // The first update, the clear and the second update publish once each; subscribing and the
    // ignored update add nothing.
    EXPECT_EQ(publications, 3);
    EXPECT_EQ(outline.view.Tilemap().TileCount(), 2u);
    // The offset (1, 0) from anchor (2, 2) lands on (3, 2), whose neighbour at -x removes BL.
    EXPECT_EQ(outline.At({3, 2, 0}), "Tiles/BuildingArea/BuildingArea_TL_TR_BR");
}

TEST(BuildingAreaOutline, ASingleCellHighlightReplacesTheLayer) {
    Outline outline;
    outline.model.UpdateBuildingAreaTiles(Footprint({{0, 0, 0}, {1, 0, 0}}), {0, 0, 0}, BuildingAreaTilemapType::Town);
    // This goes to the view directly, past the model. Both outlined cells vanish and the new one
    // gets all four sides.
    outline.view.HighlightCursorTile({7, 7, 0}, false, BuildingAreaTilemapType::Town);
    EXPECT_EQ(outline.view.Tilemap().TileCount(), 1u);
    EXPECT_EQ(outline.At({7, 7, 0}), "Tiles/BuildingArea/BuildingArea_TL_BL_TR_BR");
    // A cell without sides has no tile to draw, and neither has a value that names no combination
    // of sides.
    EXPECT_FALSE(BuildingAreaTilemapView::GetBuildingAreaTileType(BuildingAreaTileType::None));
    EXPECT_FALSE(BuildingAreaTilemapView::GetBuildingAreaTileType(static_cast<BuildingAreaTileType>(16)));
}

}  // namespace
