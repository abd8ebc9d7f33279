#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::platform {

// A control path "<Family>/control": the device family in angle brackets and a control of it, whose
// name may hold '*' wildcards ("<Touchscreen>/touch*/press").
struct InputControlPath {
    std::string family;
    std::string control;

    // Nothing when the text is not of that form.
    static std::optional<InputControlPath> Parse(std::string_view text);
};

// Whether a device family (ignoring letter case) is one of this input layer: the families of its
// devices, and the pen and XR layouts that action documents name although no such device exists here.
bool IsKnownDeviceFamily(std::string_view family);

// Whether one press of some device of this input layer answers to both paths, whatever their
// spelling: "<Gamepad>/buttonSouth" and "<XInputController>/buttonSouth", "<Keyboard>/leftShift" and
// "<Keyboard>/shift", "<Gamepad>/aButton" and "<Gamepad>/buttonSouth". A text that is no control path
// answers only to itself.
bool ControlPathsShareControl(std::string_view a, std::string_view b);

// Whether `part`'s control is a strict part of `whole`'s on some device both paths reach: an arm of
// the d-pad ("<Gamepad>/dpad/up") within the whole d-pad ("<XInputController>/dpad"). A control is
// no part of itself.
bool ControlPathLiesWithin(std::string_view part, std::string_view whole);

// Whether every device that `narrow`'s family names is also of `wide`'s family ("XInputController"
// within "Gamepad"; each family within itself).
bool DeviceFamilyWithin(std::string_view narrow, std::string_view wide);

// A binding may hold one path per layout, joined by ';' ("<XInputController>/buttonSouth;<Gamepad>/buttonNorth"):
// each device takes the first of them its family answers to, so a key exchanged on one make of pad
// leaves the others as they were. A plain path is a list of one.
std::vector<std::string_view> SplitControlPaths(std::string_view paths);
// The path of the list a device of these families takes, if any.
std::optional<std::string> ControlPathForFamilies(std::string_view paths, const std::vector<std::string>& families);

// The layouts a key can be told apart on: the keyboard, the mouse, the touch screen and each make of
// pad, each by its own family name ("XInputController"). A pad of no known make is laid out as the
// Xbox pad.
const std::vector<std::string>& ControlLayouts();
// The layouts some path of the list reaches ("<Gamepad>/start": every pad's).
std::vector<std::string> LayoutsReachedBy(std::string_view paths);
// The path of the list a device of this layout takes, if any.
std::optional<std::string> ControlPathOnLayout(std::string_view paths, std::string_view layout);
// Whether two paths name one control on this layout ("<Gamepad>/buttonSouth" and "<XInputController>/aButton"
// on the Xbox pad's); each path is first taken as the layout's own of its list.
bool ControlPathsShareControlOn(std::string_view a, std::string_view b, std::string_view layout);

}  // namespace game::platform
