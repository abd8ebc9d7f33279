/*
 * Scrolls a list just far enough to show a chosen child, over a few frames. A request is checked,
 * gets a cancellation token that replaces the view's previous one, and starts a coroutine. That
 * coroutine waits a frame, rebuilds the layout, measures target and viewport, and hands the
 * numbers to the pure geometry function; if that yields a position, the animation moves there. A
 * static map of cancellation sources, one per view, is the state the requests share. Views and
 * targets are held weakly, because they can be destroyed between frames.
 */
#include "Utilities/UIListHelper.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"

namespace game {

using platform::CancellationToken;
using platform::CancellationTokenSource;
using platform::RectTransform;
using platform::ScrollRect;
using platform::WeakRef;

namespace {

// Pairs a view with the source that can stop its latest scroll. The entry outlives a finished
// scroll, until a new request replaces it, it is pruned, or the map is cleared.
struct PendingScroll {
    WeakRef<ScrollRect> view;
    CancellationTokenSource source;
};

// Keyed by the view's address; the weak reference tells a live view from a destroyed one whose
// address was reused, and destroyed ones are pruned before every look-up.
std::unordered_map<const ScrollRect*, PendingScroll>& ScrollCtsMap() {
    static std::unordered_map<const ScrollRect*, PendingScroll> map;
    return map;
}

// A view that still exists is of no use without its content and viewport, so all three are checked
// together.
bool IsAlive(const WeakRef<ScrollRect>& view) {
    ScrollRect* scroll = view.Get();
    return scroll && scroll->Content() && scroll->Viewport();
}

}  // namespace

std::optional<float> UIListHelper::TargetNormalizedPosition(const ScrollGeometry& g) {
    // Also guards the division below: past this line the scrollable height is greater than zero.
    if (g.contentHeight <= g.viewportHeight) return std::nullopt;
    const float scrollable = g.contentHeight - g.viewportHeight;
    float offset = scrollable * (1.0f - g.normalizedPosition);  // from the top
    // The top edge is tested first, so a target that sticks out at both ends is aligned by its
    // top.
    if (g.targetTop > g.viewportTop) {
        offset -= g.targetTop - g.viewportTop;
    } else if (g.targetBottom < g.viewportBottom) {
        offset += g.viewportBottom - g.targetBottom;
    } else {
        return std::nullopt;
    }
    // Clamping keeps the list from scrolling past its ends. With content 1000, viewport 400,
    // position 1 and a target 50 below the lower edge, the offset is 50 of 600 and the result
    // about 0.917.
    return 1.0f - std::clamp(offset, 0.0f, scrollable) / scrollable;
}

float UIListHelper::AnimatedPosition(float from, float to, float elapsed) {
    const float t = std::clamp(elapsed / ScrollDuration, 0.0f, 1.0f);
    // Quadratic ease-out, fast at first and slow at the end. Halfway, at 0.05 s, t is 0.5 and
    // eased 0.75, so a move from 1 to 0.6 already stands at 0.7.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    return from + eased * (to - from);
}

void UIListHelper::ScrollToIndex(int index, ScrollRect* scrollRect, platform::LayoutGroup*, CancellationToken token) {
    if (!scrollRect || !scrollRect->Content() || !scrollRect->Viewport()) return;
    platform::GameObject& content = scrollRect->Content()->GetGameObject();
    // The sign is tested before the cast, which would turn a negative index into a huge one. A
    // rejected request returns before TokenFor and so leaves a running scroll alone.
    if (index < 0 || static_cast<std::size_t>(index) >= content.ChildCount()) return;
    RectTransform* target = content.Child(static_cast<std::size_t>(index))->GetComponent<RectTransform>();
    if (!target) return;
    CancellationToken scrollToken = TokenFor(*scrollRect, token);
    platform::Forget(ScrollToTargetAsync(scrollRect->Ref<ScrollRect>(), target->Ref<RectTransform>(), std::move(scrollToken)));
}

// Registers a new scroll for the view and returns its token. Stale entries go first, then the
// view's own previous scroll is cancelled, so two animations never write to the same view in turn.
CancellationToken UIListHelper::TokenFor(ScrollRect& scrollRect, const CancellationToken& outside) {
    auto& map = ScrollCtsMap();
    for (auto it = map.begin(); it != map.end();) {
        if (!it->second.view) {
            it->second.source.Cancel();
            it = map.erase(it);
        } else {
            ++it;
        }
    }
    if (auto it = map.find(&scrollRect); it != map.end()) {
        it->second.source.Cancel();
        map.erase(it);
    }
    // A linked source stops on the caller's token as well as on its own Cancel; without a
    // cancellable outside token a plain source is enough.
    CancellationTokenSource source =
        outside.CanBeCanceled() ? CancellationTokenSource::CreateLinked(outside) : CancellationTokenSource();
    CancellationToken token = source.Token();
    map.emplace(&scrollRect, PendingScroll{scrollRect.Ref<ScrollRect>(), std::move(source)});
    return token;
}

void UIListHelper::ClearScrollCtsMap() {
    auto& map = ScrollCtsMap();
    // Taken out first: a cancelled scroll must not find itself in a half-cleared map.
    auto pending = std::move(map);
    map.clear();
    for (auto& [view, scroll] : pending) scroll.source.Cancel();
}

platform::Task<> UIListHelper::ScrollToTargetAsync(WeakRef<ScrollRect> scrollRect, WeakRef<RectTransform> target,
                                                   CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // The layout settles in the frame after the selection moved.
    co_await platform::Yield(token);
    token.ThrowIfCancellationRequested();
    // View or target may have been destroyed during the frame just waited for.
    if (!IsAlive(scrollRect) || !target) co_return;

    ScrollRect& scroll = *scrollRect.Get();
    RectTransform& content = *scroll.Content();
    RectTransform& viewport = *scroll.Viewport();
    // Brings positions and sizes up to date before they are measured; stale bounds would give a
    // wrong scroll distance.
    platform::Canvas::ForceUpdateCanvases();
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content);

    // The target's bounds in the viewport's own units.
    const platform::UIFrame frame = viewport.Frame();
    const platform::UIRect bounds = target.Get()->CanvasRect();
    // A zero scale would divide by zero, so it counts as 1. The absolute value keeps a mirrored
    // viewport from turning top and bottom around.
    const float scaleY = frame.scale.y != 0.0f ? std::abs(frame.scale.y) : 1.0f;
    const platform::UIRect viewRect = viewport.Rect();
    ScrollGeometry geometry;
    geometry.contentHeight = content.Rect().height;
    geometry.viewportHeight = viewRect.height;
    // With y pointing up, the rectangle's y is its lower edge and the top is y plus height. For y
    // 100, height 50, origin 30 and scale 2, the top is 60 and the bottom 35.
    geometry.targetTop = (bounds.y + bounds.height - frame.origin.y) / scaleY;
    geometry.targetBottom = (bounds.y - frame.origin.y) / scaleY;
    geometry.viewportTop = viewRect.y + viewRect.height;
    geometry.viewportBottom = viewRect.y;
    geometry.normalizedPosition = scroll.VerticalNormalizedPosition();
    std::optional<float> position = TargetNormalizedPosition(geometry);
    if (!position) co_return;
    co_await AnimateAsync(scrollRect, geometry.normalizedPosition, *position, token);
}

platform::Task<> UIListHelper::AnimateAsync(WeakRef<ScrollRect> scrollRect, float from, float to, CancellationToken token) {
    if (!scrollRect) co_return;
    // Too small a distance to be worth animating, so the position is set at once.
    if (std::abs(from - to) < 0.001f) {
        scrollRect.Get()->SetVerticalNormalizedPosition(to);
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < ScrollDuration) {
        // Tested on each pass before the view is touched, since it may have gone or been replaced
        // by a newer request during the wait.
        if (token.IsCancellationRequested() || !scrollRect) co_return;
        elapsed += platform::FrameLoop::Instance().UnscaledDeltaTime();
        scrollRect.Get()->SetVerticalNormalizedPosition(AnimatedPosition(from, to, elapsed));
        co_await platform::Yield(token);
    }
    // Ends on the exact target value, free of rounding in the interpolation, if the view survived
    // the last wait.
    if (ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(to);
}

}  // namespace game
