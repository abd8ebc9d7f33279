/*
 * Holds the cursor's cell and moves it. Pointer, d-pad and stick all end in UpdateCursorPosition,
 * which clamps the cell to the map and publishes it. The d-pad and the stick each run a repeating
 * timer that calls Step with the latest direction, and starting one stops the other. Step checks
 * IsCursorMovable on each tick, then moves the cell and lets the camera follow.
 */
#include "Tilemap/TileCursorModel.h"

#include <algorithm>
#include <cmath>

#include "Platform/Reactive/FrameObservables.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UI/PanelSystem/PanelManager.h"
#include "World/FieldManager.h"

namespace game {

// One query shared by all cursor models. As a local static it is built on first use, so it can be
// set before any model exists; while empty, it counts as no guide shown.
std::function<bool()>& TileCursorModel::GuideShown() {
    static std::function<bool()> query;
    return query;
}

void TileCursorModel::UpdateCursorPosition(const platform::Vector3Int& position) {
    // Without a camera model there are no bounds and the cell passes unchanged. With x bounds of
    // -10 to 10, 14 becomes 10 and -12 becomes -10; z is left as given.
    platform::Vector3Int clamped = position;
    if (_cameraZoomerModel) {
        const auto min = _cameraZoomerModel->MinCellPos();
        const auto max = _cameraZoomerModel->MaxCellPos();
        clamped.x = position.x < min.x ? min.x : std::min(position.x, max.x);
        clamped.y = position.y < min.y ? min.y : std::min(position.y, max.y);
    }
    _cursorPosition.SetValue(clamped);
}

void TileCursorModel::UpdateCursorPositionFromScreen(platform::Vector2 screenPosition, const platform::Camera2D& camera) {
    platform::Vector3 world = camera.ScreenToWorldPoint(screenPosition);
    // The map lies in the plane z = 0, so the camera's depth is dropped before the cell is looked
    // up.
    world.z = 0.0f;
    UpdateCursorPosition(platform::Tilemap::WorldToCell(world));
}

// Each check can only refuse. A missing panel or field manager does not hold the cursor, but a
// missing state store does.
bool TileCursorModel::IsCursorMovable() const {
    const StateStore* state = StoreAccess::State();
    if (!state) return false;
    if (const auto& guide = GuideShown(); guide && guide()) return false;
    if (PanelManager* panels = PanelManager::ExistingInstance(); panels && !panels->IsCameraControlAllowed()) return false;
    FieldManager* fields = FieldManager::ExistingInstance();
    if (fields && fields->CurrentFieldType().Value() != _cameraViewType) return false;
    return true;
}

// Each axis gives a whole step or none, whatever the strength: (0, 1) becomes (1, 0), (1, 0)
// becomes (0, -1), and both pressed give a diagonal step. A value of exactly 0.25 still counts as
// rest.
platform::Vector3Int TileCursorModel::InputDirectionToCellDirection(platform::Vector2 d) {
    const int x = d.y > ControllerDeadZone ? 1 : (d.y < -ControllerDeadZone ? -1 : 0);
    const int y = d.x > ControllerDeadZone ? -1 : (d.x < -ControllerDeadZone ? 1 : 0);
    return {x, y, 0};
}

platform::Vector3Int TileCursorModel::StickDirectionToCellDirection(platform::Vector2 d) {
    // Cosine and sine of 45 degrees. Stick right (1, 0) turns into (0.71, 0.71) and so the cell
    // step (1, -1); stick up turns into (-0.71, 0.71) and so (1, 1).
    constexpr float c = 0.7071f;
    return InputDirectionToCellDirection({(d.x - d.y) * c, (d.x + d.y) * c});
}

void TileCursorModel::StartMoving(const platform::Camera2D* camera, platform::Vector2 inputDirection) {
    _currentDpadDirection = inputDirection;
    if (_dpadRunning) return;  // the running repeat takes the new direction from its next tick
    StopStickMoving();
    _dpadRunning = true;
    // The camera pointer is kept for the whole repeat, so it must stay valid until the move stops.
    // Reading the direction from the field lets a later call steer without restarting the timer.
    _movingDisposable = platform::Interval(PadMoveInterval).Subscribe([this, camera](std::int64_t) {
        Step(camera, InputDirectionToCellDirection(_currentDpadDirection));
    });
}

void TileCursorModel::StartMovingWithStick(const platform::Camera2D* camera, platform::Vector2 inputDirection) {
    _currentStickDirection = inputDirection;
    if (_stickRunning) return;
    StopDpadMoving();
    _stickRunning = true;
    _stickMovingDisposable = platform::Interval(PadMoveInterval).Subscribe([this, camera](std::int64_t) {
        Step(camera, StickDirectionToCellDirection(_currentStickDirection));
    });
}

// Stops both repeats when the cursor may no longer move, so a move does not go on by itself once a
// panel closes.
void TileCursorModel::Step(const platform::Camera2D* camera, platform::Vector3Int step) {
    if (!IsCursorMovable()) {
        StopDpadMoving();
        StopStickMoving();
        return;
    }
    UpdateCursorPosition(_cursorPosition.Value() + step);
    if (camera) FollowWithCamera(*camera);
}

void TileCursorModel::FollowWithCamera(const platform::Camera2D& camera) {
    if (!_cameraZoomerModel) return;
    const platform::Vector3 centre = platform::Tilemap::GetCellCenterWorld(_cursorPosition.Value());
    platform::Vector3 at = camera.position;
    bool moved = false;
    // The cursor may roam a box of 0.6 of the view before the camera moves, and then the camera
    // moves just far enough to put it on the box's edge. With an orthographic size of 5 the box is
    // 6 high: a cursor 4 above the centre moves the camera up by 1.
    if (!_cameraZoomerModel->IsInsideCameraView(camera, _cursorPosition.Value(), CameraFollowBoundary)) {
        const float height = 2.0f * camera.orthographicSize * CameraFollowBoundary;
        const float width = height * camera.Aspect();
        auto offset = [](float d, float half) { return d > half ? d - half : (d < -half ? d + half : 0.0f); };
        at.x += offset(centre.x - at.x, width / 2.0f);
        at.y += offset(centre.y - at.y, height / 2.0f);
        moved = true;
    }
    // The box reaches under the HUD at the view's edges: a cursor hidden there is brought towards
    // the middle of the view, by the least of a few steps that shows it.
    if (_covered) {
        // Tested with the camera already shifted by the box step, not where it stands now.
        platform::Camera2D probe = camera;
        probe.position.x = at.x;
        probe.position.y = at.y;
        const platform::Vector2 point = probe.WorldToScreenPoint(centre);
        const platform::SizeI size = camera.ViewportSize();
        const platform::Vector2 middle{static_cast<float>(size.width) / 2.0f, static_cast<float>(size.height) / 2.0f};
        // Moving the camera by a share t of the way to the cursor brings the cursor's screen point
        // the same share closer to the middle: 400 pixels off becomes 300 at t = 0.25. At 1 the
        // cursor is in the middle and is accepted without asking, so the loop always settles.
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const platform::Vector2 shown{middle.x + (point.x - middle.x) * (1.0f - t), middle.y + (point.y - middle.y) * (1.0f - t)};
            if (t < 1.0f && _covered(shown)) continue;
            if (t > 0.0f) {
                at.x += (centre.x - at.x) * t;
                at.y += (centre.y - at.y) * t;
                moved = true;
            }
            break;
        }
    }
    if (moved) _cameraZoomerModel->UpdateWorldPosition({at.x, at.y, 0.0f});
}

void TileCursorModel::MoveCameraToCursor(const platform::Camera2D&) {
    if (!_shouldCenterCameraOnFirstMove || !_cameraZoomerModel) return;
    // Cleared before the move, so the centring happens once until the flag is set again.
    _shouldCenterCameraOnFirstMove = false;
    const platform::Vector3 centre = platform::Tilemap::GetCellCenterWorld(_cursorPosition.Value());
    _cameraZoomerModel->UpdateWorldPosition({centre.x, centre.y, 0.0f});
}

void TileCursorModel::Dispose() {
    StopDpadMoving();
    StopStickMoving();
}

}  // namespace game
