#pragma once

namespace game {

// The kind of device the player used last; glyphs, guides and the cursor follow it.
enum class InputDeviceType {
    KeyboardMouse = 0,
    Switch = 1,
    Xbox = 2,  // also any pad not recognised as another kind
    PlayStation = 3,
    Touch = 4,
};

}  // namespace game
