#pragma once

#include <functional>

namespace game::platform {
class GameObject;
}

namespace game {

class LoadPanelView;

// The "LoadPanel" template, built in code: the night sky, a card with the title, the automatic
// slot above the page of five slots, and the page row with its two arrows and the page number.
struct LoadPanelTemplate {
    static void Register();
    // The same screen for any slot page: `makeView` adds the view to the root; without the
    // automatic slot the card is shorter by its row.
    static void BuildSlotScreen(platform::GameObject& root, const std::function<LoadPanelView*(platform::GameObject&)>& makeView,
                                bool withAutoSlot);
};

}  // namespace game
