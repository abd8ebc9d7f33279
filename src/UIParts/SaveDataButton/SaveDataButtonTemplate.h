#pragma once

#include <string>

#include "Platform/UI/UIGeometry.h"

namespace game::platform {
class GameObject;
}

namespace game {

class CustomButtonView;

// One slot button as the save and load screens build it: the panel look's button with the slot
// number on the left, and either the saved game's dates, money and fans or a quiet "no data".
struct SaveDataButtonTemplate {
    static CustomButtonView* Make(platform::GameObject* parent, const std::string& name, platform::Vector2 size);
};

}  // namespace game
