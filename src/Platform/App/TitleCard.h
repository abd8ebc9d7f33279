#pragma once

#include <string_view>

#include "Platform/Render/IRenderer.h"

namespace game::platform {

// The screen shown while nothing else draws: the game's name on a night-sky backdrop.
class TitleCard {
public:
    static constexpr Color Background{0.055f, 0.047f, 0.106f, 1.0f};
    static void Draw(IRenderer& renderer, std::string_view title);
};

}  // namespace game::platform
