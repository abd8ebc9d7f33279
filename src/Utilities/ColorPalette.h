#pragma once

#include "Platform/Render/IRenderer.h"

namespace game {

// Named colours that several views share.
struct ColorPalette {
    struct TileColor {
        static constexpr platform::Color enabledTileColor{1.0f, 1.0f, 1.0f, 1.0f};
        static constexpr platform::Color disabledTileColor{110.0f / 255.0f, 110.0f / 255.0f, 110.0f / 255.0f, 1.0f};
    };
    // Costs and amounts: white when affordable, red when the player is short.
    struct ResourceColor {
        static constexpr platform::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
        static constexpr platform::Color InsufficientColor{1.0f, 95.0f / 255.0f, 95.0f / 255.0f, 1.0f};
    };
    struct HPColor {
        static constexpr platform::Color DangerColor{1.0f, 95.0f / 255.0f, 95.0f / 255.0f, 1.0f};
    };
};

}  // namespace game
