#pragma once

#include "GameFlow/GameState.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/World/Camera2D.h"
#include "Platform/World/SpriteRenderer.h"

namespace game {

// Keeps a backdrop sprite exactly covering the camera's view at any zoom and aspect, dark outside
// the playing states and in its own colours while the game is played.
class CameraBackgroundFitter : public platform::Component {
public:
    platform::Camera2D* targetCamera = nullptr;
    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::Color defaultColor = platform::Color::Black();
    platform::Color activeColor = platform::Color::White();
    float fadeDuration = 0.5f;

    void FitToCamera();
    void UpdateColorForState(GameState state);
    // The tint fade's progress, advanced by the frame loop.
    void AdvanceFade(float deltaTime);

    static bool IsPlayingState(GameState state) { return static_cast<int>(state) > static_cast<int>(GameState::StoryStage); }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    platform::CompositeDisposable _disposables;
    platform::Color _fadeFrom;
    platform::Color _fadeTo;
    float _fadeElapsed = 0.0f;
    bool _fading = false;
};

}  // namespace game
