#pragma once

#include <vector>

#include "UIParts/InputGlyph/InputGuideEntry.h"

namespace game {

// The guide rows of each screen state. Labels are looked up at each call, so they follow the
// language in use.
class InputGuidePreset {
public:
    static std::vector<InputGuideEntry> MainIdle();
    static std::vector<InputGuideEntry> MainMenuActive();
    static std::vector<InputGuideEntry> SubPanelDefault();
    static std::vector<InputGuideEntry> BuildingPanel();
    static std::vector<InputGuideEntry> StreamingSettingPanel();
    static std::vector<InputGuideEntry> SystemMenu();
    static std::vector<InputGuideEntry> BuildingModeBuild();
    static std::vector<InputGuideEntry> BuildingModeRelocationPick();
    static std::vector<InputGuideEntry> BuildingModeRelocationPlace();
    static std::vector<InputGuideEntry> BuildingModeRemoval();
    static std::vector<InputGuideEntry> AchievementPanel();
    static std::vector<InputGuideEntry> StoryPanel();
};

}  // namespace game
