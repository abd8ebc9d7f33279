/*
 * Registers a builder that turns an empty root object into the complete confirm dialog. The
 * builder works from back to front: backdrop, shadow layers, card edge, card, then the card's
 * contents. Last it adds the view to the root and hands it the parts that change at run time; the
 * purely decorative ones are not passed on. The vertical offsets of the card's contents depend on
 * each other and on the card size, so they have to be changed together.
 */
#include "UIParts/ConfirmPanel/ConfirmPanelTemplate.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;

namespace {

using platform::Corner;
using platform::UILayout;

// The offsets below are measured inside this card. From the top, the title covers 26 to 98, the
// divider 106 to 108, and the message starts at 118.
constexpr platform::Vector2 kCardSize{800.0f, 400.0f};
constexpr float kTitleTop = 26.0f;
constexpr float kTitleHeight = 72.0f;
constexpr float kDividerTop = 106.0f;
constexpr float kMessageInsetX = 56.0f;
constexpr float kMessageTop = 118.0f;
// Room kept free under the message for the button row. The row starts 30 above the card's bottom
// edge, so buttons up to 102 high stay clear of the text.
constexpr float kMessageBottom = 132.0f;
constexpr float kButtonsBottom = 30.0f;
constexpr float kAccentHeight = 6.0f;

// One button in a fixed slot of the button row: hiding the button (a dialog without Cancel)
// leaves the other where it was.
CustomButtonView* ButtonInSlot(platform::GameObject* row, const std::string& name, PanelStyle::ButtonRole role) {
    const platform::UIStyle& ui = PanelStyle::Metrics();
    platform::GameObject* slot = UIFactory::CreateRect(row, name + "Slot");
    // The row arranges slots, not buttons. Hiding a button switches off only the child object, so
    // its slot stays active and keeps its width.
    UILayout::FixedSize(*slot, ui.buttonSize);
    CustomButtonView* button = PanelStyle::MakeButton(slot, name, role, {0, 0}, ui.buttonSize);
    UILayout::Fill(button->GetGameObject());
    return button;
}

}  // namespace

// AskConfirmAsync shows the panel with the same template address and name, so both places must
// keep using PanelNames::Confirm. The builder captures nothing and reads the style metrics when it
// runs.
void ConfirmPanelTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::Confirm), std::string(PanelNames::Confirm), [](platform::GameObject& root) {
            const platform::UIStyle& ui = PanelStyle::Metrics();
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            // The dimmed screen catches every click, so nothing beneath the dialog reacts.
            PanelStyle::MakeFill(&root, "Backdrop", PanelStyle::Backdrop);

            // A soft shadow: a few faint layers, each wider than the last.
            for (int i = 3; i >= 1; --i) {
                // Added to the whole width and height, so half of it shows on each side: the
                // layers measure 830 x 430, 820 x 420 and 810 x 410 around the 800 x 400 card. The
                // loop counts down so that the widest layer is created first and lies at the back.
                const float spread = 10.0f * static_cast<float>(i);
                platform::Image* shadow =
                    UIFactory::CreateImage(&root, "Shadow" + std::to_string(i), {}, {0.0f, 0.0f, 0.0f, 0.10f});
                UILayout::CentreBox(shadow->GetGameObject(), {kCardSize.x + spread, kCardSize.y + spread}, {0, -8});
            }
            platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
            // Four units larger than the card in both directions, which leaves a rim of 2 on every
            // side once the card is centred in it.
            UILayout::CentreBox(edge->GetGameObject(), {kCardSize.x + 4, kCardSize.y + 4});
            platform::Image* card = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
            UILayout::CentreBox(card->GetGameObject(), kCardSize);
            platform::GameObject* body = &card->GetGameObject();
            platform::Image* accent = UIFactory::CreateImage(body, "Accent", {}, PanelStyle::Accent);
            UILayout::TopStrip(accent->GetGameObject(), kAccentHeight);

            // One line: a long title shrinks, then ends with "…".
            platform::Text* title =
                PanelStyle::MakeText(body, "Title", ui.titleFontSize, PanelStyle::TitleText, TextAnchor::MiddleCenter);
            title->SetBold(true);
            title->FitOneLine(ui.smallFontSize);
            UILayout::TopStrip(title->GetGameObject(), kTitleHeight, {ui.padding, ui.padding, kTitleTop, 0});

            platform::Image* divider = UIFactory::CreateImage(body, "Divider", {}, PanelStyle::Divider);
            UILayout::TopStrip(divider->GetGameObject(), 2, {ui.padding, ui.padding, kDividerTop, 0});

            // Wrapped: a long message shrinks a little, and what still does not fit ends with "…".
            platform::Text* message =
                PanelStyle::MakeText(body, "Message", ui.bodyFontSize, PanelStyle::BodyText, TextAnchor::MiddleCenter);
            message->SetLineSpacing(1.25f);
            message->SetBestFit(true, ui.minFontSize + 4);
            message->SetEllipsis(true);
            // The insets run left, right, top, bottom and leave the text 800 - 2 * 56 = 688 wide
            // and 400 - 118 - 132 = 150 high. The best-fit size above is found within this box.
            UILayout::Fill(message->GetGameObject(), {kMessageInsetX, kMessageInsetX, kMessageTop, kMessageBottom});

            platform::GameObject* buttons = UIFactory::CreateRect(body, "Buttons");
            UILayout::BottomStrip(*buttons, ui.buttonSize.y, {0, 0, 0, kButtonsBottom});
            UILayout::Row(*buttons, ui.groupSpacing);
            // Creation order is the order in the row, so confirm stands on the left.
            // ConfirmPanelView::SetNavigation links the buttons on that assumption; swapping these
            // two lines would turn its left and right around.
            CustomButtonView* confirm = ButtonInSlot(buttons, "ConfirmButton", PanelStyle::ButtonRole::Primary);
            CustomButtonView* cancel = ButtonInSlot(buttons, "CancelButton", PanelStyle::ButtonRole::Secondary);

            platform::Image* icon = UIFactory::CreateImage(body, "Icon", {}, platform::Color::White());
            UILayout::AtCorner(icon->GetGameObject(), Corner::TopLeft, {56, 56}, {36, 36});
            icon->SetRaycastTarget(false);
            // Hidden until ConfirmPanelView::SetIcon receives an address, so a dialog without an
            // icon shows no blank white square.
            icon->GetGameObject().SetActive(false);

            auto* view = root.AddComponent<ConfirmPanelView>();
            view->SetCanvasGroup(group);
            view->SetTitleText(title);
            view->SetMessageText(message);
            view->SetConfirmButton(confirm);
            view->SetCancelButton(cancel);
            // The captions belong to the buttons, but the view writes them through its own
            // references, and IsWired fails if either is absent.
            view->SetConfirmButtonTextElement(PanelStyle::LabelOf(*confirm));
            view->SetCancelButtonTextElement(PanelStyle::LabelOf(*cancel));
            view->SetIconImage(icon);
        });
}

}  // namespace game
