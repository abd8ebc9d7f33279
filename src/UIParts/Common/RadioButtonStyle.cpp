/*
 * Assembles a radio row from plain images and a text, then hands the parts to a RadioButton that
 * switches and recolours them. The row is built inactive and activated last, because the button's
 * Awake reads the parts it was given. Creation order matters too: the highlight comes first so
 * that mark and label lie over it.
 */
#include "UIParts/Common/RadioButtonStyle.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/StyleShapes.h"
#include "UIParts/Common/RadioButton.h"

namespace game {

using platform::Color;
using platform::UIFactory;
using platform::Vector2;
using Shapes = StyleShapes;

namespace {

// Side of the square mark. The hit surface and the label's left inset are both kMark + 28, which
// is 54, so they must change together.
constexpr float kMark = 26.0f;


}  // namespace

RadioButton* RadioButtonStyle::Make(platform::GameObject* parent, const std::string& name, const std::string& text,
                                    Vector2 position, Vector2 size) {
    platform::GameObject* row = UIFactory::CreateRect(parent, name);
    // Keeps Awake from running when the RadioButton is added below, before its images, label and
    // trigger are set.
    row->SetActive(false);
    UIFactory::Rect(*row).Place({0.5f, 0.5f}, position, size);

    // The highlight spans mark and label, behind both.
    platform::Image* hover = Shapes::Decoration(row, "Hover", PanelStyle::SecondaryHover);
    platform::UILayout::Fill(hover->GetGameObject());
    hover->GetGameObject().SetActive(false);

    // The button proper: the mark, with a clear surface a little larger than it to take rays.
    platform::Image* hit = UIFactory::CreateImage(row, "Button", {}, Color::Clear());
    auto& hitRect = UIFactory::Rect(hit->GetGameObject());
    // Full height of the row, and 54 wide from its left end; the centred 26-unit mark has 14 clear
    // units on either side.
    hitRect.SetAnchors({0, 0}, {0, 1});
    hitRect.SetPivot({0, 0.5f});
    hitRect.SetOffsets({0, 0}, {kMark + 28, 0});
    platform::Image* off = Shapes::Decoration(&hit->GetGameObject(), "MarkOff", Color::Clear());
    platform::UILayout::CentreBox(off->GetGameObject(), {kMark, kMark});
    Shapes::Outline(&off->GetGameObject(), PanelStyle::MutedText, 2.0f);
    // Lies exactly over the off mark; DrawMarks leaves just one of the two active.
    platform::Image* on = Shapes::Decoration(&hit->GetGameObject(), "MarkOn", Color::Clear());
    platform::UILayout::CentreBox(on->GetGameObject(), {kMark, kMark});
    Shapes::Outline(&on->GetGameObject(), PanelStyle::Accent, 2.0f);
    // An inset of 6 on each side of the 26-unit mark leaves a dot of 14 by 14.
    platform::UILayout::Fill(Shapes::Decoration(&on->GetGameObject(), "Dot", PanelStyle::Accent)->GetGameObject(), {6, 6, 6, 6});

    platform::Text* label = PanelStyle::MakeText(row, "Label", 24.0f, PanelStyle::BodyText, platform::TextAnchor::MiddleLeft);
    label->SetText(text);
    label->FitOneLine(PanelStyle::Metrics().minFontSize);
    // The text begins where the hit surface ends, so clicks on it reach the button only through
    // the trigger.
    platform::UILayout::Fill(label->GetGameObject(), {kMark + 28, 12, 0, 0});
    auto* trigger = label->GetGameObject().AddComponent<platform::EventTrigger>();

    auto* radio = hit->GetGameObject().AddComponent<RadioButton>();
    // The target graphic is the clear hit surface, which has to stay unseen; the marks, highlight
    // and text colour show the state instead.
    radio->SetTransition(platform::Selectable::Transition::None);
    radio->SetTargetGraphic(hit);
    radio->SetNormalImage(off);
    radio->SetSelectedImage(on);
    radio->SetHoverImage(hover);
    radio->SetButtonText(label);
    radio->SetLabelText(label);
    radio->SetLabelEventTrigger(trigger);
    RadioButton::Style& s = radio->GetStyle();
    s.enableTextColorChange = true;
    s.normalTextColor = PanelStyle::BodyText;
    s.hoverTextColor = PanelStyle::Focus;
    row->SetActive(true);
    return radio;
}

}  // namespace game
