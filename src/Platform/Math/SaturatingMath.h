#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::platform {

// The sum of two whole numbers held at the int range instead of wrapping round (a saved count
// may already sit at the largest int).
constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b);
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game::platform
