#pragma once

#include <string>

#include "Platform/UI/UIGeometry.h"

namespace game::platform {
class GameObject;
}

namespace game {

class ToggleButtonView;

// A tab in the framework's panel look: a quiet secondary body that turns accent pink when on,
// with a bright bar along its bottom edge while toggled.
class ToggleButtonViewStyle {
public:
    static ToggleButtonView* Make(platform::GameObject* parent, const std::string& name, const std::string& text,
                                  platform::Vector2 position, platform::Vector2 size);
};

}  // namespace game
