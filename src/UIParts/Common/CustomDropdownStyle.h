#pragma once

#include <string>

#include "Platform/UI/UIGeometry.h"

namespace game::platform {
class GameObject;
}

namespace game {

class CustomDropdown;
class CustomDropdownItem;

// The drop-down in the framework's panel look: a secondary button with the chosen text on the
// left and a chevron on the right, and below it a framed list with a radio mark on every row.
class CustomDropdownStyle {
public:
    static constexpr float RowHeight = 52.0f;
    static constexpr int VisibleRows = 5;

    // Built whole and awake under `parent`, centred on `position`; `size` is the open button's.
    static CustomDropdown* Make(platform::GameObject* parent, const std::string& name, platform::Vector2 position,
                                platform::Vector2 size);
    // One list row, as the drop-down's row template builds it.
    static CustomDropdownItem* MakeItem(platform::GameObject& content);
};

}  // namespace game
