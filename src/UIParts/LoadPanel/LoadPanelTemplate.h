#pragma once

namespace game {

// The "LoadPanel" template, built in code: the night sky, a card with the title, the automatic
// slot above the page of five slots, and the page row with its two arrows and the page number.
struct LoadPanelTemplate {
    static void Register();
};

}  // namespace game
