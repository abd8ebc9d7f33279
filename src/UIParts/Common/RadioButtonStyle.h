#pragma once

#include <string>

#include "Platform/UI/UIGeometry.h"

namespace game::platform {
class GameObject;
}

namespace game {

class RadioButton;

// A radio choice in the framework's panel look: a square mark (outlined when off, an accent
// dot when chosen) with its label beside it, and a soft highlight behind both while hovered or
// reached by keyboard or pad. `size` is the whole row's.
class RadioButtonStyle {
public:
    static RadioButton* Make(platform::GameObject* parent, const std::string& name, const std::string& text,
                             platform::Vector2 position, platform::Vector2 size);
};

}  // namespace game
