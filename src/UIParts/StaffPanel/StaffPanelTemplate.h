#pragma once

namespace game {

// The "StaffPanel" template: a full-screen background that turns from white to the mode's
// colour, and a close button; the credits are built by the view.
struct StaffPanelTemplate {
    static void Register();
};

}  // namespace game
