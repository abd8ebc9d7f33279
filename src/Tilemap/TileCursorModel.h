#pragma once

#include <functional>

#include "Camera/CameraZoomerModel.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subscription.h"
#include "Platform/World/Camera2D.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// The tile cursor's cell, kept inside the camera model's map bounds, with the repeating moves of
// the d-pad (along the grid) and the left stick (along the screen) and the camera following it.
class TileCursorModel {
public:
    static constexpr double PadMoveInterval = 0.06;
    static constexpr float CameraFollowBoundary = 0.6f;
    static constexpr float ControllerDeadZone = 0.25f;

    TileCursorModel(CameraZoomerModel* cameraZoomerModel, CameraViewType cameraViewType)
        : _cameraZoomerModel(cameraZoomerModel), _cameraViewType(cameraViewType) {}
    ~TileCursorModel() { Dispose(); }

    platform::ReadOnlyReactiveProperty<platform::Vector3Int> CursorPosition() const { return _cursorPosition; }

    // Clamped to the bounds; publishes only a changed cell.
    void UpdateCursorPosition(const platform::Vector3Int& position);
    void ForceNotifyCursorPosition() { _cursorPosition.SetValueAndForceNotify(_cursorPosition.Value()); }
    void UpdateCursorPositionFromScreen(platform::Vector2 screenPosition, const platform::Camera2D& camera);

    void StartMoving(const platform::Camera2D* camera, platform::Vector2 inputDirection);
    void StartMovingWithStick(const platform::Camera2D* camera, platform::Vector2 inputDirection);
    void StopDpadMoving() {
        _movingDisposable.Dispose();
        _dpadRunning = false;
    }
    void StopStickMoving() {
        _stickMovingDisposable.Dispose();
        _stickRunning = false;
    }
    bool IsDpadMoving() const { return _dpadRunning; }
    bool IsStickMoving() const { return _stickRunning; }
    void MoveCameraToCursor(const platform::Camera2D& camera);
    // Only the current field's cursor moves, and nothing modal may hold the camera.
    bool IsCursorMovable() const;

    // Up adds 1 to x, right takes 1 from y: the d-pad walks the grid's axes.
    static platform::Vector3Int InputDirectionToCellDirection(platform::Vector2 direction);
    // The stick is turned by 45 degrees first, so it walks the screen's directions.
    static platform::Vector3Int StickDirectionToCellDirection(platform::Vector2 direction);

    // After the player pans or zooms, the next stick move first centres the camera on the cursor.
    bool ShouldCenterCameraOnFirstMove() const { return _shouldCenterCameraOnFirstMove; }
    void SetCenterCameraOnFirstMove(bool value) { _shouldCenterCameraOnFirstMove = value; }

    // The tutorial's guide, when one is shown, holds the cursor still.
    static void SetGuideShownQuery(std::function<bool()> query) { GuideShown() = std::move(query); }
    // Whether something drawn over the map (the HUD, a panel) hides a screen point; the camera
    // brings a cursor moved by keys or pad out from under it.
    void SetCoveredQuery(std::function<bool(platform::Vector2)> query) { _covered = std::move(query); }

    void Dispose();

private:
    static std::function<bool()>& GuideShown();
    void Step(const platform::Camera2D* camera, platform::Vector3Int step);
    void FollowWithCamera(const platform::Camera2D& camera);

    CameraZoomerModel* _cameraZoomerModel;
    CameraViewType _cameraViewType;
    platform::ReactiveProperty<platform::Vector3Int> _cursorPosition{platform::Vector3Int{0, 0, 0}};
    platform::Subscription _movingDisposable;
    platform::Subscription _stickMovingDisposable;
    platform::Vector2 _currentDpadDirection;
    platform::Vector2 _currentStickDirection;
    bool _dpadRunning = false;
    bool _stickRunning = false;
    bool _shouldCenterCameraOnFirstMove = false;
    std::function<bool(platform::Vector2)> _covered;
};

}  // namespace game
