/*
 * Moves and scales a character's root rectangle over time. PlayAnimationAsync picks a motion and a
 * speed factor; most motions hand their legs to HopAsync, LegsAsync or MoveOnceAsync, which run
 * Tween, while a zoom works out its end state first and then eases scale and position together. A
 * cancellation leaves the frame loops as an exception, and the motion around them catches it and
 * sets the final position. Apart from ReturnToPositionAsync, motions read their origin from the
 * rectangle as they start, so one begun in the middle of another takes a displaced point as its
 * origin.
 */
#include "UIParts/StoryStagePanel/StoryCharacterAnimator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "UIParts/StoryStagePanel/StoryCharacterAnchor.h"

namespace game {

using platform::CancellationToken;
using platform::RectTransform;
using platform::Task;
using platform::Vector2;
using platform::Vector3;
using platform::WeakRef;

namespace {


// Does nothing once the target is gone, so the cancel paths can call it without a check of their
// own.
void SetPosition(const WeakRef<RectTransform>& target, Vector2 position) {
    if (RectTransform* rect = target.Get()) rect->SetAnchoredPosition(position);
}

// A linear move on scaled frame time, its first step at the call; raises OperationCanceledException
// when cancelled and ends quietly, without its final set, when the target goes.
Task<> Tween(WeakRef<RectTransform> target, Vector2 from, Vector2 to, float duration, CancellationToken token) {
    if (!target) co_return;
    // Jumps to the end without looking at the token, and keeps the division below from meeting a
    // zero duration.
    if (duration <= 0.0f) {
        SetPosition(target, to);
        co_return;
    }
    float elapsed = 0.0f;
    bool first = true;
    while (elapsed < duration) {
        // The object may be destroyed during any wait, so it is looked up again on every pass, and
        // before the token: a lost target ends quietly even when cancelled.
        if (!target) co_return;
        token.ThrowIfCancellationRequested();
        // The first pass adds no time, so the move begins exactly at `from`. With a duration of
        // 0.4 and frames of 0.25 s, elapsed runs 0, 0.25, 0.5 and the factor 0, 0.625, 1.
        if (!first) elapsed += platform::FrameLoop::Instance().DeltaTime();
        first = false;
        target->SetAnchoredPosition(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        // Leaves before another wait, so the next leg can begin in the same frame.
        if (elapsed >= duration) break;
        co_await platform::Yield(token);
    }
    // Sets `to` itself, as the interpolated value can be off by a rounding error.
    SetPosition(target, to);
}

// Looks at the token before waiting, so a cancellation already in place does not start the delay.
Task<> Pause(float seconds, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    co_await platform::Delay(seconds, token);
}

// The fallback only fills the argument when the target is gone; Tween then returns at its first
// check and does not use it.
Vector2 Current(const WeakRef<RectTransform>& target, Vector2 fallback) {
    RectTransform* rect = target.Get();
    return rect ? rect->AnchoredPosition() : fallback;
}

// A rectangle without a parent rectangle counts as unscaled.
Vector2 ParentScale(const RectTransform& rect) {
    if (RectTransform* parent = RectTransform::ParentOf(rect.GetGameObject())) return parent->Frame().scale;
    return {1.0f, 1.0f};
}

// The world-space gap from `from` to `to`, in the parent space of `from`.
Vector2 GapInParentSpace(const RectTransform& from, const RectTransform& to) {
    // Anchored positions are in the parent's units, so the gap is divided by the parent's scale:
    // 300 across under a scale of 1.5 is 200 units. An axis with zero scale keeps the undivided
    // gap.
    const Vector2 gap = to.Frame().origin - from.Frame().origin;
    const Vector2 scale = ParentScale(from);
    return {scale.x != 0.0f ? gap.x / scale.x : gap.x, scale.y != 0.0f ? gap.y / scale.y : gap.y};
}

// Bounce and Nod: every leg between the two fixed points, a short pause between the hops.
// Motions are written out without helper lambdas: a closure made inside an awaited expression
// is not safe with every compiler we build on.
Task<> HopAsync(RectTransform* target, int count, float f, CancellationToken token, float lift, float legSeconds) {
    WeakRef<RectTransform> ref = platform::RefOf(target);
    if (!ref) co_return;
    // Both ends are fixed before the first hop, so rounding does not build up from hop to hop.
    const Vector2 o = ref->AnchoredPosition();
    const Vector2 peak = o + Vector2{0.0f, lift};
    const int n = count > 1 ? count : 1;
    bool cancelled = false;
    try {
        for (int k = 0; k < n; ++k) {
            token.ThrowIfCancellationRequested();
            co_await Tween(ref, o, peak, legSeconds / f, token);
            co_await Tween(ref, peak, o, legSeconds / f, token);
            // No pause follows the last hop. Three bounces at normal speed take six legs of 0.15 s
            // and two pauses of 0.05 s, about 1 s.
            if (k < n - 1) co_await Pause(0.05f / f, token);
        }
    } catch (const platform::OperationCanceledException&) {
        cancelled = true;
    }
    // A normal finish already stands at `o` after the last leg down, so only a cancellation needs
    // this.
    if (cancelled) SetPosition(ref, o);
}

// The counted motions whose legs start where the character is; leg k ends at `o + ends[k]`,
// and a last leg brings it back to `o`.
Task<> LegsAsync(RectTransform* target, std::vector<Vector2> ends, float legSeconds, CancellationToken token) {
    WeakRef<RectTransform> ref = platform::RefOf(target);
    if (!ref) co_return;
    const Vector2 o = ref->AnchoredPosition();
    bool cancelled = false;
    try {
        // The vector is taken by value and lives in the coroutine, so this reference holds across
        // the waits.
        for (const Vector2& end : ends) {
            token.ThrowIfCancellationRequested();
            // Ends are measured from `o`, not from the previous end: after +8, an end of -8 makes
            // a leg 16 units long.
            co_await Tween(ref, Current(ref, o), o + end, legSeconds, token);
        }
        co_await Tween(ref, Current(ref, o), o, legSeconds, token);
    } catch (const platform::OperationCanceledException&) {
        cancelled = true;
    }
    if (cancelled) SetPosition(ref, o);
}

// One move from where the character is to `end`, which is also where a cancellation leaves it.
Task<> MoveOnceAsync(WeakRef<RectTransform> ref, Vector2 end, float seconds, CancellationToken token) {
    // An empty reference finishes at once; ApproachAsync and LeaveAsync rely on this when a
    // rectangle is missing.
    if (!ref) co_return;
    const Vector2 start = ref->AnchoredPosition();
    bool cancelled = false;
    try {
        token.ThrowIfCancellationRequested();
        co_await Tween(ref, start, end, seconds, token);
    } catch (const platform::OperationCanceledException&) {
        cancelled = true;
    }
    if (cancelled) SetPosition(ref, end);
}

}  // namespace

// Motions divide their durations by this factor, so it must not be zero. An approach of 0.4 s
// takes 0.8 s at Slow and 0.2 s at Fast.
float StoryCharacterAnimator::GetSpeedMultiplier(AnimationSpeed speed) {
    switch (speed) {
        case AnimationSpeed::Slow: return 0.5f;
        case AnimationSpeed::Fast: return 2.0f;
        default: return 1.0f;
    }
}

Task<> StoryCharacterAnimator::AnimatePositionAsync(WeakRef<RectTransform> target, Vector2 from, Vector2 to, float duration,
                                                    CancellationToken token) {
    return Tween(std::move(target), from, to, duration, std::move(token));
}

Task<> StoryCharacterAnimator::AnimateScaleAndPositionAsync(WeakRef<RectTransform> target, Vector3 targetScale,
                                                            Vector2 targetPos, float duration, CancellationToken token) {
    RectTransform* rect = target.Get();
    if (!rect) co_return;
    // Looks the target up on each call, because the pointer taken above may be stale after a wait.
    auto apply = [&](Vector3 scale, Vector2 position) {
        if (RectTransform* r = target.Get()) {
            r->GetGameObject().GetTransform().localScale = scale;
            r->SetAnchoredPosition(position);
        }
    };
    if (duration <= 0.0f) {
        apply(targetScale, targetPos);
        co_return;
    }
    const Vector3 startScale = rect->GetGameObject().GetTransform().localScale;
    const Vector2 startPos = rect->AnchoredPosition();
    float elapsed = 0.0f;
    bool first = true;
    while (elapsed < duration) {
        if (!target) co_return;
        token.ThrowIfCancellationRequested();
        if (!first) elapsed += platform::FrameLoop::Instance().DeltaTime();
        first = false;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Eases in and out, with no speed at either end: t = 0.25 gives about 0.156, 0.5 gives
        // 0.5. Scale and position share the factor, so they stay in step.
        const float e = 3.0f * t * t - 2.0f * t * t * t;
        apply({startScale.x + (targetScale.x - startScale.x) * e, startScale.y + (targetScale.y - startScale.y) * e,
               startScale.z + (targetScale.z - startScale.z) * e},
              startPos + (targetPos - startPos) * e);
        if (elapsed >= duration) break;
        co_await platform::Yield(token);
    }
    apply(targetScale, targetPos);
}

Task<> StoryCharacterAnimator::PlayAnimationAsync(CharacterAnimation animation, RectTransform* target, int count,
                                                  AnimationSpeed speed, RectTransform* approachTarget,
                                                  Vector2 originalPosition, CancellationToken token) {
    // The lambda captures nothing, so its coroutine does not depend on the closure, which is gone
    // after this statement.
    if (!target) return []() -> Task<> { co_return; }();
    const float f = GetSpeedMultiplier(speed);
    switch (animation) {
        case CharacterAnimation::Bounce: return BounceAsync(target, count, f, token);
        case CharacterAnimation::HorizontalShake: return HorizontalShakeAsync(target, count, f, token);
        case CharacterAnimation::Nod: return NodAsync(target, count, f, token);
        case CharacterAnimation::HorizontalBounce: return HorizontalBounceAsync(target, count, f, token);
        case CharacterAnimation::Approach: return ApproachAsync(target, approachTarget, f, token);
        case CharacterAnimation::ReturnToPosition: return ReturnToPositionAsync(target, originalPosition, f, token);
        case CharacterAnimation::VerticalShake: return VerticalShakeAsync(target, count, f, token);
        case CharacterAnimation::StaggerDown: return StaggerDownAsync(target, count, f, token);
        case CharacterAnimation::LeaveLeft: return LeaveLeftAsync(target, approachTarget, f, token);
        case CharacterAnimation::LeaveRight: return LeaveRightAsync(target, approachTarget, f, token);
        // Values without a motion complete without touching the target.
        default: return []() -> Task<> { co_return; }();
    }
}


Task<> StoryCharacterAnimator::BounceAsync(RectTransform* target, int count, float f, CancellationToken token) {
    return HopAsync(target, count, f, token, 30.0f, 0.15f);
}

// A negative lift turns the hop around: 20 units down first, then back up.
Task<> StoryCharacterAnimator::NodAsync(RectTransform* target, int count, float f, CancellationToken token) {
    return HopAsync(target, count, f, token, -20.0f, 0.12f);
}

Task<> StoryCharacterAnimator::HorizontalShakeAsync(RectTransform* target, int count, float f, CancellationToken token) {
    const int n = count > 0 ? count : 6;
    std::vector<Vector2> ends;
    // Even legs go right and odd ones left. A count of 3 gives +8, -8, +8, and LegsAsync adds the
    // way back, so four legs of 0.05 s at normal speed.
    for (int k = 0; k < n; ++k) ends.push_back({k % 2 == 0 ? 8.0f : -8.0f, 0.0f});
    return LegsAsync(target, std::move(ends), 0.05f / f, std::move(token));
}

Task<> StoryCharacterAnimator::VerticalShakeAsync(RectTransform* target, int count, float f, CancellationToken token) {
    const int n = count > 0 ? count : 4;
    std::vector<Vector2> ends;
    // Goes down first. The default of 4 plus the way back makes five legs of 0.08 s, 0.4 s at
    // normal speed.
    for (int k = 0; k < n; ++k) ends.push_back({0.0f, k % 2 == 0 ? -10.0f : 10.0f});
    return LegsAsync(target, std::move(ends), 0.08f / f, std::move(token));
}

Task<> StoryCharacterAnimator::HorizontalBounceAsync(RectTransform* target, int count, float f, CancellationToken token) {
    WeakRef<RectTransform> ref = platform::RefOf(target);
    if (!ref) co_return;
    const Vector2 o = ref->AnchoredPosition();
    const int n = count > 0 ? count : 2;
    const float leg = 0.12f / f;
    bool cancelled = false;
    try {
        for (int k = 0; k < n; ++k) {
            token.ThrowIfCancellationRequested();
            const float d = k % 2 == 0 ? 1.0f : -1.0f;
            // Each hop peaks 20 units to one side and lands 10 units out on that side. The default
            // two hops pass (20, 25), (10, 0), (-20, 25), (-10, 0), relative to `o`.
            const Vector2 peak = o + Vector2{20.0f * d, 25.0f};
            // Starts from the current position, since every hop after the first leaves from the
            // landing point of the one before.
            co_await Tween(ref, Current(ref, o), peak, leg, token);
            co_await Tween(ref, peak, o + Vector2{10.0f * d, 0.0f}, leg, token);
        }
        // The last landing is 10 units off to one side, so one more leg closes the gap.
        co_await Tween(ref, Current(ref, o), o, leg, token);
    } catch (const platform::OperationCanceledException&) {
        cancelled = true;
    }
    if (cancelled) SetPosition(ref, o);
}

Task<> StoryCharacterAnimator::StaggerDownAsync(RectTransform* target, int count, float f, CancellationToken token) {
    WeakRef<RectTransform> ref = platform::RefOf(target);
    if (!ref) co_return;
    const Vector2 o = ref->AnchoredPosition();
    const int n = count > 0 ? count : 5;
    // The depth is counted from where this run starts, so a second run without a return in between
    // sinks the character a further 150 units.
    const Vector2 bottom = o + Vector2{0.0f, -150.0f};
    bool cancelled = false;
    try {
        for (int k = 0; k < n; ++k) {
            token.ThrowIfCancellationRequested();
            const float p = static_cast<float>(k + 1) / static_cast<float>(n);
            // The sway switches sides and shrinks from leg to leg as the depth grows. With n = 5
            // the first leg ends at (22.5, -30), the second at (-20, -60) and the fifth at (12.5,
            // -150), relative to `o`.
            const float sway = 25.0f * (1.0f - p / 2.0f) * (k % 2 == 0 ? 1.0f : -1.0f);
            co_await Tween(ref, Current(ref, o), {o.x + sway, o.y - 150.0f * p}, 0.2f / f, token);
        }
        // The loop already reaches full depth; this leg only takes out the remaining sway.
        co_await Tween(ref, Current(ref, o), bottom, 0.1f / f, token);
    } catch (const platform::OperationCanceledException&) {
        cancelled = true;
    }
    // It ends sunk and stays there, so that is also where a cancellation leaves it.
    if (cancelled) SetPosition(ref, bottom);
}

Task<> StoryCharacterAnimator::ApproachAsync(RectTransform* target, RectTransform* approachTarget, float f,
                                             CancellationToken token) {
    if (!target || !approachTarget) return MoveOnceAsync({}, {}, 0.0f, std::move(token));
    // Covers 40 percent of the gap on both axes, so a gap of 500 moves the character 200. The end
    // is fixed here: later moves of approachTarget are not followed, and its pointer is not kept.
    const Vector2 end = target->AnchoredPosition() + GapInParentSpace(*target, *approachTarget) * 0.4f;
    return MoveOnceAsync(platform::RefOf(target), end, 0.4f / f, std::move(token));
}

Task<> StoryCharacterAnimator::ReturnToPositionAsync(RectTransform* target, Vector2 originalPosition, float f,
                                                     CancellationToken token) {
    // The end comes from the caller, not from the rectangle, which is how this undoes an approach
    // or a stagger.
    return MoveOnceAsync(platform::RefOf(target), originalPosition, 0.3f / f, std::move(token));
}

// The side depends on where leaveTarget stands, so left and right share one move.
Task<> StoryCharacterAnimator::LeaveLeftAsync(RectTransform* target, RectTransform* leaveTarget, float f,
                                              CancellationToken token) {
    return LeaveAsync(target, leaveTarget, f, std::move(token));
}

Task<> StoryCharacterAnimator::LeaveRightAsync(RectTransform* target, RectTransform* leaveTarget, float f,
                                               CancellationToken token) {
    return LeaveAsync(target, leaveTarget, f, std::move(token));
}

Task<> StoryCharacterAnimator::LeaveAsync(RectTransform* target, RectTransform* leaveTarget, float f,
                                          CancellationToken token) {
    if (!target || !leaveTarget) return MoveOnceAsync({}, {}, 0.0f, std::move(token));
    const Vector2 start = target->AnchoredPosition();
    // Only the horizontal gap counts, so the character slides out level even if the exit marker is
    // higher or lower.
    const Vector2 end{start.x + GapInParentSpace(*target, *leaveTarget).x, start.y};
    return MoveOnceAsync(platform::RefOf(target), end, 1.5f / f, std::move(token));
}

// Tests for the marker and not for the -1 that LocalY returns, which would otherwise enter the
// zoom as a height.
float StoryCharacterAnimator::GetAnchorLocalY(const StoryCharacterAnchor* anchor, bool isBustUp) {
    if (isBustUp) return anchor && anchor->HasBustUpAnchor() ? anchor->BustUpAnchorY() : FallbackBustUpAnchorY;
    return anchor && anchor->HasFaceUpAnchor() ? anchor->FaceUpAnchorY() : FallbackFaceUpAnchorY;
}

bool StoryCharacterAnimator::ZoomEndState(const RectTransform& target, const StoryCharacterAnchor* anchor,
                                          CharacterZoom zoom, Vector3 originalScale, Vector2 originalPosition,
                                          ZoomState& out) {
    float m = 1.0f;
    float y = originalPosition.y;
    // The magnitude keeps the offset pointing down even for a negative vertical scale.
    const float sy = std::abs(originalScale.y);
    switch (zoom) {
        case CharacterZoom::BustUp:
            m = BustUpScale;
            // Lowers the root by the zoomed height of the marker, which leaves the marker at
            // ZoomVerticalOffset. With a scale of 1 and the fallback height, y = 50 - 200 * 1.5 =
            // -250.
            y = ZoomVerticalOffset - sy * GetAnchorLocalY(anchor, true) * BustUpScale;
            break;
        case CharacterZoom::FaceUp:
            m = FaceUpScale;
            // The same sum with a higher resting point: at scale 1 and the fallback height, y =
            // 350 - 350 * 1.8 = -280.
            y = ZoomVerticalOffset + FaceUpExtraOffset - sy * GetAnchorLocalY(anchor, false) * FaceUpScale;
            break;
        // Keeps the factor of 1 and the original height set above, which undoes a zoom.
        case CharacterZoom::ResetFade: break;
        default: return false;
    }
    Vector3 scale{std::abs(originalScale.x) * m, originalScale.y * m, originalScale.z * m};
    // Size comes from the original scale, the side faced from the current one, so a character
    // turned since then stays turned. An original x of 1 with a current x of -1 gives -1.5 for
    // BustUp.
    if (target.GetGameObject().GetTransform().localScale.x < 0.0f) scale.x = -scale.x;
    out = {scale, {originalPosition.x, y}};
    return true;
}

void StoryCharacterAnimator::ApplyZoomImmediate(RectTransform* target, const StoryCharacterAnchor* anchor,
                                                CharacterZoom zoom, Vector3 originalScale, Vector2 originalPosition) {
    ZoomState end;
    if (!target || !ZoomEndState(*target, anchor, zoom, originalScale, originalPosition, end)) return;
    target->GetGameObject().GetTransform().localScale = end.scale;
    target->SetAnchoredPosition(end.position);
}

Task<> StoryCharacterAnimator::ApplyZoomAsync(RectTransform* target, const StoryCharacterAnchor* anchor,
                                              CharacterZoom zoom, Vector3 originalScale, Vector2 originalPosition,
                                              float duration, CancellationToken token) {
    ZoomState end;
    // Everything needed from the anchor is worked out before the first wait, so the anchor pointer
    // is not used after it.
    if (!target || !ZoomEndState(*target, anchor, zoom, originalScale, originalPosition, end)) co_return;
    WeakRef<RectTransform> ref = platform::RefOf(target);
    bool cancelled = false;
    try {
        // Inside the try, so a token cancelled beforehand still takes the character to the end
        // state.
        token.ThrowIfCancellationRequested();
        co_await AnimateScaleAndPositionAsync(ref, end.scale, end.position,
                                              duration > 0.0f ? duration : DefaultZoomDuration, token);
    } catch (const platform::OperationCanceledException&) {
        cancelled = true;
    }
    // A zoom cut short ends in the same pose as a finished one, so what comes next can count on
    // it.
    if (cancelled) {
        if (RectTransform* rect = ref.Get()) {
            rect->GetGameObject().GetTransform().localScale = end.scale;
            rect->SetAnchoredPosition(end.position);
        }
    }
}

}  // namespace game
