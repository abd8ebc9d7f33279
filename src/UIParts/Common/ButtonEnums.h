#pragma once

#include <cstdint>

namespace game {

enum class NavigationDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class ButtonState : std::int32_t { Normal = 0, Selected = 1, Hover = 2, Pressed = 3, Disabled = 4 };
// Color tints the button image; Sprite swaps its sprite and tints it.
enum class ButtonVisualMode : std::int32_t { Color = 0, Sprite = 1 };
enum class VisualElementType : std::int32_t { Image = 0, Text = 1 };

}  // namespace game
