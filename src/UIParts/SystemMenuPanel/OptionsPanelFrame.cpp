/*
 * Builds the backdrop, card, title and optional close button of an option screen under a given
 * root, and returns pointers to the parts a screen needs. A template calls Make first, puts its
 * own controls on the returned card, and then calls Attach once its view component exists. The
 * frame itself only carries the pointers from one step to the next.
 */
#include "UIParts/SystemMenuPanel/OptionsPanelFrame.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"

namespace game {

using platform::Corner;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

OptionsPanelFrame OptionsPanelFrame::Make(platform::GameObject& root, platform::Vector2 cardSize,
                                          const std::string& titleText, bool withCloseButton) {
    OptionsPanelFrame frame;
    const platform::UIStyle& ui = PanelStyle::Metrics();
    frame.group = PanelStyle::MakePanelRoot(root);

    // The whole backdrop is the background button: a click beside the card closes the screen.
    platform::Image* backdrop = PanelStyle::MakeFill(&root, "Background", PanelStyle::Backdrop);
    auto* background = backdrop->GetGameObject().AddComponent<CustomButton>();
    background->SetTargetGraphic(backdrop);
    // Keeps pad and keyboard moves from landing on the backdrop, which is there for the pointer.
    background->SetNavigationMode(platform::Navigation::Mode::None);
    frame.backgroundButton = backdrop->GetGameObject().AddComponent<CustomButtonView>(background, nullptr, nullptr);
    CustomButtonView::Style& look = frame.backgroundButton->GetStyle();
    // One colour for all five states, so hovering over or pressing the backdrop does not change
    // its tint.
    look.normalColor = look.hoverColor = look.selectedColor = look.pressedColor = look.disabledColor = PanelStyle::Backdrop;
    look.enablePressAnimation = false;

    // Three faint layers, 36, 24 and 12 units larger than the card in each direction. They overlap
    // most next to the card, so the shadow fades outwards: one layer is 12% black, all three
    // together about 32%.
    for (int i = 3; i >= 1; --i) {
        const float spread = 12.0f * static_cast<float>(i);
        platform::Image* shadow = UIFactory::CreateImage(&root, "Shadow" + std::to_string(i), {}, {0.0f, 0.0f, 0.0f, 0.12f});
        // Lets a click on the shadow through to the backdrop, so it counts as a click beside the
        // card.
        shadow->SetRaycastTarget(false);
        UILayout::CentreBox(shadow->GetGameObject(), {cardSize.x + spread, cardSize.y + spread}, {0, -8});
    }
    platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
    // Four units larger than the card in both directions, which leaves a 2-unit border showing on
    // each side of it.
    UILayout::CentreBox(edge->GetGameObject(), {cardSize.x + 4, cardSize.y + 4});
    platform::Image* card = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
    UILayout::CentreBox(card->GetGameObject(), cardSize);
    frame.card = &card->GetGameObject();
    platform::Image* accent = UIFactory::CreateImage(frame.card, "Accent", {}, PanelStyle::Accent);
    UILayout::TopStrip(accent->GetGameObject(), 6.0f);

    frame.title = PanelStyle::MakeText(frame.card, "Title", ui.titleFontSize, PanelStyle::TitleText, TextAnchor::MiddleCenter);
    frame.title->SetBold(true);
    frame.title->SetText(titleText);
    frame.title->FitOneLine(ui.smallFontSize);
    // The close button takes 22 + 64 = 86 units from the right edge, so a margin of 110 keeps a
    // long title clear of it; the same margin on the left keeps the title centred.
    UILayout::TopStrip(frame.title->GetGameObject(), TitleHeight, {110, 110, TitleTop, 0});
    platform::Image* divider = UIFactory::CreateImage(frame.card, "Divider", {}, PanelStyle::Divider);
    // Starts at 22 + 64 + 6 = 92 and is 2 high, so 16 units stay free before BodyTop at 110.
    UILayout::TopStrip(divider->GetGameObject(), 2, {ui.padding, ui.padding, TitleTop + TitleHeight + 6, 0});

    if (withCloseButton) {
        frame.closeButton = PanelStyle::MakeButton(frame.card, "CloseButton", PanelStyle::ButtonRole::Secondary, {0, 0}, {64, 64});
        UILayout::AtCorner(frame.closeButton->GetGameObject(), Corner::TopRight, {64, 64}, {22, 22});
        frame.closeButton->SetText("×");
        // Reached by pointer or Cancel; pad moves stay on the screen's own controls.
        if (CustomButton* b = frame.closeButton->GetCustomButton()) b->SetNavigationMode(platform::Navigation::Mode::None);
    }
    return frame;
}

void OptionsPanelFrame::Attach(BasePanelView& view) const {
    view.SetCanvasGroup(group);
    // The pointer is null when Make was told to leave the close button out; the view's close
    // button is then not set here.
    if (closeButton) view.SetCloseButton(closeButton);
    view.SetPanelBackgroundButton(backgroundButton);
}

}  // namespace game
