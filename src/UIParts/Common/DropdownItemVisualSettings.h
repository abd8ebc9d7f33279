/*
 * Holds the looks of a row as plain data, with four lookups that turn a state into a background
 * colour, sprite name, label colour or radio colour. Each lookup gives the normal value for Normal
 * and for a number outside the enum, so there is always an answer. The lookups do not consult the
 * mode or the enable flags; the code that paints has to check those first.
 */
#pragma once

#include <string>

#include "Platform/Math/Vector3.h"
#include "Platform/Render/IRenderer.h"
#include "UIParts/Common/ButtonEnums.h"
#include "UIParts/Common/DropdownItemState.h"

namespace game {

// The looks of one drop-down row per state, set by its template.
struct DropdownItemVisualSettings {
    // Tells the painting code which kind of background to use; colours and sprite names are both
    // stored whatever the mode.
    ButtonVisualMode VisualMode = ButtonVisualMode::Color;
    platform::Color NormalBackgroundColor{0.2f, 0.4f, 0.8f, 1};
    platform::Color SelectedBackgroundColor{0.25f, 0.45f, 0.85f, 1};
    platform::Color HoverBackgroundColor{0.3f, 0.5f, 0.9f, 1};
    platform::Color PressedBackgroundColor{0.15f, 0.35f, 0.7f, 1};
    platform::Color DisabledBackgroundColor{0.3f, 0.3f, 0.3f, 1};
    std::string NormalBackgroundSprite, SelectedBackgroundSprite, HoverBackgroundSprite, PressedBackgroundSprite,
        DisabledBackgroundSprite;
    // LabelColor returns its colours even while this is false, so test the flag before calling it.
    // EnableRadioColorChange stands in the same relation to RadioColor.
    bool EnableLabelColorChange = false;
    platform::Color NormalLabelColor{1, 1, 1, 1};
    platform::Color SelectedLabelColor{1, 1, 1, 1};
    platform::Color HoverLabelColor{1, 1, 1, 1};
    platform::Color PressedLabelColor{0.5f, 0.5f, 0.5f, 1};
    platform::Color DisabledLabelColor{0.6f, 0.6f, 0.6f, 1};
    bool EnableRadioColorChange = false;
    platform::Color NormalRadioColor{1, 1, 1, 1};
    platform::Color SelectedRadioColor{1, 1, 1, 1};
    platform::Color HoverRadioColor{1, 1, 1, 1};
    platform::Color DisabledRadioColor{0.6f, 0.6f, 0.6f, 1};
    bool EnablePressAnimation = false;
    // Shrinks width and height by 2 %, so a row 52 high shows as 51 high; depth is left alone.
    platform::Vector3 PressedScale{0.98f, 0.98f, 1.0f};

    platform::Color BackgroundColor(DropdownItemState state) const {
        // No default case: a compiler that checks switches over enums can then point here when a
        // state is added. Normal breaks out to the return below.
        switch (state) {
            case DropdownItemState::Selected: return SelectedBackgroundColor;
            case DropdownItemState::Hover: return HoverBackgroundColor;
            case DropdownItemState::Pressed: return PressedBackgroundColor;
            case DropdownItemState::Disabled: return DisabledBackgroundColor;
            case DropdownItemState::Normal: break;
        }
        return NormalBackgroundColor;
    }
    // Returns a reference into this struct, valid while the settings live; copy the name if it
    // must outlast them.
    const std::string& BackgroundSprite(DropdownItemState state) const {
        switch (state) {
            case DropdownItemState::Selected: return SelectedBackgroundSprite;
            case DropdownItemState::Hover: return HoverBackgroundSprite;
            case DropdownItemState::Pressed: return PressedBackgroundSprite;
            case DropdownItemState::Disabled: return DisabledBackgroundSprite;
            case DropdownItemState::Normal: break;
        }
        return NormalBackgroundSprite;
    }
    platform::Color LabelColor(DropdownItemState state) const {
        switch (state) {
            case DropdownItemState::Selected: return SelectedLabelColor;
            case DropdownItemState::Hover: return HoverLabelColor;
            case DropdownItemState::Pressed: return PressedLabelColor;
            case DropdownItemState::Disabled: return DisabledLabelColor;
            case DropdownItemState::Normal: break;
        }
        return NormalLabelColor;
    }
    // There is no pressed radio colour: a pressed row keeps the normal one.
    platform::Color RadioColor(DropdownItemState state) const {
        switch (state) {
            case DropdownItemState::Selected: return SelectedRadioColor;
            case DropdownItemState::Hover: return HoverRadioColor;
            case DropdownItemState::Disabled: return DisabledRadioColor;
            case DropdownItemState::Pressed:
            case DropdownItemState::Normal: break;
        }
        return NormalRadioColor;
    }
};

}  // namespace game
