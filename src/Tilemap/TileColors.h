#pragma once

#include "Platform/Render/IRenderer.h"

namespace game {

// The tile colours of the maps.
struct TileColors {
    static constexpr platform::Color Enabled = platform::Color::White();
};

}  // namespace game
