/*
 * Passes the toolkit's events on as streams, mostly after the base class has handled them and
 * while the button is interactable. A pointer press also starts a clock that Update reads to
 * detect a long press. A submit has no pointer, so it publishes a click and then a short imitation
 * of press and release. Deactivation cancels that pulse and forgets a held press.
 */
#include "UIParts/Common/CustomButton.h"

#include <utility>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"

namespace game {

using platform::MoveDirection;

CustomButton::CustomButton() = default;

CustomButton::~CustomButton() {
    // Cancelled first, so that a waiting submit pulse is stopped before the subjects it publishes
    // to are disposed.
    _activeLifetime.Cancel();
    _onClickSubject.Dispose();
    _onPointerDownSubject.Dispose();
    _onPointerUpSubject.Dispose();
    _onPointerEnterSubject.Dispose();
    _onPointerExitSubject.Dispose();
    _onLongPressSubject.Dispose();
    _onSelectSubject.Dispose();
    _onDeselectSubject.Dispose();
    _onInteractableChangedSubject.Dispose();
}

void CustomButton::Awake() {
    Selectable::Awake();
    // The view draws every state; navigation is explicit, keeping the neighbours already set.
    SetTransition(Transition::None);
    platform::Navigation navigation = GetNavigation();
    navigation.mode = platform::Navigation::Mode::Explicit;
    navigation.spatialFallback = false;
    SetNavigation(std::move(navigation));
}

void CustomButton::OnEnable() {
    // A cancelled source stays cancelled, so each activation needs a new one; with the old one,
    // later submit pulses would be cancelled from the start.
    _activeLifetime = platform::CancellationTokenSource();
    Selectable::OnEnable();
}

void CustomButton::OnDisable() {
    _activeLifetime.Cancel();
    _isPointerDown = false;
    // Raised just around the base call, so a state transition made inside it is not published.
    _disabling = true;
    Selectable::OnDisable();
    _disabling = false;
}

void CustomButton::DoStateTransition(platform::SelectionState state, bool instant) {
    Selectable::DoStateTransition(state, instant);
    // Leaving the scene is no state change the view should hear of.
    if (_disabling) return;
    // Published on each transition and not only on a change of value, so subscribers can receive
    // true several times in a row.
    _onInteractableChangedSubject.OnNext(state != platform::SelectionState::Disabled);
}

void CustomButton::SetNavigationTarget(NavigationDirection direction, platform::Selectable* target) {
    switch (direction) {
        case NavigationDirection::Up: Selectable::SetNavigationTarget(MoveDirection::Up, target); break;
        case NavigationDirection::Down: Selectable::SetNavigationTarget(MoveDirection::Down, target); break;
        case NavigationDirection::Left: Selectable::SetNavigationTarget(MoveDirection::Left, target); break;
        case NavigationDirection::Right: Selectable::SetNavigationTarget(MoveDirection::Right, target); break;
    }
}

void CustomButton::OnPointerDown(platform::PointerEventData& e) {
    // Remembered beyond this call because the release and the click of the same press must be
    // dropped too. Without a filter no press is refused.
    _pressRefused = _acceptsPress && !_acceptsPress(e);
    if (_pressRefused) return;
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    _isPointerDown = true;
    _pointerDownTime = platform::FrameLoop::Instance().Time();
    _longPressTriggered = false;
    _onPointerDownSubject.OnNext();
}

void CustomButton::OnPointerUp(platform::PointerEventData& e) {
    // The flag is left set here, since OnPointerClick still has to see it.
    if (_pressRefused) return;
    Selectable::OnPointerUp(e);
    if (!IsInteractable()) return;
    _isPointerDown = false;
    _onPointerUpSubject.OnNext();
}

void CustomButton::OnPointerClick(platform::PointerEventData&) {
    // Reads and clears the refusal in one step, so it swallows one click at most.
    if (std::exchange(_pressRefused, false)) return;
    if (!IsInteractable()) return;
    _onClickSubject.OnNext();
}

void CustomButton::OnSubmit(platform::BaseEventData&) {
    if (!IsInteractable()) return;
    // Taken before publishing, because a subscriber may destroy this button during the call.
    auto self = Ref<CustomButton>();
    _onClickSubject.OnNext();
    // A click handler may have closed the panel.
    if (!self || !GetGameObject().ActiveInHierarchy()) return;
    platform::Forget(SubmitPulseAsync(_activeLifetime.Token()));
}

// Publishes a press and, 0.1 seconds later, a release. It uses the subjects directly and leaves
// _isPointerDown alone, so a submit cannot grow into a long press.
platform::Task<> CustomButton::SubmitPulseAsync(platform::CancellationToken ct) {
    auto self = Ref<CustomButton>();
    _onPointerDownSubject.OnNext();
    co_await platform::Delay(SubmitPulseSeconds, ct);
    if (!self) co_return;
    _onPointerUpSubject.OnNext();
}

void CustomButton::OnPointerEnter(platform::PointerEventData& e) {
    Selectable::OnPointerEnter(e);
    if (IsInteractable()) _onPointerEnterSubject.OnNext();
}

void CustomButton::OnPointerExit(platform::PointerEventData& e) {
    Selectable::OnPointerExit(e);
    if (!IsInteractable()) return;
    // Leaving the button ends the hold, so Update no longer counts towards a long press.
    _isPointerDown = false;
    _onPointerExitSubject.OnNext();
}

void CustomButton::OnSelect(platform::BaseEventData& e) {
    Selectable::OnSelect(e);
    if (IsInteractable()) _onSelectSubject.OnNext();
}

void CustomButton::OnDeselect(platform::BaseEventData& e) {
    Selectable::OnDeselect(e);
    if (IsInteractable()) _onDeselectSubject.OnNext();
}

void CustomButton::Update() {
    // The toolkit notices a group above starting or stopping interaction here.
    Selectable::Update();
    // Fires once per press, until OnPointerDown resets the flag. With the default of 1 second, a
    // press at time 5.0 is still waiting at 5.9 and fires in the first frame at 6.0 or later.
    if (!_isPointerDown || _longPressTriggered) return;
    if (platform::FrameLoop::Instance().Time() - _pointerDownTime < _longPressDuration) return;
    _longPressTriggered = true;
    _onLongPressSubject.OnNext();
}

}  // namespace game
