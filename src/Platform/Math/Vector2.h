/*
 * Float pair with componentwise arithmetic and the length functions built on it.
 */
#pragma once

#include <cmath>

namespace game::platform {

// A 2D value: screen and canvas positions, sticks, d-pads, scroll deltas, UI offsets.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Compares the floats exactly, so two results that differ by a rounding step are unequal.
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }

    // Axis 0 is x and any other index gives y, with no range check.
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float Dot(Vector2 o) const { return x * o.x + y * o.y; }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Length 1 in the same direction; (0, 0) stays (0, 0).
    Vector2 Normalized() const {
        const float m = Magnitude();
        // Lengths up to 1e-6 count as zero, which keeps the division away from zero. For example
        // (3, 4) has length 5 and gives (0.6, 0.8).
        return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
    }
    // t is not clamped: from (0, 0) to (10, 0), 0.5 gives (5, 0) and 1.5 runs on to (15, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

}  // namespace game::platform
