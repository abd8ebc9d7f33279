/*
 * Keeps a device's controls, their current values and the update in which each was last pressed or
 * released. Controls are stored by index, while _byName maps lower-case names and aliases to those
 * indices. Queue hands events to the input system; ApplyEvent brings a value in through
 * SetControlValue, which stamps press changes and lists the changed controls for the caller. The
 * "this frame" queries compare those stamps with the system's update count.
 */
#include "Platform/Input/InputDevice.h"

#include "Platform/Input/InputEvent.h"
#include "Platform/Input/InputSystem.h"

#include <algorithm>
#include <cctype>

namespace game::platform {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// '*' matches any run of characters (including '/': "touch*/press" names every touch's press).
bool GlobMatch(std::string_view pattern, std::string_view text) {
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() &&
                   std::tolower(static_cast<unsigned char>(pattern[p])) == std::tolower(static_cast<unsigned char>(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Compares squares, which saves a root and makes the direction irrelevant: (-1, 0) counts like (1,
// 0). A value exactly at the press point is pressed.
bool Pressed(const InputControl& control) {
    return control.value.SqrMagnitude() >= DefaultPressPoint * DefaultPressPoint;
}

}  // namespace

InputDevice::InputDevice(InputSystem& system, std::string name, std::vector<std::string> families)
    : _system(system), _name(std::move(name)), _families(std::move(families)) {}

bool InputDevice::IsOfFamily(std::string_view family) const {
    const std::string wanted = Lower(family);
    return std::any_of(_families.begin(), _families.end(), [&](const std::string& f) { return Lower(f) == wanted; });
}

int InputDevice::FindControl(std::string_view name) const {
    const auto it = _byName.find(Lower(name));
    return it == _byName.end() ? -1 : it->second;
}

// Without '*' the lookup goes through _byName, so aliases work and there is at most one result.
// With '*' only the controls' own names are tested, so a control is listed once, in index order,
// however many aliases it has.
std::vector<int> InputDevice::MatchControls(std::string_view pattern) const {
    std::vector<int> result;
    if (pattern.find('*') == std::string_view::npos) {
        if (const int index = FindControl(pattern); index >= 0) result.push_back(index);
        return result;
    }
    for (int i = 0; i < ControlCount(); ++i) {
        if (GlobMatch(pattern, _controls[static_cast<std::size_t>(i)].name)) result.push_back(i);
    }
    return result;
}

bool InputDevice::IsPressed(int index) const { return Pressed(Control(index)); }

bool InputDevice::WasPressedThisFrame(int index) const {
    const std::uint64_t now = CurrentUpdate();
    // Stamps start at 0, meaning never; without the test for 0, every control would seem just
    // pressed before the first update.
    return now != 0 && Control(index).pressedInUpdate == now;
}

bool InputDevice::WasReleasedThisFrame(int index) const {
    const std::uint64_t now = CurrentUpdate();
    return now != 0 && Control(index).releasedInUpdate == now;
}

// Tells, without applying the event, whether it would flip a control that has already flipped in
// this update. If a press was stamped in update 7 and a zero value follows in update 7, the answer
// is true; a value that leaves the control pressed gives false.
bool InputDevice::WouldTurnAgainThisUpdate(const InputEvent& event) const {
    if (event.type != InputEvent::Type::ControlValue || event.control < 0 || event.control >= ControlCount()) return false;
    const InputControl& control = _controls[static_cast<std::size_t>(event.control)];
    const std::uint64_t now = CurrentUpdate();
    if (now == 0 || (control.pressedInUpdate != now && control.releasedInUpdate != now)) return false;
    const bool pressedAfter = event.value.SqrMagnitude() >= DefaultPressPoint * DefaultPressPoint;
    return pressedAfter != Pressed(control);
}

bool InputDevice::IsPressed(std::string_view name) const {
    const int index = FindControl(name);
    return index >= 0 && IsPressed(index);
}

bool InputDevice::WasPressedThisFrame(std::string_view name) const {
    const int index = FindControl(name);
    return index >= 0 && WasPressedThisFrame(index);
}

int InputDevice::AddControl(std::string name, InputControlKind kind) {
    const int index = ControlCount();
    // A control's name replaces an existing entry, whereas AddAlias leaves one alone, so an alias
    // cannot take over a name already registered.
    _byName[Lower(name)] = index;
    _controls.push_back(InputControl{std::move(name), kind, {}, 0, 0});
    return index;
}

void InputDevice::AddAlias(std::string alias, int index) { _byName.emplace(Lower(alias), index); }

void InputDevice::SetControlValue(int index, Vector2 value, std::vector<int>& changed) {
    if (index < 0 || index >= ControlCount()) return;
    InputControl& control = _controls[static_cast<std::size_t>(index)];
    // An unchanged value ends here, with no stamp and no entry in the changed list.
    if (control.value == value) return;
    const bool wasPressed = Pressed(control);
    control.value = value;
    const bool isPressed = Pressed(control);
    // Only crossing the press point sets a stamp; moving further while already pressed does not
    // count as a new press.
    if (!wasPressed && isPressed) control.pressedInUpdate = CurrentUpdate();
    if (wasPressed && !isPressed) control.releasedInUpdate = CurrentUpdate();
    changed.push_back(index);
    // Called after value and stamps are set, so the hook sees the new state; it may append further
    // controls to the same list.
    OnControlChanged(index, changed);
}

void InputDevice::OnControlChanged(int, std::vector<int>&) {}

void InputDevice::ApplyEvent(const InputEvent& event, std::vector<int>& changed) {
    if (event.type == InputEvent::Type::ControlValue) SetControlValue(event.control, event.value, changed);
}

void InputDevice::BeginUpdate(std::vector<int>&) {}

void InputDevice::Queue(InputEvent event) {
    // Overwrites any id the event carried, so a device queues events only in its own name.
    event.deviceId = _id;
    _system.QueueEvent(event);
}

std::uint64_t InputDevice::CurrentUpdate() const { return _system.UpdateCount(); }

}  // namespace game::platform
