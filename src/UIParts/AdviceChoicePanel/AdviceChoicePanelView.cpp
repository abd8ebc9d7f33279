/*
 * Moves the advice dialog between its three pages and forwards the rest to the page views; for an
 * absent part, getters give null and event streams stay silent. InitializeAsync readies the choice
 * page before the base class runs, then ShowLoadingPageAsync and ShowResultPageAsync lead on with
 * fades. Both set _page before their fades start, so CurrentPage and the close handler go by the
 * page being moved to, not by what is still in sight.
 */
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Tween.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePageView.h"
#include "UIParts/AdviceChoicePanel/AdviceLoadingPageView.h"
#include "UIParts/AdviceChoicePanel/AdviceResultPageView.h"
#include "UIParts/Common/BaseStatusView.h"

namespace game {

platform::Task<> AdviceChoicePanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    _disposables.Reopen();
    if (AdviceChoicePageView* page = _parts.choicePage) {
        page->Initialize();
        // Nothing from an earlier showing should be seen before Setup brings the new texts.
        page->ClearTexts();
        OnCloseButtonClicked()
            .Subscribe([this, page](platform::Unit) {
                // Closing counts as a skip on the choice page alone. Once the wait or the outcome
                // has begun, this handler lets the click pass, so no skip is reported after the
                // choice has been left.
                if (_page == Page::Choice) page->Skip();
            })
            .AddTo(_disposables);
    }
    // Done before the await, so the base class starts its own work with the choice page already in
    // place.
    ShowPage(Page::Choice);
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
}

void AdviceChoicePanelView::Dispose() {
    _disposables.Dispose();
    // Release drops the page's button subscriptions but not its subjects, so outside observers
    // stay attached and a later InitializeAsync can wire the buttons again.
    if (_parts.choicePage) _parts.choicePage->Release();
    BasePanelView::Dispose();
}

platform::Observable<int> AdviceChoicePanelView::OnChoiceSelected() const {
    return _parts.choicePage ? _parts.choicePage->OnChoiceSelected() : platform::Observable<int>::Never();
}

platform::Observable<platform::Unit> AdviceChoicePanelView::OnSkipClicked() const {
    return _parts.choicePage ? _parts.choicePage->OnSkipClicked() : platform::Observable<platform::Unit>::Never();
}

CustomButtonView* AdviceChoicePanelView::ChoiceButton(int index) const {
    return _parts.choicePage ? _parts.choicePage->ChoiceButton(index) : nullptr;
}

CustomButtonView* AdviceChoicePanelView::SkipButton() const {
    return _parts.choicePage ? _parts.choicePage->SkipButton() : nullptr;
}

platform::Text* AdviceChoicePanelView::ManagerText() const {
    return _parts.choicePage ? _parts.choicePage->ManagerText() : nullptr;
}

platform::Text* AdviceChoicePanelView::DescriptionText(int index) const {
    return _parts.choicePage ? _parts.choicePage->DescriptionText(index) : nullptr;
}

platform::Text* AdviceChoicePanelView::ResultMessageText() const {
    return _parts.resultPage ? _parts.resultPage->MessageText() : nullptr;
}

platform::Text* AdviceChoicePanelView::ResultValueText() const {
    return _parts.resultPage ? _parts.resultPage->ValueText() : nullptr;
}

void AdviceChoicePanelView::Setup(const std::string& managerText, const std::vector<std::string>& choiceTexts,
                                  const std::vector<std::string>& descriptionTexts) {
    if (_parts.choicePage) _parts.choicePage->Setup(managerText, choiceTexts, descriptionTexts);
}

void AdviceChoicePanelView::ClearTexts() {
    if (_parts.choicePage) _parts.choicePage->ClearTexts();
}

void AdviceChoicePanelView::BindStatus(const BaseStatus& status) {
    if (_parts.baseStatusView) _parts.baseStatusView->Bind(status);
}

void AdviceChoicePanelView::UnbindStatus() {
    if (_parts.baseStatusView) _parts.baseStatusView->Unbind();
}

void AdviceChoicePanelView::SetChoiceInteractable(int index, bool interactable) {
    if (_parts.choicePage) _parts.choicePage->SetChoiceInteractable(index, interactable);
}

void AdviceChoicePanelView::SelectFirstInteractable() {
    if (_parts.choicePage) _parts.choicePage->SelectFirstInteractable();
}

// Switches at once, without a fade. The loading and result pages are hidden whichever page is
// asked for; their own async methods bring them up.
void AdviceChoicePanelView::ShowPage(Page page) {
    _page = page;
    if (AdviceChoicePageView* choice = _parts.choicePage) {
        choice->GetGameObject().SetActive(page == Page::Choice);
        // FadeOutPageAsync leaves the group at alpha 0, so activating the page is not enough to
        // make it visible again.
        if (auto* group = choice->GetGameObject().GetComponent<platform::CanvasGroup>())
            group->SetAlpha(page == Page::Choice ? 1.0f : 0.0f);
    }
    if (page == Page::Choice && _parts.baseStatusView) _parts.baseStatusView->GetGameObject().SetActive(true);
    if (_parts.loadingPage) _parts.loadingPage->Hide();
    if (_parts.resultPage) _parts.resultPage->Hide();
}

// Static, with a weak reference, because the page may be destroyed while the fade is awaited. A
// page that is gone or already inactive ends the task at once.
platform::Task<> AdviceChoicePanelView::FadeOutPageAsync(platform::WeakRef<platform::GameObject> page) {
    platform::GameObject* object = page.Get();
    if (!object || !object->ActiveSelf()) co_return;
    if (auto* group = object->GetComponent<platform::CanvasGroup>()) {
        // A fade still running on the page would fight this one.
        platform::Tween::KillLinkedTo(group->GetGameObject());
        // A fade that is cut short is not passed on as an error: the page is still switched off
        // below, provided it exists.
        try {
            co_await platform::Tween::Fade(*group, 0.0f, PageFadeDuration)
                .SetEase(platform::Ease::OutQuad)
                .SetUnscaled()
                .AwaitCompletionAsync();
        } catch (const platform::OperationCanceledException&) {
        }
    }
    // Looked up again, since the pointer taken before the await may no longer be valid.
    if (platform::GameObject* still = page.Get()) still->SetActive(false);
}

platform::Task<> AdviceChoicePanelView::ShowLoadingPageAsync() {
    _page = Page::Loading;
    // Taken before the first await: the panel may be gone when the fade ends, so its members are
    // reached through this reference from then on.
    const platform::WeakRef<AdviceChoicePanelView> self = Ref<AdviceChoicePanelView>();
    if (_parts.baseStatusView) _parts.baseStatusView->GetGameObject().SetActive(false);
    // The pages follow one another here: the loading page starts to appear after the choice page
    // has faded out.
    if (_parts.choicePage) co_await FadeOutPageAsync(_parts.choicePage->GetGameObject().Ref());
    AdviceChoicePanelView* view = self.Get();
    if (view && view->_parts.loadingPage) co_await view->_parts.loadingPage->FadeInAsync();
}

platform::Task<> AdviceChoicePanelView::ShowResultPageAsync(bool isSuccess, std::string displayValue, bool isFanEvent,
                                                            StreamingStyle targetStyle, std::string message,
                                                            platform::CancellationToken ct) {
    // A call that is already cancelled throws before anything on screen or _page has changed.
    ct.ThrowIfCancellationRequested();
    // With no result page there is nothing to move on to: the waiting page is hidden, _page keeps
    // its value and the task ends normally.
    if (!_parts.resultPage) {
        if (_parts.loadingPage) _parts.loadingPage->Hide();
        co_return;
    }
    _page = Page::Result;
    _parts.resultPage->GetGameObject().SetActive(true);
    if (_parts.loadingPage) {
        // Both run side by side, so the wait fades away while the outcome comes up, and the task
        // goes on when both are done. The token goes to ShowAsync; the fade-out takes none.
        co_await platform::WhenAll(_parts.loadingPage->FadeOutAsync(),
                                   _parts.resultPage->ShowAsync(isSuccess, std::move(displayValue), isFanEvent,
                                                                targetStyle, std::move(message), ct));
    } else {
        co_await _parts.resultPage->ShowAsync(isSuccess, std::move(displayValue), isFanEvent, targetStyle,
                                              std::move(message), ct);
    }
}

}  // namespace game
