/*
 * Fills one reward line with an icon, a name and a value, and reads back what it shows, coping
 * with parts that were never set or are already gone.
 */
#include "UIParts/ProjectCompletePanel/ProjectCompleteRewardItemView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace game {

void ProjectCompleteRewardItemView::SetParts(platform::Image* icon, platform::Text* name, platform::Text* value) {
    _icon = platform::RefOf(icon);
    _nameText = platform::RefOf(name);
    _valueText = platform::RefOf(value);
}

void ProjectCompleteRewardItemView::Setup(const std::string& icon, const std::string& name, const std::string& value) {
    if (platform::Image* image = _icon.Get()) {
        image->SetSprite(icon);
        // An empty address hides the icon object, so a reused line does not keep an earlier
        // picture.
        image->GetGameObject().SetActive(!icon.empty());
    }
    if (platform::Text* text = _nameText.Get()) text->SetText(name);
    if (platform::Text* text = _valueText.Get()) text->SetText(value);
}

// A hidden icon reads as empty, which matches what Setup does with an empty address.
std::string ProjectCompleteRewardItemView::Icon() const {
    const platform::Image* image = _icon.Get();
    return image && image->GetGameObject().ActiveSelf() ? image->Sprite() : std::string();
}
std::string ProjectCompleteRewardItemView::NameText() const { return _nameText ? _nameText->GetText() : std::string(); }
std::string ProjectCompleteRewardItemView::ValueText() const { return _valueText ? _valueText->GetText() : std::string(); }

}  // namespace game
