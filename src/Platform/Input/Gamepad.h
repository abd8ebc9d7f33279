#pragma once

#include "Platform/Input/InputDevice.h"

#include <string_view>

namespace game::platform {

// The layout family of a pad; it decides which `<Family>/...` paths match it besides `<Gamepad>`.
enum class GamepadFamily { Generic, XInput, DualShock, SwitchPro, NPad };

enum class GamepadButton {
    South, East, West, North, LeftShoulder, RightShoulder, Start, Select,
    LeftStickPress, RightStickPress, DpadUp, DpadDown, DpadLeft, DpadRight,
};
enum class GamepadTrigger { Left, Right };
enum class GamepadStick { Left, Right };

// The family a pad's name suggests when its driver reports no type; Generic when nothing matches.
GamepadFamily GamepadFamilyFromName(std::string_view name);
// The family names of a pad family, most specific first ("XInputController", "Gamepad").
std::vector<std::string> GamepadFamilyLayouts(GamepadFamily family);

// A gamepad with positional face buttons (south, east, west, north), shoulders, triggers (0..1,
// pressed past half), start and select, stick presses, a d-pad (also as one 2D value "dpad") and two
// sticks (2D values, +y up, dead zone already applied by the backend).
class Gamepad final : public InputDevice {
public:
    Gamepad(InputSystem& system, std::string name, GamepadFamily family);

    GamepadFamily Family() const { return _family; }

    void QueueButton(GamepadButton button, bool down);
    void QueueTrigger(GamepadTrigger trigger, float value);
    void QueueStick(GamepadStick stick, Vector2 value);

    int ButtonControl(GamepadButton button) const { return _buttons[static_cast<int>(button)]; }
    int TriggerControl(GamepadTrigger trigger) const { return trigger == GamepadTrigger::Left ? _leftTrigger : _rightTrigger; }
    int StickControl(GamepadStick stick) const { return stick == GamepadStick::Left ? _leftStick : _rightStick; }

private:
    void OnControlChanged(int index, std::vector<int>& changed) override;

    GamepadFamily _family;
    int _buttons[14] = {};
    int _leftTrigger = -1, _rightTrigger = -1, _leftStick = -1, _rightStick = -1, _dpad = -1;
};

}  // namespace game::platform
