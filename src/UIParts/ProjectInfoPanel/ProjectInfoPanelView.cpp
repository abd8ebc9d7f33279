/*
 * Fills the panel's texts, lists and buttons and turns pointer input into click streams. SetParts
 * has to come first: it stores weak references, and the setters look their part up on each call
 * and do nothing when the lookup gives null. OnEnable then records when the panel appeared and
 * where the pointer was, and hands both buttons a filter built on IsRestingPointerPress. A press
 * on the body passes the same test in OnPointerDown, and OnPointerClick emits only if that press
 * was accepted and the pointer stayed close. Cost and reward lines share the LinesOf and
 * ClearLines templates.
 */
#include "UIParts/ProjectInfoPanel/ProjectInfoPanelView.h"

#include <cmath>
#include <utility>

#include "Platform/Async/FrameLoop.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/IUIInputSource.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_CostItemView.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_RewardItemView.h"

namespace game {

namespace {

void Write(const platform::WeakRef<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->SetText(value);
}
std::string Read(const platform::WeakRef<platform::Text>& text) { return text ? text->GetText() : std::string(); }

// Looks the button up at the time of the call. Without one the caller gets a stream that stays
// silent, so it can subscribe without a check, but a stream taken before SetParts does not begin
// to emit once the button is set.
platform::Observable<platform::Unit> ClicksOf(const platform::WeakRef<CustomButtonView>& view) {
    CustomButtonView* v = view.Get();
    CustomButton* button = v ? v->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : platform::Observable<platform::Unit>::Never();
}

// The live lines of a list: those on their way out are not counted.
template <typename Line>
std::vector<Line*> LinesOf(const platform::WeakRef<platform::GameObject>& container) {
    std::vector<Line*> lines;
    platform::GameObject* list = container.Get();
    if (!list) return lines;
    for (std::size_t i = 0; i < list->ChildCount(); ++i) {
        platform::GameObject* child = list->Child(i);
        // A destroyed line can still be a child of the list for a while. Counting it would mix old
        // lines with the new ones after a clear and refill.
        if (child->IsPendingDestroy()) continue;
        if (auto* line = child->GetComponent<Line>()) lines.push_back(line);
    }
    return lines;
}

template <typename Line>
void ClearLines(const platform::WeakRef<platform::GameObject>& container) {
    // LinesOf returns its own vector, so the loop does not walk the child list while lines are
    // being destroyed.
    for (Line* line : LinesOf<Line>(container)) {
        platform::GameObject& object = line->GetGameObject();
        // Hidden first, because the object may outlast the Destroy call and would otherwise still
        // be drawn beside the new lines.
        object.SetActive(false);
        platform::GameObject::Destroy(&object);
    }
}

}  // namespace

// Takes the struct by value so that the two line builders can be moved out of it. Each call
// replaces the whole set of parts, so a second call must pass them all again.
void ProjectInfoPanelView::SetParts(Parts parts) {
    _titleText = platform::RefOf(parts.title);
    _fromText = platform::RefOf(parts.from);
    _subjectText = platform::RefOf(parts.subject);
    _durationText = platform::RefOf(parts.duration);
    _lockBackground = platform::RefOf(parts.lockBackground);
    _costListContainer = platform::RefOf(parts.costList);
    _costLine = std::move(parts.costLine);
    _noCostObject = platform::RefOf(parts.noCost);
    _rewardListContainer = platform::RefOf(parts.rewardList);
    _rewardLine = std::move(parts.rewardLine);
    _bonusConditionText = platform::RefOf(parts.bonusCondition);
    _startButton = platform::RefOf(parts.startButton);
    _cancelButton = platform::RefOf(parts.cancelButton);
    _insufficientText = platform::RefOf(parts.insufficient);
}

platform::Task<> ProjectInfoPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    // A token that is already cancelled stops here, before the base class is handed the parameter.
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
}

void ProjectInfoPanelView::OnDestroy() {
    BasePanelView::OnDestroy();
    // Ends the body click stream. The button streams belong to the buttons and are not touched
    // here.
    _onPanelClicked.Dispose();
}

platform::Observable<platform::Unit> ProjectInfoPanelView::OnStartButtonClicked() const { return ClicksOf(_startButton); }
platform::Observable<platform::Unit> ProjectInfoPanelView::OnCancelButtonClicked() const { return ClicksOf(_cancelButton); }

void ProjectInfoPanelView::SetTitle(const std::string& text) { Write(_titleText, text); }
void ProjectInfoPanelView::SetFrom(const std::string& text) { Write(_fromText, text); }
void ProjectInfoPanelView::SetSubject(const std::string& text) { Write(_subjectText, text); }
void ProjectInfoPanelView::SetDuration(const std::string& text) { Write(_durationText, text); }

void ProjectInfoPanelView::SetStartButtonInteractable(bool flag) {
    if (CustomButtonView* button = _startButton.Get()) button->SetInteractable(flag);
}
void ProjectInfoPanelView::SetCancelButtonVisible(bool flag) {
    if (CustomButtonView* button = _cancelButton.Get()) button->GetGameObject().SetActive(flag);
}
void ProjectInfoPanelView::SetInsufficientText(const std::string& text) {
    platform::Text* t = _insufficientText.Get();
    if (!t) return;
    // An empty text only hides the object and leaves the old string in it, so InsufficientText can
    // still return the last reason. Ask IsInsufficientVisible whether it is on display.
    t->GetGameObject().SetActive(!text.empty());
    if (!text.empty()) t->SetText(text);
}
void ProjectInfoPanelView::SetNoCostVisible(bool flag) {
    if (platform::GameObject* object = _noCostObject.Get()) object->SetActive(flag);
}
void ProjectInfoPanelView::SetBonusInfo(const std::string& conditionText, bool isBonusActive) {
    platform::Text* t = _bonusConditionText.Get();
    if (!t) return;
    t->SetColor(isBonusActive ? BonusActiveColor : BonusInactiveColor);
    t->SetText(conditionText);
}
void ProjectInfoPanelView::SetLockIndicator(bool isLocked) {
    if (platform::Image* image = _lockBackground.Get()) image->SetColor(isLocked ? _lockedColor : _unlockedColor);
}

void ProjectInfoPanelView::ClearCostLines() { ClearLines<ProjectInfoPanel_CostItemView>(_costListContainer); }
// Null when the list is gone or no builder was given, so callers must check the result. Testing
// the builder matters because calling an empty std::function throws.
ProjectInfoPanel_CostItemView* ProjectInfoPanelView::AddCostLine() {
    platform::GameObject* list = _costListContainer.Get();
    return list && _costLine ? _costLine(*list) : nullptr;
}
// Lines come in child order. A line the builder puts anywhere but directly under the container is
// not found here, nor removed by ClearCostLines.
std::vector<ProjectInfoPanel_CostItemView*> ProjectInfoPanelView::CostLines() const {
    return LinesOf<ProjectInfoPanel_CostItemView>(_costListContainer);
}
void ProjectInfoPanelView::ClearRewardLines() { ClearLines<ProjectInfoPanel_RewardItemView>(_rewardListContainer); }
ProjectInfoPanel_RewardItemView* ProjectInfoPanelView::AddRewardLine() {
    platform::GameObject* list = _rewardListContainer.Get();
    return list && _rewardLine ? _rewardLine(*list) : nullptr;
}
std::vector<ProjectInfoPanel_RewardItemView*> ProjectInfoPanelView::RewardLines() const {
    return LinesOf<ProjectInfoPanel_RewardItemView>(_rewardListContainer);
}

// Runs again on every enable, so each showing starts its own resting-pointer period. The buttons
// must be set by then, since one that arrives later has no filter until the next enable.
void ProjectInfoPanelView::OnEnable() {
    BasePanelView::OnEnable();
    // Unscaled time keeps the period the same length when game time is slowed or paused.
    _shownAt = platform::FrameLoop::Instance().UnscaledTime();
    // Cleared before the lookup, so that a position from an earlier showing is not used when there
    // is no pointer now.
    _pointerWhenShown.reset();
    if (platform::EventSystem* events = platform::EventSystem::Current())
        if (platform::IUIInputSource* input = events->InputSource(); input && input->HasPointer())
            _pointerWhenShown = input->PointerPosition();
    // Returns true for a press that may go ahead. It holds a weak reference instead of this,
    // because a button keeps the filter and might call it after the view is gone; the press is
    // then let through.
    const auto guard = [self = Ref<ProjectInfoPanelView>()](const platform::PointerEventData& e) {
        const ProjectInfoPanelView* view = self.Get();
        return !view || !view->IsRestingPointerPress(e);
    };
    for (const auto* button : {&_startButton, &_cancelButton})
        if (CustomButtonView* view = button->Get())
            if (CustomButton* inner = view->GetCustomButton()) inner->SetPointerPressFilter(guard);
}

bool ProjectInfoPanelView::IsRestingPointerPress(const platform::PointerEventData& e) const {
    // Without a recorded pointer nothing is refused. The period ends at exactly 0.3 seconds: a
    // press at 0.29 is still tested, one at 0.3 is accepted wherever it lands.
    if (!_pointerWhenShown || platform::FrameLoop::Instance().UnscaledTime() - _shownAt >= RestingPointerSeconds) return false;
    const float dx = e.position.x - _pointerWhenShown->x;
    const float dy = e.position.y - _pointerWhenShown->y;
    // Compares squares to avoid a root: 0.25 is a distance of 0.5. A shift of (0.3, 0.3) gives
    // 0.18 and counts as resting, while (0.5, 0) gives 0.25 and counts as moved.
    return dx * dx + dy * dy < 0.25f;
}

void ProjectInfoPanelView::OnPointerDown(platform::PointerEventData& e) {
    _pointerDownPosition = e.position;
    // Decided at the press and kept for the click, because by the time of release the period may
    // be over and the same test would accept it.
    _bodyPressRefused = IsRestingPointerPress(e);
}

void ProjectInfoPanelView::OnPointerClick(platform::PointerEventData& e) {
    // Reads the flag and resets it in one step, so one refused press swallows one click at most.
    if (std::exchange(_bodyPressRefused, false)) return;
    const float dx = e.position.x - _pointerDownPosition.x;
    const float dy = e.position.y - _pointerDownPosition.y;
    // A move of exactly the threshold is still a click: (6, 8) is 10 and passes, (8, 8) is about
    // 11.3 and is taken as a drag.
    if (std::sqrt(dx * dx + dy * dy) > DragThreshold) return;
    _onPanelClicked.OnNext(platform::Unit{});
}

std::string ProjectInfoPanelView::Title() const { return Read(_titleText); }
std::string ProjectInfoPanelView::From() const { return Read(_fromText); }
std::string ProjectInfoPanelView::Subject() const { return Read(_subjectText); }
std::string ProjectInfoPanelView::Duration() const { return Read(_durationText); }
std::string ProjectInfoPanelView::InsufficientText() const { return Read(_insufficientText); }
// Looks at the object's own active flag, which SetInsufficientText sets.
bool ProjectInfoPanelView::IsInsufficientVisible() const {
    return _insufficientText && _insufficientText->GetGameObject().ActiveSelf();
}
bool ProjectInfoPanelView::IsNoCostVisible() const { return _noCostObject && _noCostObject->ActiveSelf(); }
std::string ProjectInfoPanelView::BonusText() const { return Read(_bonusConditionText); }
// Falls back to the inactive colour when the text is gone, just as LockColor falls back to the
// unlocked one.
platform::Color ProjectInfoPanelView::BonusColor() const {
    return _bonusConditionText ? _bonusConditionText->GetColor() : BonusInactiveColor;
}
platform::Color ProjectInfoPanelView::LockColor() const {
    return _lockBackground ? _lockBackground->GetColor() : _unlockedColor;
}

}  // namespace game
