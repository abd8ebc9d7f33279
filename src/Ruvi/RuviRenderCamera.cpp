/*
 * Keeps an orthographic camera on a target object and draws a single render layer of the world
 * into an offscreen texture. Awake prepares the camera and registers it as the current one, which
 * RenderCurrent looks up to draw the initialized world. The culling mask follows the two field
 * flags, and the position follows the target both in LateUpdate and right before drawing.
 */
#include "Ruvi/RuviRenderCamera.h"

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "World/WorldController.h"

namespace game {

namespace {

platform::WeakRef<RuviRenderCamera>& SceneCamera() {
    static platform::WeakRef<RuviRenderCamera> camera;
    return camera;
}

}  // namespace

RuviRenderCamera* RuviRenderCamera::Current() { return SceneCamera().Get(); }

bool RuviRenderCamera::RenderCurrent(platform::IRenderer& renderer) {
    RuviRenderCamera* camera = Current();
    WorldController* world = WorldController::Instance();
    if (!camera || !camera->IsActiveAndEnabled() || !world || !world->IsInitialized()) return false;
    return camera->Render(renderer, world->Scene());
}

void RuviRenderCamera::Awake() {
    _camera.orthographicSize = _orthographicSize;
    _camera.backgroundColor = platform::Color::Clear();
    // Gives the camera its target texture, which Render and RenderTexture dereference without a
    // check.
    SetTextureSize(_textureWidth, _textureHeight);
    UpdateCullingMask();
    SceneCamera() = Ref<RuviRenderCamera>();
}

void RuviRenderCamera::OnDestroy() {
    // Clears the entry only if it still names this camera, so a camera registered later stays
    // current.
    if (SceneCamera().Get() == this) SceneCamera() = {};
}

void RuviRenderCamera::SetTextureSize(int width, int height) {
    // Width and height fall back separately: 0 by 200 becomes 672 by 200.
    _textureWidth = width > 0 ? width : DefaultTextureWidth;
    _textureHeight = height > 0 ? height : DefaultTextureHeight;
    _camera.targetTexture = platform::RenderTarget{TextureAddress, {_textureWidth, _textureHeight}};
}

void RuviRenderCamera::SetTarget(platform::GameObject* target) {
    _targetTransform = target ? target->Ref() : platform::WeakRef<platform::GameObject>();
    if (target) Follow();
}

void RuviRenderCamera::SetRuviFieldLocation(bool isRuviInOffice, bool isFieldManagerInWorldMode) {
    _isRuviInOffice = isRuviInOffice;
    _isFieldManagerInWorldMode = isFieldManagerInWorldMode;
    UpdateCullingMask();
}

void RuviRenderCamera::UpdateCullingMask() {
    // In the office while the town is shown (or the other way round) she is on the hidden layer.
    const int layer = _isRuviInOffice == _isFieldManagerInWorldMode ? _hiddenFieldLayer : _visibleFieldLayer;
    // One bit per layer: layer 0 gives mask 1, layer 31 the top bit. Masking with 31 keeps the
    // shift within 32 bits.
    _camera.cullingMask = 1u << (static_cast<unsigned>(layer) & 31u);
}

void RuviRenderCamera::Follow() {
    if (platform::GameObject* target = _targetTransform.Get()) _camera.position = target->WorldPosition() + _cameraOffset;
}

void RuviRenderCamera::LateUpdate() { Follow(); }

bool RuviRenderCamera::Render(platform::IRenderer& renderer, const platform::WorldScene& scene) {
    // Follows again, since the target may have moved after LateUpdate.
    Follow();
    platform::WorldRenderer::BuildDrawList(
        _camera, scene, [&renderer](const std::string& address) { return renderer.ImageSize(address); }, _drawList);
    // On failure nothing has begun, so EndRenderTarget is not called and _hasRendered keeps its
    // value.
    if (!renderer.BeginRenderTarget(_camera.targetTexture->address, _camera.targetTexture->size)) return false;
    platform::WorldRenderer::DrawList(renderer, _drawList);
    renderer.EndRenderTarget();
    _hasRendered = true;
    return true;
}

}  // namespace game
