#pragma once

#include "Platform/Scene/Component.h"

namespace game::platform {

// Clips the drawing and the pointer hits of everything below it to its own rectangle
// (the viewport of a scroll view).
class RectMask2D : public Component {};

}  // namespace game::platform
