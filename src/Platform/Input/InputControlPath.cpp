#include "Platform/Input/InputControlPath.h"

#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputTypes.h"

#include <algorithm>

namespace game::platform {

std::optional<InputControlPath> InputControlPath::Parse(std::string_view text) {
    if (text.size() < 4 || text.front() != '<') return std::nullopt;
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    if (close + 1 >= text.size() || text[close + 1] != '/') return std::nullopt;
    const std::string_view family = text.substr(1, close - 1);
    const std::string_view control = text.substr(close + 2);
    if (control.empty() || control.back() == '/' || family.find_first_of("</ ") != std::string_view::npos) return std::nullopt;
    return InputControlPath{std::string(family), std::string(control)};
}

bool IsKnownDeviceFamily(std::string_view family) {
    // Keyboard, Mouse and Touchscreen as their classes name themselves; pads by their layouts.
    static const std::vector<std::string> known = [] {
        std::vector<std::string> names{"Keyboard", "Mouse", "Pointer", "Touchscreen", "Pen", "XRController"};
        for (GamepadFamily f : {GamepadFamily::Generic, GamepadFamily::XInput, GamepadFamily::DualShock,
                                GamepadFamily::SwitchPro, GamepadFamily::NPad}) {
            for (std::string& layout : GamepadFamilyLayouts(f)) names.push_back(std::move(layout));
        }
        return names;
    }();
    return std::any_of(known.begin(), known.end(), [&](const std::string& k) { return EqualsIgnoreCase(k, family); });
}

}  // namespace game::platform
