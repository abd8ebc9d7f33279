#pragma once

#include "Platform/Scene/Component.h"

namespace game::platform {

// Marks a raycast-blocking image (usually full screen) as a modal layer: pointer rays stop at it
// like at any image, and while it is live, keyboard and pad input does not reach the selectables
// drawn below it either (navigation only lands above it; submit and cancel to a selection below it
// are dropped).
class ModalBlocker : public Component {};

}  // namespace game::platform
