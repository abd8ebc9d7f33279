/*
 * Feeds d-pad, stick and pointer input into the town's tile cursor and checks where it goes, what
 * it draws and when the camera follows. Three subjects stand in for the devices and are bound to
 * the cursor's presenter. A direction only starts a repeat, and the steps come as frames advance,
 * so tests send input first and then tick. A shown guide, the active field and a panel under the
 * pointer can each hold the cursor back.
 */
#include "World/WorldTestSupport.h"

#include <algorithm>

#include "Platform/Reactive/Subject.h"

using namespace game;
using namespace game::testing;
using game::platform::Vector2;
using game::platform::Vector3Int;

namespace {

class TileCursorTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Build();
        Bind(Town());
        // Starts away from the map's edges, so a step in any direction is not clamped.
        Cursor().UpdateCursorPosition({2, 2, 0});
    }
    void TearDown() override {
        // The query is static and outlives the fixture. One test stores a lambda there that refers
        // to its own local, so it must be cleared before the next test runs.
        TileCursorModel::SetGuideShownQuery({});
        WorldFixture::TearDown();
    }
    void Bind(ITilemapManager& field) {
        TileCursorInput input{_point.AsObservable(), _dpad.AsObservable(), _stick.AsObservable()};
        field.GetTileCursorPresenter()->BindInput(std::move(input), &_world->MainCamera());
        // The flag is read each time the query runs, so a test can change it after binding.
        field.GetTileCursorPresenter()->SetPointerOverUIQuery([this] { return _overUI; });
    }
    TileCursorModel& Cursor() { return Town().GetTileCursorPresenter()->Model(); }
    Vector3Int At() { return Cursor().CursorPosition().Value(); }
    // At this frame length each frame yields one repeat step, which lets the tests count cells by
    // ticks.
    static void Tick(int n = 1) { Frames(n, 0.061f); }

    platform::Subject<Vector2> _point, _dpad, _stick;
    bool _overUI = false;
};

TEST_F(TileCursorTest, AHeldDirectionRepeatsAlongTheGridUntilReleased) {
    // Pressing alone moves nothing; the first step waits for the first tick.
    _dpad.OnNext({0, 1});  // up: +1 x
    EXPECT_EQ(At(), (Vector3Int{2, 2, 0}));
    Tick();
    EXPECT_EQ(At(), (Vector3Int{3, 2, 0}));
    Tick();
    EXPECT_EQ(At(), (Vector3Int{4, 2, 0}));
    _dpad.OnNext({-1, 0});  // left: +1 y, from the next tick of the same timer
    Tick();
    EXPECT_EQ(At(), (Vector3Int{4, 3, 0}));
    // A zero direction is the release. Three ticks give a repeat that failed to stop time to show
    // itself.
    _dpad.OnNext({0, 0});
    Tick(3);
    EXPECT_EQ(At(), (Vector3Int{4, 3, 0}));
}

TEST_F(TileCursorTest, TheStickWalksTheScreenAndKeepsGoingUntilItRests) {
    struct Case {
        Vector2 stick;
        Vector3Int step;
    };
    // The stick follows the screen, which lies diagonally to the grid: up is (1, 1) and right is
    // (1, -1). Halfway between them the sum is (2, 0), which becomes the single step (1, 0).
    for (Case c : {Case{{0, 1}, {1, 1, 0}}, Case{{1, 0}, {1, -1, 0}}, Case{{0, -1}, {-1, -1, 0}}, Case{{-1, 0}, {-1, 1, 0}},
                   Case{{0.7f, 0.7f}, {1, 0, 0}}})
        EXPECT_EQ(TileCursorModel::StickDirectionToCellDirection(c.stick), c.step) << c.stick.x << "," << c.stick.y;
    _stick.OnNext({0, 1});
    Tick();
    EXPECT_EQ(At(), (Vector3Int{3, 3, 0}));
    _stick.OnNext({0, 0.3f});  // eased back: still the last direction
    Tick();
    EXPECT_EQ(At(), (Vector3Int{4, 4, 0}));
    _stick.OnNext({0, 0});
    Tick(2);
    EXPECT_EQ(At(), (Vector3Int{4, 4, 0}));
}

TEST_F(TileCursorTest, TheDpadAndTheStickStopEachOther) {
    _stick.OnNext({0, 1});
    EXPECT_TRUE(Cursor().IsStickMoving());
    // The latest device wins. If both repeats ran at once, the cursor would take steps from each.
    _dpad.OnNext({0, -1});
    EXPECT_FALSE(Cursor().IsStickMoving());
    EXPECT_TRUE(Cursor().IsDpadMoving());
    _stick.OnNext({1, 0});
    EXPECT_FALSE(Cursor().IsDpadMoving());
    EXPECT_TRUE(Cursor().IsStickMoving());
}

TEST_F(TileCursorTest, ThePointerPicksTheCellUnderItOnScreenButNotOverAPanel) {
    const platform::Camera2D& camera = _world->MainCamera();
    struct Case {
        Vector2 point;
        bool overUI;
        bool moves;
    };
    // Points on the screen's border still count, as at 1600, while 1601 is outside. The middle of
    // the screen is ignored only because a panel covers it.
    for (Case c : {Case{{1600, 900}, false, true}, Case{{1600, 0}, false, true}, Case{{800, 450}, true, false},
                   Case{{1601, 450}, false, false}}) {
        // Each case starts again from the far corner, which is also where a rejected point must
        // leave the cursor.
        Cursor().UpdateCursorPosition({8, 5, 0});
        _overUI = c.overUI;
        _point.OnNext(c.point);
        Frames(2);
        platform::Vector3 world = camera.ScreenToWorldPoint(c.point);
        const Vector3Int under = platform::Tilemap::WorldToCell({world.x, world.y, 0});
        // The map spans 0 to 8 in x and 0 to 5 in y. A point beyond it picks the nearest edge
        // cell, so (11, -2) would become (8, 0).
        const Vector3Int clamped{std::clamp(under.x, 0, 8), std::clamp(under.y, 0, 5), 0};
        if (c.moves) EXPECT_EQ(At(), clamped) << c.point.x << "," << c.point.y;
        else EXPECT_EQ(At(), (Vector3Int{8, 5, 0})) << c.point.x << "," << c.point.y;
    }
}

TEST_F(TileCursorTest, TheMapsEdgeStopsTheCursorWithoutPublishing) {
    Cursor().UpdateCursorPosition({8, 2, 0});
    int published = 0;
    // Subscribing delivers the current position first; skipping it leaves only real changes to
    // count.
    auto subscription = Cursor().CursorPosition().AsObservable().Skip(1).Subscribe([&](const Vector3Int&) { ++published; });
    // Up means +x, and 8 is the last column, so each repeat is clamped back to the same cell and
    // must not be published again.
    _dpad.OnNext({0, 1});
    Tick(3);
    EXPECT_EQ(At(), (Vector3Int{8, 2, 0}));
    EXPECT_EQ(published, 0);
}

TEST_F(TileCursorTest, AGuideOrTheOtherFieldHoldsTheCursorAndStopsItsRepeat) {
    _dpad.OnNext({0, 1});
    Tick();
    EXPECT_EQ(At(), (Vector3Int{3, 2, 0}));
    bool guide = true;
    // The lambda refers to the local, so changing the local is enough to show or hide the guide.
    TileCursorModel::SetGuideShownQuery([&] { return guide; });
    Tick();
    EXPECT_EQ(At(), (Vector3Int{3, 2, 0}));
    // The held tick ends the repeat instead of pausing it, so the cursor does not run on by itself
    // once the guide closes.
    EXPECT_FALSE(Cursor().IsDpadMoving());
    // A fresh press under the guide is held as well.
    _dpad.OnNext({0, 1});
    Tick();
    EXPECT_EQ(At(), (Vector3Int{3, 2, 0}));
    guide = false;
    // With the guide gone, the switch to the office is the only thing left that holds the town's
    // cursor.
    Fields().SwitchFieldImmediate(CameraViewType::Office);
    _dpad.OnNext({0, 1});
    Tick();
    EXPECT_EQ(At(), (Vector3Int{3, 2, 0}));
}

TEST_F(TileCursorTest, AfterAPanTheNextStickMoveCentresTheCameraOnTheCursorOnce) {
    _world->GetCameraZoomerModel()->UpdateWorldPosition({-30.0f, -30.0f, 0.0f});
    // Arms the centring for a single move.
    Town().GetTileCursorPresenter()->EnableCameraCenterOnMove();
    _stick.OnNext({0, 1});
    // No tick has passed, so the cursor is still on (2, 2), and the camera must centre there as
    // soon as the stick moves.
    const platform::Vector3 centre = platform::Tilemap::GetCellCenterWorld({2, 2, 0});
    EXPECT_FLOAT_EQ(_world->MainCamera().position.x, centre.x);
    EXPECT_FLOAT_EQ(_world->MainCamera().position.y, centre.y);
    _stick.OnNext({0, 0});
    _world->GetCameraZoomerModel()->UpdateWorldPosition({-30.0f, -30.0f, 0.0f});
    // The same input after the same pan leaves the camera alone, because the first move used up
    // the request.
    _stick.OnNext({0, 1});
    EXPECT_FLOAT_EQ(_world->MainCamera().position.x, -30.0f);
    Tick();
    // Far off screen, the cursor drags the camera until its cell sits on the view's inner box.
    EXPECT_TRUE(_world->GetCameraZoomerModel()->IsInsideCameraView(_world->MainCamera(), At(), 0.6f));
}

TEST_F(TileCursorTest, InTheOfficeTheCursorOutlinesTheBuildingUnderIt) {
    Fields().SwitchFieldImmediate(CameraViewType::Office);
    // The cursor is clamped to these bounds, so they have to match the office floor before it
    // moves there.
    _world->UpdateCameraMapBounds(CameraViewType::Office);
    TileCursorModel& cursor = Office().GetTileCursorPresenter()->Model();
    const platform::Tilemap& outline = Office().GetBuildingAreaTilemapView().Tilemap();
    cursor.UpdateCursorPosition({1, 1, 0});  // the desk
    // The desk's two cells lie along x, so the left one lacks TR and the right one lacks BL where
    // they touch.
    EXPECT_EQ(outline.GetTile({1, 1, 0}), "Tiles/BuildingArea/BuildingArea_TL_BL_BR");
    EXPECT_EQ(outline.GetTile({2, 1, 0}), "Tiles/BuildingArea/BuildingArea_TL_TR_BR");
    // The cursor has a layer of its own, so its tile is not counted in the outline.
    EXPECT_EQ(Office().GetTileCursorTilemapView().Tilemap().TileCount(), 1u);
    cursor.UpdateCursorPosition({2, 1, 0});  // same desk: the outline stays
    EXPECT_EQ(outline.TileCount(), 2u);
    State().SetIsLockedCell(true);
    cursor.UpdateCursorPosition({3, 3, 0});
    EXPECT_EQ(outline.TileCount(), 2u);  // locked on the desk
    // Unlocking is followed by another move, onto a cell without a building, which removes the
    // outline.
    State().SetIsLockedCell(false);
    cursor.UpdateCursorPosition({3, 2, 0});
    EXPECT_EQ(outline.TileCount(), 0u);
}

TEST_F(TileCursorTest, InTheTownTheCursorDrawsOnlyItself) {
    Cursor().UpdateCursorPosition({2, 2, 0});
    // The old cursor tile must go as the new one is drawn, so the count stays at one even on a
    // building two cells wide.
    Cursor().UpdateCursorPosition({3, 2, 0});  // the house's second cell
    EXPECT_EQ(Town().GetTileCursorTilemapView().Tilemap().TileCount(), 1u);
    EXPECT_EQ(Town().GetTileCursorTilemapView().Tilemap().GetTile({3, 2, 0}), TileCursorTilemapView::DefaultHighlightTile);
    EXPECT_EQ(Office().GetBuildingAreaTilemapView().Tilemap().TileCount(), 0u);
}

}  // namespace
