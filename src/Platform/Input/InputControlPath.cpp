/*
 * Parses control paths and compares them by what they reach rather than by their spelling. The
 * comparisons resolve both paths against a fixed set of sample devices, so aliases, wildcards and
 * family names count as they do for real devices. A family without a sample, such as "Pen",
 * therefore reaches no control here.
 */
#include "Platform/Input/InputControlPath.h"

#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/InputTypes.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Input/Touchscreen.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace game::platform {

// For "<Gamepad>/dpad/up" the '>' is at 8, so the family is the 7 characters from 1 and the
// control, "dpad/up", starts at 10. An empty family or control, a trailing '/' and a space in the
// family are refused. Whether the family exists is not checked; IsKnownDeviceFamily does that.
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

namespace {

// One device of each layout, never added to any system: they are read only for their families,
// control names and aliases, so paths are compared the way the input layer resolves them.
struct LayoutSamples {
    InputSystem system;  // fed nothing; outlives the devices below
    std::vector<std::unique_ptr<InputDevice>> devices;

    LayoutSamples() {
        devices.push_back(std::make_unique<Keyboard>(system, "layout"));
        devices.push_back(std::make_unique<Mouse>(system, "layout"));
        devices.push_back(std::make_unique<Touchscreen>(system, "layout"));
        for (GamepadFamily f : {GamepadFamily::XInput, GamepadFamily::DualShock, GamepadFamily::SwitchPro, GamepadFamily::NPad})
            devices.push_back(std::make_unique<Gamepad>(system, "layout", f));
    }
};

// Built on the first call and kept for the rest of the run, so the devices' addresses stay valid.
const std::vector<std::unique_ptr<InputDevice>>& Samples() {
    static const LayoutSamples samples;
    return samples.devices;
}

// Collects the source controls behind every match. Two controls with different indices, such as
// "leftShift" and "shift", can have a source in common, which comparing the indices would miss.
// The list may hold duplicates.
std::vector<int> SourcesOf(const InputDevice& device, std::string_view control) {
    std::vector<int> sources;
    for (int index : device.MatchControls(control))
        for (int source : device.SourceControls(index)) sources.push_back(source);
    return sources;
}

}  // namespace

bool ControlPathsShareControl(std::string_view a, std::string_view b) {
    // Equal texts match even when they are no control paths or no sample has their family.
    if (EqualsIgnoreCase(a, b)) return true;
    const auto first = InputControlPath::Parse(a);
    const auto second = InputControlPath::Parse(b);
    if (!first || !second) return false;
    for (const auto& device : Samples()) {
        // Indices mean something only within one device, so both paths have to reach the same
        // sample.
        if (!device->IsOfFamily(first->family) || !device->IsOfFamily(second->family)) continue;
        const std::vector<int> mine = SourcesOf(*device, first->control);
        for (int source : SourcesOf(*device, second->control))
            if (std::find(mine.begin(), mine.end(), source) != mine.end()) return true;
    }
    return false;
}

bool ControlPathLiesWithin(std::string_view part, std::string_view whole) {
    const auto inner = InputControlPath::Parse(part);
    const auto outer = InputControlPath::Parse(whole);
    if (!inner || !outer) return false;
    for (const auto& device : Samples()) {
        if (!device->IsOfFamily(inner->family) || !device->IsOfFamily(outer->family)) continue;
        for (int container : device->MatchControls(outer->control)) {
            // The closing '/' limits the match to true children: for "dpad" the prefix is "dpad/",
            // which "dpad/up" begins with and "dpad" itself does not. Names come from the resolved
            // controls, so a path written with an alias works too.
            const std::string prefix = device->Control(container).name + "/";
            for (int index : device->MatchControls(inner->control)) {
                const std::string& name = device->Control(index).name;
                if (name.size() > prefix.size() && EqualsIgnoreCase(std::string_view(name).substr(0, prefix.size()), prefix))
                    return true;
            }
        }
    }
    return false;
}

bool DeviceFamilyWithin(std::string_view narrow, std::string_view wide) {
    if (EqualsIgnoreCase(narrow, wide)) return true;
    // Stays false when no sample has the narrow family; without it such a family would pass as
    // lying within every other. One sample of the narrow family outside the wide one settles the
    // answer as false.
    bool any = false;
    for (const auto& device : Samples()) {
        if (!device->IsOfFamily(narrow)) continue;
        if (!device->IsOfFamily(wide)) return false;
        any = true;
    }
    return any;
}

}  // namespace game::platform
