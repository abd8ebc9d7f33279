/*
 * Converts between world units, y up, and viewport pixels, y down, with the camera's position at
 * the viewport's centre. Both conversions share PixelsPerUnit, so they stay inverse to each other
 * in x and y.
 */
#include "Platform/World/Camera2D.h"

#include <algorithm>

namespace game::platform {

float Camera2D::Aspect() const {
    SizeI size = ViewportSize();
    return size.height > 0 ? static_cast<float>(size.width) / static_cast<float>(size.height) : 1.0f;
}

float Camera2D::PixelsPerUnit() const {
    // The lower bound keeps a zero or negative size from dividing by zero. A 900 pixel high
    // viewport at size 5 gives 90 pixels per unit.
    const float size = std::max(orthographicSize, 1e-4f);
    return static_cast<float>(ViewportSize().height) / (2.0f * size);
}

Vector2 Camera2D::WorldToScreenPoint(const Vector3& world) const {
    SizeI size = ViewportSize();
    const float ppu = PixelsPerUnit();
    // With 1600x900 pixels, 90 per unit and the camera at the origin, world (1, 1) lands at (890,
    // 360).
    return {(world.x - position.x) * ppu + static_cast<float>(size.width) * 0.5f,
            static_cast<float>(size.height) * 0.5f - (world.y - position.y) * ppu};
}

Vector3 Camera2D::ScreenToWorldPoint(const Vector2& screen) const {
    SizeI size = ViewportSize();
    const float ppu = PixelsPerUnit();
    return {(screen.x - static_cast<float>(size.width) * 0.5f) / ppu + position.x,
            (static_cast<float>(size.height) * 0.5f - screen.y) / ppu + position.y, 0.0f};
}

RectF Camera2D::VisibleWorldRect() const {
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    return {position.x - halfWidth, position.y - halfHeight, halfWidth * 2.0f, halfHeight * 2.0f};
}

}  // namespace game::platform
