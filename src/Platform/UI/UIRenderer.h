#pragma once

namespace game::platform {

class IRenderer;

// Draws every live canvas, bottom layer first: images and texts with their groups' opacity,
// clipped by the masks above them. Runs the layout first.
class UIRenderer {
public:
    static void Draw(IRenderer& renderer);
};

}  // namespace game::platform
