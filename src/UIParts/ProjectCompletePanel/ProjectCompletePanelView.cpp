/*
 * Gives the completion panel's handler access to its texts, reward lines and confirm button
 * without exposing the layout. SetParts must come first; before it, setters do nothing, getters
 * return empty values and AddRewardLine returns null. The reward list keeps no record of its own:
 * RewardLines reads the container's children each time, so adding and clearing cannot get out of
 * step with it.
 */
#include "UIParts/ProjectCompletePanel/ProjectCompletePanelView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/ProjectCompletePanel/ProjectCompleteRewardItemView.h"

namespace game {

void ProjectCompletePanelView::SetParts(platform::Text* fromValue, platform::Text* subjectValue,
                                        platform::GameObject* rewardListContainer, CustomButtonView* confirmButton,
                                        LineBuilder lineBuilder) {
    _fromValue = platform::RefOf(fromValue);
    _subjectValue = platform::RefOf(subjectValue);
    _rewardListContainer = rewardListContainer;
    _confirmButton = platform::RefOf(confirmButton);
    _lineBuilder = std::move(lineBuilder);
}

platform::Task<> ProjectCompletePanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    // Throws before the base class has started any set-up for a panel that is already cancelled.
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
}

void ProjectCompletePanelView::SetFromValue(const std::string& text) {
    if (platform::Text* t = _fromValue.Get()) t->SetText(text);
}
void ProjectCompletePanelView::SetSubjectValue(const std::string& text) {
    if (platform::Text* t = _subjectValue.Get()) t->SetText(text);
}
std::string ProjectCompletePanelView::FromValue() const { return _fromValue ? _fromValue->GetText() : std::string(); }
std::string ProjectCompletePanelView::SubjectValue() const {
    return _subjectValue ? _subjectValue->GetText() : std::string();
}

void ProjectCompletePanelView::SelectInitial() {
    if (CustomButtonView* button = _confirmButton.Get()) button->Select();
}

// Without a button this returns a stream that neither emits nor completes, so callers can
// subscribe without a null check.
platform::Observable<platform::Unit> ProjectCompletePanelView::OnConfirmButtonClicked() const {
    CustomButtonView* view = _confirmButton.Get();
    CustomButton* button = view ? view->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : platform::Observable<platform::Unit>::Never();
}

void ProjectCompletePanelView::ClearRewardLines() {
    if (!_rewardListContainer) return;
    // RewardLines returns a separate vector, so the loop does not depend on how the container's
    // children change while lines are destroyed.
    for (ProjectCompleteRewardItemView* line : RewardLines()) {
        platform::GameObject& object = line->GetGameObject();
        // Out of the list at once; the object itself goes at the end of the frame.
        object.SetActive(false);
        platform::GameObject::Destroy(&object);
    }
}

// Returns null when the container or the builder is not set, so the result needs checking before
// it is filled.
ProjectCompleteRewardItemView* ProjectCompletePanelView::AddRewardLine() {
    if (!_rewardListContainer || !_lineBuilder) return nullptr;
    return _lineBuilder(*_rewardListContainer);
}

std::vector<ProjectCompleteRewardItemView*> ProjectCompletePanelView::RewardLines() const {
    std::vector<ProjectCompleteRewardItemView*> lines;
    if (!_rewardListContainer) return lines;
    for (std::size_t i = 0; i < _rewardListContainer->ChildCount(); ++i) {
        platform::GameObject* child = _rewardListContainer->Child(i);
        // Destroyed lines remain children until the frame ends. Clearing three lines and adding
        // two in the same frame must give two here, not five.
        if (child->IsPendingDestroy()) continue;
        if (auto* line = child->GetComponent<ProjectCompleteRewardItemView>()) lines.push_back(line);
    }
    return lines;
}

}  // namespace game
