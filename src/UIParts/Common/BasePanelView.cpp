/*
 * Awake gathers the close sources into one stream, and ShowAsync and HideAsync then move the
 * canvas group and the panel's object between shown and hidden. Both are coroutines that may
 * resume after the panel is destroyed, so they hold a weak reference to it and test that before
 * touching members. A show cancelled during its fade and a hide that runs to its end both finish
 * in SetHiddenState, which leaves the object inactive.
 */
#include "UIParts/Common/BasePanelView.h"

#include <algorithm>

#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectTransform.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

using platform::CancellationToken;
using platform::Observable;
using platform::Task;
using platform::Unit;

namespace {

// A missing view or button gives a stream that never fires, so Awake can merge it without a
// special case.
Observable<Unit> ClicksOf(const platform::WeakRef<CustomButtonView>& view) {
    const CustomButtonView* v = view.Get();
    CustomButton* button = v ? v->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : Observable<Unit>::Never();
}

}  // namespace

void BasePanelView::SetCanvasGroup(platform::CanvasGroup* group) {
    _canvasGroup = group ? group->Ref<platform::CanvasGroup>() : platform::WeakRef<platform::CanvasGroup>();
}
void BasePanelView::SetCloseButton(CustomButtonView* button) {
    _closeButton = button ? button->Ref<CustomButtonView>() : platform::WeakRef<CustomButtonView>();
}
void BasePanelView::SetPanelBackgroundButton(CustomButtonView* button) {
    _panelBackgroundButton = button ? button->Ref<CustomButtonView>() : platform::WeakRef<CustomButtonView>();
}

platform::RectTransform* BasePanelView::PanelRect() const { return GetGameObject().GetComponent<platform::RectTransform>(); }

CustomButton* BasePanelView::CloseButton() const {
    const CustomButtonView* view = _closeButton.Get();
    return view ? view->GetCustomButton() : nullptr;
}

CustomButton* BasePanelView::PanelBackgroundButton() const {
    const CustomButtonView* view = _panelBackgroundButton.Get();
    return view ? view->GetCustomButton() : nullptr;
}

// The close stream is built from the buttons held now, so a button set later does not feed it. A
// group that was set beforehand wins over the one found on the object.
void BasePanelView::Awake() {
    if (!_canvasGroup)
        if (auto* group = GetGameObject().GetComponent<platform::CanvasGroup>()) SetCanvasGroup(group);
    Observable<Unit> cancel = Observable<Unit>::Never();
    if (CloseOnCancel())
        if (InputProvider* input = InputProvider::Instance()) cancel = input->OnCancelAsObservable();
    _onCloseButtonClicked = Observable<Unit>::Merge({ClicksOf(_closeButton), ClicksOf(_panelBackgroundButton), cancel}).Share();
}

void BasePanelView::OnDestroy() { Dispose(); }

Task<> BasePanelView::InitializeAsync(PanelParameterPtr, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_return;
}

Task<> BasePanelView::ShowAsync(CancellationToken ct) {
    // A token already cancelled here throws, while a cancellation during the fade ends the task
    // quietly.
    ct.ThrowIfCancellationRequested();
    auto self = Ref<BasePanelView>();
    platform::CanvasGroup* group = _canvasGroup.Get();
    // Without a group the show ends here and the object is not activated.
    if (!group) co_return;
    GetGameObject().SetActive(true);
    // Input is enabled before the fade, so the panel can be used while it is still partly
    // transparent.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    if (!UseFadeAnimation()) {
        group->SetAlpha(1.0f);
        co_return;
    }
    const float duration = FadeInDuration();
    group->SetAlpha(0.0f);
    float elapsed = 0.0f;
    // With a duration of 0.3 and frames of 0.125 seconds, alpha goes 0.42, 0.83, then 1 by the
    // clamp. A duration of zero or less skips the loop, and with it the division.
    while (elapsed < duration) {
        if (!self) co_return;
        if (ct.IsCancellationRequested()) {
            SetHiddenState();
            co_return;
        }
        if (!_canvasGroup) co_return;
        elapsed += platform::FrameLoop::Instance().DeltaTime();
        _canvasGroup->SetAlpha(std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await platform::Yield();
    }
    if (self && _canvasGroup) _canvasGroup->SetAlpha(1.0f);
}

Task<> BasePanelView::HideAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    auto self = Ref<BasePanelView>();
    platform::CanvasGroup* group = _canvasGroup.Get();
    if (!group) co_return;
    // A fading panel takes no more input.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    if (!UseFadeAnimation()) {
        SetHiddenState();
        co_return;
    }
    const float duration = FadeOutDuration();
    float elapsed = 0.0f;
    // Cancelling a hide cuts the fade short but still hides the panel below. With a duration of
    // 0.2 and frames of 0.125 seconds, alpha goes 0.375, then 0.
    while (elapsed < duration && !ct.IsCancellationRequested()) {
        if (!self || !_canvasGroup) co_return;
        elapsed += platform::FrameLoop::Instance().DeltaTime();
        _canvasGroup->SetAlpha(1.0f - std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await platform::Yield();
    }
    if (self) SetHiddenState();
}

void BasePanelView::SetHiddenState() {
    if (platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    // Runs even when the group is gone, so the object is deactivated either way.
    GetGameObject().SetActive(false);
}

}  // namespace game
