/*
 * Models a mouse with five buttons, a position, per-update movement and scroll, and a press
 * control that follows the left button. The Queue methods only wrap input into events; values
 * change when ApplyEvent receives them. BeginUpdate clears movement and scroll beforehand, so both
 * hold the sum of what one update applied.
 */
#include "Platform/Input/Mouse.h"

#include "Platform/Input/InputEvent.h"

namespace game::platform {

Mouse::Mouse(InputSystem& system, std::string name) : InputDevice(system, std::move(name), {"Mouse", "Pointer"}) {
    _buttons[0] = AddControl("leftButton", InputControlKind::Button);
    _buttons[1] = AddControl("rightButton", InputControlKind::Button);
    _buttons[2] = AddControl("middleButton", InputControlKind::Button);
    _buttons[3] = AddControl("forwardButton", InputControlKind::Button);
    _buttons[4] = AddControl("backButton", InputControlKind::Button);
    _position = AddControl("position", InputControlKind::Vector2);
    _delta = AddControl("delta", InputControlKind::Vector2);
    _scroll = AddControl("scroll", InputControlKind::Vector2);
    _press = AddControl("press", InputControlKind::Button);
}

// The enumerator's number is the slot in _buttons, so the order of MouseButton and the order
// filled in the constructor must agree.
int Mouse::ButtonControl(MouseButton button) const { return _buttons[static_cast<int>(button)]; }

void Mouse::QueueButton(MouseButton button, bool down) {
    InputEvent event;
    // The event type stays at its default, ControlValue, which ApplyEvent expects for buttons.
    event.control = ButtonControl(button);
    event.value = Vector2{down ? 1.0f : 0.0f, 0.0f};
    Queue(event);
}

void Mouse::QueueMotion(Vector2 position, Vector2 delta) {
    InputEvent event;
    event.type = InputEvent::Type::MouseMotion;
    event.value = position;
    event.delta = delta;
    Queue(event);
}

void Mouse::QueueScroll(Vector2 delta) {
    InputEvent event;
    event.type = InputEvent::Type::MouseScroll;
    event.value = delta;
    Queue(event);
}

void Mouse::OnControlChanged(int index, std::vector<int>& changed) {
    // Only the left button feeds press; the other buttons leave it alone.
    if (index == _buttons[0]) SetControlValue(_press, ReadValue(index), changed);
}

void Mouse::ApplyEvent(const InputEvent& event, std::vector<int>& changed) {
    switch (event.type) {
        case InputEvent::Type::MouseMotion:
            SetControlValue(_position, event.value, changed);
            // Position is replaced but movement adds up: motions of (2, 0) and (3, 1) in one
            // update leave a delta of (5, 1).
            SetControlValue(_delta, ReadValue(_delta) + event.delta, changed);
            break;
        case InputEvent::Type::MouseScroll:
            SetControlValue(_scroll, ReadValue(_scroll) + event.value, changed);
            break;
        case InputEvent::Type::ControlValue:
            // Only the buttons take plain values; the pointer controls are driven by motion.
            for (int button : _buttons) {
                // An event naming another control, such as position or press, matches no button
                // and changes nothing.
                if (button == event.control) SetControlValue(event.control, event.value, changed);
            }
            break;
        case InputEvent::Type::Touch:
            break;
    }
}

void Mouse::BeginUpdate(std::vector<int>& changed) {
    // Without this reset the additions in ApplyEvent would carry over from one update to the next.
    SetControlValue(_delta, Vector2{}, changed);
    SetControlValue(_scroll, Vector2{}, changed);
}

}  // namespace game::platform
