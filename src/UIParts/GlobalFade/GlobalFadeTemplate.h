#pragma once

namespace game {

// The "GlobalFade" template, built in code: a full-screen black cover with its own opacity group.
struct GlobalFadeTemplate {
    static void Register();
};

}  // namespace game
