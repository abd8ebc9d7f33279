/*
 * Works out a pad's family from its name, gives the pad its layout names and controls, and queues
 * button, trigger and stick values as input events. The constructor keeps the index of each
 * control it adds, and the queue methods turn their enum argument into such an index. The d-pad
 * direction is not queued here: OnControlChanged derives it from the four d-pad buttons whenever
 * one of them changes.
 */
#include "Platform/Input/Gamepad.h"

#include "Platform/Input/InputEvent.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace game::platform {

namespace {

bool Contains(const std::string& haystack, std::string_view needle) { return haystack.find(needle) != std::string::npos; }

}  // namespace

// The order of the tests decides names that fit several families: "Nintendo Switch Joy-Con" also
// contains "nintendo" and "switch", but the Joy-Con test comes first and makes it an NPad. A name
// that matches nothing, an empty one included, is Generic.
GamepadFamily GamepadFamilyFromName(std::string_view name) {
    std::string lower(name);
    // Taking the character as unsigned char keeps bytes above 127 from reaching tolower as
    // negative numbers, for which its behavior is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Contains(lower, "joy-con") || Contains(lower, "joycon") || Contains(lower, "npad")) return GamepadFamily::NPad;
    if (Contains(lower, "pro controller") || Contains(lower, "nintendo") || Contains(lower, "switch")) return GamepadFamily::SwitchPro;
    if (Contains(lower, "dualshock") || Contains(lower, "dualsense") || Contains(lower, "playstation") ||
        Contains(lower, "ps3") || Contains(lower, "ps4") || Contains(lower, "ps5")) {
        return GamepadFamily::DualShock;
    }
    if (Contains(lower, "xbox") || Contains(lower, "xinput")) return GamepadFamily::XInput;
    return GamepadFamily::Generic;
}

std::vector<std::string> GamepadFamilyLayouts(GamepadFamily family) {
    switch (family) {
        case GamepadFamily::XInput: return {"XInputController", "Gamepad"};
        case GamepadFamily::DualShock: return {"DualShockGamepad", "Gamepad"};
        // Both spellings of the Pro controller's layout name are accepted in paths.
        case GamepadFamily::SwitchPro: return {"SwitchProControllerHID", "SwitchProController", "Gamepad"};
        case GamepadFamily::NPad: return {"NPad", "Gamepad"};
        // A pad of no known make is laid out as an Xbox pad, which is what its guides show: south
        // confirms, east cancels.
        case GamepadFamily::Generic: break;
    }
    // Reached by Generic, which breaks out of the switch.
    return {"XInputController", "Gamepad"};
}

Gamepad::Gamepad(InputSystem& system, std::string name, GamepadFamily family)
    : InputDevice(system, std::move(name), GamepadFamilyLayouts(family)), _family(family) {
    // A name's position here is its slot in _buttons, so inserting or reordering names shifts the
    // buttons that follow.
    const char* names[14] = {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder", "rightShoulder",
                             "start", "select", "leftStickPress", "rightStickPress",
                             "dpad/up", "dpad/down", "dpad/left", "dpad/right"};
    for (int i = 0; i < 14; ++i) _buttons[i] = AddControl(names[i], InputControlKind::Button);
    _leftTrigger = AddControl("leftTrigger", InputControlKind::Axis);
    _rightTrigger = AddControl("rightTrigger", InputControlKind::Axis);
    _leftStick = AddControl("leftStick", InputControlKind::Vector2);
    _rightStick = AddControl("rightStick", InputControlKind::Vector2);
    _dpad = AddControl("dpad", InputControlKind::Vector2);
    // The label names every layout knows its face buttons by.
    const std::pair<const char*, GamepadButton> aliases[] = {
        {"aButton", GamepadButton::South}, {"crossButton", GamepadButton::South},
        {"bButton", GamepadButton::East}, {"circleButton", GamepadButton::East},
        {"xButton", GamepadButton::West}, {"squareButton", GamepadButton::West},
        {"yButton", GamepadButton::North}, {"triangleButton", GamepadButton::North},
    };
    // An alias adds no control of its own: "aButton" and "crossButton" both lead to the control of
    // the south button. This has to come after the buttons are added, since it needs their
    // indices.
    for (const auto& [alias, button] : aliases) AddAlias(alias, ButtonControl(button));
}

void Gamepad::QueueButton(GamepadButton button, bool down) {
    InputEvent event;
    event.control = ButtonControl(button);
    // A button shares the vector value of the other events: x is 1 or 0 and y stays 0.
    event.value = Vector2{down ? 1.0f : 0.0f, 0.0f};
    Queue(event);
}

void Gamepad::QueueTrigger(GamepadTrigger trigger, float value) {
    InputEvent event;
    event.control = TriggerControl(trigger);
    // Brought into 0..1, so a reading of 1.2 is queued as 1.
    event.value = Vector2{std::clamp(value, 0.0f, 1.0f), 0.0f};
    Queue(event);
}

void Gamepad::QueueStick(GamepadStick stick, Vector2 value) {
    InputEvent event;
    event.control = StickControl(stick);
    // Passed on as given, with no clamp or dead zone applied at this point.
    event.value = value;
    Queue(event);
}

void Gamepad::OnControlChanged(int index, std::vector<int>& changed) {
    const int up = ButtonControl(GamepadButton::DpadUp), down = ButtonControl(GamepadButton::DpadDown);
    const int left = ButtonControl(GamepadButton::DpadLeft), right = ButtonControl(GamepadButton::DpadRight);
    // Changes of other controls, the d-pad vector itself included, end here.
    if (index != up && index != down && index != left && index != right) return;
    // Opposite directions held together cancel out: left and right give x = 1 - 1 = 0.
    const float x = (IsPressed(right) ? 1.0f : 0.0f) - (IsPressed(left) ? 1.0f : 0.0f);
    const float y = (IsPressed(up) ? 1.0f : 0.0f) - (IsPressed(down) ? 1.0f : 0.0f);
    // Up and right give (1, 1), which is normalized to about (0.71, 0.71), so a diagonal is no
    // longer than a straight direction.
    SetControlValue(_dpad, Vector2{x, y}.Normalized(), changed);
}

}  // namespace game::platform
