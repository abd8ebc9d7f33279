#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// An amount of one stream status, such as an install effect.
struct RhuviStatusValue {
    StreamStatus Style = StreamStatus::None;
    std::int32_t Value = 0;

    RhuviStatusValue Clone() const { return *this; }
    friend bool operator==(const RhuviStatusValue&, const RhuviStatusValue&) = default;
};

}  // namespace game
