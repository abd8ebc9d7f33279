#pragma once

namespace game {

// Registers the templates of the framework's own panels (global fade, loading, confirm) under
// their addresses and makes the game's measures the UI's style; the boot code calls it once
// before any of them is prepared.
struct CommonPanelTemplates {
    static void RegisterAll();
};

}  // namespace game
