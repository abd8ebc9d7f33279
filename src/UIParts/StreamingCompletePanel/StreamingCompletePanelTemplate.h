#pragma once

namespace game {

// The stream result panel, built in code: a card with the viewers, fans and money on the left,
// the four scores and status gains in the middle, the rank on the right, two comments and the
// unlock notice below, and the close (skip) button.
struct StreamingCompletePanelTemplate {
    static void Register();
};

}  // namespace game
