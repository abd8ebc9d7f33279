#pragma once

#include <optional>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class LayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace game::platform

namespace game {

// Keeps the entry that keyboard or gamepad navigation selects inside a vertical list's
// viewport, with a short ease-out scroll. One scroll runs per list: a new request stops the
// one in progress.
class UIListHelper {
public:
    static constexpr float ScrollDuration = 0.1f;  // unscaled seconds

    // What the scroll needs to know, in the viewport's units (y up).
    struct ScrollGeometry {
        float contentHeight = 0.0f;
        float viewportHeight = 0.0f;
        float targetTop = 0.0f;
        float targetBottom = 0.0f;
        float viewportTop = 0.0f;
        float viewportBottom = 0.0f;
        float normalizedPosition = 1.0f;  // 1 shows the top of the content
    };

    // The vertical normalised position that brings the target fully into view with the least
    // movement, or nothing when nothing moves (content no taller than the viewport, target
    // already fully visible).
    static std::optional<float> TargetNormalizedPosition(const ScrollGeometry& geometry);
    // Where the animation from `from` to `to` stands after `elapsed` seconds (ease-out).
    static float AnimatedPosition(float from, float to, float elapsed);

    // Scrolls so that the content's child `index` becomes visible. Returns at once; the scroll
    // runs over the next frames. `layoutGroup` is accepted for the callers' convenience and not
    // used. Cancelling `token` stops the scroll too.
    static void ScrollToIndex(int index, platform::ScrollRect* scrollRect, platform::LayoutGroup* layoutGroup,
                              platform::CancellationToken token = {});

    // Stops every pending scroll and forgets them (return to title).
    static void ClearScrollCtsMap();
    static void ResetStatic() { ClearScrollCtsMap(); }

private:
    static platform::CancellationToken TokenFor(platform::ScrollRect& scrollRect, const platform::CancellationToken& outside);
    static platform::Task<> ScrollToTargetAsync(platform::WeakRef<platform::ScrollRect> scrollRect,
                                                platform::WeakRef<platform::RectTransform> target,
                                                platform::CancellationToken token);
    static platform::Task<> AnimateAsync(platform::WeakRef<platform::ScrollRect> scrollRect, float from, float to,
                                         platform::CancellationToken token);
};

}  // namespace game
