/*
 * Holds a colour and a sprite name for each button state; Apply picks the pair for a state and
 * ApplyState writes it to the target.
 */
#pragma once

#include <string>

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/Common/ButtonEnums.h"

namespace game::platform {
class Image;
class Text;
}

namespace game {

// One extra image or text of a button that follows the button's state with its own colours.
struct ButtonVisualElement {
    // Selects which of the two targets is written; the other is ignored even when it is set.
    VisualElementType ElementType = VisualElementType::Image;
    // The targets are weak references, so an element may outlive them; applying a state then does
    // nothing.
    platform::WeakRef<platform::Image> TargetImage;
    platform::WeakRef<platform::Text> TargetText;
    platform::Color NormalColor{1, 1, 1, 1};
    platform::Color SelectedColor{1, 1, 0.7f, 1};
    platform::Color HoverColor{0.9f, 0.9f, 0.9f, 1};
    platform::Color PressedColor{0.8f, 0.8f, 0.8f, 1};
    platform::Color DisabledColor{0.5f, 0.5f, 0.5f, 1};
    std::string NormalSprite, SelectedSprite, HoverSprite, PressedSprite, DisabledSprite;
    // While false, the sprite names are ignored and an image changes in colour alone.
    bool UseSpriteSwap = false;

    void ApplyNormal() const { ApplyState(NormalColor, NormalSprite); }
    void ApplySelected() const { ApplyState(SelectedColor, SelectedSprite); }
    void ApplyHover() const { ApplyState(HoverColor, HoverSprite); }
    void ApplyPressed() const { ApplyState(PressedColor, PressedSprite); }
    void ApplyDisabled() const { ApplyState(DisabledColor, DisabledSprite); }
    void Apply(ButtonState state) const;
    void ApplyState(platform::Color color, const std::string& sprite) const;
};

}  // namespace game
