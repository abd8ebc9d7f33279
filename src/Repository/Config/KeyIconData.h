#pragma once

#include <string>

namespace game {

// The glyphs of one input action on each kind of device (image addresses; empty: no icon).
struct KeyIconData {
    // A label for the people preparing the table; the game never reads it.
    std::string Name;
    // One of the input action names, for example "CameraZoom".
    std::string ActionType;
    // Keyboard and mouse, also used for touch.
    std::string PCIcon;
    std::string SwitchIcon;
    std::string XBoxIcon;
    std::string PSIcon;

    friend bool operator==(const KeyIconData&, const KeyIconData&) = default;
};

}  // namespace game
