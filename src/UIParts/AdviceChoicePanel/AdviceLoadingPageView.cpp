/*
 * Fades the waiting page in and out and runs a loop of growing dots on it. _fadeTween holds the
 * newest fade and _dotCts the newest loop, and starting another ends the one before. FadeInAsync
 * activates the page and starts the dots; Hide and OnDestroy end both the fade and the dots.
 */
#include "UIParts/AdviceChoicePanel/AdviceLoadingPageView.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"

namespace game {

platform::CanvasGroup& AdviceLoadingPageView::Group() {
    auto* group = GetGameObject().GetComponent<platform::CanvasGroup>();
    // A page built without a group gets one on first use, so the fades have something to act on.
    return group ? *group : *GetGameObject().AddComponent<platform::CanvasGroup>();
}

platform::Task<> AdviceLoadingPageView::FadeInAsync() {
    _fadeTween.Kill();
    platform::CanvasGroup& group = Group();
    // Set before the page is activated, so it does not flash up at its old alpha.
    group.SetAlpha(0.0f);
    GetGameObject().SetActive(true);
    StartDotAnimation();
    _fadeTween = platform::Tween::Fade(group, 1.0f, _fadeInDuration).SetEase(platform::Ease::OutQuad).SetUnscaled();
    // Awaited through a local copy, since a later fade may replace the member in the meantime.
    platform::Tween fade = _fadeTween;
    try {
        co_await fade.AwaitCompletionAsync();
    } catch (const platform::OperationCanceledException&) {
        // Killed by the next fade or the page's end: that one decides what is shown.
    }
}

platform::Task<> AdviceLoadingPageView::FadeOutAsync() {
    if (!GetGameObject().ActiveSelf()) co_return;
    _fadeTween.Kill();
    _fadeTween = platform::Tween::Fade(Group(), 0.0f, _fadeOutDuration).SetEase(platform::Ease::OutQuad).SetUnscaled();
    platform::Tween fade = _fadeTween;
    const platform::WeakRef<AdviceLoadingPageView> self = Ref<AdviceLoadingPageView>();
    try {
        co_await fade.AwaitCompletionAsync();
    } catch (const platform::OperationCanceledException&) {
        // A killed fade leaves the page active: a newer FadeInAsync may already be showing it, and
        // switching it off here would hide that.
        co_return;
    }
    if (AdviceLoadingPageView* view = self.Get()) view->GetGameObject().SetActive(false);
}

void AdviceLoadingPageView::Hide() {
    _fadeTween.Kill();
    StopDotAnimation();
    GetGameObject().SetActive(false);
}

void AdviceLoadingPageView::StartDotAnimation() {
    StopDotAnimation();
    platform::Text* text = _dotText.Get();
    if (!text) return;
    text->SetText({});
    _dotCts = std::make_unique<platform::CancellationTokenSource>();
    // Nobody awaits the loop; it ends through its token or when the weak reference comes up empty.
    platform::Forget(DotLoopAsync(Ref<AdviceLoadingPageView>(), _dotCts->Token()));
}

void AdviceLoadingPageView::StopDotAnimation() {
    if (!_dotCts) return;
    // Moved out first, so _dotCts is already null should cancelling lead back into this method.
    auto cts = std::move(_dotCts);
    cts->Cancel();
}

platform::Task<> AdviceLoadingPageView::DotLoopAsync(platform::WeakRef<AdviceLoadingPageView> self,
                                                     platform::CancellationToken ct) {
    // No dot, one, two, three, then a beat and again from none.
    while (!ct.IsCancellationRequested()) {
        AdviceLoadingPageView* view = self.Get();
        if (!view || !view->_dotText.Get()) co_return;
        // Cuts the interval to whole thousandths: 0.4567 becomes 456 and then 0.456.
        const double step = static_cast<int>(view->_dotInterval * 1000.0f) / 1000.0;
        const int count = view->_dotCount;
        std::string dots;
        view->_dotText->SetText(dots);
        // A count of 3 makes four waits per round, three in this loop and one after it, so the
        // empty text and each number of dots stay up equally long.
        for (int i = 0; i < count; ++i) {
            co_await platform::Delay(step, ct, platform::DelayType::UnscaledDeltaTime);
            dots += "・";
            // The page may have been destroyed during the wait, so it is looked up again before
            // its text is touched.
            view = self.Get();
            if (!view || !view->_dotText.Get()) co_return;
            view->_dotText->SetText(dots);
        }
        co_await platform::Delay(step, ct, platform::DelayType::UnscaledDeltaTime);
    }
}

void AdviceLoadingPageView::OnDestroy() {
    // Ending the tween and the loop here keeps either from running on for a page that is gone.
    _fadeTween.Kill();
    StopDotAnimation();
}

}  // namespace game
