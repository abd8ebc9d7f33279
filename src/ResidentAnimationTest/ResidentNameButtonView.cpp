/*
 * Builds a clickable list row and tints its background to show whether it is chosen. Select and
 * Deselect change their own row alone, so whoever holds the list must deselect the old row when
 * the choice moves.
 */
#include "ResidentAnimationTest/ResidentNameButtonView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"

namespace game {

ResidentNameButtonView* ResidentNameButtonView::Create(platform::GameObject* parent, const std::string& name) {
    platform::Button* button = platform::UIFactory::CreateButton(parent, name, name);
    platform::GameObject& object = button->GetGameObject();
    platform::UIFactory::Rect(object).SetSizeDelta({300.0f, 24.0f});
    auto* row = object.AddComponent<ResidentNameButtonView>();
    row->_button = button;
    // Image and text are looked up on the finished button; either may be missing, which is why
    // later uses test for null.
    row->_backgroundImage = object.GetComponent<platform::Image>();
    row->_text = object.GetComponentInChildren<platform::Text>();
    if (row->_text) {
        row->_text->SetText(name);
        row->_text->SetFontSize(16.0f);
    }
    row->_name = name;
    return row;
}

void ResidentNameButtonView::Select() {
    if (_backgroundImage) _backgroundImage->SetColor(_selectedColor);
}

void ResidentNameButtonView::Deselect() {
    if (_backgroundImage) _backgroundImage->SetColor(platform::Color::White());
}

}  // namespace game
