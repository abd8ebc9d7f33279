#pragma once

namespace game {

// The "MainMenuPanel" template, built in code: holdings at the top left, the camera window under
// them, the calendar with play/pause and the trend at the top right, the stream powers under it,
// and the menu row along the bottom with auto mode at its left end.
struct MainMenuPanelTemplate {
    static void Register();
};

}  // namespace game
