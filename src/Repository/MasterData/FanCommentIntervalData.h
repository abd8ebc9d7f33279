#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The wait between comments from a number of viewers upwards.
struct FanCommentIntervalData {
    std::int32_t ViewerCountMin = 0;
    float MinInterval = 0.0f;
    float MaxInterval = 0.0f;

    FanCommentIntervalData Clone() const { return *this; }
    friend bool operator==(const FanCommentIntervalData&, const FanCommentIntervalData&) = default;
};

}  // namespace game
