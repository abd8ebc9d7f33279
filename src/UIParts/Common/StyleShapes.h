#pragma once

#include "Platform/Render/IRenderer.h"

namespace game::platform {
class GameObject;
class Image;
}  // namespace game::platform

namespace game {

// Small drawn shapes the control styles share; none of them catches the pointer.
struct StyleShapes {
    // A plain coloured rectangle under `parent`.
    static platform::Image* Decoration(platform::GameObject* parent, const char* name, platform::Color color);
    // A square outline of `width`, drawn as four edges inside the box's rectangle.
    static void Outline(platform::GameObject* box, platform::Color color, float width);
};

}  // namespace game
