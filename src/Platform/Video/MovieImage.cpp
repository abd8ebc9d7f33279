/*
 * Draws the movie's current picture, or a plain fill without a texture; a fully transparent colour
 * skips drawing altogether.
 */
#include "Platform/Video/MovieImage.h"

namespace game::platform {

void MovieImage::Render(IRenderer& renderer, const UINode& node) {
    const Color color = DrawColor(node.alpha);
    if (color.a <= 0.0f) return;
    if (!_texture) {
        renderer.FillRect(node.screenRect, color);
        return;
    }
    renderer.DrawStreamingTexture(_texture->Picture(), node.screenRect, color);
}

}  // namespace game::platform
