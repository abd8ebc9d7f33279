#pragma once

namespace game {

// The "GameAchievementPanel" template, built in code: the filter tabs and counters above the
// scrolling list on the left, the selected achievement's detail and claim button on the right.
struct GameAchievementPanelTemplate {
    static void Register();
};

}  // namespace game
