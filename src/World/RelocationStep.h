#pragma once

#include <cstdint>

namespace game {

// Pick: nothing in hand; Relocate: a picked equipment waits to be put down.
enum class RelocationStep : std::int32_t { Pick = 0, Relocate = 1 };

}  // namespace game
