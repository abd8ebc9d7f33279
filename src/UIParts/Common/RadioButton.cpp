/*
 * Turns pointer, focus and submit events into streams and a highlight. The event handlers first
 * record whether the pointer is over the button and whether it has the focus, then fire a stream
 * if the button is interactable; Awake subscribes the button to its own streams, and that is how
 * the highlight follows. Clicks on the button, submits and clicks on the label all meet in Click,
 * which only notifies. The marks move when the owner calls SetSelected. The label, its trigger and
 * the marks must be set before Awake, which wires and draws them.
 */
#include "UIParts/Common/RadioButton.h"

#include "Platform/Audio/AudioManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

using platform::RefOf;

using platform::MoveDirection;

RadioButton::~RadioButton() {
    // Repeats the disposals of OnDestroy, so Dispose has to bear a second call when both run.
    _disposable.Dispose();
    _onClickSubject.Dispose();
    _onPointerEnterSubject.Dispose();
    _onPointerExitSubject.Dispose();
    _onSelectSubject.Dispose();
    _onDeselectSubject.Dispose();
}

// The parts are held weakly: each use asks Get() and skips a part that was never set or is gone.
void RadioButton::SetButtonText(platform::Text* text) { _buttonText = RefOf(text); }
void RadioButton::SetNormalImage(platform::Image* image) { _normalImage = RefOf(image); }
void RadioButton::SetSelectedImage(platform::Image* image) { _selectedImage = RefOf(image); }
void RadioButton::SetHoverImage(platform::Image* image) { _hoverImage = RefOf(image); }
void RadioButton::SetLabelText(platform::Text* text) { _labelText = RefOf(text); }
void RadioButton::SetLabelEventTrigger(platform::EventTrigger* trigger) { _labelEventTrigger = RefOf(trigger); }

void RadioButton::Awake() {
    Selectable::Awake();
    DrawMarks();
    platform::Navigation navigation = GetNavigation();
    // Neighbours come from SetNavigationTarget, not from where other controls happen to lie.
    navigation.mode = platform::Navigation::Mode::Explicit;
    navigation.spatialFallback = false;
    SetNavigation(std::move(navigation));
    if (platform::EventTrigger* trigger = _labelEventTrigger.Get()) {
        // The trigger sits on the label, so it hears no click unless the label takes rays;
        // PanelStyle::MakeText turns them off.
        if (platform::Text* label = _labelText.Get()) label->SetRaycastTarget(true);
        // The trigger belongs to another object and may outlive this button, so its handler holds
        // a weak reference instead of `this`.
        auto self = Ref<RadioButton>();
        trigger->Add(platform::EventTrigger::EventType::PointerClick, [self](platform::PointerEventData&) {
            if (RadioButton* button = self.Get()) button->Click();
        });
    }
    // Lit while the pointer is over it or while it holds the focus: the pointer leaving a focused
    // radio leaves it lit.
    _onPointerEnterSubject.Subscribe([this] { SetHover(true); }).AddTo(_disposable);
    _onPointerExitSubject.Subscribe([this] { SetHover(_focused); }).AddTo(_disposable);
    _onSelectSubject.Subscribe([this] { SetHover(true); }).AddTo(_disposable);
    _onDeselectSubject.Subscribe([this] { SetHover(_pointerOver); }).AddTo(_disposable);
}

void RadioButton::OnDestroy() {
    Selectable::OnDestroy();
    _disposable.Dispose();
    _onClickSubject.Dispose();
    _onPointerEnterSubject.Dispose();
    _onPointerExitSubject.Dispose();
    _onSelectSubject.Dispose();
    _onDeselectSubject.Dispose();
}

// While the button is disabled, exit and deselect fire no stream, so the handlers from Awake could
// not put the highlight out; it is cleared here instead.
void RadioButton::DoStateTransition(platform::SelectionState state, bool instant) {
    Selectable::DoStateTransition(state, instant);
    // A button switched off under the pointer or the cursor would keep its highlight for good.
    if (state == platform::SelectionState::Disabled) SetHover(false);
}

void RadioButton::SetSelected(bool isSelected) {
    _isSelected = isSelected;
    DrawMarks();
}

// Both marks follow the one flag in opposite senses, so they are never switched on together.
void RadioButton::DrawMarks() {
    if (platform::Image* mark = _normalImage.Get()) mark->GetGameObject().SetActive(!_isSelected);
    if (platform::Image* mark = _selectedImage.Get()) mark->GetGameObject().SetActive(_isSelected);
}

void RadioButton::SetHover(bool on) {
    // Recorded even without a hover image, so IsHoverShown answers for a button that only
    // recolours its text.
    _hoverShown = on;
    if (platform::Image* hover = _hoverImage.Get()) hover->GetGameObject().SetActive(on);
    if (platform::Text* text = _buttonText.Get(); text && _style.enableTextColorChange)
        text->SetColor(on ? _style.hoverTextColor : _style.normalTextColor);
}

void RadioButton::SetNavigationTarget(NavigationDirection direction, platform::Selectable* target) {
    switch (direction) {
        case NavigationDirection::Up: Selectable::SetNavigationTarget(MoveDirection::Up, target); break;
        case NavigationDirection::Down: Selectable::SetNavigationTarget(MoveDirection::Down, target); break;
        case NavigationDirection::Left: Selectable::SetNavigationTarget(MoveDirection::Left, target); break;
        case NavigationDirection::Right: Selectable::SetNavigationTarget(MoveDirection::Right, target); break;
    }
}

void RadioButton::Click() {
    // The check is needed here because a label click arrives through the trigger, past the
    // button's own event handling.
    if (IsInteractable()) _onClickSubject.OnNext();
}

void RadioButton::OnPointerClick(platform::PointerEventData&) { Click(); }
void RadioButton::OnSubmit(platform::BaseEventData&) { Click(); }

void RadioButton::OnPointerEnter(platform::PointerEventData& e) {
    Selectable::OnPointerEnter(e);
    _pointerOver = true;
    if (IsInteractable()) _onPointerEnterSubject.OnNext();
}

void RadioButton::OnPointerExit(platform::PointerEventData& e) {
    Selectable::OnPointerExit(e);
    // Recorded even while disabled, since the deselect handler in Awake reads it to decide whether
    // to stay lit.
    _pointerOver = false;
    if (IsInteractable()) _onPointerExitSubject.OnNext();
}

void RadioButton::OnSelect(platform::BaseEventData& e) {
    Selectable::OnSelect(e);
    _focused = true;
    // A disabled button still remembers the focus, but gives neither stream nor cursor sound.
    if (!IsInteractable()) return;
    _onSelectSubject.OnNext();
    platform::AudioManager::Instance().PlaySe(CustomButtonView::CursorSound);
}

void RadioButton::OnDeselect(platform::BaseEventData& e) {
    Selectable::OnDeselect(e);
    _focused = false;
    if (IsInteractable()) _onDeselectSubject.OnNext();
}

}  // namespace game
