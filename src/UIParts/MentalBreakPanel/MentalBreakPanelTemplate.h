#pragma once

namespace game {

// The "MentalBreakPanel" template, built in code: a dark red card with the message, the money and
// fans lost, and the OK button.
struct MentalBreakPanelTemplate {
    static void Register();
};

}  // namespace game
