/*
 * Builds the slot screen in code and registers the builder for the load panel. BuildSlotScreen
 * works from back to front: sky, click-catching background, shadows, card, then the title, slots
 * and page row on the card. It creates the view through the caller's makeView and finally hands it
 * the pieces it drives. Vertical positions on the card are measured down from its top edge, apart
 * from the page row, which is set from the bottom, so the size constants have to be changed
 * together.
 */
#include "UIParts/LoadPanel/LoadPanelTemplate.h"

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
#include "UIParts/LoadPanel/LoadPanelView.h"
#include "UIParts/SaveDataButton/SaveDataButtonTemplate.h"

namespace game {

using platform::Corner;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

// The heights add up with little to spare. Five slots of 96 with four gaps of 10 take 520, so from
// 226 they end at 746; the page row begins at 840 - 22 - 60 = 758, which leaves 12.
constexpr platform::Vector2 kCardSize{1240.0f, 840.0f};
constexpr platform::Vector2 kSlotSize{1120.0f, 96.0f};
constexpr float kTitleHeight = 64.0f;
constexpr float kTitleTop = 22.0f;
constexpr float kAutoTop = 104.0f;
constexpr float kSlotsTop = 226.0f;
constexpr float kSlotGap = 10.0f;
constexpr float kPageRowBottom = 22.0f;
constexpr platform::Vector2 kArrowSize{120.0f, 60.0f};

// The sky behind the card: dark at the top, violet below, in fine bands.
void MakeSky(platform::GameObject* root) {
    PanelStyle::MakeSkyBands(root, "Sky", 36, {0.043f, 0.047f, 0.098f, 1.0f}, {0.118f, 0.102f, 0.251f, 1.0f},
                             /*catchPointer=*/false);
}

// A box of the card whose top edge lies `top` below the card's, centred, `width` wide.
platform::RectTransform& TopBox(platform::GameObject& object, float width, float height, float top) {
    auto& rect = UIFactory::Rect(object);
    // Anchored to the top centre with y pointing up, hence the minus sign on the distance down.
    rect.Place({0.5f, 1.0f}, {0, -top}, {width, height});
    return rect;
}

}  // namespace

// Registered under the same address and name that LoadPanelPresenter passes when it prepares the
// panel.
void LoadPanelTemplate::Register() {
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::Load), std::string(PanelNames::Load),
                            [](platform::GameObject& root) {
                                BuildSlotScreen(
                                    root, [](platform::GameObject& r) { return r.AddComponent<LoadPanelView>(); }, true);
                            });
}

void LoadPanelTemplate::BuildSlotScreen(platform::GameObject& root,
                                        const std::function<LoadPanelView*(platform::GameObject&)>& makeView,
                                        bool withAutoSlot) {
    // The height saved without the automatic slot: 226 - 104 = 122. The card shrinks from 840 to
    // 718 and the slots move up to 104, so the 12 units above the page row stay the same.
    const float autoRow = withAutoSlot ? 0.0f : kSlotsTop - kAutoTop;
    const platform::Vector2 cardSize{kCardSize.x, kCardSize.y - autoRow};
    const platform::UIStyle& ui = PanelStyle::Metrics();
    platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
    MakeSky(&root);

    // The whole sky is the background button: a click beside the card closes the screen.
    platform::Image* backdrop = PanelStyle::MakeFill(&root, "Background", platform::Color::Clear());
    auto* background = backdrop->GetGameObject().AddComponent<CustomButton>();
    background->SetTargetGraphic(backdrop);
    // Keeps directional input from landing on an invisible button that fills the screen.
    background->SetNavigationMode(platform::Navigation::Mode::None);
    auto* backgroundView = backdrop->GetGameObject().AddComponent<CustomButtonView>(background, nullptr, nullptr);
    // Clear in each state and without the press animation, so the button takes clicks but never
    // shows over the sky.
    backgroundView->GetStyle().normalColor = platform::Color::Clear();
    backgroundView->GetStyle().hoverColor = platform::Color::Clear();
    backgroundView->GetStyle().selectedColor = platform::Color::Clear();
    backgroundView->GetStyle().pressedColor = platform::Color::Clear();
    backgroundView->GetStyle().disabledColor = platform::Color::Clear();
    backgroundView->GetStyle().enablePressAnimation = false;

    // Three stacked boxes make a soft shadow. They outgrow a 1240 wide card by 36, 24 and 12, so
    // black at 0.12 overlaps to about 0.32 next to the card and thins outwards. They are shifted
    // down by 8.
    for (int i = 3; i >= 1; --i) {
        const float spread = 12.0f * static_cast<float>(i);
        platform::Image* shadow =
            UIFactory::CreateImage(&root, "Shadow" + std::to_string(i), {}, {0.0f, 0.0f, 0.0f, 0.12f});
        // A click on the shadow has to pass through to the background button, as it lies beside
        // the card.
        shadow->SetRaycastTarget(false);
        UILayout::CentreBox(shadow->GetGameObject(), {cardSize.x + spread, cardSize.y + spread}, {0, -8});
    }
    platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
    // Four units larger than the card in each direction, which leaves a rim of 2 on each side.
    UILayout::CentreBox(edge->GetGameObject(), {cardSize.x + 4, cardSize.y + 4});
    platform::Image* card = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
    UILayout::CentreBox(card->GetGameObject(), cardSize);
    platform::GameObject* body = &card->GetGameObject();
    platform::Image* accent = UIFactory::CreateImage(body, "Accent", {}, PanelStyle::Accent);
    UILayout::TopStrip(accent->GetGameObject(), 6.0f);

    platform::Text* title =
        PanelStyle::MakeText(body, "Title", ui.titleFontSize, PanelStyle::TitleText, TextAnchor::MiddleCenter);
    title->SetBold(true);
    title->FitOneLine(ui.smallFontSize);
    // The side insets of 150 keep the title clear of the close button, which takes 22 + 64 = 86
    // units from the right. Using the same inset on the left keeps the text centred on the card.
    UILayout::TopStrip(title->GetGameObject(), kTitleHeight, {150, 150, kTitleTop, 0});
    platform::Image* divider = UIFactory::CreateImage(body, "Divider", {}, PanelStyle::Divider);
    // Lies at 22 + 64 + 6 = 92 and is 2 thick, so it ends 10 above the row that starts at 104.
    UILayout::TopStrip(divider->GetGameObject(), 2, {ui.padding, ui.padding, kTitleTop + kTitleHeight + 6, 0});

    CustomButtonView* close = PanelStyle::MakeButton(body, "CloseButton", PanelStyle::ButtonRole::Secondary, {0, 0}, {64, 64});
    UILayout::AtCorner(close->GetGameObject(), Corner::TopRight, {64, 64}, {22, 22});
    close->SetText("×");

    CustomButtonView* automatic = nullptr;
    if (withAutoSlot) {
        automatic = SaveDataButtonTemplate::Make(body, "AutoSaveButton", kSlotSize);
        TopBox(automatic->GetGameObject(), kSlotSize.x, kSlotSize.y, kAutoTop);
        platform::Image* slotsDivider = UIFactory::CreateImage(body, "SlotsDivider", {}, PanelStyle::Divider);
        // The line sits midway between the automatic slot and the first manual one: the slot ends
        // at 200, the line runs from 212 to 214 and the slots start at 226.
        TopBox(slotsDivider->GetGameObject(), kSlotSize.x, 2, kAutoTop + kSlotSize.y + 12);
    }

    // The view has to exist before the loop, which adds each slot button to it. The order of
    // adding is the button index from which the view works out slot numbers, so it must run from
    // top to bottom.
    LoadPanelView* view = makeView(root);
    for (int i = 0; i < LoadPanelView::SlotsPerPage; ++i) {
        CustomButtonView* slot = SaveDataButtonTemplate::Make(body, "SlotButton" + std::to_string(i), kSlotSize);
        TopBox(slot->GetGameObject(), kSlotSize.x, kSlotSize.y,
               kSlotsTop - autoRow + static_cast<float>(i) * (kSlotSize.y + kSlotGap));
        view->AddSlotButton(slot);
    }

    platform::GameObject* pages = UIFactory::CreateRect(body, "PageRow");
    UILayout::BottomStrip(*pages, kArrowSize.y, {0, 0, 0, kPageRowBottom});
    // The arrows stand 200 either side of the middle and are 120 wide, so their inner edges are at
    // 140. The page text, 240 wide, reaches 120 and leaves 20 on each side.
    CustomButtonView* prev =
        PanelStyle::MakeButton(pages, "PrevButton", PanelStyle::ButtonRole::Primary, {-200, 0}, kArrowSize);
    prev->SetText("◀");
    CustomButtonView* next =
        PanelStyle::MakeButton(pages, "NextButton", PanelStyle::ButtonRole::Primary, {200, 0}, kArrowSize);
    next->SetText("▶");
    // Paging belongs to the arrows and the shoulders; up and down stay on the slots.
    for (CustomButtonView* arrow : {prev, next})
        if (CustomButton* b = arrow->GetCustomButton()) b->SetNavigationMode(platform::Navigation::Mode::None);
    platform::Text* page =
        PanelStyle::MakeText(pages, "PageText", ui.bodyFontSize, PanelStyle::BodyText, TextAnchor::MiddleCenter);
    UILayout::CentreBox(page->GetGameObject(), {240, kArrowSize.y});

    view->SetCanvasGroup(group);
    view->SetCloseButton(close);
    view->SetPanelBackgroundButton(backgroundView);
    view->SetTitleText(title);
    view->SetPageText(page);
    // Left unset without the automatic slot; the view checks for a missing button wherever it uses
    // it.
    if (automatic) view->SetAutoSaveButton(automatic);
    view->SetPrevButton(prev);
    view->SetNextButton(next);
}

}  // namespace game
