#pragma once

#include <cstdint>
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

// What a player sees of the layers drawn from `lowestSortOrder` to `highestSortOrder`: every control, disabled ones
// too, and every text where its letters are drawn, each cut to what the masks above it leave in
// sight (a list's rows scrolled out of view are not seen). A backdrop over the whole screen, what
// lies inside `besides` and what is below half opacity are left out. `ring` widens the controls
// by the reach of their focus frames, `textMargin` the texts.
struct ShownRects {
    std::vector<platform::RectF> controls;
    std::vector<platform::RectF> texts;
};
ShownRects ShownPanelRects(int lowestSortOrder, int highestSortOrder, const platform::GameObject* besides, float ring,
                           float textMargin);

// The combined count of what the layers from `lowestSortOrder` to `highestSortOrder` show within
// `areas` (screen rectangles): equal counts mean nothing there has moved in, appeared, gone or
// changed its text since.
std::uint64_t ShownLayersVersion(int lowestSortOrder, int highestSortOrder, const std::vector<platform::RectF>& areas);

// The sort order of the layer `object` is drawn with.
int LayerSortOrderOf(const platform::GameObject& object);

}  // namespace game
