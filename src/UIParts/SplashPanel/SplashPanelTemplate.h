#pragma once

#include "UIParts/SplashPanel/SplashData.h"

namespace game {

// The "SplashPanel" template, built in code: a dark stage, the logo image and the game's two
// drawn logos (the team's mark and the game's title) in one fading group.
struct SplashPanelTemplate {
    static constexpr const char* TeamLogo = "Assets/Project/UIParts/SplashPanel/Logo_RuviProjectTeam.png";
    static constexpr const char* TitleLogo = "Assets/Project/UIParts/SplashPanel/Logo_StreamDays.png";

    static void Register();
    // The game's own sequence: the team's mark, then the title, with the default timings.
    static SplashData DefaultSplashData();
};

}  // namespace game
