/*
 * Fades a cover by animating the alpha of its canvas group and switching whether it catches input.
 * Both timed fades run the same frame loop, AnimateFadeAsync, and pair it with the matching
 * immediate setter as the closing step, so a finished fade leaves the state the immediate call
 * gives. The cover is held weakly and checked again after each wait, as it may go away while a
 * fade is suspended.
 */
#include "UIParts/GlobalFade/GlobalFadeView.h"

#include <algorithm>
#include <exception>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/UI/CanvasGroup.h"

namespace game {

using platform::CancellationToken;
using platform::Task;

void GlobalFadeView::SetFadeCanvasGroup(platform::CanvasGroup* cover) {
    _fadeCanvasGroup = cover ? cover->Ref<platform::CanvasGroup>() : platform::WeakRef<platform::CanvasGroup>();
}

float GlobalFadeView::EaseInOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    const float u = 2.0f - 2.0f * t;
    return 1.0f - u * u / 2.0f;
}

Task<> GlobalFadeView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    SetFadeInImmediate();
}

void GlobalFadeView::SetFadeInImmediate() {
    platform::CanvasGroup* cover = _fadeCanvasGroup.Get();
    if (!cover) return;
    cover->SetAlpha(0.0f);
    cover->SetInteractable(false);
    cover->SetBlocksRaycasts(false);
}

void GlobalFadeView::SetFadeOutImmediate() {
    platform::CanvasGroup* cover = _fadeCanvasGroup.Get();
    if (!cover) return;
    cover->SetAlpha(1.0f);
    cover->SetInteractable(true);
    cover->SetBlocksRaycasts(true);
}

Task<> GlobalFadeView::FadeOutAsync(CancellationToken ct, std::optional<float> duration) {
    platform::CanvasGroup* cover = _fadeCanvasGroup.Get();
    if (!cover) co_return;
    const float seconds = duration.value_or(_defaultFadeDuration);
    // No input gets through while the screen darkens.
    cover->SetInteractable(true);
    cover->SetBlocksRaycasts(true);
    // The view may be gone when the fade resumes; the closing step must then not touch its
    // members.
    auto self = Ref<GlobalFadeView>();
    co_await platform::Finally(
        [&] { return AnimateFadeAsync(0.0f, 1.0f, seconds, ct); },
        [&] { if (self) SetFadeOutImmediate(); });
}

// The input flags are left alone at the start, so a cover that was blocking goes on blocking until
// the closing SetFadeInImmediate.
Task<> GlobalFadeView::FadeInAsync(CancellationToken ct, std::optional<float> duration) {
    if (!_fadeCanvasGroup) co_return;
    const float seconds = duration.value_or(_defaultFadeDuration);
    auto self = Ref<GlobalFadeView>();
    co_await platform::Finally(
        [&] { return AnimateFadeAsync(1.0f, 0.0f, seconds, ct); },
        [&] { if (self) SetFadeInImmediate(); });
}

Task<> GlobalFadeView::AnimateFadeAsync(float from, float to, float duration, CancellationToken ct) {
    if (!_fadeCanvasGroup) co_return;
    // Goes straight to the end value, without showing the start value or waiting a frame.
    if (duration <= 0.0f) {
        _fadeCanvasGroup->SetAlpha(to);
        co_return;
    }
    auto self = Ref<GlobalFadeView>();
    auto linked = platform::CancellationTokenSource::CreateLinked(ct, GetCancellationTokenOnDestroy());
    const CancellationToken token = linked.Token();
    float elapsed = 0.0f;
    _fadeCanvasGroup->SetAlpha(from);
    while (elapsed < duration) {
        token.ThrowIfCancellationRequested();
        if (!self || !_fadeCanvasGroup) co_return;
        // Real time: a fade takes its length whatever the game's time scale.
        elapsed += platform::FrameLoop::Instance().UnscaledDeltaTime();
        // The last frame can overshoot, so t is held at 1. In a 0.3 s fade from 1 to 0, 0.075 s
        // elapsed gives t = 0.25, e = 0.125 and alpha 0.875.
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float e = std::clamp(EaseInOutQuad(t), 0.0f, 1.0f);
        _fadeCanvasGroup->SetAlpha(from + e * (to - from));
        co_await platform::Yield(token);
    }
    if (self && _fadeCanvasGroup) _fadeCanvasGroup->SetAlpha(to);
}

}  // namespace game
