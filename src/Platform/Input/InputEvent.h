#pragma once

#include "Platform/Input/InputTypes.h"

#include <cstdint>

namespace game::platform {

// One queued device event; the input system applies the queue at the start of its next update.
struct InputEvent {
    enum class Type { ControlValue, Touch, MouseMotion, MouseScroll };

    Type type = Type::ControlValue;
    int deviceId = 0;
    int control = -1;            // ControlValue: the control index
    Vector2 value;               // ControlValue: the value; Touch/MouseMotion: the position; MouseScroll: the delta
    Vector2 delta;               // MouseMotion: the movement
    std::int64_t touchId = 0;    // Touch: the finger
    TouchPhase touchPhase = TouchPhase::Began;
};

}  // namespace game::platform
