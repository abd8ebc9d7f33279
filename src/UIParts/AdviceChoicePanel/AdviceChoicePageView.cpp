/*
 * Turns clicks on the choice buttons and the skip into two event streams, and keeps directional
 * navigation in step with which choices can be taken. The parts have to be set before Initialize,
 * since it subscribes to the buttons it finds there. Setup and SetChoiceInteractable each relay
 * the navigation links, and both the links and the first selection rest on the same test, Offered.
 */
#include "UIParts/AdviceChoicePanel/AdviceChoicePageView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

void AdviceChoicePageView::Initialize() {
    // Release leaves the collection closed, and a subscription added to a closed one is released
    // at once; without reopening, the buttons would report nothing on a second showing.
    _disposables.Reopen();
    for (int i = 0; i < MaxChoices; ++i) {
        CustomButtonView* button = ChoiceButton(i);
        if (!button || !button->GetCustomButton()) continue;
        // Each handler holds its own copy of i, so a click sends the zero-based row: the second
        // button sends 1.
        button->GetCustomButton()->OnClickAsObservable()
            .Subscribe([this, i](platform::Unit) { _onChoiceSelected.OnNext(i); })
            .AddTo(_disposables);
    }
    if (_parts.skipButton && _parts.skipButton->GetCustomButton())
        _parts.skipButton->GetCustomButton()->OnClickAsObservable()
            .Subscribe([this](platform::Unit) { _onSkipClicked.OnNext(platform::Unit{}); })
            .AddTo(_disposables);
    SetupNavigation();
}

CustomButtonView* AdviceChoicePageView::ChoiceButton(int index) const {
    // An index outside 0 to 2 gives null, just as an unset part does, so callers need a single
    // check.
    return index >= 0 && index < MaxChoices ? _parts.choiceButtons[static_cast<std::size_t>(index)] : nullptr;
}

platform::Text* AdviceChoicePageView::DescriptionText(int index) const {
    return index >= 0 && index < MaxChoices ? _parts.descriptionTexts[static_cast<std::size_t>(index)] : nullptr;
}

void AdviceChoicePageView::Setup(const std::string& managerText, const std::vector<std::string>& choiceTexts,
                                 const std::vector<std::string>& descriptionTexts) {
    if (_parts.managerText) _parts.managerText->SetText(managerText);
    // Lists may be shorter than three: with two choice texts the last row gets an empty text.
    // Entries past the third are ignored. Whether a row can be clicked is not changed here.
    for (int i = 0; i < MaxChoices; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A choice the event does not offer keeps its place, empty.
        if (CustomButtonView* button = ChoiceButton(i)) button->SetText(k < choiceTexts.size() ? choiceTexts[k] : std::string());
        if (platform::Text* description = DescriptionText(i))
            description->SetText(k < descriptionTexts.size() ? descriptionTexts[k] : std::string());
    }
    SetupNavigation();
}

void AdviceChoicePageView::ClearTexts() {
    if (_parts.managerText) _parts.managerText->SetText({});
    for (int i = 0; i < MaxChoices; ++i) {
        if (CustomButtonView* button = ChoiceButton(i)) button->SetText({});
        if (platform::Text* description = DescriptionText(i)) description->SetText({});
    }
}

void AdviceChoicePageView::SetChoiceInteractable(int index, bool interactable) {
    if (CustomButtonView* button = ChoiceButton(index)) button->SetInteractable(interactable);
    // A row that is switched off drops out of the column, so its neighbours have to be linked past
    // it.
    SetupNavigation();
}

bool AdviceChoicePageView::Offered(CustomButtonView* button) const {
    return button && button->GetGameObject().ActiveSelf() && button->GetCustomButton() &&
           button->GetCustomButton()->IsInteractable();
}

void AdviceChoicePageView::SelectFirstInteractable() {
    if (!platform::EventSystem::Current()) return;
    for (int i = 0; i < MaxChoices; ++i)
        if (CustomButtonView* button = ChoiceButton(i); Offered(button)) {
            button->Select();
            return;
        }
    // With no choice to take, focus falls to the skip, which is not put to the Offered test.
    if (_parts.skipButton) _parts.skipButton->Select();
}

void AdviceChoicePageView::SetupNavigation() {
    std::vector<CustomButtonView*> column;  // the choices that can be taken, top to bottom
    for (int i = 0; i < MaxChoices; ++i) {
        CustomButtonView* button = ChoiceButton(i);
        if (!button) continue;
        if (Offered(button)) {
            column.push_back(button);
            continue;
        }
        // A row outside the column loses its four links, so none from an earlier layout still
        // leads away from it.
        for (NavigationDirection d : {NavigationDirection::Up, NavigationDirection::Down, NavigationDirection::Left,
                                      NavigationDirection::Right})
            button->SetNavigationTarget(d, nullptr);
    }
    // The choices stand one above the other with the skip below them: Up and Down walk the column.
    CustomButton* skip = _parts.skipButton ? _parts.skipButton->GetCustomButton() : nullptr;
    const std::size_t n = column.size();
    for (std::size_t k = 0; k < n; ++k) {
        // With rows 0 and 2 offered, row 0 leads down to row 2, and row 2 leads up to row 0 and
        // down to the skip. The top row has nothing above it.
        column[k]->SetNavigationTarget(NavigationDirection::Up, k > 0 ? column[k - 1]->GetCustomButton() : nullptr);
        column[k]->SetNavigationTarget(NavigationDirection::Down, k + 1 < n ? column[k + 1]->GetCustomButton() : skip);
        column[k]->SetNavigationTarget(NavigationDirection::Left, nullptr);
        column[k]->SetNavigationTarget(NavigationDirection::Right, nullptr);
    }
    // The way back up goes to the lowest offered choice, and is cleared when there is none.
    if (_parts.skipButton)
        _parts.skipButton->SetNavigationTarget(NavigationDirection::Up, n > 0 ? column[n - 1]->GetCustomButton() : nullptr);
}

void AdviceChoicePageView::OnDestroy() {
    // The click subscriptions go before the subjects they push into, so no handler can reach a
    // disposed subject.
    _disposables.Dispose();
    _onChoiceSelected.Dispose();
    _onSkipClicked.Dispose();
}

}  // namespace game
