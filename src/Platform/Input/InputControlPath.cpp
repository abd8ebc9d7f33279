/*
 * Parses control paths and answers whether two of them meet on real hardware, by resolving them
 * against one sample device per layout instead of comparing text. Queries split a ';' list where
 * they accept one, parse each path, pick the samples whose families fit, and compare the control
 * indices those samples report. The samples are built once on first use and only read afterwards.
 * Their order also fixes the order in which layouts are listed.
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

// For "<Gamepad>/dpad/up", close is 8, so the family is the 7 characters from 1 and the control
// starts at 10. Later slashes stay in the control. A ';' is not treated specially, so a list has
// to be split before it comes here.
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
        // Pointer, Pen and XRController are accepted as names even though no sample is built under
        // them. Repeated names do no harm, because the list is only searched.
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

    // Constructing the devices directly bypasses AddDevice, which would register them and hook
    // this private system into the frame loop.
    LayoutSamples() {
        devices.push_back(std::make_unique<Keyboard>(system, "layout"));
        devices.push_back(std::make_unique<Mouse>(system, "layout"));
        devices.push_back(std::make_unique<Touchscreen>(system, "layout"));
        for (GamepadFamily f : {GamepadFamily::XInput, GamepadFamily::DualShock, GamepadFamily::SwitchPro, GamepadFamily::NPad})
            devices.push_back(std::make_unique<Gamepad>(system, "layout", f));
    }
};

const std::vector<std::unique_ptr<InputDevice>>& Samples() {
    static const LayoutSamples samples;
    return samples.devices;
}

// Wildcards can match several controls, and a combined key expands to the keys it follows, so
// "shift" and "leftShift" meet in a common index. Indices are comparable only within the same
// device.
std::vector<int> SourcesOf(const InputDevice& device, std::string_view control) {
    std::vector<int> sources;
    for (int index : device.MatchControls(control))
        for (int source : device.SourceControls(index)) sources.push_back(source);
    return sources;
}

}  // namespace

bool ControlPathsShareControl(std::string_view a, std::string_view b) {
    // Equal texts match before any parsing, which is how a text that is no control path still
    // answers to itself.
    if (EqualsIgnoreCase(a, b)) return true;
    const auto first = InputControlPath::Parse(a);
    const auto second = InputControlPath::Parse(b);
    if (!first || !second) return false;
    for (const auto& device : Samples()) {
        // One sample must belong to both families, since a single press comes from a single
        // device.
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
            // The trailing slash keeps the match to whole name segments: "dpad/" covers "dpad/up"
            // but not a name that merely begins with "dpad".
            const std::string prefix = device->Control(container).name + "/";
            for (int index : device->MatchControls(inner->control)) {
                // The device's own control name is compared, not the path text, so wildcards are
                // already resolved.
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
    // Stays false when no sample has the narrow family, so a family without a device, such as
    // "Pen", lies within nothing but itself.
    bool any = false;
    for (const auto& device : Samples()) {
        if (!device->IsOfFamily(narrow)) continue;
        if (!device->IsOfFamily(wide)) return false;
        any = true;
    }
    return any;
}

// The parts are views into the caller's text, which must outlive them.
std::vector<std::string_view> SplitControlPaths(std::string_view paths) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Using <= keeps a trailing empty part: "a;" gives "a" and "", and an empty text gives one
    // empty part.
    while (start <= paths.size()) {
        const std::size_t end = std::min(paths.find(';', start), paths.size());
        parts.push_back(paths.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// List order decides, not the order of families: with "<Gamepad>/buttonNorth" first, a later
// "<XInputController>/buttonSouth" is never reached on an Xbox pad. Specific paths therefore
// belong before general ones. Parts that do not parse are skipped.
std::optional<std::string> ControlPathForFamilies(std::string_view paths, const std::vector<std::string>& families) {
    for (std::string_view path : SplitControlPaths(paths)) {
        const auto parsed = InputControlPath::Parse(path);
        if (!parsed) continue;
        if (std::any_of(families.begin(), families.end(), [&](const std::string& f) { return EqualsIgnoreCase(f, parsed->family); }))
            return std::string(path);
    }
    return std::nullopt;
}

const std::vector<std::string>& ControlLayouts() {
    static const std::vector<std::string> layouts = [] {
        std::vector<std::string> names;
        for (const auto& device : Samples()) names.push_back(device->Families().front());
        return names;
    }();
    return layouts;
}

namespace {

// Only the first, most specific family counts, so "Gamepad" does not select the Xbox pad's sample.
// The pointer stays valid because the samples are static.
const InputDevice* LayoutSample(std::string_view layout) {
    for (const auto& device : Samples())
        if (EqualsIgnoreCase(device->Families().front(), layout)) return device.get();
    return nullptr;
}

}  // namespace

// Only families are checked here; a path counts as reaching a layout even if that device has no
// such control.
std::vector<std::string> LayoutsReachedBy(std::string_view paths) {
    std::vector<std::string> layouts;
    for (const auto& device : Samples())
        if (ControlPathForFamilies(paths, device->Families())) layouts.push_back(device->Families().front());
    return layouts;
}

std::optional<std::string> ControlPathOnLayout(std::string_view paths, std::string_view layout) {
    const InputDevice* sample = LayoutSample(layout);
    return sample ? ControlPathForFamilies(paths, sample->Families()) : std::nullopt;
}

bool ControlPathsShareControlOn(std::string_view a, std::string_view b, std::string_view layout) {
    const InputDevice* sample = LayoutSample(layout);
    if (!sample) return false;
    const auto first = ControlPathForFamilies(a, sample->Families());
    const auto second = ControlPathForFamilies(b, sample->Families());
    if (!first || !second) return false;
    // Both parses succeed, because ControlPathForFamilies returns only paths that Parse accepted.
    const auto x = InputControlPath::Parse(*first);
    const auto y = InputControlPath::Parse(*second);
    // The families may differ here, as both paths were already chosen for this layout.
    if (EqualsIgnoreCase(x->control, y->control)) return true;
    const std::vector<int> mine = SourcesOf(*sample, x->control);
    for (int source : SourcesOf(*sample, y->control))
        if (std::find(mine.begin(), mine.end(), source) != mine.end()) return true;
    return false;
}

}  // namespace game::platform
