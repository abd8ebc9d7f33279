#pragma once

#include "Platform/Input/InputDevice.h"

#include <cstdint>
#include <vector>

namespace game::platform {

// One finger on the screen while it touches it.
struct Touch {
    std::int64_t touchId = 0;
    int slot = 0;                // which "touchN" controls it drives
    Vector2 position;
    Vector2 startPosition;
    std::uint64_t beganInUpdate = 0;
};

// A touch screen, also a pointer: the primary touch is the oldest active one, and "press"/"position"
// follow it. Each active touch drives one slot "touch0".."touch9" (press and position).
class Touchscreen final : public InputDevice {
public:
    static constexpr int MaxTouches = 10;

    explicit Touchscreen(InputSystem& system, std::string name = "Touchscreen");

    // Test device layer and backends. Began takes a free slot (ignored when all are taken); Moved
    // updates the position; Ended and Canceled lift the finger.
    void QueueTouch(std::int64_t touchId, TouchPhase phase, Vector2 position);

    // The active touches, oldest first.
    const std::vector<Touch>& ActiveTouches() const { return _active; }
    bool PrimaryTouchWasPressedThisFrame() const { return WasPressedThisFrame(_primaryPress); }

private:
    void ApplyEvent(const InputEvent& event, std::vector<int>& changed) override;
    void UpdatePrimary(std::vector<int>& changed);

    std::vector<Touch> _active;
    int _slotPress[MaxTouches] = {};
    int _slotPosition[MaxTouches] = {};
    int _primaryPress = -1, _primaryPosition = -1, _press = -1, _position = -1;
};

}  // namespace game::platform
