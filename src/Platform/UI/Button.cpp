/*
 * Turns a left click or a submit into the same click event, provided the button is active, enabled
 * and interactable.
 */
#include "Platform/UI/Button.h"

namespace game::platform {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnSubmit(BaseEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

}  // namespace game::platform
