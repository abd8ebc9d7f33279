/*
 * Turns a button state into a colour and a sprite and puts them on the image or the text, as the
 * element type selects.
 */
#include "UIParts/Common/ButtonVisualElement.h"

#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace game {

void ButtonVisualElement::Apply(ButtonState state) const {
    switch (state) {
        case ButtonState::Normal: ApplyNormal(); break;
        case ButtonState::Selected: ApplySelected(); break;
        case ButtonState::Hover: ApplyHover(); break;
        case ButtonState::Pressed: ApplyPressed(); break;
        case ButtonState::Disabled: ApplyDisabled(); break;
    }
}

// The sprite counts just for an image with swapping on. An empty name keeps the sprite already
// shown, while the colour still changes.
void ButtonVisualElement::ApplyState(platform::Color color, const std::string& sprite) const {
    if (ElementType == VisualElementType::Image) {
        platform::Image* image = TargetImage.Get();
        if (!image) return;
        image->SetColor(color);
        if (UseSpriteSwap && !sprite.empty()) image->SetSprite(sprite);
    } else if (platform::Text* text = TargetText.Get()) {
        text->SetColor(color);
    }
}

}  // namespace game
