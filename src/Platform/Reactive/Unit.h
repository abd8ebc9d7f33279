#pragma once

namespace game::platform {

// The value of a stream that only says "it happened".
struct Unit {
    friend constexpr bool operator==(Unit, Unit) { return true; }
};

inline constexpr Unit UnitValue{};

}  // namespace game::platform
