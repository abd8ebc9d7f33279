/*
 * Keeps each clip already cut to its parent, so the top entry alone is the effective clip and a
 * pop restores the parent's without recomputing.
 */
#include "Platform/Render/ClipStack.h"

#include <algorithm>

namespace game::platform {

RectF ClipStack::Intersect(const RectF& a, const RectF& b) {
    float left = std::max(a.x, b.x);
    float top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width);
    float bottom = std::min(a.y + a.height, b.y + b.height);
    // Spans 0 to 10 and 20 to 25 give left 20 and right 10; the width becomes 0, not -10.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

void ClipStack::Push(const RectF& rect) {
    RectF normalised{rect.x, rect.y, std::max(0.0f, rect.width), std::max(0.0f, rect.height)};
    _stack.push_back(_stack.empty() ? normalised : Intersect(_stack.back(), normalised));
}

bool ClipStack::Pop() {
    if (_stack.empty()) return false;
    _stack.pop_back();
    return true;
}

std::optional<RectF> ClipStack::Current() const {
    if (_stack.empty()) return std::nullopt;
    return _stack.back();
}

bool ClipStack::IsEmpty() const {
    // An empty stack means no clipping, so it gives false.
    return !_stack.empty() && (_stack.back().width <= 0.0f || _stack.back().height <= 0.0f);
}

}  // namespace game::platform
