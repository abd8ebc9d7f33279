#pragma once

namespace game {

// The "SystemMenuPanel" template: a small card with the three entries one above the other.
struct SystemMenuPanelTemplate {
    static void Register();
};

}  // namespace game
