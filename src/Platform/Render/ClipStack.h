#pragma once

#include <optional>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace game::platform {

// Nested clip rectangles: each push is cut to the one below it, so a child never draws
// outside its parent's clip.
class ClipStack {
public:
    void Push(const RectF& rect);
    // False when there was nothing to pop (an unbalanced pop is the caller's fault, not a crash).
    bool Pop();
    void Clear() { _stack.clear(); }

    std::size_t Depth() const { return _stack.size(); }
    // The effective clip, or none when nothing clips.
    std::optional<RectF> Current() const;
    // True when a clip is active and has no area: every draw can be skipped.
    bool IsEmpty() const;

    static RectF Intersect(const RectF& a, const RectF& b);

private:
    std::vector<RectF> _stack;
};

}  // namespace game::platform
