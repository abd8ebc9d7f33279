#pragma once

#include "Platform/UI/UIGeometry.h"

namespace game::platform {

// The measures every screen is built from, in canvas units: the game gives its values once
// (`Set`) and screens read them instead of writing their own numbers, so they read alike.
struct UIStyle {
    float spacing = 16.0f;         // between items of a row or column
    float groupSpacing = 32.0f;    // between groups: a dialog's buttons, sections of a card
    float padding = 48.0f;         // inside a card's edge
    float screenMargin = 24.0f;    // from the screen's edge, for strips and corners
    float titleFontSize = 36.0f;
    float bodyFontSize = 27.0f;
    float buttonFontSize = 28.0f;
    float labelFontSize = 26.0f;
    float smallFontSize = 24.0f;
    float minFontSize = 18.0f;     // the least a fitted label shrinks to
    Vector2 buttonSize{280.0f, 68.0f};

    static const UIStyle& Current();
    static void Set(const UIStyle& style);
};

}  // namespace game::platform
