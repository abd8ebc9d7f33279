#pragma once

namespace game {

// The "ClearPanel" template, built in code: a starry full screen with the golden title, the three
// figures of the run and Continue.
struct ClearPanelTemplate {
    static void Register();
};

}  // namespace game
