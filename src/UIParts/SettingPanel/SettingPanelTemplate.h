#pragma once

namespace game {

// The settings screen's panel template.
struct SettingPanelTemplate {
    static void Register();
};

}  // namespace game
