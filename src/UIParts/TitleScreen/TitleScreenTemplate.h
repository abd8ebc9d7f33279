#pragma once

namespace game {

// The "TitleScreen" template, built in code: a night sky over the town's skyline with a stage
// glow, the title logo, the button column with Staff beside it, the language selector in the
// top-left corner and the version label in the bottom-left one.
struct TitleScreenTemplate {
    static void Register();
};

}  // namespace game
