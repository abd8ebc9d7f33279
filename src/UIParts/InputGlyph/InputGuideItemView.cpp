/*
 * Builds one guide row in code and fills it later. Create lays out hidden icon slots, a gap and an
 * empty label from left to right, then gives the view weak references to the icons and label.
 * Setup writes the label and icons; UpdateIcons redoes the icons alone, which is enough when the
 * device kind changes.
 */
#include "UIParts/InputGlyph/InputGuideItemView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UIParts/InputGlyph/InputGlyphSlots.h"

namespace game {

using platform::UIFactory;

InputGuideItemView* InputGuideItemView::Create(platform::GameObject& parent) {
    platform::GameObject* row = UIFactory::CreateRect(&parent, "InputGuideItem");
    platform::UILayout::Row(*row, 6.0f, platform::TextAnchor::MiddleLeft);

    std::vector<platform::WeakRef<platform::Image>> icons;
    // The slot count is fixed here, and Refresh drops icons beyond it: two actions with four icons
    // each would show only the first action's four.
    for (int i = 0; i < IconSlotCount; ++i) {
        platform::Image* icon = UIFactory::CreateImage(row, "Icon" + std::to_string(i));
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        platform::UILayout::FixedSize(icon->GetGameObject(), {IconSize, IconSize});
        // Hidden until Refresh finds a sprite for it, so an unused slot shows no blank square.
        icon->GetGameObject().SetActive(false);
        // Kept in creation order, because Refresh matches slots to icons by index.
        icons.push_back(icon->Ref<platform::Image>());
    }
    // A little air between the icons and their label.
    platform::GameObject* gap = UIFactory::CreateRect(row, "Gap");
    platform::UILayout::FixedSize(*gap, {2.0f, IconSize});

    platform::Text* label = UIFactory::CreateText(row, "Label", std::string(), LabelFontSize);
    label->SetColor({0.96f, 0.96f, 0.98f, 1.0f});
    label->SetAlignment(platform::TextAnchor::MiddleLeft);
    // The row gives the label its whole width; should a screen ever squeeze the strip, the label
    // shrinks and then ends with "…" rather than running over its neighbour.
    label->FitOneLine(LabelFontSize * 0.75f);
    label->SetRaycastTarget(false);

    auto* view = row->AddComponent<InputGuideItemView>();
    view->SetIconImages(std::move(icons));
    view->SetLabelText(label->Ref<platform::Text>());
    return view;
}

void InputGuideItemView::Setup(const std::vector<std::string>& actionTypes, const std::string& label,
                               InputDeviceType deviceType) {
    // A missing label is skipped, and the icons are still updated.
    if (platform::Text* text = _labelText.Get()) text->SetText(label);
    UpdateIcons(actionTypes, deviceType);
}

void InputGuideItemView::UpdateIcons(const std::vector<std::string>& actionTypes, InputDeviceType deviceType) {
    InputGlyphSlots::Refresh(_iconImages, actionTypes, deviceType);
}

}  // namespace game
