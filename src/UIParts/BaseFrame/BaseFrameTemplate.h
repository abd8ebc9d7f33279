#pragma once

namespace game {

// The "BaseFrame" template, built in code: the town/office switcher with the objective line at
// the top centre, the input guide at the lower right and the full-screen overlay on top.
struct BaseFrameTemplate {
    static void Register();
};

}  // namespace game
