/*
 * Builds the pieces that panels are made of, as children of a given object, in one shared set of
 * colours and measures. The smaller makers feed the larger ones: sky bands are fills, a label is a
 * text that is then placed, and a button is a placed rectangle given a label child, a view and
 * four thin edge images. No state is kept between calls beyond the constant measures. How a button
 * looks in each state is written into its view as data, so a change of palette for one state
 * belongs in MakeButton's style block.
 */
#include "UIParts/Common/PanelStyle.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

using platform::Color;
using platform::UIFactory;
using platform::Vector2;

namespace {

constexpr float kFocusWidth = 3.0f;
// The ring's inner side lies 5 units off the button and its outer side kFocusWidth further, at 8.
constexpr float kFocusGap = 5.0f;
constexpr float kLabelInset = 12.0f;

// One edge of the focus ring, outside the button's rectangle.
platform::Image* FocusEdge(platform::GameObject* button, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 offsetMin, Vector2 offsetMax) {
    // Starts clear; the colour for each state comes from the element that MakeButton registers
    // with the view.
    platform::Image* edge = UIFactory::CreateImage(button, name, {}, Color::Clear());
    // The edge lies outside the button's rectangle, so as a ray target it would widen the area
    // that reacts to the pointer.
    edge->SetRaycastTarget(false);
    auto& rect = UIFactory::Rect(edge->GetGameObject());
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsets(offsetMin, offsetMax);
    return edge;
}

}  // namespace

const platform::UIStyle& PanelStyle::Metrics() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const platform::UIStyle style{
        .spacing = 16.0f,
        .groupSpacing = 32.0f,
        .padding = 48.0f,
        .screenMargin = 24.0f,
        .titleFontSize = 36.0f,
        .bodyFontSize = 27.0f,
        .buttonFontSize = 28.0f,
        .labelFontSize = 26.0f,
        .smallFontSize = 24.0f,
        .minFontSize = 18.0f,
        .buttonSize = {280.0f, 68.0f},
    };
    return style;
}

platform::CanvasGroup* PanelStyle::MakePanelRoot(platform::GameObject& root) {
    UIFactory::Rect(root).Stretch();
    auto* group = root.AddComponent<platform::CanvasGroup>();
    // Showing the panel means setting all three again: with the alpha alone raised it would be
    // visible but deaf to input.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return group;
}

platform::Image* PanelStyle::MakeRect(platform::GameObject* parent, const std::string& name, Color color, Vector2 anchor,
                                      Vector2 position, Vector2 size) {
    platform::Image* image = UIFactory::CreateImage(parent, name, {}, color);
    UIFactory::Rect(image->GetGameObject()).Place(anchor, position, size);
    return image;
}

void PanelStyle::MakeSkyBands(platform::GameObject* parent, const std::string& namePrefix, int bands, Color top,
                              Color bottom, bool catchPointer) {
    for (int i = 0; i < bands; ++i) {
        // Dividing by bands - 1 makes the last band reach `top` exactly, which takes two bands or
        // more: with 5 bands, t runs 0, 0.25, 0.5, 0.75, 1.
        const float t = static_cast<float>(i) / static_cast<float>(bands - 1);
        const Color c{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                      bottom.b + (top.b - bottom.b) * t, 1.0f};
        platform::Image* band = MakeFill(parent, namePrefix + std::to_string(i), c);
        band->SetRaycastTarget(catchPointer && i == 0);
        auto& rect = UIFactory::Rect(band->GetGameObject());
        // Anchors are fractions of the parent, so the bands follow its height: with 4 bands, band
        // 1 spans 0.25 to 0.5.
        rect.SetAnchors({0, static_cast<float>(i) / bands}, {1, static_cast<float>(i + 1) / bands});
        rect.SetOffsets({0, 0}, {0, 1});  // a hair of overlap, so no seam shows between bands
    }
}

platform::Image* PanelStyle::MakeFill(platform::GameObject* parent, const std::string& name, Color color) {
    platform::Image* image = UIFactory::CreateImage(parent, name, {}, color);
    platform::UILayout::Fill(image->GetGameObject());
    return image;
}

platform::Text* PanelStyle::MakeText(platform::GameObject* parent, const std::string& name, float fontSize, Color color,
                                     platform::TextAnchor alignment) {
    platform::Text* text = UIFactory::CreateText(parent, name, {}, fontSize);
    text->SetColor(color);
    text->SetAlignment(alignment);
    // A text laid over a control would otherwise take the pointer in its place.
    text->SetRaycastTarget(false);
    return text;
}

platform::Text* PanelStyle::MakeLabel(platform::GameObject* parent, const std::string& name, float fontSize, Color color,
                                      platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 box,
                                      platform::TextAnchor alignment) {
    platform::Text* text = MakeText(parent, name, fontSize, color, alignment);
    UIFactory::Rect(text->GetGameObject()).Place(anchor, position, box);
    text->FitOneLine(14.0f);
    return text;
}

CustomButtonView* PanelStyle::MakeButton(platform::GameObject* parent, const std::string& name, ButtonRole role,
                                         Vector2 position, Vector2 size, ButtonViewMaker makeView) {
    const bool primary = role == ButtonRole::Primary;
    // The centre anchor means `position` is counted from the middle of the parent.
    platform::Image* body = MakeRect(parent, name, primary ? Accent : Secondary, {0.5f, 0.5f}, position, size);
    platform::GameObject& object = body->GetGameObject();
    auto* button = object.AddComponent<CustomButton>();
    button->SetTargetGraphic(body);

    // LabelOf finds the text by this name, so the two must change together.
    platform::Text* label =
        MakeText(&object, "Label", Metrics().buttonFontSize, TitleText, platform::TextAnchor::MiddleCenter);
    label->SetBold(true);
    label->FitOneLine(Metrics().minFontSize);
    // A little air at the ends, so a fitted label never touches the button's edge.
    platform::UILayout::Fill(label->GetGameObject(), {kLabelInset, kLabelInset, 0, 0});

    // The maker runs once body, button and label exist, and it must return a view: the next line
    // uses the result unchecked.
    CustomButtonView* view = makeView ? makeView(object, button, body, label)
                                      : object.AddComponent<CustomButtonView>(button, body, label);
    CustomButtonView::Style& style = view->GetStyle();
    style.normalColor = primary ? Accent : Secondary;
    style.hoverColor = primary ? AccentHover : SecondaryHover;
    // Focus borrows the hover colour; the ring is what tells the two apart.
    style.selectedColor = style.hoverColor;
    style.pressedColor = primary ? AccentPressed : SecondaryPressed;
    style.disabledColor = Disabled;
    style.enableTextColorChange = true;
    style.normalTextColor = TitleText;
    style.hoverTextColor = TitleText;
    style.selectedTextColor = TitleText;
    style.pressedTextColor = {0.92f, 0.92f, 0.96f, 1.0f};
    style.disabledTextColor = MutedText;

    // Top and bottom edges own the corners, and the side edges fit between them. Around a 280 by
    // 68 button the ring's outer size is 296 by 84, and each side edge is 78 high, 68 plus the gap
    // of 5 at both ends.
    const float out = kFocusGap + kFocusWidth;
    platform::Image* edges[] = {
        FocusEdge(&object, "FocusTop", {0, 1}, {1, 1}, {-out, kFocusGap}, {out, out}),
        FocusEdge(&object, "FocusBottom", {0, 0}, {1, 0}, {-out, -out}, {out, -kFocusGap}),
        FocusEdge(&object, "FocusLeft", {0, 0}, {0, 1}, {-out, -kFocusGap}, {-kFocusGap, kFocusGap}),
        FocusEdge(&object, "FocusRight", {1, 0}, {1, 1}, {kFocusGap, -kFocusGap}, {out, kFocusGap}),
    };
    // Pressed is lit as well as selected, so the ring does not go out while a focused button is
    // held down. Hover stays clear, which keeps the ring a sign of focus rather than of the
    // pointer.
    for (platform::Image* edge : edges) {
        ButtonVisualElement ring;
        ring.ElementType = VisualElementType::Image;
        ring.TargetImage = edge->Ref<platform::Image>();
        ring.NormalColor = Color::Clear();
        ring.HoverColor = Color::Clear();
        ring.PressedColor = Focus;
        ring.SelectedColor = Focus;
        ring.DisabledColor = Color::Clear();
        view->AddAdditionalElement(std::move(ring));
    }
    return view;
}

// Looks the label up by the name MakeButton gives it; the result is null when there is no such
// child or it carries no text.
platform::Text* PanelStyle::LabelOf(CustomButtonView& button) {
    platform::GameObject* label = button.GetGameObject().FindChild("Label");
    return label ? label->GetComponent<platform::Text>() : nullptr;
}

}  // namespace game
