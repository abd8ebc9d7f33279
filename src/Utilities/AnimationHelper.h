/*
 * Turns a step on the map into one of four diagonal facings and a facing into an animator blend
 * number, without keeping any state.
 */
#pragma once

#include "Platform/Math/Vector3.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// Isometric facing of walking characters, and the blend value their animators expect for it.
class AnimationHelper {
public:
    // Each half-axis belongs to one quadrant: straight right is TopRight, straight up TopLeft,
    // straight left BottomLeft, straight down BottomRight. A zero vector passes all three tests
    // and also gives BottomRight.
    static UnitDirection GetDirectionFromVector(const platform::Vector3& direction) {
        const float x = direction.x;
        const float y = direction.y;
        if (x > 0 && y >= 0) return UnitDirection::TopRight;
        if (x <= 0 && y > 0) return UnitDirection::TopLeft;
        if (x < 0 && y <= 0) return UnitDirection::BottomLeft;
        return UnitDirection::BottomRight;
    }

    static UnitDirection UpdateDirection(const platform::Vector3& currentPosition, const platform::Vector3& nextPosition) {
        return GetDirectionFromVector(nextPosition - currentPosition);
    }

    // Only returns the number; the caller applies it.
    static float SetAnimationDirection(UnitDirection direction) {
        switch (direction) {
            case UnitDirection::BottomLeft: return 0.3f;
            case UnitDirection::BottomRight: return 0.0f;
            case UnitDirection::TopLeft: return 0.6f;
            case UnitDirection::TopRight: return 1.0f;
        }
        return 0.0f;
    }
};

}  // namespace game
