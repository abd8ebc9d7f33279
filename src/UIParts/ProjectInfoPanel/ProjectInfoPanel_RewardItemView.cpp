/*
 * Shows one reward as an icon, a name and an amount, all given as finished strings. SetParts must
 * run before Setup, which skips parts that are not there.
 */
#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_RewardItemView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace game {

void ProjectInfoPanel_RewardItemView::SetParts(platform::Image* icon, platform::Text* name, platform::Text* value) {
    _icon = platform::RefOf(icon);
    _nameText = platform::RefOf(name);
    _valueText = platform::RefOf(value);
}

void ProjectInfoPanel_RewardItemView::Setup(const std::string& icon, const std::string& name, const std::string& value) {
    if (platform::Image* image = _icon.Get()) {
        image->SetSprite(icon);
        // Set on every call, not just when hiding, so a line reused with a real icon after an
        // empty one becomes visible again.
        image->GetGameObject().SetActive(!icon.empty());
    }
    if (platform::Text* text = _nameText.Get()) text->SetText(name);
    if (platform::Text* text = _valueText.Get()) text->SetText(value);
}

// A hidden image reads as an empty string, matching what Setup was given when it hid it.
std::string ProjectInfoPanel_RewardItemView::Icon() const {
    const platform::Image* image = _icon.Get();
    return image && image->GetGameObject().ActiveSelf() ? image->Sprite() : std::string();
}
std::string ProjectInfoPanel_RewardItemView::NameText() const { return _nameText ? _nameText->GetText() : std::string(); }
std::string ProjectInfoPanel_RewardItemView::ValueText() const { return _valueText ? _valueText->GetText() : std::string(); }

}  // namespace game
