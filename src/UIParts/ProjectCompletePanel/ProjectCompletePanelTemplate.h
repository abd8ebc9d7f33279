#pragma once

namespace game {

// The commission completion panel, plain and with its bonus banner, registered under their addresses;
// also makes its handler the main screen's completion screen.
class ProjectCompletePanelTemplate {
public:
    static void Register();
};

}  // namespace game
