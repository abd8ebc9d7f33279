#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One possible amount of a production with its weight.
struct ProductionResourceRatioEntry {
    float Weight = 0.0f;
    std::int32_t Amount = 0;

    ProductionResourceRatioEntry Clone() const { return *this; }
    friend bool operator==(const ProductionResourceRatioEntry&, const ProductionResourceRatioEntry&) = default;
};

}  // namespace game
