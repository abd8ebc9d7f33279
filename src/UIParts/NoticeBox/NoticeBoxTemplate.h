#pragma once

namespace game {

// The "NoticeBox" template, built in code: a rounded strip at the top centre of the pop-up layer
// with an icon on the left and one or two lines of message.
struct NoticeBoxTemplate {
    // Where the box rests above the top edge (hidden) and below it (shown).
    static constexpr float HiddenPosY = 110.0f;
    static constexpr float VisiblePosY = -28.0f;
    static void Register();
};

}  // namespace game
