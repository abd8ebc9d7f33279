/*
 * Checks the preview of a building that is about to be placed in the office, and the outline drawn
 * around its cells. The panel model supplies the building, direction and relocation step, the
 * cursor model supplies the cell, and the game state supplies the mode; changing the direction,
 * step, cell or mode updates the tilemaps at once. Tests therefore set these values and read the
 * preview and outline straight after, without running frames. The last test compares the draw
 * order of a preview with that of the placed piece.
 */
#include "World/WorldTestSupport.h"

using namespace game;
using namespace game::testing;
using game::platform::Vector3Int;

namespace {

class PlacementPreviewTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Build();
        Fields().SwitchFieldImmediate(CameraViewType::Office);
        // The cursor is clamped to the camera's map bounds, so these are set to the office here;
        // its floor runs from (0, 0) to (3, 3).
        _world->UpdateCameraMapBounds(CameraViewType::Office);
    }
    BuildingPreviewSource& Panel() { return *_world->BuildingControllerPanelModel(); }
    TileCursorModel& Cursor() { return Office().GetTileCursorPresenter()->Model(); }
    std::string PreviewAt(int layer, Vector3Int cell) { return Office().GetPreviewTilemapView(layer).Tilemap().GetTile(cell); }
    std::size_t PreviewTiles() {
        std::size_t count = 0;
        for (int layer = 0; layer < 3; ++layer) count += Office().GetPreviewTilemapView(layer).Tilemap().TileCount();
        return count;
    }
    std::string OutlineAt(Vector3Int cell) { return Office().GetBuildingAreaTilemapView().Tilemap().GetTile(cell); }
};

TEST_F(PlacementPreviewTest, TheChosenBuildingFollowsTheCursorInEachOrientation) {
    Panel().CurrentBuildingData.SetValue(BuildingRow(BuildingName::Building_House, "Building_House"));
    Cursor().UpdateCursorPosition({1, 2, 0});
    State().SetBuildingMode(BuildingMode::Building);
    struct Case {
        Orientation direction;
        Vector3Int covered;
        int layer;
        bool mirrored;
        const char* anchorOutline;
    };
    // The anchor's outline name leaves out one of TL, BL, TR and BR, the one toward the covered
    // cell: BR covers x + 1 and lacks TR, BL covers y + 1 and lacks TL, TL covers x - 1 and lacks
    // BL, TR covers y - 1 and lacks BR.
    const Case cases[] = {
        {Orientation::BR, {2, 2, 0}, 1, false, "Tiles/BuildingArea/BuildingArea_TL_BL_BR"},
        {Orientation::BL, {1, 3, 0}, 1, true, "Tiles/BuildingArea/BuildingArea_BL_TR_BR"},
        {Orientation::TL, {0, 2, 0}, 2, true, "Tiles/BuildingArea/BuildingArea_TL_TR_BR"},
        {Orientation::TR, {1, 1, 0}, 0, false, "Tiles/BuildingArea/BuildingArea_TL_BL_TR"},
    };
    for (const Case& c : cases) {
        Panel().CurrentBuildingDirection.SetValue(c.direction);
        const auto name = static_cast<int>(c.direction);
        // A count of 2 also shows that the tiles of the previous direction are gone.
        EXPECT_EQ(PreviewTiles(), 2u) << name;
        EXPECT_EQ(PreviewAt(0, {1, 2, 0}), "House_A") << name;
        EXPECT_EQ(PreviewAt(c.layer, c.covered), "House_B") << name;
        EXPECT_EQ(Office().GetPreviewTilemapView(c.layer).Tilemap().GetTransformMatrix(c.covered).MirrorsX(), c.mirrored)
            << name;
        EXPECT_EQ(OutlineAt({1, 2, 0}), c.anchorOutline) << name;
        EXPECT_FALSE(OutlineAt(c.covered).empty()) << name;
    }
    // Moving the cursor moves preview and outline together.
    Cursor().UpdateCursorPosition({0, 0, 0});
    EXPECT_EQ(PreviewAt(0, {0, 0, 0}), "House_A");
    EXPECT_TRUE(PreviewAt(0, {1, 2, 0}).empty());
    EXPECT_TRUE(OutlineAt({1, 2, 0}).empty());
}

TEST_F(PlacementPreviewTest, PreviewingPastTheOfficeFloorLeavesTheSavedOfficeMapAsItWas) {
    // Both the lookup table and the saved list are counted, since a preview that created cells off
    // the floor could grow either.
    const std::size_t cells = OfficeMap().CellsDictionary().size();
    const std::size_t saved = OfficeMap().Cells().size();
    // The camera may look past the floor; let the cursor go there.
    _world->UpdateCameraMapBounds(CameraViewType::World);
    Panel().CurrentBuildingData.SetValue(BuildingRow(BuildingName::Building_House, "Building_House"));
    State().SetBuildingMode(BuildingMode::Building);
    Cursor().UpdateCursorPosition({3, 0, 0});  // the house reaches (4, 0)
    EXPECT_EQ(PreviewAt(1, {4, 0, 0}), "House_B");
    // Reachable because the bounds were widened to the town; with the office's bounds the cursor
    // would stop at (3, 3).
    Cursor().UpdateCursorPosition({6, 4, 0});  // wholly off the floor
    EXPECT_EQ(PreviewAt(0, {6, 4, 0}), "House_A");
    EXPECT_EQ(OfficeMap().CellsDictionary().size(), cells);
    EXPECT_EQ(OfficeMap().Cells().size(), saved);
    EXPECT_FALSE(OfficeMap().GetCell({6, 4, 0}));
}

TEST_F(PlacementPreviewTest, WithoutABuildingOrWhileRemovingOnlyTheCursorCellIsOutlined) {
    Cursor().UpdateCursorPosition({1, 1, 0});  // on the desk
    State().SetBuildingMode(BuildingMode::Building);
    EXPECT_EQ(PreviewTiles(), 0u);
    // The desk under the cursor has two cells, yet one tile is outlined, because this mode does
    // not pick buildings.
    EXPECT_EQ(Office().GetBuildingAreaTilemapView().Tilemap().TileCount(), 1u);
    EXPECT_EQ(OutlineAt({1, 1, 0}), "Tiles/BuildingArea/BuildingArea_TL_BL_TR_BR");
    // A building is chosen before the mode changes to Removal, so the preview stays empty because
    // of the mode and not for want of data.
    Panel().CurrentBuildingData.SetValue(BuildingRow(BuildingName::Building_House, "Building_House"));
    State().SetBuildingMode(BuildingMode::Removal);
    EXPECT_EQ(PreviewTiles(), 0u);
    EXPECT_EQ(Office().GetBuildingAreaTilemapView().Tilemap().TileCount(), 1u);
}

TEST_F(PlacementPreviewTest, PickingOutlinesTheWholeBuildingUnderTheCursor) {
    State().SetBuildingMode(BuildingMode::Relocation);
    // Either cell of the desk leads to the whole of it: (1, 1) lacks the TR side and (2, 1) the BL
    // side, where the two cells meet.
    Cursor().UpdateCursorPosition({2, 1, 0});  // the desk's second cell
    EXPECT_EQ(PreviewTiles(), 0u);
    EXPECT_EQ(OutlineAt({1, 1, 0}), "Tiles/BuildingArea/BuildingArea_TL_BL_BR");
    EXPECT_EQ(OutlineAt({2, 1, 0}), "Tiles/BuildingArea/BuildingArea_TL_TR_BR");
    Cursor().UpdateCursorPosition({3, 3, 0});
    EXPECT_EQ(Office().GetBuildingAreaTilemapView().Tilemap().TileCount(), 1u);
    // Carrying the picked desk shows its tiles.
    Panel().CurrentBuildingData.SetValue(BuildingRow(BuildingName::Building_SimpleDesk, "Equipment_SimpleDesk"));
    Panel().CurrentRelocationStep.SetValue(RelocationStep::Relocate);
    EXPECT_EQ(PreviewAt(0, {3, 3, 0}), "Desk_0");
}

TEST_F(PlacementPreviewTest, LeavingTheBuildModesEmptiesAndHidesThePreview) {
    Panel().CurrentBuildingData.SetValue(BuildingRow(BuildingName::Building_House, "Building_House"));
    State().SetBuildingMode(BuildingMode::Building);
    EXPECT_GT(PreviewTiles(), 0u);
    State().SetBuildingMode(BuildingMode::None);
    EXPECT_EQ(PreviewTiles(), 0u);
    EXPECT_FALSE(Office().GetPreviewTilemapView(0).Tilemap().active);
    // Moving while hidden draws nothing, but the position is kept: the next preview appears at (0,
    // 0) without another move.
    Cursor().UpdateCursorPosition({0, 0, 0});
    EXPECT_EQ(PreviewTiles(), 0u);
    State().SetBuildingMode(BuildingMode::Building);  // a new preview draws at once
    EXPECT_TRUE(Office().GetPreviewTilemapView(0).Tilemap().active);
    EXPECT_EQ(PreviewAt(0, {0, 0, 0}), "House_A");
}


// A piece's ghost is drawn among the office's pieces exactly as the piece will be once placed: a
// spot behind a taller piece hides both, never the placed piece alone.
TEST_F(PlacementPreviewTest, ThePreviewDrawsInTheSameOrderAsThePlacedPiece) {
    // The house stands with its upper half on a higher layer, in front of the spots behind it.
    Run(_world->SetOfficeBuildingAsync(std::make_shared<Cell>(
        Vector3Int{2, 2, 0}, TerrainName::None,
        std::make_shared<Building>(BuildingName::Building_House, Orientation::TL, ResidentKey::Resident_None))));
    _world->GetCameraZoomerModel()->UpdateWorldPosition(platform::Tilemap::GetCellCenterWorld({2, 2, 0}));
    std::vector<platform::WorldDrawItem> items;
    // For each tile of the house, whether the shack's tile is drawn before it.
    auto orderAgainstHouse = [&](Vector3Int at) {
        _world->BuildDrawList({}, items);
        // Stays -1 if no shack is drawn. Every comparison would then come out true, which is why
        // the check on shack below is needed.
        int shack = -1;
        std::vector<int> house;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].isTile || !items[i].image) continue;
            if (*items[i].image == "Shack" && items[i].cell == at) shack = static_cast<int>(i);
            if (items[i].image->starts_with("House_")) house.push_back(static_cast<int>(i));
        }
        std::vector<bool> before;
        for (int h : house) before.push_back(shack < h);
        EXPECT_GE(shack, 0) << "the shack is drawn";
        // The town has a house at (2, 2) as well, so a count of 2 also shows that the hidden field
        // stays out of the list.
        EXPECT_EQ(house.size(), 2u);
        return before;
    };
    Panel().CurrentBuildingData.SetValue(BuildingRow(BuildingName::Building_Shack, "Building_Shack"));
    Panel().CurrentBuildingDirection.SetValue(Orientation::BR);
    int compared = 0;
    // Free floor around the house (the desk stands at (1, 1) and (2, 1), the house's upper half at (1, 2)).
    for (Vector3Int at : {Vector3Int{3, 2, 0}, Vector3Int{2, 3, 0}, Vector3Int{3, 3, 0}, Vector3Int{1, 3, 0},
                          Vector3Int{0, 2, 0}, Vector3Int{3, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << at.x << "," << at.y);
        Cursor().UpdateCursorPosition(at);
        State().SetBuildingMode(BuildingMode::Building);
        const std::vector<bool> preview = orderAgainstHouse(at);
        // The ghost has to go before the piece is placed, since both carry the same image and cell
        // and the search could not tell them apart.
        State().SetBuildingMode(BuildingMode::View);
        Run(_world->SetOfficeBuildingAsync(std::make_shared<Cell>(
            at, TerrainName::None, std::make_shared<Building>(BuildingName::Building_Shack, Orientation::BR, ResidentKey::Resident_None))));
        EXPECT_EQ(preview, orderAgainstHouse(at));
        _world->RemoveOfficeBuilding(at);
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

}  // namespace
