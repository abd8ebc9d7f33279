#pragma once

#include "Platform/World/Camera2D.h"

namespace game {

// Applies the map camera's position and zoom to the main camera.
class CameraZoomerView {
public:
    explicit CameraZoomerView(platform::Camera2D& mainCamera) : _mainCamera(mainCamera) {}
    void SetCameraPosition(const platform::Vector3& position) { _mainCamera.position = position; }
    void SetCameraSize(float size) { _mainCamera.orthographicSize = size; }
    platform::Camera2D& MainCamera() { return _mainCamera; }

private:
    platform::Camera2D& _mainCamera;
};

}  // namespace game
