#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Render/IRenderer.h"

namespace game::platform {

// Where a camera draws instead of the screen: an offscreen image of its own size, which the
// renderer keeps under `address` so it can be drawn like any image.
struct RenderTarget {
    std::string address;
    SizeI size;
};

// An orthographic 2D camera. Screen pixels have their origin at the top-left, y down; world y is up.
class Camera2D {
public:
    Vector3 position{0.0f, 0.0f, -10.0f};
    // Half the visible height in world units.
    float orthographicSize = 5.0f;
    // Bit n set: objects on render layer n are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    std::optional<RenderTarget> targetTexture;
    Color backgroundColor = Color::Black();

    // The pixel size the camera draws into: its target's, else the screen's.
    SizeI ViewportSize() const { return targetTexture ? targetTexture->size : _screen; }
    void SetScreenSize(SizeI size) { _screen = size; }
    float Aspect() const;
    float PixelsPerUnit() const;

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

    Vector2 WorldToScreenPoint(const Vector3& world) const;
    // Depth of the result is 0.
    Vector3 ScreenToWorldPoint(const Vector2& screen) const;

    // The world rectangle in view: (left, bottom, width, height).
    RectF VisibleWorldRect() const;

private:
    SizeI _screen{1600, 900};
};

}  // namespace game::platform
