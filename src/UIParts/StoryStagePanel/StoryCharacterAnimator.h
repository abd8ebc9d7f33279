/*
 * Offers the motions and zooms of a story character as static calls. A caller names a motion
 * through PlayAnimationAsync or calls one directly with a speed factor; both zoom calls head for
 * the state ZoomEndState computes. As nothing is remembered between calls, the caller supplies the
 * original scale and position, and should end one motion before starting another on the same
 * rectangle, since both would write its position.
 */
#pragma once

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class RectTransform;
}

namespace game {

class StoryCharacterAnchor;

// The motions and zooms of a story character: each moves (and for zooms scales) the character's
// root rectangle frame by frame and keeps no state. A cancelled motion or zoom puts the character
// at its rest point and completes normally.
class StoryCharacterAnimator {
public:
    // Used when the anchor or its marker is missing, in the same unscaled units above the pivot as
    // a marker's height.
    static constexpr float FallbackBustUpAnchorY = 200.0f;
    static constexpr float FallbackFaceUpAnchorY = 350.0f;
    // The height, in the parent's units, at which the bust marker comes to rest; a face marker
    // rests FaceUpExtraOffset higher, at 350.
    static constexpr float ZoomVerticalOffset = 50.0f;
    static constexpr float FaceUpExtraOffset = 300.0f;
    // Both factors multiply the original scale, so going from bust to face gives 1.8, not 2.7.
    static constexpr float BustUpScale = 1.5f;
    static constexpr float FaceUpScale = 1.8f;
    // In seconds.
    static constexpr float DefaultZoomDuration = 0.3f;

    static float GetSpeedMultiplier(AnimationSpeed speed);

    // approachTarget serves Approach and the two Leave motions, and originalPosition serves
    // ReturnToPosition alone. Those four ignore count.
    static platform::Task<> PlayAnimationAsync(CharacterAnimation animation, platform::RectTransform* target, int count,
                                               AnimationSpeed speed, platform::RectTransform* approachTarget,
                                               platform::Vector2 originalPosition, platform::CancellationToken token);

    // A count below 1 still gives one hop, here and in NodAsync. In every motion speedMultiplier
    // divides the durations, so it must be above zero.
    static platform::Task<> BounceAsync(platform::RectTransform* target, int count, float speedMultiplier,
                                        platform::CancellationToken token);
    static platform::Task<> NodAsync(platform::RectTransform* target, int count, float speedMultiplier,
                                     platform::CancellationToken token);
    // count is the number of sideways legs, not of full swings; zero or less gives 6, and 4 in
    // VerticalShakeAsync.
    static platform::Task<> HorizontalShakeAsync(platform::RectTransform* target, int count, float speedMultiplier,
                                                 platform::CancellationToken token);
    static platform::Task<> VerticalShakeAsync(platform::RectTransform* target, int count, float speedMultiplier,
                                               platform::CancellationToken token);
    // Zero or less gives two hops, one to each side.
    static platform::Task<> HorizontalBounceAsync(platform::RectTransform* target, int count, float speedMultiplier,
                                                  platform::CancellationToken token);
    // Zero or less gives 5 legs. The character stays 150 units lower until something like
    // ReturnToPositionAsync moves it.
    static platform::Task<> StaggerDownAsync(platform::RectTransform* target, int count, float speedMultiplier,
                                             platform::CancellationToken token);
    // Completes without moving when either rectangle is null, as the Leave motions do.
    static platform::Task<> ApproachAsync(platform::RectTransform* target, platform::RectTransform* approachTarget,
                                          float speedMultiplier, platform::CancellationToken token);
    static platform::Task<> ReturnToPositionAsync(platform::RectTransform* target, platform::Vector2 originalPosition,
                                                  float speedMultiplier, platform::CancellationToken token);
    static platform::Task<> LeaveLeftAsync(platform::RectTransform* target, platform::RectTransform* leaveTarget,
                                           float speedMultiplier, platform::CancellationToken token);
    static platform::Task<> LeaveRightAsync(platform::RectTransform* target, platform::RectTransform* leaveTarget,
                                            float speedMultiplier, platform::CancellationToken token);

    // Pass the unzoomed scale and position. Passing the current ones would stack zooms: BustUp
    // twice would give 2.25 instead of 1.5.
    static void ApplyZoomImmediate(platform::RectTransform* target, const StoryCharacterAnchor* anchor, CharacterZoom zoom,
                                   platform::Vector3 originalScale, platform::Vector2 originalPosition);
    static platform::Task<> ApplyZoomAsync(platform::RectTransform* target, const StoryCharacterAnchor* anchor,
                                           CharacterZoom zoom, platform::Vector3 originalScale,
                                           platform::Vector2 originalPosition, float duration,
                                           platform::CancellationToken token);

    struct ZoomState {
        // The sign of x carries the mirroring.
        platform::Vector3 scale;
        platform::Vector2 position;
    };
    // The end state of a zoom for the character's current mirroring; none for None or an unknown value.
    static bool ZoomEndState(const platform::RectTransform& target, const StoryCharacterAnchor* anchor, CharacterZoom zoom,
                             platform::Vector3 originalScale, platform::Vector2 originalPosition, ZoomState& out);
    // isBustUp picks the bust marker, false the face marker.
    static float GetAnchorLocalY(const StoryCharacterAnchor* anchor, bool isBustUp);

private:
    // Raises OperationCanceledException when cancelled; returns quietly when the target goes.
    static platform::Task<> AnimatePositionAsync(platform::WeakRef<platform::RectTransform> target, platform::Vector2 from,
                                                 platform::Vector2 to, float duration, platform::CancellationToken token);
    // Unlike the public motions, these two let the cancellation through, so the caller has to
    // catch it and set the end pose.
    static platform::Task<> AnimateScaleAndPositionAsync(platform::WeakRef<platform::RectTransform> target,
                                                         platform::Vector3 targetScale, platform::Vector2 targetPos,
                                                         float duration, platform::CancellationToken token);
    // On cancellation the character is put at the exit, not back at its start.
    static platform::Task<> LeaveAsync(platform::RectTransform* target, platform::RectTransform* leaveTarget,
                                       float speedMultiplier, platform::CancellationToken token);
};

}  // namespace game
