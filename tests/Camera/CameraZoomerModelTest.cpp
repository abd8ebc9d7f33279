/*
 * Checks the camera model on its own: how it limits the zoom, steps over cells while a stick is
 * held, tells pinches and drags from small movements, and glides to a target. Each test builds its
 * own model, drives it by direct calls and reads the size and position back through Value().
 * Held-stick steps and glides advance as Frames(count, seconds) lets time pass. Tests of the zoom
 * limits and the movable range call SetMapBounds first, because both depend on the map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "Camera/CameraZoomerModel.h"
#include "Platform/Async/Forget.h"
#include "support/PlatformFixture.h"

using namespace game;
using game::platform::Vector2;
using game::platform::Vector3;
using game::platform::Vector3Int;

namespace {

// A rectangular map of cells (0, 0) .. (columns - 1, rows - 1).
MapInfoData MapOf(int columns, int rows, Vector3Int min = {0, 0, 0}) {
    CellInfoDictionary cells;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            CellInfoData cell;
            cell.Position = {min.x + x, min.y + y, 0};
            cells.Set(cell.Position, cell);
        }
    }
    return MapInfoData(std::move(cells));
}

class CameraZoomerModelTest : public game::testing::PlatformFixture {};

TEST_F(CameraZoomerModelTest, TheMapSizeSetsTheLargestZoomAndShrinksAWiderCamera) {
    struct Case {
        int side;
        float maxSize;
    };
    // A 20 x 20 map has a diagonal of sqrt(800), about 28.3 cells, and a quarter of that, 7.07, is
    // its limit. The same sum gives 31.8 for 90 cells and 3.5 for 10, so the outer cases show the
    // limit held at 20 from above and at 5 from below.
    for (Case c : {Case{90, 20.0f}, Case{20, std::sqrt(800.0f) * 0.25f}, Case{10, 5.0f}}) {
        // Starting at 19 tells the cases apart: the largest map leaves it alone, the others cut it
        // to 7.07 and 5.
        CameraZoomerModel model({0, 0, -10}, 19.0f, nullptr);
        model.SetMapBounds(MapOf(c.side, c.side), nullptr);
        EXPECT_NEAR(model.MaxSize(), c.maxSize, 1e-4f) << c.side;
        // A camera wider than the new map allows is shrunk at once.
        EXPECT_FLOAT_EQ(model.CurrentCameraSize().Value(), std::min(19.0f, c.maxSize)) << c.side;
    }
}

TEST_F(CameraZoomerModelTest, ZoomStaysBetweenItsLimits) {
    CameraZoomerModel model({0, 0, -10}, 5.0f, nullptr);
    model.SetMapBounds(MapOf(90, 90), nullptr);
    struct Case {
        float asked, got;
    };
    // 25 is cut to the 20 that a 90 x 90 map allows and 1 is raised to 1.3; asking for exactly 1.3
    // is still within the range.
    for (Case c : {Case{25.0f, 20.0f}, Case{1.0f, 1.3f}, Case{1.3f, 1.3f}, Case{7.5f, 7.5f}}) {
        model.UpdateSize(c.asked);
        EXPECT_FLOAT_EQ(model.CurrentCameraSize().Value(), c.got) << c.asked;
    }
    model.UpdateSize(10.0f);
    // GetNextSize only works out a size and stores nothing: the second call still counts from 10.
    // True zooms in, which means a smaller size.
    EXPECT_FLOAT_EQ(model.GetNextSize(true, CameraZoomerModel::DeltaZoomAmountByPinch), 9.0f);
    EXPECT_FLOAT_EQ(model.GetNextSize(false, CameraZoomerModel::DeltaZoomAmountByPinch), 11.0f);
}

TEST_F(CameraZoomerModelTest, StickDirectionsStepAlongTheScreen) {
    struct Case {
        Vector2 stick;
        Vector3Int step;
    };
    // Cells are diamonds on screen, so a diagonal stick follows one cell axis and a straight one
    // changes both. The last two cases pin the dead zone: it is judged per axis and 0.4 still
    // falls inside it, so (0.4, 0.4) gives no step although it is pushed further than (0.41, 0).
    const Case cases[] = {
        {{1, 1}, {1, 0, 0}},   {{-1, 1}, {0, 1, 0}},  {{-1, -1}, {-1, 0, 0}}, {{1, -1}, {0, -1, 0}},
        {{0, 1}, {1, 1, 0}},   {{0, -1}, {-1, -1, 0}}, {{1, 0}, {1, -1, 0}},  {{-1, 0}, {-1, 1, 0}},
        {{0.4f, 0.4f}, {0, 0, 0}}, {{0.41f, 0.0f}, {1, -1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraZoomerModel::InputDirectionToCellDirection(c.stick), c.step) << c.stick.x << "," << c.stick.y;
}

TEST_F(CameraZoomerModelTest, AHeldStickStepsEveryIntervalAndStopsAtTheMovableRange) {
    CameraZoomerModel model(Vector3{game::platform::Tilemap::GetCellCenterWorld({10, 10, 0}).x,
                                    game::platform::Tilemap::GetCellCenterWorld({10, 10, 0}).y, -10},
                            5.0f, nullptr);
    model.SetMapBounds(MapOf(30, 30), nullptr);
    // The map covers cells 0 to 29 on both axes, and the camera may go 20 cells past each edge: 0
    // - 20 = -20 and 29 + 20 = 49.
    EXPECT_EQ(model.GetMovableCellRange(), (CameraZoomerModel::CellRange{-20, 49, -20, 49}));
    model.StartMoving({0.0f, 1.0f});  // up: +1 on both axes
    EXPECT_TRUE(model.IsMoving());
    Frames(2, 0.05f);  // 0.1 s: one step
    EXPECT_EQ(model.CameraCellPos(), (Vector3Int{11, 11, 0}));
    // Only 38 more steps lead from 11 to 49, far fewer than 200 frames allow, so the result shows
    // the camera being held at the edge.
    Frames(200, 0.06f);
    EXPECT_EQ(model.CameraCellPos(), (Vector3Int{49, 49, 0}));
    EXPECT_FLOAT_EQ(model.CurrentCameraPosition().Value().z, CameraZoomerModel::CameraZ);
    model.StopMoving();
    EXPECT_FALSE(model.IsMoving());
}

TEST_F(CameraZoomerModelTest, APinchZoomsOnlyPastItsThresholdAndTakesTheNewReference) {
    CameraZoomerModel model({0, 0, -10}, 10.0f, nullptr);
    model.SetPinchStartPos({0, 0}, {100, 0});
    EXPECT_TRUE(model.IsPinching());
    // The fingers start 100 apart. A change of 14 is ignored and one of 15 counts, giving a step
    // of 1.5. The model's own size stays 10 throughout, since the call only returns the next size.
    EXPECT_FLOAT_EQ(model.GetNextSizeByPinch({0, 0}, {114, 0}), 10.0f);
    EXPECT_FLOAT_EQ(model.GetNextSizeByPinch({0, 0}, {115, 0}), 8.5f);
    // 115 is now the reference: 128 is only 13 apart.
    EXPECT_FLOAT_EQ(model.GetNextSizeByPinch({0, 0}, {128, 0}), 10.0f);
    // Measured from 115 the fingers are now 15 closer, so this zooms out. Against the first
    // distance of 100 there would be no change at all.
    EXPECT_FLOAT_EQ(model.GetNextSizeByPinch({0, 0}, {100, 0}), 11.5f);
    model.ReleasePinch();
    EXPECT_FALSE(model.IsPinching());
}

TEST_F(CameraZoomerModelTest, ADragMovesOnlyPastItsThresholdAndThenForTheRestOfTheDrag) {
    CameraZoomerModel model({0, 0, -10}, 5.0f, nullptr);
    model.SetDragStartPos({100, 100}, {1, 2, -10});
    EXPECT_TRUE(model.IsDragging());
    // Eleven pixels are too few and twelve are enough. Once passed, the threshold is not asked
    // again until ReleaseDrag, otherwise the map would stick whenever the pointer came back near
    // its start.
    EXPECT_FALSE(model.CheckMoving({111, 100}));
    EXPECT_TRUE(model.CheckMoving({112, 100}));
    EXPECT_TRUE(model.CheckMoving({100, 100}));  // back at the start, still following
    model.ReleaseDrag();
    EXPECT_FALSE(model.IsDragging());
    model.SetDragStartPos({100, 100}, {1, 2, -10});
    EXPECT_FALSE(model.CheckMoving({105, 100}));  // a new drag starts below the threshold again
}

TEST_F(CameraZoomerModelTest, PositionsAlwaysStandAtTheCameraDepth) {
    CameraZoomerModel model({0, 0, 3}, 5.0f, nullptr);
    EXPECT_FLOAT_EQ(model.CurrentCameraPosition().Value().z, 3.0f);  // taken as given
    model.UpdateWorldPosition({4, 5, 7});
    EXPECT_EQ(model.CurrentCameraPosition().Value(), (Vector3{4, 5, -10}));
    model.SetWorldPositionDirect({-1, 2, 0});
    EXPECT_EQ(model.CurrentCameraPosition().Value(), (Vector3{-1, 2, -10}));
}

// On a 1600 x 900 screen at size 5 (90 pixels a unit), cell (2, 0) stands 90 pixels right of and
// 45 pixels above cell (0, 0).
TEST_F(CameraZoomerModelTest, TheScreenBoxTestsOnlyTheSidesADirectionPointsTo) {
    CameraZoomerModel model({0, 0, -10}, 5.0f, nullptr);
    game::platform::Camera2D camera;
    camera.SetScreenSize({1600, 900});
    struct Case {
        const char* name;
        float width, height;
        std::optional<Vector2> direction;
        bool inside;
    } cases[] = {
        {"wide enough box", 200, 100, std::nullopt, true},
        {"too narrow", 100, 100, std::nullopt, false},
        {"too low", 200, 80, std::nullopt, false},
        {"narrow, looking left", 100, 100, Vector2{-1, 0}, true},
        {"narrow, looking right", 100, 100, Vector2{1, 0}, false},
        {"low, looking down", 200, 80, Vector2{0, -1}, true},
        {"low, looking up", 200, 80, Vector2{0, 1}, false},
        {"exactly on the right side", 180, 90, std::nullopt, true},
    };
    // The box reaches half its width and height from its centre, and the cells are 90 and 45
    // pixels apart. A width of 200 reaches 100 and fits, 100 reaches only 50; a height of 80
    // reaches 40 and is too low. At 180 x 90 the cell lies on the border, which counts as inside.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model.IsInsideArea(camera, c.width, c.height, {0, 0, 0}, {2, 0, 0}, c.direction), c.inside);
    }
}

}  // namespace

namespace {

class CameraGlideTest : public game::testing::PlatformFixture {};

TEST_F(CameraGlideTest, AGlideReachesItsTargetAndANewerOneTakesOver) {
    auto model = std::make_unique<CameraZoomerModel>(Vector3{0, 0, -10}, 5.0f, nullptr);
    bool done = false;
    // The model and the flag are passed as parameters, not captured: the lambda object is gone
    // after this statement, while the coroutine goes on and may use only what it holds in its own
    // frame.
    game::platform::Forget([](CameraZoomerModel& m, bool& finished) -> game::platform::Task<> {
        co_await m.MoveCamera({4, 2, 0}, 3.0f, 1.0f);
        finished = true;
    }(*model, done));
    Frames(5, 0.1f);
    const Vector3 halfway = model->CurrentCameraPosition().Value();
    EXPECT_GT(halfway.x, 2.0f);  // eased out: more than half the way after half the time
    EXPECT_LT(halfway.x, 4.0f);
    // Eleven frames of 0.1 s in all, one more than the glide's second, so rounding of the time
    // cannot leave it unfinished.
    Frames(6, 0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(model->CurrentCameraPosition().Value(), (Vector3{4, 2, -10}));
    EXPECT_FLOAT_EQ(model->CurrentCameraSize().Value(), 3.0f);

    game::platform::Forget(model->MoveCamera({10, 10, 0}, 6.0f, 1.0f));
    Frames(2, 0.1f);
    // The second glide starts 0.2 s into the first. The ten frames that follow outlast both, so a
    // first glide still running would have pulled the camera to (10, 10).
    game::platform::Forget(model->MoveCamera({-4, -4, 0}, 2.0f, 0.5f));
    Frames(10, 0.1f);
    EXPECT_EQ(model->CurrentCameraPosition().Value(), (Vector3{-4, -4, -10}));
    // A glide waiting for its next frame when the model goes ends quietly.
    game::platform::Forget(model->MoveCamera({1, 1, 0}, 2.0f, 1.0f));
    Frames(1, 0.1f);
    model.reset();
    Frames(3, 0.1f);
}

TEST_F(CameraGlideTest, ACancelledGlideStopsWhereItStands) {
    CameraZoomerModel model({0, 0, -10}, 5.0f, nullptr);
    game::platform::CancellationTokenSource cancel;
    game::platform::Forget(model.MoveCamera({4, 0, 0}, 5.0f, 1.0f, cancel.Token()));
    Frames(3, 0.1f);
    cancel.Cancel();
    // The glide gets one frame to notice the cancel before its resting place is read. The ten
    // frames after that would be long enough to reach x = 4 if it were still running.
    Frames(1, 0.1f);
    const float stopped = model.CurrentCameraPosition().Value().x;
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(model.CurrentCameraPosition().Value().x, stopped);
    EXPECT_LT(stopped, 4.0f);
    EXPECT_FALSE(model.IsMovingAnimated());
}

}  // namespace
