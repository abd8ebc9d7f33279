#pragma once

#include <string_view>

namespace game {

// The key configuration page's template, on the pop-up layer above the settings screen.
struct KeyConfigPanelTemplate {
    static constexpr std::string_view PanelName = "KeyConfigPanel";
    static constexpr std::string_view Address = "Assets/Project/UIParts/SettingPanel/KeyConfig/KeyConfigPanel.prefab";
    static void Register();
};

}  // namespace game
