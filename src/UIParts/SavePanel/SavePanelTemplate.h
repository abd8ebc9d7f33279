#pragma once

namespace game {

// The "SavePanel" template: the slot screen of the load panel, without the automatic slot.
struct SavePanelTemplate {
    static void Register();
};

}  // namespace game
