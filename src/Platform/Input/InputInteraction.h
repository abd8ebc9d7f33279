#pragma once

#include <stdexcept>
#include <string_view>

namespace game::platform {

// How a button-like actuation becomes phases. None is the action type's own behaviour.
struct InputInteraction {
    enum class Kind { None, Press, Hold };
    enum class PressBehavior { PressOnly = 0, ReleaseOnly = 1, PressAndRelease = 2 };

    Kind kind = Kind::None;
    PressBehavior behavior = PressBehavior::PressOnly;
    float pressPoint = 0.5f;
    double duration = 0.4;  // Hold: seconds the control must stay pressed

    // "", "Press", "Press(behavior=1)", "Hold(duration=0.8,pressPoint=0.3)". Of a comma-separated
    // list the first entry counts. Throws std::invalid_argument on an unknown name or parameter.
    static InputInteraction Parse(std::string_view text);
};

}  // namespace game::platform
