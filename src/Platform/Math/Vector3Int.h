#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace game::platform {

// A grid position or cell offset (x, y, z); map cells use z = 0.
struct Vector3Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(std::int32_t x_, std::int32_t y_, std::int32_t z_ = 0) : x(x_), y(y_), z(z_) {}

    friend constexpr bool operator==(const Vector3Int&, const Vector3Int&) = default;
    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
};

}  // namespace game::platform

template <>
struct std::hash<game::platform::Vector3Int> {
    std::size_t operator()(const game::platform::Vector3Int& v) const noexcept {
        // Map cells are small and dense: pack them so neighbours never collide.
        const auto ux = static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x));
        const auto uy = static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.y));
        const auto uz = static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.z));
        std::uint64_t h = (ux << 32) ^ uy ^ (uz * 0x9E3779B97F4A7C15ull);
        h ^= h >> 29;
        return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull);
    }
};
