/*
 * Sizes and places a backdrop sprite from the camera's orthographic size, aspect and position, and
 * blends its tint when the game state changes. Start fits it once and subscribes to the flow's
 * state; from then on each late update advances the fade and fits again, so the sprite follows
 * camera moves and zooms.
 */
#include "Camera/CameraBackgroundFitter.h"

#include <algorithm>

#include "GameFlow/GameFlowManager.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"

namespace game {

void CameraBackgroundFitter::FitToCamera() {
    if (!targetCamera || !spriteRenderer || spriteRenderer->sprite.empty()) return;
    // The orthographic size is half the view's height: size 5 at aspect 1.6 gives a sprite 10 high
    // and 16 wide.
    const float height = 2.0f * targetCamera->orthographicSize;
    const float width = height * targetCamera->Aspect();
    // The sprite's pivot is its bottom centre: stand it on the view's lower edge.
    spriteRenderer->size = {width, height};
    platform::Transform& transform = spriteRenderer->GetGameObject().GetTransform();
    transform.localPosition = {targetCamera->position.x, targetCamera->position.y - height / 2.0f,
                               transform.localPosition.z};
}

void CameraBackgroundFitter::UpdateColorForState(GameState state) {
    if (!spriteRenderer) return;
    // A change mid-fade starts from the colour it reached.
    _fadeFrom = spriteRenderer->color;
    _fadeTo = IsPlayingState(state) ? activeColor : defaultColor;
    _fadeElapsed = 0.0f;
    _fading = true;
    // Without a duration the target colour is applied at once instead of at the next late update.
    if (fadeDuration <= 0.0f) AdvanceFade(0.0f);
}

void CameraBackgroundFitter::AdvanceFade(float deltaTime) {
    if (!_fading || !spriteRenderer) return;
    _fadeElapsed += std::max(deltaTime, 0.0f);
    // Linear and capped at 1: 0.2 s into a 0.5 s fade gives 0.4. The zero case is split off to
    // avoid dividing by it.
    const float t = fadeDuration <= 0.0f ? 1.0f : std::min(_fadeElapsed / fadeDuration, 1.0f);
    spriteRenderer->color = {_fadeFrom.r + (_fadeTo.r - _fadeFrom.r) * t, _fadeFrom.g + (_fadeTo.g - _fadeFrom.g) * t,
                             _fadeFrom.b + (_fadeTo.b - _fadeFrom.b) * t, _fadeFrom.a + (_fadeTo.a - _fadeFrom.a) * t};
    if (t >= 1.0f) _fading = false;
}

void CameraBackgroundFitter::Start() {
    FitToCamera();
    if (GameFlowManager* flow = GameFlowManager::ExistingInstance())
        _disposables.Add(flow->OnStateChanged().Subscribe([this](GameState state) { UpdateColorForState(state); }));
}

void CameraBackgroundFitter::LateUpdate() {
    AdvanceFade(platform::FrameLoop::Instance().DeltaTime());
    FitToCamera();
}

}  // namespace game
