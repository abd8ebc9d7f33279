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

private:
    const CameraZoomerModel* _cameraZoomerModel;
    CameraViewType _cameraViewType;
    platform::ReactiveProperty<platform::Vector3Int> _cursorPosition{platform::Vector3Int{0, 0, 0}};
};

}  // namespace game
