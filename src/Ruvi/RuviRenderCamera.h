#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Math/Vector3.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/World/Camera2D.h"
#include "Platform/World/WorldRenderer.h"

namespace game::platform {
class GameObject;
class IRenderer;
}

namespace game {

// A camera that follows her and draws only the render layer she is on into an offscreen picture,
// so the camera window shows her with the field she is in, whichever field the screen shows.
class RuviRenderCamera : public platform::Component {
public:
    static constexpr const char* TextureAddress = "RuviCamera/RenderTexture";
    // The camera window's picture is wide: the texture has its shape, at twice its pixels.
    static constexpr int DefaultTextureWidth = 672;
    static constexpr int DefaultTextureHeight = 368;

    // The scene's camera, or none.
    static RuviRenderCamera* Current();
    // Draws the scene's camera, if any, into its picture from the world built now. False when
    // nothing was drawn (no camera, no world, or a renderer without offscreen pictures).
    static bool RenderCurrent(platform::IRenderer& renderer);

    const std::string& RenderTexture() const { return _camera.targetTexture->address; }
    platform::Camera2D& Camera() { return _camera; }
    const platform::Camera2D& Camera() const { return _camera; }

    // What the camera follows; none leaves it where it is.
    void SetTarget(platform::GameObject* target);
    void SetRuviFieldLocation(bool isRuviInOffice, bool isFieldManagerInWorldMode = true);

    // Draws what the camera sees of `scene` into its picture; false when the renderer has none.
    bool Render(platform::IRenderer& renderer, const platform::WorldScene& scene);
    // True once a frame has been drawn into the picture, so it can be shown.
    bool HasRendered() const { return _hasRendered; }

    void SetTextureSize(int width, int height);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UpdateCullingMask();
    void Follow();

    int _textureWidth = DefaultTextureWidth;
    int _textureHeight = DefaultTextureHeight;
    float _orthographicSize = 1.0f;
    platform::Vector3 _cameraOffset{0.0f, 0.5f, -10.0f};
    int _visibleFieldLayer = 0;
    int _hiddenFieldLayer = 31;
    bool _isRuviInOffice = true;
    platform::WeakRef<platform::GameObject> _targetTransform;
    platform::Camera2D _camera;
    bool _isFieldManagerInWorldMode = true;
    bool _hasRendered = false;
    std::vector<platform::WorldDrawItem> _drawList;
};

}  // namespace game
