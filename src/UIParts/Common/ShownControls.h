#pragma once

#include <functional>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace game::platform {
class GameObject;
}

namespace game {

// The screen rectangles of the controls a player can see now: what an overlay (a notice, the input
// guide) must not cover. A backdrop over the whole screen is left out, as are the controls inside
// `besides`; a disabled control counts only with `withDisabled` (its label still shows). With
// `relevant`, only the rectangles it accepts are kept: the costly visibility walk runs for those alone.
std::vector<platform::RectF> ShownControlRects(bool withDisabled, const platform::GameObject* besides = nullptr,
                                               const std::function<bool(const platform::RectF&)>& relevant = {});

}  // namespace game
