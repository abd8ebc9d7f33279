#pragma once

namespace game {

// The "ConfirmPanel" template, built in code: a dimmed screen and a centred card with an accent
// edge, title, divider, message, and the confirm button to the left of the cancel button.
struct ConfirmPanelTemplate {
    static void Register();
};

}  // namespace game
