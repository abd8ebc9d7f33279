/*
 * Drives the camera presenter as input devices would and checks what reaches the model, the main
 * camera, the field's cursor and the saved state. The fixture feeds subjects into CameraInput, so
 * a test pushes a value with OnNext and then reads the model. Some inputs act at once, while hold
 * and second touch are given frames to arrive. Every test starts at the world origin with size 10
 * on a 90 x 90 map, and the expected distances rest on that size.
 */
#include "Camera/CameraZoomerPresenter.h"
#include "World/WorldTestSupport.h"

#include "Platform/Async/Forget.h"
#include "Platform/Reactive/Subject.h"
#include "Tilemap/TileCursorPresenter.h"

using namespace game;
using namespace game::testing;
using game::platform::Vector2;
using game::platform::Vector3;
using game::platform::Vector3Int;

namespace {

// The cells run from (0, 0) to (89, 89), which leaves room for the cell moves below and for every
// size the tests ask for.
MapInfoData LargeMap() {
    CellInfoDictionary cells;
    for (int x = 0; x < 90; ++x) {
        for (int y = 0; y < 90; ++y) {
            CellInfoData cell;
            cell.Position = {x, y, 0};
            cells.Set(cell.Position, cell);
        }
    }
    return MapInfoData(std::move(cells));
}

class CameraZoomerPresenterTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Build();
        // The presenter receives streams for events but functions for the two touch positions. It
        // reads _touch1 and _touch2 when it needs them, so a test must set them before it sends
        // the event that makes the presenter look.
        CameraInput input;
        input.RightStick = _stick.AsObservable();
        input.Hold = _hold.AsObservable();
        input.Point = _point.AsObservable();
        input.ZoomIn = _zoomIn.AsObservable();
        input.ZoomOut = _zoomOut.AsObservable();
        input.SecondTouch = _second.AsObservable();
        input.Wheel = _wheel.AsObservable();
        input.TouchMoved = _touchMoved.AsObservable();
        input.PrimaryTouchPosition = [this] { return _touch1; };
        input.SecondTouchPosition = [this] { return _touch2; };
        Presenter().Initialize(&Model(), &_world->GetCameraZoomerView(), std::move(input), &Town());
        // The query reads _overUI at the time of the call, so a test can change the answer without
        // initializing again.
        Presenter().SetPointerOverUIQuery([this] { return _overUI; });
        // The bounds come first because a new map may shrink the camera; the position and size set
        // afterwards are then the ones the test starts with.
        Model().SetMapBounds(LargeMap(), nullptr);
        Model().UpdateWorldPosition({0.0f, 0.0f, 0.0f});
        Model().UpdateSize(10.0f);
    }
    CameraZoomerPresenter& Presenter() { return *CameraZoomerPresenter::Instance(); }
    CameraZoomerModel& Model() { return *_world->GetCameraZoomerModel(); }
    Vector3 CameraAt() { return Model().CurrentCameraPosition().Value(); }

    // Press at a point, then move by an offset; the hold reaches the presenter a frame later.
    void Press(Vector2 at) {
        _point.OnNext(at);
        _hold.OnNext(true);
        Frames(2);
    }
    void Release() {
        _hold.OnNext(false);
        Frames(2);
    }

    platform::Subject<Vector2> _stick, _point, _wheel;
    platform::Subject<bool> _hold, _zoomIn, _zoomOut, _second;
    platform::Subject<platform::Unit> _touchMoved;
    Vector2 _touch1, _touch2;
    bool _overUI = false;
};

TEST_F(CameraZoomerPresenterTest, ADragMovesTheMapWithThePointerAndTheCameraObjectFollows) {
    Press({800, 450});
    EXPECT_TRUE(Model().IsDragging());
    _point.OnNext({811, 450});  // under the threshold
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10}));
    _point.OnNext({845, 495});  // 45 pixels each way, at 45 pixels per unit
    // The whole 45 pixels count, including those below the threshold. The camera goes against the
    // pointer so that the map goes with it: x falls as the pointer moves right, and y rises
    // because pointer y grows downwards while world y grows upwards.
    EXPECT_FLOAT_EQ(CameraAt().x, -1.0f);
    EXPECT_FLOAT_EQ(CameraAt().y, 1.0f);
    EXPECT_FLOAT_EQ(_world->MainCamera().position.x, -1.0f);
    // The drag also tells the field's cursor that its first move afterwards should centre the
    // camera.
    EXPECT_TRUE(Town().GetTileCursorPresenter()->Model().ShouldCenterCameraOnFirstMove());
    Release();
    EXPECT_FALSE(Model().IsDragging());
    _point.OnNext({900, 600});
    EXPECT_FLOAT_EQ(CameraAt().x, -1.0f);
}

TEST_F(CameraZoomerPresenterTest, NoDragStartsOverAPanelOffScreenOrInTheBuildModes) {
    struct Case {
        const char* name;
        Vector2 at;
        bool overUI;
        BuildingMode mode;
    };
    const Case cases[] = {
        {"over a panel", {800, 450}, true, BuildingMode::None},
        {"off screen", {1700, 450}, false, BuildingMode::None},
        {"build mode", {800, 450}, false, BuildingMode::Build},
        {"edit mode", {800, 450}, false, BuildingMode::Edit},
    };
    for (const Case& c : cases) {
        _overUI = c.overUI;
        State().SetBuildingMode(c.mode);
        Press(c.at);
        EXPECT_FALSE(Model().IsDragging()) << c.name;
        // A hundred pixels are far beyond the drag threshold, so the camera can only stay put
        // because no drag was started.
        _point.OnNext({c.at.x + 100, c.at.y});
        EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10})) << c.name;
        Release();
    }
}

TEST_F(CameraZoomerPresenterTest, AReleaseAlwaysEndsTheDrag) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"a panel takes the screen", [this] { State().SetBuildingMode(BuildingMode::Build); }},
        {"the stick moves the camera", [this] { _stick.OnNext({1, 0}); }},
        {"a pinch runs", [this] { Model().SetPinchStartPos({0, 0}, {10, 0}); }},
    };
    for (const Case& c : cases) {
        State().SetBuildingMode(BuildingMode::None);
        Press({800, 450});
        // Without this check a press that never started a drag would let the release check below
        // pass.
        ASSERT_TRUE(Model().IsDragging()) << c.name;
        c.meanwhile();
        Release();
        EXPECT_FALSE(Model().IsDragging()) << c.name;
        // The stick and the pinch are let go after each case, so that the next press is not
        // blocked by what this one left running.
        _stick.OnNext({0, 0});
        Model().ReleasePinch();
    }
}

TEST_F(CameraZoomerPresenterTest, WheelAndTriggersZoomByTheirSteps) {
    _wheel.OnNext({0, 1});
    EXPECT_FLOAT_EQ(Model().CurrentCameraSize().Value(), 9.0f);
    Model().UpdateSize(10.0f);
    _wheel.OnNext({0, -1});
    EXPECT_FLOAT_EQ(Model().CurrentCameraSize().Value(), 11.0f);
    _wheel.OnNext({1, 0});  // sideways scrolling does nothing
    EXPECT_FLOAT_EQ(Model().CurrentCameraSize().Value(), 11.0f);
    EXPECT_FLOAT_EQ(_world->MainCamera().orthographicSize, 11.0f);

    // A trigger is a held state, not a single step: one true keeps zooming frame after frame until
    // false arrives. Sixty frames are enough to go from 11 down to the smallest size.
    _zoomIn.OnNext(true);
    Frames(3);
    const float afterThree = Model().CurrentCameraSize().Value();
    EXPECT_LT(afterThree, 11.0f);
    Frames(60);  // a second held
    EXPECT_FLOAT_EQ(Model().CurrentCameraSize().Value(), CameraZoomerModel::MinSize);
    _zoomIn.OnNext(false);
    _zoomOut.OnNext(true);
    Frames(2);
    _zoomOut.OnNext(false);
    // The size is read right after the release, with no frame between, so the ten frames below
    // would show even one late step.
    const float released = Model().CurrentCameraSize().Value();
    EXPECT_GT(released, CameraZoomerModel::MinSize);
    Frames(10);
    EXPECT_FLOAT_EQ(Model().CurrentCameraSize().Value(), released);
}

TEST_F(CameraZoomerPresenterTest, TheStickStepsCellByCellAndStopsOnRelease) {
    Model().UpdateWorldPosition(platform::Tilemap::GetCellCenterWorld({20, 20, 0}));
    _stick.OnNext({1.0f, 0.0f});  // right: (+1, -1)
    EXPECT_TRUE(Model().IsMoving());
    Frames(1, 0.061f);
    EXPECT_EQ(Model().CameraCellPos(), (Vector3Int{21, 19, 0}));
    // 0.1 lies inside the stick's dead zone, so this is still plain right and moves another (+1,
    // -1).
    _stick.OnNext({0.9f, 0.1f});  // the same step: the timer runs on
    Frames(1, 0.061f);
    EXPECT_EQ(Model().CameraCellPos(), (Vector3Int{22, 18, 0}));
    _stick.OnNext({0.0f, 0.0f});
    EXPECT_FALSE(Model().IsMoving());
    Frames(3, 0.061f);
    EXPECT_EQ(Model().CameraCellPos(), (Vector3Int{22, 18, 0}));
}

TEST_F(CameraZoomerPresenterTest, TheCameraIsSavedOnceItHasRestedFiveSeconds) {
    Model().UpdateWorldPosition({1.0f, 1.0f, 0.0f});
    Frames(4, 1.0f);
    Model().UpdateWorldPosition({2.0f, 2.0f, 0.0f});  // moved again: the write waits
    Frames(4, 1.0f);
    // Eight seconds have passed since the first move but only four since the second. The two
    // frames below bring that to six, past the five seconds of rest.
    EXPECT_NE(System().GetCameraState(CameraViewType::World).Position.x, 2.0f);
    Frames(2, 1.0f);
    EXPECT_EQ(System().GetCameraState(CameraViewType::World).Position, (Vector3{2.0f, 2.0f, -10.0f}));
    EXPECT_FLOAT_EQ(System().GetCameraState(CameraViewType::World).Size, 10.0f);
}

TEST_F(CameraZoomerPresenterTest, ASecondFingerEndsTheDragAndPinchesAtOnce) {
    Press({800, 450});
    ASSERT_TRUE(Model().IsDragging());
    _touch1 = {700, 450};
    _touch2 = {900, 450};
    _second.OnNext(true);
    Frames(2);
    EXPECT_FALSE(Model().IsDragging());
    EXPECT_TRUE(Model().IsPinching());
    // The fingers go from 200 to 230 apart. That is twice the pinch threshold of 15, yet one event
    // gives one step of 1.5, from 10 to 8.5.
    _touch2 = {930, 450};  // 30 pixels wider: zoom in
    _touchMoved.OnNext();
    EXPECT_FLOAT_EQ(Model().CurrentCameraSize().Value(), 8.5f);
    EXPECT_FLOAT_EQ(System().GetCameraState(CameraViewType::World).Size, 8.5f);  // saved per step
    _second.OnNext(false);
    Frames(2);
    EXPECT_FALSE(Model().IsPinching());
}

// After an animated move the field's cursor is put back under the view instead of staying where
// the camera left it.
TEST_F(CameraZoomerPresenterTest, AnAnimatedMoveBringsTheCursorUnderTheNewView) {
    // At size 5 the view reaches five units up and down from its centre, and cell (40, 40) lies
    // about 20 units above cell (0, 0), so a cursor left behind would be off screen.
    TileCursorModel& cursor = Town().GetTileCursorPresenter()->Model();
    cursor.UpdateCursorPosition({0, 0, 0});
    const Vector3 target = platform::Tilemap::GetCellCenterWorld({40, 40, 0});
    bool done = false;
    platform::Forget([](CameraZoomerPresenter* presenter, Vector3 to, bool* finished) -> platform::Task<> {
        co_await presenter->AnimateCameraToPositionAsync({to.x, to.y, -10.0f}, 5.0f, 0.5f);
        *finished = true;
    }(&Presenter(), target, &done));
    // The limit on frames turns a move that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 120 && !done; ++i) Frames(1);
    ASSERT_TRUE(done);
    Frames(2);
    const platform::Vector3Int cell = cursor.CursorPosition().Value();
    EXPECT_NE(cell, (platform::Vector3Int{0, 0, 0}));
    EXPECT_TRUE(Model().IsInsideCameraView(_world->MainCamera(), cell, 1.0f)) << "the cursor is on screen after the move";
}

}  // namespace
