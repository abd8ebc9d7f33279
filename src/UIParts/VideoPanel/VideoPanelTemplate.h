#pragma once

namespace game {

// The "VideoPanel" template, built in code: a black screen, the movie stretched over it, the
// video player on a child of its own and the skip button in the lower right corner.
struct VideoPanelTemplate {
    static void Register();
};

}  // namespace game
