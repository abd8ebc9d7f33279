/*
 * Checks the tilemap managers of the town and the office and the views they hand out: which
 * building layer a number gives, what a placement or a colour leaves in a cell, what a clear
 * keeps, and the order in which layers draw. Tiles go in through a view, or straight into the maps
 * where a test needs them filled, and results are read back from the underlying Tilemap. Each test
 * builds its own objects, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/TerrainTilemapView.h"
#include "Tilemap/RoadTilemapView.h"
#include "Tilemap/WorldTilemapManager.h"

using namespace game;
using game::platform::TileFlags;
using game::platform::Vector3Int;

namespace {

TEST(TilemapLayerViews, TileLayerNumbersPickABuildingLayerAndFallBackToTheBase) {
    WorldTilemapManager world;
    OfficeTilemapManager office;
    // The casts give both entries one type; a braced list of two different pointer types would not
    // compile here.
    for (ITilemapManager* manager : {static_cast<ITilemapManager*>(&world), static_cast<ITilemapManager*>(&office)}) {
        BuildingTilemapView& base = manager->GetBuildingTilemapView();
        // Layer 0 is the base itself, 5 lies past the last layer and -1 below the first; the last
        // two must give the base rather than fail.
        for (int layer : {0, 5, -1}) EXPECT_EQ(&manager->GetBuildingTilemapView(layer), &base) << layer;
        EXPECT_NE(&manager->GetBuildingTilemapView(1), &base);
        EXPECT_NE(&manager->GetBuildingTilemapView(2), &base);
        int visited = 0;
        manager->ForEachBuildingTilemapView([&](BuildingTilemapView&) { ++visited; });
        EXPECT_EQ(visited, 3);
    }
}

TEST(TilemapLayerViews, EveryPlacementWritesTheMirrorSoAPlainTileAfterAMirroredOneIsPlain) {
    BuildingTilemapView view("b");
    view.SetTileAtPosition({1, 1, 0}, true, "Building_House_0_0");
    EXPECT_TRUE(view.Tilemap().GetTransformMatrix({1, 1, 0}).MirrorsX());
    // The cell still holds the house's mirror here, so a placement that wrote its matrix only when
    // mirrored would turn the shack too.
    view.SetTileAtPosition({1, 1, 0}, false, "Building_Shack_0_0");
    EXPECT_FALSE(view.Tilemap().GetTransformMatrix({1, 1, 0}).MirrorsX());
    // The lists run in parallel: the first flag and name belong to cell (0, 0), the second to (2,
    // 0).
    view.SetTiles({{0, 0, 0}, {2, 0, 0}}, {true, false}, {"a", "b"});
    EXPECT_TRUE(view.Tilemap().GetTransformMatrix({0, 0, 0}).MirrorsX());
    EXPECT_FALSE(view.Tilemap().GetTransformMatrix({2, 0, 0}).MirrorsX());
}

TEST(TilemapLayerViews, ColouringLeavesEachLayerItsOwnLocks) {
    const game::platform::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    TerrainTilemapView terrain("t");
    RoadTilemapView road("r");
    BuildingTilemapView building("b");
    terrain.SetTileAtPosition({0, 0, 0}, "Terrain_Grass");
    road.SetTileAtPosition({0, 0, 0}, "Building_Path_0_0");
    building.SetTileAtPosition({0, 0, 0}, false, "Building_House_0_0");
    terrain.SetTileColor({0, 0, 0}, grey);
    road.SetTileColor({0, 0, 0}, grey);
    building.SetTileColor({0, 0, 0}, grey);
    EXPECT_EQ(terrain.Tilemap().GetColor({0, 0, 0}), grey);
    // Equality rather than a bit test: terrain must keep its transform lock through the colouring
    // and carry no other flag.
    EXPECT_EQ(terrain.Tilemap().GetTileFlags({0, 0, 0}), TileFlags::LockTransform);
    EXPECT_EQ(road.Tilemap().GetTileFlags({0, 0, 0}), TileFlags::None);
    EXPECT_EQ(building.Tilemap().GetTileFlags({0, 0, 0}), TileFlags::None);
    terrain.SetTilesEnabled({{0, 0, 0}});
    EXPECT_EQ(terrain.Tilemap().GetColor({0, 0, 0}), game::platform::Color::White());
}

TEST(TilemapLayerViews, ClearingAFieldEmptiesItsLayersButTheStreamStage) {
    WorldTilemapManager world;
    for (game::platform::Tilemap* map : world.Tilemaps()) map->SetTile({0, 0, 0}, "x");
    world.ClearAllTiles();
    for (game::platform::Tilemap* map : world.Tilemaps()) {
        // The map is known by its address, and the flag doubles as the expected result: true for
        // the stage, which keeps its tile, false for the others.
        const bool stage = map == &world.StreamingTilemapView().Tilemap();
        EXPECT_EQ(map->HasTile({0, 0, 0}), stage) << map->Name();
    }

    OfficeTilemapManager office;
    for (game::platform::Tilemap* map : office.Tilemaps()) map->SetTile({0, 0, 0}, "x");
    office.ClearAllTiles();
    for (game::platform::Tilemap* map : office.Tilemaps()) EXPECT_FALSE(map->HasTile({0, 0, 0})) << map->Name();
}

TEST(TilemapLayerViews, LayersDrawGroundFirstAndTheCursorLast) {
    WorldTilemapManager world;
    OfficeTilemapManager office;
    for (ITilemapManager* manager : {static_cast<ITilemapManager*>(&world), static_cast<ITilemapManager*>(&office)}) {
        const auto maps = manager->Tilemaps();
        EXPECT_EQ(maps.front(), &manager->GetTerrainTilemapView().Tilemap());
        EXPECT_EQ(maps.back(), &manager->GetTileCursorTilemapView().Tilemap());
        // The ground below every other layer, the cursor above.
        for (std::size_t i = 1; i < maps.size(); ++i) EXPECT_LT(maps.front()->sortingOrder, maps[i]->sortingOrder);
        // Stops one short so the cursor's map is not compared with itself.
        for (std::size_t i = 0; i + 1 < maps.size(); ++i) EXPECT_LT(maps[i]->sortingOrder, maps.back()->sortingOrder);
    }
    // Only the town's list must rise strictly from each map to the next; in the office a preview
    // shares its order with a building layer.
    const auto town = world.Tilemaps();
    for (std::size_t i = 1; i < town.size(); ++i) EXPECT_LT(town[i - 1]->sortingOrder, town[i]->sortingOrder);
    // A placement preview sorts with the building layer it previews, the outline above them all.
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(office.GetPreviewTilemapView(layer).Tilemap().sortingOrder, office.GetBuildingTilemapView(layer).Tilemap().sortingOrder);
        EXPECT_LT(office.GetPreviewTilemapView(layer).Tilemap().sortingOrder, office.GetBuildingAreaTilemapView().Tilemap().sortingOrder);
    }
    // Starts at 1 so that layer - 1 is a real layer: 0 below 1, then 1 below 2.
    for (int layer = 1; layer < 3; ++layer)
        EXPECT_LT(office.GetBuildingTilemapView(layer - 1).Tilemap().sortingOrder, office.GetBuildingTilemapView(layer).Tilemap().sortingOrder);
}

}  // namespace
