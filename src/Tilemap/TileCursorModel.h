#pragma once

#include "Camera/CameraZoomerModel.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// The tile cursor's cell, kept inside the camera model's map bounds.
class TileCursorModel {
public:
    TileCursorModel(const CameraZoomerModel* cameraZoomerModel, CameraViewType cameraViewType)
        : _cameraZoomerModel(cameraZoomerModel), _cameraViewType(cameraViewType) {}

    platform::ReadOnlyReactiveProperty<platform::Vector3Int> CursorPosition() const { return _cursorPosition; }
    CameraViewType FieldType() const { return _cameraViewType; }

    // Clamped to the bounds; publishes only a changed cell.
    void UpdateCursorPosition(const platform::Vector3Int& position);
    void ForceNotifyCursorPosition() { _cursorPosition.SetValueAndForceNotify(_cursorPosition.Value()); }

    // After the player pans or zooms, the next stick move first centres the camera on the cursor.
    bool ShouldCenterCameraOnFirstMove() const { return _shouldCenterCameraOnFirstMove; }
    void SetCenterCameraOnFirstMove(bool value) { _shouldCenterCameraOnFirstMove = value; }

private:
    const CameraZoomerModel* _cameraZoomerModel;
    CameraViewType _cameraViewType;
    bool _shouldCenterCameraOnFirstMove = false;
    platform::ReactiveProperty<platform::Vector3Int> _cursorPosition{platform::Vector3Int{0, 0, 0}};
};

}  // namespace game
