#pragma once

#include <algorithm>
#include <cmath>

#include "Platform/Math/Vector2.h"
#include "Platform/Render/IRenderer.h"

namespace game::platform {

// An axis-aligned rectangle in canvas units: `x`, `y` the lower-left corner, y up.
struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend constexpr bool operator==(const UIRect&, const UIRect&) = default;
};

// Where a rectangle's local frame sits on the canvas: canvas point = origin + scale * local point.
// `rect` is the rectangle in local units, with its pivot at the local origin.
struct UIFrame {
    Vector2 origin;
    Vector2 scale{1.0f, 1.0f};
    UIRect rect;

    // The rectangle in canvas units; a negative scale mirrors it but the result is never negative-sized.
    UIRect CanvasRect() const {
        float x0 = origin.x + scale.x * rect.x;
        float x1 = origin.x + scale.x * (rect.x + rect.width);
        float y0 = origin.y + scale.y * rect.y;
        float y1 = origin.y + scale.y * (rect.y + rect.height);
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
};

// Nine-way alignment of content inside a rectangle, in reading order.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 along x (left to right) for an anchor.
constexpr float HorizontalAlignment(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0, 0.5 or 1 along y measured downward from the top.
constexpr float VerticalAlignmentFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

inline RectF Intersect(const RectF& a, const RectF& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

inline bool Overlaps(const RectF& a, const RectF& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace game::platform
