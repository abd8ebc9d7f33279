#pragma once

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class CanvasGroup;
}

namespace game {

// The title screen's entrance: three art objects fade in one after another, the logo grows into
// place while fading in, the button area slides up while fading in, and from then on the logo
// breathes with a slow, small pulse. Frame loops of its own, on the scaled frame time. Every
// target is optional.
class TitleScreenIntroAnimation : public platform::Component {
public:
    static constexpr float LogoStartScale = 0.9f;

    // Template set-up.
    void SetObject01(platform::CanvasGroup* group);
    void SetObject02(platform::CanvasGroup* group);
    void SetObject03(platform::CanvasGroup* group);
    void SetLogo(platform::CanvasGroup* group);
    void SetUI(platform::CanvasGroup* group);

    void SetObjectFadeDuration(float seconds) { _objectFadeDuration = seconds; }
    void SetLogoFadeDuration(float seconds) { _logoFadeDuration = seconds; }
    void SetUIFadeDuration(float seconds) { _uiFadeDuration = seconds; }

    // The hidden starting pose: every target transparent, the logo at 0.9 scale and the button
    // area lowered by the slide distance. The lowering is relative: once per panel instance.
    void SetupInitialState();
    // Completes when the button area is in place; the logo's pulse goes on until the token is
    // cancelled or the logo is gone. Cancellation leaves the targets where they stood.
    platform::Task<> PlayAsync(platform::CancellationToken token);

    // 1 + (s + 1)u³ + s u² with s = (overshoot − 1) × 2.7 and u = t − 1.
    static float EaseOutBack(float t, float overshoot);

private:
    static platform::Task<> FadeInAsync(platform::WeakRef<platform::CanvasGroup> target, float duration,
                                        platform::CancellationToken token);
    platform::Task<> LogoAppearAsync(platform::CancellationToken token);
    platform::Task<> UISlideInAsync(platform::CancellationToken token);
    platform::Task<> LogoIdleBounceAsync(platform::CancellationToken token);
    static void SetAlpha(platform::CanvasGroup* group, float alpha);

    platform::WeakRef<platform::CanvasGroup> _object01;
    platform::WeakRef<platform::CanvasGroup> _object02;
    platform::WeakRef<platform::CanvasGroup> _object03;
    platform::WeakRef<platform::CanvasGroup> _logo;
    platform::WeakRef<platform::CanvasGroup> _ui;
    float _initialDelay = 0.3f;
    float _objectFadeDuration = 0.5f;
    float _objectInterval = 0.25f;
    float _logoFadeDuration = 0.6f;
    float _logoScaleOvershoot = 1.08f;
    float _uiFadeDuration = 0.4f;
    float _uiSlideDistance = 40.0f;
    float _logoBounceScale = 0.008f;
    float _logoBounceDuration = 2.0f;
};

}  // namespace game
