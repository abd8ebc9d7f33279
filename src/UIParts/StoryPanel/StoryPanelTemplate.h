#pragma once

namespace game {

// The story list's object template and its episode button.
class StoryPanelTemplate {
public:
    static void Register();
};

}  // namespace game
