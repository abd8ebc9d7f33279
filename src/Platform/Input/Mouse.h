#pragma once

#include "Platform/Input/InputDevice.h"

namespace game::platform {

enum class MouseButton { Left, Right, Middle, Forward, Back };

// A mouse, also a pointer: "press" follows the left button. Positions are window pixels from the top
// left; "delta" and "scroll" add up the movement of one update and go back to zero at the next.
class Mouse final : public InputDevice {
public:
    explicit Mouse(InputSystem& system, std::string name = "Mouse");

    void QueueButton(MouseButton button, bool down);
    void QueueMotion(Vector2 position, Vector2 delta);
    void QueueScroll(Vector2 delta);

    Vector2 Position() const { return ReadValue(_position); }
    Vector2 Delta() const { return ReadValue(_delta); }
    int ButtonControl(MouseButton button) const;

private:
    void OnControlChanged(int index, std::vector<int>& changed) override;
    void ApplyEvent(const InputEvent& event, std::vector<int>& changed) override;
    void BeginUpdate(std::vector<int>& changed) override;

    int _buttons[5] = {};
    int _position = -1, _delta = -1, _scroll = -1, _press = -1;
};

}  // namespace game::platform
