#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_CostItemView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace game {

namespace {
constexpr platform::Color Owned{1, 1, 1, 1};
constexpr platform::Color Missing{1, 0.4f, 0.4f, 1};
}  // namespace

void ProjectInfoPanel_CostItemView::SetParts(platform::Image* icon, platform::Text* value, platform::GameObject* emptyIcon) {
    _icon = platform::RefOf(icon);
    _valueText = platform::RefOf(value);
    _emptyIcon = emptyIcon ? emptyIcon->Ref() : platform::WeakRef<platform::GameObject>();
}

void ProjectInfoPanel_CostItemView::Setup(const std::string& icon, const std::string& value, bool isSufficient) {
    // Stored apart from the colour, so IsSufficient answers even if the text is gone.
    _isSufficient = isSufficient;
    if (platform::Image* image = _icon.Get()) {
        image->SetSprite(icon);
        // The icon and the empty-icon object take opposite states from the same test, so a reused
        // line cannot show both.
        image->GetGameObject().SetActive(!icon.empty());
    }
    if (platform::Text* text = _valueText.Get()) {
        text->SetText(value);
        text->SetColor(isSufficient ? Owned : Missing);
    }
    if (platform::GameObject* empty = _emptyIcon.Get()) empty->SetActive(icon.empty());
}

// Reports an icon only while its image is active; a hidden one reads as an empty string.
std::string ProjectInfoPanel_CostItemView::Icon() const {
    const platform::Image* image = _icon.Get();
    return image && image->GetGameObject().ActiveSelf() ? image->Sprite() : std::string();
}
std::string ProjectInfoPanel_CostItemView::ValueText() const { return _valueText ? _valueText->GetText() : std::string(); }

}  // namespace game
