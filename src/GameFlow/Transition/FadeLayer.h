#pragma once

#include <cstdint>

namespace game {

// What fades: nothing, the overlay of the main screen's frame, or the full-screen cover.
enum class FadeLayer : std::int32_t {
    None = 0,
    BaseFrame = 1,
    Global = 2,
};

}  // namespace game
