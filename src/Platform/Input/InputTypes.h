#pragma once

#include <cmath>
#include <cstdint>

namespace game::platform {

// A 2D value as the input layer reports it: sticks, d-pads, pointer positions, scroll deltas.
// Buttons and axes carry their value in x and 0 in y.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        const float m = Magnitude();
        return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
    }
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
};

enum class InputActionType { Button, Value, PassThrough };

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class InputControlKind { Button, Axis, Vector2 };

// The value past which a button-like control counts as pressed, and the fraction of it below which
// a pressed control counts as released again.
inline constexpr float DefaultPressPoint = 0.5f;
inline constexpr float ButtonReleaseThreshold = 0.75f;

const char* ToString(InputActionType type);
const char* ToString(InputActionPhase phase);

}  // namespace game::platform
