#pragma once

namespace game {

// Registers the templates of the framework's own panels (global fade, loading, confirm) under
// their addresses; the boot code calls it once before any of them is prepared.
struct CommonPanelTemplates {
    static void RegisterAll();
};

}  // namespace game
