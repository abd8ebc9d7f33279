/*
 * Checks isometric world drawing against figures worked out by hand, from cell geometry and tile
 * locks to camera projection, draw lists and fallback art. Tile maps hold image names by cell, a
 * camera turns world units into pixels, and the world renderer combines both into a list that is
 * culled and sorted. Some tests read that list directly; others draw into a recording renderer,
 * between its begin and end of a frame, and inspect the recorded calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/PlaceholderArt.h"
#include "Platform/World/Camera2D.h"
#include "Platform/World/Tilemap.h"
#include "Platform/World/WorldRenderer.h"

using namespace game::platform;

namespace {

TEST(Tilemap, CellsAndWorldPositionsConvertBothWays) {
    struct Case {
        Vector3Int cell;
        Vector3 corner;
    };
    // Corners follow x = (cell.x - cell.y) / 2 and y = (cell.x + cell.y) / 4, so cell (3, 5) lands
    // on (-1, 2). The negative cell matters because rounding toward zero on the way back would
    // pick the wrong cell.
    const Case cases[] = {
        {{0, 0, 0}, {0.0f, 0.0f}},  {{1, 0, 0}, {0.5f, 0.25f}},   {{0, 1, 0}, {-0.5f, 0.25f}},
        {{3, 5, 0}, {-1.0f, 2.0f}}, {{-2, -3, 0}, {0.5f, -1.25f}}, {{39, 39, 0}, {0.0f, 19.5f}},
    };
    for (const Case& c : cases) {
        const Vector3 corner = Tilemap::CellToWorld(c.cell);
        EXPECT_FLOAT_EQ(corner.x, c.corner.x);
        EXPECT_FLOAT_EQ(corner.y, c.corner.y);
        // The corner is the diamond's lowest point, and a cell is one unit wide and half a unit
        // high, so its centre is 0.25 above.
        const Vector3 centre = Tilemap::GetCellCenterWorld(c.cell);
        EXPECT_FLOAT_EQ(centre.y, c.corner.y + 0.25f);
        EXPECT_EQ(Tilemap::WorldToCell(centre), c.cell) << c.cell.x << "," << c.cell.y;
        // Just inside each corner of the diamond still belongs to the cell.
        EXPECT_EQ(Tilemap::WorldToCell({corner.x, corner.y + 0.01f}), c.cell);
        // For cell (0, 0) this point is (-0.49, 0.25). Solving the corner formula back gives cell
        // coordinates 0.01 and 0.99, both still between 0 and 1.
        EXPECT_EQ(Tilemap::WorldToCell({corner.x - 0.49f, corner.y + 0.25f}), c.cell);
        EXPECT_EQ(Tilemap::WorldToCell({corner.x + 0.49f, corner.y + 0.25f}), c.cell);
        EXPECT_EQ(Tilemap::WorldToCell({corner.x, corner.y + 0.49f}), c.cell);
    }
}

TEST(Tilemap, LocksGuardColourAndTransformUntilCleared) {
    Tilemap map;
    map.SetTile({1, 2, 0}, "Terrain_Grass");
    // A new tile is colour-locked.
    map.SetColor({1, 2, 0}, {1, 0, 0, 1});
    EXPECT_EQ(map.GetColor({1, 2, 0}), Color::White());
    map.RemoveTileFlags({1, 2, 0}, TileFlags::LockColor);
    map.SetColor({1, 2, 0}, {1, 0, 0, 1});
    EXPECT_EQ(map.GetColor({1, 2, 0}), (Color{1, 0, 0, 1}));

    TileTransform mirrored;
    mirrored.rotationDegrees.y = -180.0f;
    map.SetTileFlags({1, 2, 0}, TileFlags::LockTransform);
    map.SetTransformMatrix({1, 2, 0}, mirrored);
    EXPECT_FALSE(map.GetTransformMatrix({1, 2, 0}).MirrorsX());
    // Setting flags replaces the old ones instead of adding to them, so None lifts the transform
    // lock.
    map.SetTileFlags({1, 2, 0}, TileFlags::None);
    map.SetTransformMatrix({1, 2, 0}, mirrored);
    EXPECT_TRUE(map.GetTransformMatrix({1, 2, 0}).MirrorsX());

    // Setting a tile again starts it afresh; an empty address clears the cell.
    map.SetTile({1, 2, 0}, "Terrain_Sand");
    EXPECT_EQ(map.GetColor({1, 2, 0}), Color::White());
    EXPECT_FALSE(map.GetTransformMatrix({1, 2, 0}).MirrorsX());
    map.SetTile({1, 2, 0}, "");
    EXPECT_FALSE(map.HasTile({1, 2, 0}));
    // Writes to empty cells do nothing.
    map.SetColor({9, 9, 0}, {0, 0, 0, 1});
    // Zero covers two things: clearing the cell removed its entry, and colouring an empty cell did
    // not create one.
    EXPECT_EQ(map.TileCount(), 0u);
}

TEST(Tilemap, MirrorIsReadFromTheVerticalTurn) {
    struct Case {
        float degrees;
        bool mirrored;
    };
    // A half turn either way mirrors the tile, while a full turn brings it back, so testing for a
    // non-zero angle would be wrong at 360.
    for (Case c : {Case{-180.0f, true}, Case{180.0f, true}, Case{360.0f, false}, Case{0.0f, false}}) {
        TileTransform t;
        t.rotationDegrees.y = c.degrees;
        EXPECT_EQ(t.MirrorsX(), c.mirrored) << c.degrees;
    }
}

// The orthographic size is half the view's height in world units, so the scale on this
// 900-pixel-high screen is 900 / (2 * size): 90 pixels per unit at size 5, 450 at size 1.
Camera2D CameraAt(float x, float y, float size) {
    Camera2D camera;
    camera.position = {x, y, -10.0f};
    camera.orthographicSize = size;
    camera.SetScreenSize({1600, 900});
    return camera;
}

TEST(Camera2D, ScreenAndWorldPointsRoundTripWithYUp) {
    const Camera2D camera = CameraAt(2.0f, 3.0f, 4.5f);  // 100 pixels per unit
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 100.0f);
    const Vector2 centre = camera.WorldToScreenPoint({2.0f, 3.0f});
    EXPECT_FLOAT_EQ(centre.x, 800.0f);
    EXPECT_FLOAT_EQ(centre.y, 450.0f);
    // One unit up is 100 pixels toward the top, and screen y grows downward, so 450 becomes 350.
    const Vector2 upRight = camera.WorldToScreenPoint({3.0f, 4.0f});
    EXPECT_FLOAT_EQ(upRight.x, 900.0f);
    EXPECT_FLOAT_EQ(upRight.y, 350.0f);
    const Vector3 back = camera.ScreenToWorldPoint({900.0f, 350.0f});
    EXPECT_FLOAT_EQ(back.x, 3.0f);
    EXPECT_FLOAT_EQ(back.y, 4.0f);
}

// Copies the image names in list order, so a test can compare the whole drawing order at once.
// Each item's image pointer must be set.
std::vector<std::string> Images(const std::vector<WorldDrawItem>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(*item.image);
    return names;
}

TEST(WorldRenderer, DrawsLayersInOrderAndEachLayerFromBackToFront) {
    Tilemap ground("ground");
    Tilemap buildings("buildings");
    buildings.sortingOrder = 1;
    ground.SetTile({0, 0, 0}, "g00");
    ground.SetTile({1, 1, 0}, "g11");
    buildings.SetTile({0, 0, 0}, "b00");
    buildings.SetTile({2, 2, 0}, "b22");  // farther back: drawn before b00 though added after
    buildings.SetTile({1, 0, 0}, "b10");
    buildings.SetTile({0, 1, 0}, "b01");  // same depth as b10, left of it
    std::vector<WorldDrawItem> items;
    // Within a layer, a greater cell x + y is farther back: b22 has 4, b01 and b10 have 1, b00 has
    // 0. The tie goes to the smaller world x, b01 at -0.5 before b10 at 0.5.
    WorldRenderer::BuildDrawList(CameraAt(0.0f, 0.5f, 5.0f), {{&buildings, &ground}, {}}, {}, items);
    EXPECT_EQ(Images(items), (std::vector<std::string>{"g11", "g00", "b22", "b01", "b10", "b00"}));
}

TEST(WorldRenderer, LeavesOutWhatTheCameraCannotSee) {
    Tilemap near("near");
    Tilemap hidden("hidden");
    Tilemap off("off");
    hidden.renderLayer = 31;
    off.active = false;
    near.SetTile({0, 0, 0}, "inside");
    near.SetTile({100, 0, 0}, "far right");
    near.SetTile({-100, -100, 0}, "far below");
    hidden.SetTile({0, 0, 0}, "hidden layer");
    off.SetTile({0, 0, 0}, "switched off");
    Camera2D camera = CameraAt(0.0f, 0.0f, 2.0f);
    // Clears the bit for layer 31, the one the hidden map is on, and leaves the other layers
    // visible.
    camera.cullingMask = ~(1u << 31);
    std::vector<WorldDrawItem> items;
    WorldRenderer::BuildDrawList(camera, {{&near, &hidden, &off}, {}}, {}, items);
    EXPECT_EQ(Images(items), (std::vector<std::string>{"inside"}));
}

TEST(WorldRenderer, TallArtBelowTheViewStillShowsItsTop) {
    Tilemap map("m");
    // Cell (-8, -8): its foot lies 4 units under the camera's view of half-height 1.
    map.SetTile({-8, -8, 0}, "tower");
    std::vector<WorldDrawItem> items;
    // Scaled to one unit wide, the art rises from its foot at -4 to -0.5, above the view's lower
    // edge at -1. Culling by the cell alone would drop it.
    auto sizes = [](const std::string&) -> std::optional<SizeI> { return SizeI{100, 350}; };  // 3.5 units tall
    WorldRenderer::BuildDrawList(CameraAt(0.0f, 0.0f, 1.0f), {{&map}, {}}, sizes, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].hasImage);
    // Drawn one cell wide, standing on the cell's bottom corner.
    EXPECT_FLOAT_EQ(items[0].dest.width, 450.0f);
    EXPECT_FLOAT_EQ(items[0].dest.height, 450.0f * 3.5f);
    EXPECT_FLOAT_EQ(items[0].dest.y + items[0].dest.height, items[0].cellBottom.y);
}

TEST(WorldRenderer, MissingArtIsDrawnAsIsometricShapesAndMirroredArtFlipped) {
    Tilemap map("m");
    map.SetTile({0, 0, 0}, "Terrain_Grass");
    map.SetTile({1, 0, 0}, "Building_House_0_0");
    TileTransform mirrored;
    mirrored.rotationDegrees.y = -180.0f;
    map.SetTransformMatrix({1, 0, 0}, mirrored);
    NullRenderer renderer;
    // The house is the one image the renderer is given; the grass has none and is drawn as shapes.
    renderer.AddImage("Building_House_0_0", {128, 128});
    std::vector<WorldDrawItem> scratch;
    renderer.BeginFrame(Color::Black());
    WorldRenderer::Render(renderer, CameraAt(0.0f, 0.0f, 3.0f), {{&map}, {}}, scratch);
    renderer.EndFrame();
    bool sawImage = false;
    int polygons = 0;
    for (const RecordedDraw& draw : renderer.Draws()) {
        if (draw.kind == RecordedDraw::Kind::Image) {
            sawImage = true;
            EXPECT_EQ(draw.content, "Building_House_0_0");
            EXPECT_TRUE(draw.image.flipX);
        }
        if (draw.kind == RecordedDraw::Kind::Polygon) {
            ++polygons;
            EXPECT_EQ(draw.points.size(), 4u);  // diamonds, never labelled boxes
        }
        EXPECT_NE(draw.kind, RecordedDraw::Kind::Text);
    }
    EXPECT_TRUE(sawImage);
    EXPECT_GT(polygons, 0);
}

TEST(WorldRenderer, ACameraWithATargetDrawsIntoIt) {
    Tilemap map("m");
    map.SetTile({0, 0, 0}, "Terrain_Grass");
    Camera2D camera = CameraAt(0.0f, 0.0f, 1.0f);
    // With a height of 256 and size 1 the scale is 256 / 2 = 128 pixels per unit; the screen's 900
    // would give 450.
    camera.targetTexture = RenderTarget{"RenderTargets/Ruvi", {256, 256}};
    NullRenderer renderer;
    std::vector<WorldDrawItem> scratch;
    renderer.BeginFrame(Color::Black());
    WorldRenderer::Render(renderer, camera, {{&map}, {}}, scratch);
    // Drawn after the camera is done, this call shows that output went back to the screen,
    // recorded as an empty target name.
    renderer.DrawImage("RenderTargets/Ruvi", {0, 0, 256, 256}, Color::White());
    renderer.EndFrame();
    ASSERT_GE(renderer.Draws().size(), 2u);
    EXPECT_EQ(renderer.Draws().front().target, "RenderTargets/Ruvi");
    EXPECT_EQ(renderer.Draws().back().target, "");
    EXPECT_EQ(renderer.ImageSize("RenderTargets/Ruvi")->width, 256);
    // Pixels per unit follow the target's height, not the screen's.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 128.0f);
}

TEST(PlaceholderArt, TellsGroundWaterRoadsAndBuildingsApart) {
    struct Case {
        const char* address;
        WorldTileKind kind;
    };
    const Case cases[] = {
        {"Terrain_Grass", WorldTileKind::Ground},        {"Terrain_Sand", WorldTileKind::Ground},
        {"Terrain_River", WorldTileKind::Water},         {"Terrain_DeepBlue", WorldTileKind::Water},
        {"Building_Path_0_0", WorldTileKind::Road},      {"Office_Floor", WorldTileKind::Ground},
        {"Office_Wall_L_Window01", WorldTileKind::WallLeft}, {"Office_Wall_R", WorldTileKind::WallRight},
        {"Building_House_1_0", WorldTileKind::Block},    {"Equipment_TV_0_0", WorldTileKind::Block},
        {"Tiles/Cursor/TileCursor_Highlight", WorldTileKind::Cursor},
        {"Tiles/BuildingArea/BuildingArea_TL_BR", WorldTileKind::Outline},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceholderArt::WorldTileStyleFor(c.address).kind, c.kind) << c.address;
    // One building, one colour across its tiles.
    EXPECT_EQ(PlaceholderArt::WorldTileStyleFor("Building_House_0_0").color,
              PlaceholderArt::WorldTileStyleFor("Building_House_1_1").color);
    // The corner letters in the address become bits: TL is 1 and BR is 8, so this is 9. BL and TR
    // share the remaining 2 and 4, making 15 for all four.
    EXPECT_EQ(PlaceholderArt::WorldTileStyleFor("Tiles/BuildingArea/BuildingArea_TL_BR").edges, 1u | 8u);
    EXPECT_EQ(PlaceholderArt::WorldTileStyleFor("Tiles/BuildingArea/BuildingArea_TL_BL_TR_BR").edges, 15u);
    EXPECT_EQ(PlaceholderArt::WorldTileStyleFor("Tiles/BuildingArea/BuildingArea_BR").edges, 8u);
}

}  // namespace
