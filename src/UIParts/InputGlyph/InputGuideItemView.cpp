#include "UIParts/InputGlyph/InputGuideItemView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/InputGlyph/InputGlyphSlots.h"

namespace game {

using platform::UIFactory;

InputGuideItemView* InputGuideItemView::Create(platform::GameObject& parent) {
    platform::GameObject* row = UIFactory::CreateRect(&parent, "InputGuideItem");
    auto* layout = row->AddComponent<platform::HorizontalLayoutGroup>();
    layout->SetChildAlignment(platform::TextAnchor::MiddleLeft);
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(false, false);
    layout->SetSpacing(6.0f);

    std::vector<platform::WeakRef<platform::Image>> icons;
    for (int i = 0; i < IconSlotCount; ++i) {
        platform::Image* icon = UIFactory::CreateImage(row, "Icon" + std::to_string(i));
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        icon->GetGameObject().AddComponent<platform::LayoutElement>()->SetPreferred(IconSize, IconSize);
        icon->GetGameObject().SetActive(false);
        icons.push_back(icon->Ref<platform::Image>());
    }
    // A little air between the icons and their label.
    platform::GameObject* gap = UIFactory::CreateRect(row, "Gap");
    gap->AddComponent<platform::LayoutElement>()->SetPreferred(2.0f, IconSize);

    platform::Text* label = UIFactory::CreateText(row, "Label", std::string(), LabelFontSize);
    label->SetColor({0.96f, 0.96f, 0.98f, 1.0f});
    label->SetAlignment(platform::TextAnchor::MiddleLeft);
    label->SetHorizontalOverflow(platform::Text::HorizontalOverflow::Overflow);
    label->SetRaycastTarget(false);

    auto* view = row->AddComponent<InputGuideItemView>();
    view->SetIconImages(std::move(icons));
    view->SetLabelText(label->Ref<platform::Text>());
    return view;
}

void InputGuideItemView::Setup(const std::vector<std::string>& actionTypes, const std::string& label,
                               InputDeviceType deviceType) {
    if (platform::Text* text = _labelText.Get()) text->SetText(label);
    UpdateIcons(actionTypes, deviceType);
}

void InputGuideItemView::UpdateIcons(const std::vector<std::string>& actionTypes, InputDeviceType deviceType) {
    InputGlyphSlots::Refresh(_iconImages, actionTypes, deviceType);
}

}  // namespace game
