#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

namespace {
constexpr float kLoadingSeconds = 0.2f;
}

platform::Task<> AdviceChoicePanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    if (_disposables) _disposables->Dispose();
    _disposables = std::make_unique<platform::CompositeDisposable>();
    for (int i = 0; i < MaxChoices; ++i) {
        CustomButtonView* button = _parts.choiceButtons[static_cast<std::size_t>(i)];
        if (!button || !button->GetCustomButton()) continue;
        button->GetCustomButton()->OnClickAsObservable()
            .Subscribe([this, i](platform::Unit) { _onChoiceSelected.OnNext(i); })
            .AddTo(*_disposables);
    }
    if (_parts.skipButton && _parts.skipButton->GetCustomButton())
        _parts.skipButton->GetCustomButton()->OnClickAsObservable()
            .Subscribe([this](platform::Unit) { _onSkipClicked.OnNext(platform::Unit{}); })
            .AddTo(*_disposables);
    OnCloseButtonClicked()
        .Subscribe([this](platform::Unit) {
            if (_page == Page::Choice) _onSkipClicked.OnNext(platform::Unit{});
        })
        .AddTo(*_disposables);
    SetupNavigation();
    ClearTexts();
    ShowPage(Page::Choice);
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
}

void AdviceChoicePanelView::Dispose() {
    if (_disposables) {
        _disposables->Dispose();
        _disposables.reset();
    }
    BasePanelView::Dispose();
}

CustomButtonView* AdviceChoicePanelView::ChoiceButton(int index) const {
    return index >= 0 && index < MaxChoices ? _parts.choiceButtons[static_cast<std::size_t>(index)] : nullptr;
}

platform::Text* AdviceChoicePanelView::DescriptionText(int index) const {
    return index >= 0 && index < MaxChoices ? _parts.descriptionTexts[static_cast<std::size_t>(index)] : nullptr;
}

void AdviceChoicePanelView::Setup(const std::string& managerText, const std::vector<std::string>& choiceTexts,
                                  const std::vector<std::string>& descriptionTexts) {
    if (_parts.managerText) _parts.managerText->SetText(managerText);
    for (int i = 0; i < MaxChoices; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool present = k < choiceTexts.size();
        if (CustomButtonView* button = ChoiceButton(i)) {
            button->SetText(present ? choiceTexts[k] : std::string());
            // A choice the event does not offer is not on screen at all.
            button->GetGameObject().SetActive(present);
        }
        if (platform::Text* description = DescriptionText(i)) {
            description->SetText(k < descriptionTexts.size() ? descriptionTexts[k] : std::string());
            description->GetGameObject().SetActive(present);
        }
    }
    SetupNavigation();
}

void AdviceChoicePanelView::ClearTexts() {
    if (_parts.managerText) _parts.managerText->SetText({});
    for (int i = 0; i < MaxChoices; ++i) {
        if (CustomButtonView* button = ChoiceButton(i)) button->SetText({});
        if (platform::Text* description = DescriptionText(i)) description->SetText({});
    }
}

void AdviceChoicePanelView::SetChoiceInteractable(int index, bool interactable) {
    if (CustomButtonView* button = ChoiceButton(index)) button->SetInteractable(interactable);
    SetupNavigation();
}

void AdviceChoicePanelView::SelectFirstInteractable() {
    if (!platform::EventSystem::Current()) return;
    for (int i = 0; i < MaxChoices; ++i) {
        CustomButtonView* button = ChoiceButton(i);
        if (button && button->GetGameObject().ActiveSelf() && button->GetCustomButton() &&
            button->GetCustomButton()->IsInteractable()) {
            button->Select();
            return;
        }
    }
    if (_parts.skipButton) _parts.skipButton->Select();
}

// Up and down run through the offered, affordable choices and the skip button, wrapping round.
void AdviceChoicePanelView::SetupNavigation() {
    std::vector<CustomButtonView*> order;
    for (int i = 0; i < MaxChoices; ++i) {
        CustomButtonView* button = ChoiceButton(i);
        if (button && button->GetGameObject().ActiveSelf() && button->GetCustomButton() &&
            button->GetCustomButton()->IsInteractable())
            order.push_back(button);
    }
    if (_parts.skipButton) order.push_back(_parts.skipButton);
    for (std::size_t i = 0; i < order.size(); ++i) {
        CustomButtonView* up = order[(i + order.size() - 1) % order.size()];
        CustomButtonView* down = order[(i + 1) % order.size()];
        order[i]->SetNavigationTarget(NavigationDirection::Up, up->GetCustomButton());
        order[i]->SetNavigationTarget(NavigationDirection::Down, down->GetCustomButton());
    }
}

void AdviceChoicePanelView::ShowPage(Page page) {
    _page = page;
    if (_parts.choicePage) _parts.choicePage->SetActive(page == Page::Choice);
    if (_parts.loadingPage) _parts.loadingPage->SetActive(page == Page::Loading);
    if (_parts.resultPage) _parts.resultPage->SetActive(page == Page::Result);
}

platform::Task<> AdviceChoicePanelView::ShowLoadingPageAsync() {
    ShowPage(Page::Loading);
    co_await platform::Delay(kLoadingSeconds, GetCancellationTokenOnDestroy(), platform::DelayType::UnscaledDeltaTime);
}

platform::Task<> AdviceChoicePanelView::ShowResultPageAsync(bool isSuccess, std::string displayValue, bool,
                                                            StreamingStyle, std::string message,
                                                            platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (_parts.resultTitleText)
        _parts.resultTitleText->SetText(LocalizationHelper::GetString(
            "StringAdviceEventTable", isSuccess ? "advice_result_success" : "advice_result_failure"));
    if (_parts.resultValueText) _parts.resultValueText->SetText(displayValue);
    if (_parts.resultMessageText) _parts.resultMessageText->SetText(message);
    ShowPage(_parts.resultPage ? Page::Result : Page::Choice);
    if (!_parts.resultPage && _parts.loadingPage) _parts.loadingPage->SetActive(false);
    co_return;
}

}  // namespace game
