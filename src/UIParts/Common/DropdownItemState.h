/*
 * The states of a drop-down row, one at a time.
 */
#pragma once

#include <cstdint>

namespace game {

enum class DropdownItemState : std::int32_t { Normal = 0, Selected = 1, Hover = 2, Pressed = 3, Disabled = 4 };

}  // namespace game
