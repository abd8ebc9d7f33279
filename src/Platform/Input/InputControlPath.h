#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::platform {

// A control path "<Family>/control": the device family in angle brackets and a control of it, whose
// name may hold '*' wildcards ("<Touchscreen>/touch*/press").
struct InputControlPath {
    std::string family;
    std::string control;

    // Nothing when the text is not of that form.
    static std::optional<InputControlPath> Parse(std::string_view text);
};

}  // namespace game::platform
