/*
 * Checks the tint of the piece held over the office floor: green where it fits, red where it is
 * blocked, white when the fit check has no answer. A test sets the held building, enters building
 * mode, moves the cursor and reads the colour from the preview layer. The tint has to follow the
 * cursor, the orientation and a replaced fit check by itself, as no test asks for a redraw.
 * Equipment limits are set before the world is built.
 */
#include "World/WorldTestSupport.h"

using namespace game;
using namespace game::testing;
using game::platform::Color;
using game::platform::Vector3Int;

namespace {

// The small town's office: a 4 x 4 floor with a two-cell simple desk at (1, 1) and (2, 1).
class PreviewFitTintTest : public WorldFixture {
protected:
    void SetUp() override {
        // Both limits leave room beyond the one desk already placed, so a red preview here is
        // about cells and not about a reached limit.
        _town.EquipmentMaxCounts = {{BuildingName::Building_SimpleDesk, 3}, {BuildingName::Building_House, 3}};
        WorldFixture::SetUp();
        Build();
        Fields().SwitchFieldImmediate(CameraViewType::Office);
        // The camera may look past the floor; let the cursor go there.
        _world->UpdateCameraMapBounds(CameraViewType::World);
    }
    BuildingPreviewSource& Source() { return *_world->BuildingControllerPanelModel(); }
    TileCursorModel& Cursor() { return Office().GetTileCursorPresenter()->Model(); }
    void HoldDesk() { Source().CurrentBuildingData.SetValue(BuildingRow(BuildingName::Building_SimpleDesk, "Equipment_SimpleDesk")); }
    // Gives null where the layer has no tile, so callers check before they read a colour.
    const platform::TilemapCell* PreviewCell(Vector3Int cell) { return Office().GetPreviewTilemapView(0).Tilemap().GetCell(cell); }
    // The tint of both of the desk's tiles, which must agree.
    Color DeskTintAt(Vector3Int anchor) {
        const platform::TilemapCell* first = PreviewCell(anchor);
        const platform::TilemapCell* second = PreviewCell(anchor + Vector3Int{1, 0, 0});
        EXPECT_TRUE(first && second) << "the desk is drawn at the cursor";
        // A failed EXPECT carries on, so this guards the reads below. ASSERT is no option in a
        // function that returns a value.
        if (!first || !second) return Color::Clear();
        EXPECT_EQ(first->color, second->color);
        return first->color;
    }
};

TEST_F(PreviewFitTintTest, ThePieceInHandIsGreenWhereItFitsAndRedWhereItDoesNot) {
    HoldDesk();
    State().SetBuildingMode(BuildingMode::Building);
    struct Case {
        const char* where;
        Vector3Int anchor;
        bool fits;
    };
    // The floor spans 0 to 3 on both axes and the held desk also covers the next cell in x. From
    // (2, 1) only the first cell is taken, and from (3, 0) only the second, (4, 0), is off the
    // floor; one bad cell is enough to turn both tiles red.
    const Case cases[] = {
        {"free floor", {0, 3, 0}, true},
        {"on the desk", {1, 1, 0}, false},
        {"half on the desk", {2, 1, 0}, false},
        {"reaching past the floor", {3, 0, 0}, false},
        {"wholly off the floor", {6, 4, 0}, false},
    };
    for (const Case& c : cases) {
        Cursor().UpdateCursorPosition(c.anchor);
        EXPECT_EQ(DeskTintAt(c.anchor), c.fits ? PreviewTilemapView::FitsColor : PreviewTilemapView::BlockedColor)
            << c.where;
    }
    EXPECT_FALSE(OfficeMap().GetCell({6, 4, 0})) << "asking about an off-map cell makes none";

    // Turned, the same place may fit or not: the check follows the orientation in hand. The
    // house reaches one cell right facing BR and one cell left facing TL.
    Source().CurrentBuildingData.SetValue(BuildingRow(BuildingName::Building_House, "Building_House"));
    Cursor().UpdateCursorPosition({3, 2, 0});
    ASSERT_NE(PreviewCell({3, 2, 0}), nullptr);
    EXPECT_EQ(PreviewCell({3, 2, 0})->color, PreviewTilemapView::BlockedColor) << "reaches (4, 2)";
    // The cursor stays put, so the change of direction alone must redraw and tint again. The cell
    // is fetched afresh because a redraw may replace it.
    Source().CurrentBuildingDirection.SetValue(Orientation::TL);
    ASSERT_NE(PreviewCell({3, 2, 0}), nullptr);
    EXPECT_EQ(PreviewCell({3, 2, 0})->color, PreviewTilemapView::FitsColor) << "turned it reaches (2, 2)";
    Source().CurrentBuildingDirection.SetValue(Orientation::BR);
    EXPECT_EQ(PreviewCell({3, 2, 0})->color, PreviewTilemapView::BlockedColor) << "and back";
}

// The office may hold one desk, and holds it.
class PreviewAtLimitTest : public PreviewFitTintTest {
protected:
    void SetUp() override {
        _town.EquipmentMaxCounts = {{BuildingName::Building_SimpleDesk, 1}};
        // Calls the world fixture directly, since the parent's SetUp would put the desk limit back
        // to 3.
        WorldFixture::SetUp();
        Build();
        Fields().SwitchFieldImmediate(CameraViewType::Office);
    }
};

TEST_F(PreviewAtLimitTest, APlacementLimitReachedTurnsFreeFloorRed) {
    HoldDesk();
    Cursor().UpdateCursorPosition({0, 3, 0});
    // The mode comes after the cursor move here, so entering it has to draw the piece at the cell
    // already pointed at. That cell is free, which leaves the limit as the only reason for red.
    State().SetBuildingMode(BuildingMode::Building);
    EXPECT_EQ(DeskTintAt({0, 3, 0}), PreviewTilemapView::BlockedColor) << "one desk is all the office may hold";
}

TEST_F(PreviewFitTintTest, OutsideTheOfficeOrWithoutAnAnswerThePreviewIsUntinted) {
    HoldDesk();
    Cursor().UpdateCursorPosition({0, 3, 0});
    State().SetBuildingMode(BuildingMode::Building);
    // Green is required first, so that the colours below can only come from the replaced checks.
    ASSERT_EQ(DeskTintAt({0, 3, 0}), PreviewTilemapView::FitsColor);
    PreviewTilemapPresenter* preview = Office().GetPreviewTilemapPresenter();
    ASSERT_NE(preview, nullptr);
    // Nothing moves between setting the check and reading the colour, so the tint must be worked
    // out again at once. An empty optional means no verdict, which is different from a refusal.
    preview->SetFitCheck([](const std::shared_ptr<Cell>&, const BuildingData&, bool) { return std::optional<bool>{}; });
    EXPECT_EQ(DeskTintAt({0, 3, 0}), Color::White());
    bool askedAsMove = false;
    // Refuses a cell that really is free. The red tint therefore shows that this check was called,
    // and the recorded flag shows how.
    preview->SetFitCheck([&](const std::shared_ptr<Cell>&, const BuildingData&, bool isRelocation) {
        askedAsMove = isRelocation;
        return std::optional<bool>{false};
    });
    EXPECT_EQ(DeskTintAt({0, 3, 0}), PreviewTilemapView::BlockedColor);
    EXPECT_FALSE(askedAsMove) << "placing is no move";
}

}  // namespace
