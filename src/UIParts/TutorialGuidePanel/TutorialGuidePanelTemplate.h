#pragma once

namespace game {

// The tutorial guide's object template: dimmed background, movie frame, dialog and pointer.
class TutorialGuidePanelTemplate {
public:
    static void Register();
};

}  // namespace game
