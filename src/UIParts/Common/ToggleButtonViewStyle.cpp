/*
 * Builds one ready-to-use toggle button under a parent and returns its view. The body image, the
 * click component and the view sit on one object, while the label and the indicator bar are its
 * children. That object is switched off while the parts are joined and the colours filled in, and
 * switched on as the last step. The caller then sets the state and listens for clicks through the
 * view.
 */
#include "UIParts/Common/ToggleButtonViewStyle.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/ToggleButtonView.h"

namespace game {

using platform::UIFactory;

ToggleButtonView* ToggleButtonViewStyle::Make(platform::GameObject* parent, const std::string& name,
                                              const std::string& text, platform::Vector2 position, platform::Vector2 size) {
    platform::Image* body = PanelStyle::MakeRect(parent, name, PanelStyle::Secondary, {0.5f, 0.5f}, position, size);
    platform::GameObject& object = body->GetGameObject();
    // Must come before the components are added: the view's references and style have to be in
    // place before its object first becomes active.
    object.SetActive(false);
    auto* button = object.AddComponent<CustomButton>();
    button->SetTargetGraphic(body);

    platform::Text* label = PanelStyle::MakeText(&object, "Label", 26.0f, PanelStyle::BodyText, platform::TextAnchor::MiddleCenter);
    label->SetBold(true);
    label->SetText(text);
    label->FitOneLine(PanelStyle::Metrics().minFontSize);
    platform::UILayout::Fill(label->GetGameObject(), {10, 10, 0, 0});

    platform::Image* indicator = PanelStyle::MakeFill(&object, "Indicator", PanelStyle::Focus);
    // The bar lies over the body, so without this it would take the clicks along the bottom edge.
    indicator->SetRaycastTarget(false);
    platform::UILayout::BottomStrip(indicator->GetGameObject(), 4, {10, 10, 0, 0});

    auto* view = object.AddComponent<ToggleButtonView>(button);
    view->SetBackgroundImage(body);
    view->SetButtonText(label);
    view->SetSelectionIndicator(&indicator->GetGameObject());
    // A reference into the view, so each assignment lands there directly. Fields not named below,
    // such as the 0.95 press scale, keep their defaults.
    ToggleButtonView::Style& s = view->GetStyle();
    s.normalBackgroundColor = PanelStyle::Secondary;
    s.normalTextColor = PanelStyle::MutedText;
    s.hoverBackgroundColor = PanelStyle::SecondaryHover;
    s.hoverTextColor = PanelStyle::TitleText;
    s.pressedBackgroundColor = PanelStyle::SecondaryPressed;
    s.pressedTextColor = PanelStyle::BodyText;
    s.toggledBackgroundColor = PanelStyle::Accent;
    s.toggledTextColor = PanelStyle::TitleText;
    s.toggledHoverBackgroundColor = PanelStyle::AccentHover;
    s.toggledHoverTextColor = PanelStyle::TitleText;
    s.disabledBackgroundColor = PanelStyle::Disabled;
    s.disabledTextColor = PanelStyle::MutedText;
    s.normalIconColor = s.hoverIconColor = s.pressedIconColor = PanelStyle::BodyText;
    s.toggledIconColor = s.toggledHoverIconColor = PanelStyle::TitleText;
    s.disabledIconColor = PanelStyle::MutedText;
    object.SetActive(true);
    return view;
}

}  // namespace game
