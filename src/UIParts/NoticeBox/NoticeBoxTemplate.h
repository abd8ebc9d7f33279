#pragma once

namespace game {

// The "NoticeBox" template, built in code: a rounded strip at the top centre of the pop-up layer
// with an icon on the left and one or two lines of message.
struct NoticeBoxTemplate {
    // Where the box rests above the top edge (hidden) and below it (shown): at the top while nothing
    // usable is there (a panel open hides the field switch), else lower, under the objective and
    // building mode's banners.
    static constexpr float HiddenPosY = 110.0f;
    static constexpr float VisiblePosY = -28.0f;
    static constexpr float LowerPosY = -272.0f;
    static void Register();
};

}  // namespace game
