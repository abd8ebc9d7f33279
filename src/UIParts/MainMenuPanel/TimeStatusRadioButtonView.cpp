/*
 * Shows whether time runs or is paused through a play and a pause icon, and passes clicks on as a
 * stream. A click does not change the state here: the listener decides and calls SetPaused, which
 * swaps the look and fades the icons in. While a fade runs, button clicks are dropped. A newer
 * state cancels the fade before it, and SetPausedImmediate skips fading altogether.
 */
#include "UIParts/MainMenuPanel/TimeStatusRadioButtonView.h"

#include <algorithm>

#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Async/Forget.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

void TimeStatusRadioButtonView::SetParts(CustomButtonView* button, platform::Text* playIcon,
                                         platform::GameObject* playBackground, platform::Text* pauseIcon,
                                         platform::GameObject* pauseBackground) {
    _playIconImage = platform::RefOf(playIcon);
    _playBackground = platform::RefOf(playBackground);
    _pauseIconImage = platform::RefOf(pauseIcon);
    _pauseBackground = platform::RefOf(pauseBackground);
    // Drops the click subscription of an earlier button, so calling this again does not report one
    // click twice. Clear leaves the container open for the new subscription.
    _disposables.Clear();
    if (CustomButton* inner = button ? button->GetCustomButton() : nullptr)
        inner->OnClickAsObservable()
            .Subscribe([this](platform::Unit) {
                // A click while the icons fade in is not taken.
                if (!_isAnimating) _onClickSubject.OnNext(platform::Unit{});
            })
            .AddTo(_disposables);
    SetPausedImmediate(_isPaused);
}

// The stop-time input joins the stream past the button's filter, so it gets through during a fade
// too. The provider is looked up at the time of this call; one created later is not part of a
// stream already handed out.
platform::Observable<platform::Unit> TimeStatusRadioButtonView::OnClickAsObservable() const {
    platform::Observable<platform::Unit> clicks = _onClickSubject.AsObservable();
    if (InputProvider* input = InputProvider::ExistingInstance()) return clicks.Merge(input->OnStopTimeObservable());
    return clicks;
}

void TimeStatusRadioButtonView::ShowSprite(platform::Text* icon, const IconSprite& sprite) {
    if (!icon) return;
    if (icon->GetText() != sprite.glyph) icon->SetText(sprite.glyph);
    platform::Color c = sprite.color;
    // Keeps the alpha now on the icon, as SetIconAlpha governs it. Callers therefore follow
    // ApplyLook with SetIconAlpha.
    c.a = icon->GetColor().a;
    icon->SetColor(c);
}

void TimeStatusRadioButtonView::ApplyLook(bool isPaused) {
    ShowSprite(_playIconImage.Get(), isPaused ? _playInactiveSprite : _playActiveSprite);
    ShowSprite(_pauseIconImage.Get(), isPaused ? _pauseActiveSprite : _pauseInactiveSprite);
    if (platform::GameObject* bg = _playBackground.Get()) bg->SetActive(!isPaused);
    if (platform::GameObject* bg = _pauseBackground.Get()) bg->SetActive(isPaused);
}

// Only the alpha changes; the look's colours stay. The dim icon keeps its own dimness under it.
void TimeStatusRadioButtonView::SetIconAlpha(float alpha) {
    // The sprite's own alpha scales the fade: at alpha 0.5 an icon with a colour alpha of 0.4 gets
    // 0.2. The sprites are picked by _isPaused, so that must be up to date before the call.
    const auto set = [alpha](platform::Text* icon, const IconSprite& sprite) {
        if (!icon) return;
        platform::Color c = icon->GetColor();
        c.a = alpha * sprite.color.a;
        icon->SetColor(c);
    };
    set(_playIconImage.Get(), _isPaused ? _playInactiveSprite : _playActiveSprite);
    set(_pauseIconImage.Get(), _isPaused ? _pauseActiveSprite : _pauseInactiveSprite);
}

float TimeStatusRadioButtonView::IconAlpha() const {
    const platform::Text* lit = _isPaused ? _pauseIconImage.Get() : _playIconImage.Get();
    return lit ? lit->GetColor().a : 0.0f;
}

void TimeStatusRadioButtonView::SetPaused(bool isPaused) {
    // Repeating the present state neither restarts the fade nor blocks clicks again.
    if (isPaused == _isPaused) return;
    _isPaused = isPaused;
    if (_fadeCts) _fadeCts->Cancel();
    // Linked to the destroy token taken in Awake, so the fade ends with the view as well as with a
    // newer state.
    _fadeCts = std::make_unique<platform::CancellationTokenSource>(
        platform::CancellationTokenSource::CreateLinked(_destroyCancellationToken));
    platform::Forget(FadeToStateAsync(isPaused, _fadeCts->Token()));
}

void TimeStatusRadioButtonView::SetPausedImmediate(bool isPaused) {
    if (_fadeCts) _fadeCts->Cancel();
    // Cleared by hand, because a cancelled fade leaves the flag alone and clicks would stay
    // blocked.
    _isAnimating = false;
    _isPaused = isPaused;
    ApplyLook(isPaused);
    SetIconAlpha(1.0f);
}

platform::Task<> TimeStatusRadioButtonView::FadeToStateAsync(bool isPaused, platform::CancellationToken ct) {
    _isAnimating = true;
    // Clears the flag from its destructor, so it happens however the coroutine ends. The weak
    // reference covers a view destroyed during the fade.
    struct Done {
        platform::CancellationToken ct;
        platform::WeakRef<TimeStatusRadioButtonView> ref;
        ~Done() {
            // A fade replaced by a newer one leaves the flag to the newer one.
            if (TimeStatusRadioButtonView* v = ref.Get(); v && !ct.IsCancellationRequested()) v->_isAnimating = false;
        }
    } done{ct, Ref<TimeStatusRadioButtonView>()};
    ApplyLook(isPaused);
    SetIconAlpha(0.0f);
    const platform::WeakRef<TimeStatusRadioButtonView> self = Ref<TimeStatusRadioButtonView>();
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, and with it the division, and goes straight to
    // full alpha.
    while (elapsed < _fadeDuration) {
        // A negative frame time counts as zero, so the fade can't run backwards.
        elapsed += std::max(0.0f, platform::FrameLoop::Instance().DeltaTime());
        const float t = std::clamp(elapsed / _fadeDuration, 0.0f, 1.0f);
        // Eases in and out: t 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875. The two halves
        // meet at 0.5 without a jump.
        const float alpha = t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
        SetIconAlpha(alpha);
        co_await platform::Yield(ct);
        // The view may have gone during the wait, and the loop condition reads a member, so this
        // test comes first.
        if (!self) co_return;
    }
    SetIconAlpha(1.0f);
}

void TimeStatusRadioButtonView::Awake() {
    _destroyCancellationToken = GetCancellationTokenOnDestroy();
    ApplyLook(_isPaused);
    SetIconAlpha(1.0f);
}

// Stops the fade and the button subscription before disposing the subject they serve.
void TimeStatusRadioButtonView::OnDestroy() {
    if (_fadeCts) _fadeCts->Cancel();
    _disposables.Dispose();
    _onClickSubject.Dispose();
}

}  // namespace game
