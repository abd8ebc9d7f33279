/*
 * Draws an image node as a plain rectangle when the sprite address is empty, otherwise as the
 * sprite with its fill, aspect and mirroring options.
 */
#include "Platform/UI/Image.h"

namespace game::platform {

void Image::Render(IRenderer& renderer, const UINode& node) {
    Color color = DrawColor(node.alpha);
    if (color.a <= 0.0f) return;
    float fill = _type == Type::Filled ? _fillAmount : 1.0f;
    if (fill <= 0.0f) return;
    const RectF& rect = node.screenRect;
    if (_sprite.empty()) {
        renderer.FillRect({rect.x, rect.y, rect.width * fill, rect.height}, color);
        return;
    }
    ImageDrawOptions options;
    options.fillAmount = fill;
    options.preserveAspect = _preserveAspect;
    // A negative scale mirrors the sprite; flipping both ways is a half turn.
    bool flipX = node.frame.scale.x < 0.0f;
    bool flipY = node.frame.scale.y < 0.0f;
    // A vertical flip is drawn as a half turn with the horizontal flip inverted: scale (1, -1)
    // becomes the turn plus flipX, and (-1, -1) the turn alone.
    if (flipY) {
        options.rotationDegrees = 180.0f;
        flipX = !flipX;
    }
    options.flipX = flipX;
    renderer.DrawImage(_sprite, rect, color, options);
}

}  // namespace game::platform
