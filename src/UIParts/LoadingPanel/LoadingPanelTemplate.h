#pragma once

namespace game {

// The "LoadingPanel" template, built in code: a dark screen with the message, the percentage and
// the bar along the bottom, and a pulsing three-dot indicator.
struct LoadingPanelTemplate {
    static void Register();
};

}  // namespace game
