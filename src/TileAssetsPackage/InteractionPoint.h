#pragma once

#include <cstdint>
#include <string>

#include "Platform/Math/Vector3.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// Where a character stands and what she plays while using an item.
struct InteractionPoint {
    std::string Name;
    platform::Vector3 PositionOffset;
    // One of the InteractionAnimationKey values.
    std::string AnimationKey;
    Orientation AnimationDirection = Orientation::BR;
    // Draw-order class 0 to 2 (sorting orders 10, 20, 30).
    std::int32_t SortingLayer = 1;

    InteractionPoint Clone() const { return *this; }
    friend bool operator==(const InteractionPoint&, const InteractionPoint&) = default;
};

}  // namespace game
