#pragma once

#include <memory>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Tween.h"

namespace game::platform {
class CanvasGroup;
class Text;
}  // namespace game::platform

namespace game {

// The advice's short wait for its outcome: a row of dots that fills and starts over, faded in and
// out in real time.
class AdviceLoadingPageView : public platform::Component {
public:
    void SetDotText(platform::Text* dotText) { _dotText = platform::RefOf(dotText); }

    platform::Task<> FadeInAsync();
    platform::Task<> FadeOutAsync();
    void Hide();
    void StartDotAnimation();
    void StopDotAnimation();
    platform::Text* DotText() const { return _dotText.Get(); }

    float _fadeInDuration = 1.0f;
    float _fadeOutDuration = 1.0f;
    float _dotInterval = 0.4f;
    int _dotCount = 3;

protected:
    void OnDestroy() override;

private:
    static platform::Task<> DotLoopAsync(platform::WeakRef<AdviceLoadingPageView> self, platform::CancellationToken ct);
    platform::CanvasGroup& Group();

    platform::WeakRef<platform::Text> _dotText;
    platform::Tween _fadeTween;
    std::unique_ptr<platform::CancellationTokenSource> _dotCts;
};

}  // namespace game
