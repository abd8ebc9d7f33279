#pragma once

#include <string>

#include "Platform/Render/IRenderer.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {
class GameObject;
class Image;
class Text;
}

namespace game {

// The main screen's shared shapes: the rounded-looking cards of the HUD and of its dialogs, in the
// panels' night-sky colours.
struct HudStyle {
    static constexpr platform::Color Glass{0.075f, 0.086f, 0.18f, 0.86f};
    static constexpr platform::Color GlassEdge{0.33f, 0.37f, 0.62f, 0.9f};
    static constexpr platform::Color Gold{1.0f, 0.851f, 0.353f, 1.0f};
    static constexpr platform::Color Cyan{0.0f, 1.0f, 1.0f, 1.0f};

    // A translucent card with a thin edge, anchored and sized as given; answers its body.
    static platform::GameObject* Card(platform::GameObject* parent, const std::string& name, platform::Vector2 anchor,
                                      platform::Vector2 position, platform::Vector2 size,
                                      platform::Color fill = Glass);
    // A dialog card in the middle of a dimmed screen, with its accent strip; answers its body, and
    // the dimmed screen in `backdrop` when asked.
    static platform::GameObject* DialogCard(platform::GameObject& root, platform::Vector2 size,
                                           platform::Vector2 offset = {}, platform::Image** backdrop = nullptr);
    // A one-line label placed in its parent; long text shrinks, then ends with "…".
    static platform::Text* Label(platform::GameObject* parent, const std::string& name, float fontSize,
                                 platform::Color color, platform::Vector2 anchor, platform::Vector2 position,
                                 platform::Vector2 size, platform::TextAnchor alignment);
};

}  // namespace game
