#pragma once

#include "Platform/Math/Vector2.h"

#include <cstdint>
#include <string_view>

namespace game::platform {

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

// Names in action documents and control paths match without regard to ASCII letter case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace game::platform
