/*
 * Fades a banner in and out by driving its canvas group's opacity frame by frame. Each show goes
 * through Restart, which cancels the running animation and hands out a fresh token, so the newest
 * request owns the banner. The canvas group and text are weak references, and a missing one is
 * skipped.
 */
#include "UIParts/BuildingControllerPanel/BuildingAlertView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"

namespace game {

void BuildingAlertView::SetCanvasGroup(platform::CanvasGroup* group) {
    _canvasGroup = group ? group->Ref<platform::CanvasGroup>() : platform::WeakRef<platform::CanvasGroup>();
}

void BuildingAlertView::SetDescriptionText(platform::Text* text) {
    _descriptionText = text ? text->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
}

void BuildingAlertView::Awake() {
    SetOpacity(0.0f);
    GetGameObject().SetActive(false);
}

void BuildingAlertView::OnDestroy() { CancelCurrentAnimation(); }

std::string BuildingAlertView::Message() const {
    const platform::Text* text = _descriptionText.Get();
    return text ? text->GetText() : std::string();
}

float BuildingAlertView::Opacity() const {
    const platform::CanvasGroup* group = _canvasGroup.Get();
    return group ? group->Alpha() : 0.0f;
}

void BuildingAlertView::SetOpacity(float alpha) {
    if (platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(alpha);
        // Clicks follow visibility: above half opacity the banner blocks them, at exactly 0.5 or
        // below they pass through.
        group->SetBlocksRaycasts(alpha > 0.5f);
        group->SetInteractable(alpha > 0.5f);
    }
}

void BuildingAlertView::CancelCurrentAnimation() {
    if (!_currentCts) return;
    // Cancelled before the source is dropped, because the running coroutine only learns of its end
    // through the token it holds.
    _currentCts->Cancel();
    _currentCts.reset();
}

platform::CancellationToken BuildingAlertView::Restart(const std::string& message) {
    // The old run goes first. It leaves through its catch block and so skips its own deactivation,
    // which would otherwise switch off the banner just shown.
    CancelCurrentAnimation();
    _currentCts = std::make_unique<platform::CancellationTokenSource>();
    if (platform::Text* text = _descriptionText.Get()) text->SetText(message);
    GetGameObject().SetActive(true);
    return _currentCts->Token();
}

void BuildingAlertView::ShowAlert(const std::string& message) {
    if (message.empty()) return;
    platform::Forget(ShowAlertAsync(message, std::nullopt));
}

// The message is taken by value, so the coroutine owns its copy even when the caller's string is
// gone.
platform::Task<> BuildingAlertView::ShowAlertAsync(std::string message, std::optional<float> customDuration) {
    const platform::CancellationToken ct = Restart(message);
    auto self = Ref<BuildingAlertView>();
    try {
        co_await FadeAsync(0.0f, 1.0f, FadeInDuration, ct);
        // Cuts the hold to whole milliseconds: 1.2345 s gives floor(1234.5) / 1000 = 1.234 s.
        const double hold = std::floor(static_cast<double>(customDuration.value_or(DisplayDuration)) * 1000.0) / 1000.0;
        co_await platform::Delay(hold, ct);
        // The banner may have been destroyed during the hold, and the fade-out needs its members.
        if (!self.Get()) co_return;
        co_await FadeAsync(1.0f, 0.0f, FadeOutDuration, ct);
        if (BuildingAlertView* view = self.Get()) view->GetGameObject().SetActive(false);
    } catch (const platform::OperationCanceledException&) {
        // Whoever cancelled owns the banner now.
    }
}

void BuildingAlertView::ShowPersistent(const std::string& message) {
    if (message.empty()) {
        HideAlert();
        return;
    }
    platform::Forget(ShowPersistentAsync(message));
}

platform::Task<> BuildingAlertView::ShowPersistentAsync(std::string message) {
    const platform::CancellationToken ct = Restart(message);
    try {
        co_await FadeAsync(0.0f, 1.0f, FadeInDuration, ct);
    } catch (const platform::OperationCanceledException&) {
    }
}

void BuildingAlertView::HideAlert() {
    // Cancelling first keeps a running fade from raising the opacity again after it is set to
    // zero.
    CancelCurrentAnimation();
    SetOpacity(0.0f);
    GetGameObject().SetActive(false);
}

platform::Task<> BuildingAlertView::FadeAsync(float from, float to, float duration, platform::CancellationToken ct) {
    // With no group or no time there is nothing to animate, so the end value is set at once; this
    // also keeps a zero duration out of the division below.
    if (!_canvasGroup.Get() || duration <= 0.0f) {
        SetOpacity(to);
        co_return;
    }
    auto self = Ref<BuildingAlertView>();
    SetOpacity(from);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Checked before the opacity is written, so a cancelled fade does not overwrite the values
        // of its successor.
        ct.ThrowIfCancellationRequested();
        elapsed += platform::FrameLoop::Instance().DeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Halfway through a fade-out, 0.15 s of 0.3 s, t is 0.5 and the opacity 1 + (0 - 1) * 0.5
        // = 0.5.
        SetOpacity(from + (to - from) * t);
        co_await platform::Yield(ct);
        if (!self.Get()) co_return;
    }
    SetOpacity(to);
}

}  // namespace game
