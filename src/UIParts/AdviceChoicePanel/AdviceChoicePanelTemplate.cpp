/*
 * Registers the build function that makes the whole advice dialog in code. It works from the
 * outside in: backdrop, card, status bar, then the choice, loading and result pages as children of
 * the card. The elements a page changes later are handed to that page's view component, and the
 * page views go in turn to the panel view, which is added to the root last. The loading and result
 * pages are left inactive, so the choice page is the one that is up after building.
 */
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelTemplate.h"

#include <array>

#include <string>

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePageView.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
#include "UIParts/AdviceChoicePanel/AdviceLoadingPageView.h"
#include "UIParts/AdviceChoicePanel/AdviceResultPageView.h"
#include "UIParts/Common/BaseStatusView.h"
#include "Platform/UI/CanvasGroup.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"

namespace game {

using platform::Corner;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

constexpr platform::Vector2 kCardSize{1000.0f, 620.0f};
// Distance of the first row from the card's top. The manager's bubble starts at 28 and is 100
// high, so it ends at 128 and leaves 22 above the row.
constexpr float kRowTop = 150.0f;
// The step from one row to the next, not a button's height: rows start at 150, 274 and 398, and a
// button 100 high leaves 24 before the next.
constexpr float kRowHeight = 124.0f;

// Makes a text in the body colour with best fit and ellipsis on, so a long string shrinks and is
// then cut instead of running out of its box. Callers that want another colour set it afterwards.
platform::Text* Body(platform::GameObject* parent, const std::string& name, float size, TextAnchor anchor) {
    platform::Text* text = PanelStyle::MakeText(parent, name, size, PanelStyle::BodyText, anchor);
    text->SetBestFit(true, 12);
    text->SetEllipsis(true);
    return text;
}

}  // namespace

void AdviceChoicePanelTemplate::Register() {
    // One name serves twice: the template's address is derived from it, and the root object of
    // each panel carries it.
    const std::string name(PanelNames::AdviceChoice);
    // Runs once per instantiation and captures nothing, so each panel gets its own objects and the
    // localised texts are looked up at that moment.
    PanelTemplate::Register(PanelCatalog::TemplateAddress(name), name, [](platform::GameObject& root) {
        platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
        PanelStyle::MakeFill(&root, "Backdrop", PanelStyle::Backdrop);
        platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
        // The edge is the card's parent and 4 larger in each dimension, 1004 by 624, which leaves
        // a border of 2 on each side. It sits 40 below the root's centre, and the card, centred in
        // it, moves along.
        UILayout::CentreBox(edge->GetGameObject(), {kCardSize.x + 4, kCardSize.y + 4}, {0, -40});
        platform::Image* card = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
        UILayout::CentreBox(card->GetGameObject(), kCardSize);
        platform::GameObject* body = &card->GetGameObject();
        platform::Image* accent = UIFactory::CreateImage(body, "Accent", {}, PanelStyle::Accent);
        UILayout::TopStrip(accent->GetGameObject(), 6);
        AdviceChoicePanelView::Parts parts;

        // The status bar over the card: what the choices are paid from.
        platform::Image* bar = UIFactory::CreateImage(&root, "BaseStatus", {}, PanelStyle::Secondary);
        // Measured from the root's centre: half the card's height is 310, less the card's drop of
        // 40, plus 40 to clear it. The card's top is at 270 and the bar, 56 high around 310, spans
        // 282 to 338, so 12 stay free between them.
        UILayout::CentreBox(bar->GetGameObject(), {kCardSize.x, 56}, {0, kCardSize.y / 2 - 40 + 40});
        std::array<platform::Text*, 3> figures{};
        const char* icons[3] = {"Assets/Project/UIParts/Common/Image/ItemIcon/Item_Money_icon.png",
                                "Assets/Project/UIParts/Common/Image/ItemIcon/Item_Fans_icon.png",
                                "Assets/Project/UIParts/Common/Image/ItemIcon/Item_Power_icon.png"};
        for (int i = 0; i < 3; ++i) {
            // Columns start at 40, 360 and 680. A figure begins 52 into its column, after the icon
            // of 40, and is 250 wide, so the last one ends at 982, inside the bar's 1000.
            const float left = 40.0f + 320.0f * static_cast<float>(i);
            platform::Image* icon = UIFactory::CreateImage(&bar->GetGameObject(), "Icon" + std::to_string(i), icons[i]);
            icon->SetPreserveAspect(true);
            icon->SetRaycastTarget(false);
            UILayout::AtCorner(icon->GetGameObject(), Corner::TopLeft, {40, 40}, {left, 8});
            figures[static_cast<std::size_t>(i)] = Body(&bar->GetGameObject(), "Figure" + std::to_string(i), 26, TextAnchor::MiddleLeft);
            figures[static_cast<std::size_t>(i)]->SetColor(PanelStyle::TitleText);
            UILayout::AtCorner(figures[static_cast<std::size_t>(i)]->GetGameObject(), Corner::TopLeft, {250, 48}, {left + 52, 4});
        }
        auto* status = bar->GetGameObject().AddComponent<BaseStatusView>();
        // The order of the figures follows the icons array: money, fans, power. Reordering one
        // without the other would put a value beside the wrong icon.
        status->SetTexts(figures[0], figures[1], figures[2]);
        parts.baseStatusView = status;

        // The choice page: the manager's line, then one row per choice.
        AdviceChoicePageView::Parts choiceParts;
        platform::GameObject* choice = UIFactory::CreateRect(body, "ChoicePage");
        UILayout::Fill(*choice);
        // The panel view fades the choice page through this group. Without it the page would
        // vanish at once instead of fading.
        choice->AddComponent<platform::CanvasGroup>();
        platform::Image* bubble = UIFactory::CreateImage(choice, "ManagerBubble", {}, PanelStyle::Secondary);
        UILayout::TopStrip(bubble->GetGameObject(), 100, {32, 32, 28, 0});
        choiceParts.managerText = Body(&bubble->GetGameObject(), "ManagerText", 28, TextAnchor::MiddleLeft);
        choiceParts.managerText->SetColor(PanelStyle::TitleText);
        UILayout::Fill(choiceParts.managerText->GetGameObject(), {24, 24, 8, 8});
        // The bound is the panel view's MaxChoices, while the arrays filled here are sized by the
        // page view's. Both are 3 and have to stay equal. Object names count from 1, so index 0 is
        // Choice1 with Description1.
        for (int i = 0; i < AdviceChoicePanelView::MaxChoices; ++i) {
            const std::string n = std::to_string(i + 1);
            const float top = kRowTop + kRowHeight * static_cast<float>(i);
            CustomButtonView* button =
                PanelStyle::MakeButton(choice, "Choice" + n, PanelStyle::ButtonRole::Primary, {0, 0}, {330, 100});
            UILayout::AtCorner(button->GetGameObject(), Corner::TopLeft, {330, 100}, {32, top});
            choiceParts.choiceButtons[static_cast<std::size_t>(i)] = button;
            platform::Text* description = Body(choice, "Description" + n, 17, TextAnchor::MiddleLeft);
            description->SetRichText(true);
            description->SetLineSpacing(1.05f);
            // The button ends at 362 across, so the description starts 18 further on and ends at
            // 970. It is 12 higher than the button and starts 6 above it, which gives both the
            // same middle: 200 for the first row.
            UILayout::AtCorner(description->GetGameObject(), Corner::TopLeft, {590, 112}, {380, top - 6});
            choiceParts.descriptionTexts[static_cast<std::size_t>(i)] = description;
        }
        CustomButtonView* skip = PanelStyle::MakeButton(choice, "SkipButton", PanelStyle::ButtonRole::Secondary, {0, 0},
                                                        {260, 60});
        // With 24 below it and a height of 60, the skip starts at 536 down the card, clear of the
        // last button, which ends at 498.
        UILayout::AtCorner(skip->GetGameObject(), Corner::BottomRight, {260, 60}, {32, 24});
        // The label is set once here; the page's Setup and ClearTexts leave it alone.
        skip->SetText(LocalizationHelper::GetString("StringAdviceEventTable", "advice_skip"));
        choiceParts.skipButton = skip;
        auto* choicePage = choice->AddComponent<AdviceChoicePageView>();
        choicePage->SetParts(choiceParts);
        parts.choicePage = choicePage;

        // Waiting for the outcome: the line and a row of dots.
        platform::GameObject* loading = UIFactory::CreateRect(body, "LoadingPage");
        UILayout::Fill(*loading);
        loading->AddComponent<platform::CanvasGroup>();
        platform::Text* wait = Body(loading, "LoadingText", 40, TextAnchor::MiddleCenter);
        wait->SetText(LocalizationHelper::GetString("StringAdviceEventTable", "advice_loading"));
        // The line takes 220 to 300 from the top, and the dots below it 310 to 380.
        UILayout::TopStrip(wait->GetGameObject(), 80, {40, 40, 220, 0});
        platform::Text* dots = Body(loading, "Dots", 48, TextAnchor::MiddleCenter);
        dots->SetColor(PanelStyle::Focus);
        UILayout::TopStrip(dots->GetGameObject(), 70, {40, 40, 310, 0});
        auto* loadingPage = loading->AddComponent<AdviceLoadingPageView>();
        // The view gets just the dots to animate; the waiting line keeps the text given above.
        loadingPage->SetDotText(dots);
        // Stays off until FadeInAsync activates it.
        loading->SetActive(false);
        parts.loadingPage = loadingPage;

        // The outcome: a whirling circle behind the headline, the icon and value, the message.
        platform::GameObject* result = UIFactory::CreateRect(body, "ResultPage");
        UILayout::Fill(*result);
        platform::Image* page = UIFactory::CreateImage(result, "ResultBackground", {}, platform::Color::White());
        page->SetRaycastTarget(false);
        UILayout::Fill(page->GetGameObject());
        platform::Image* tint = UIFactory::CreateImage(&page->GetGameObject(), "Tint", {}, PanelStyle::Surface);
        tint->SetRaycastTarget(false);
        // The inset of 4 leaves a frame of the background image uncovered around the tint.
        UILayout::Fill(tint->GetGameObject(), {4, 4, 4, 4});
        platform::Image* circle = UIFactory::CreateImage(
            result, "BackgroundCircle", "Assets/Project/UIParts/AdviceChoicePanel/AdviceResultCircle.png",
            {1.0f, 1.0f, 1.0f, 0.45f});
        circle->SetRaycastTarget(false);
        UILayout::CentreBox(circle->GetGameObject(), {420, 420}, {0, -10});
        AdviceResultPageView::Parts resultParts;
        resultParts.backgroundImage = page;
        resultParts.backgroundCircle = &UIFactory::Rect(circle->GetGameObject());
        resultParts.resultText = Body(result, "ResultTitle", 56, TextAnchor::MiddleCenter);
        resultParts.resultText->SetBold(true);
        UILayout::TopStrip(resultParts.resultText->GetGameObject(), 90, {40, 40, 70, 0});
        platform::Image* icon = UIFactory::CreateImage(result, "EffectIcon");
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        // Icon and value share the circle's centre height of -10. The icon spans -168 to -72
        // across and the value -40 to 260, so they stand side by side with 32 between.
        UILayout::CentreBox(icon->GetGameObject(), {96, 96}, {-120, -10});
        resultParts.effectIcon = icon;
        resultParts.valueText = Body(result, "ResultValue", 64, TextAnchor::MiddleLeft);
        resultParts.valueText->SetColor(PanelStyle::Accent);
        resultParts.valueText->SetBold(true);
        UILayout::CentreBox(resultParts.valueText->GetGameObject(), {300, 110}, {110, -10});
        resultParts.messageText = Body(result, "ResultMessage", 30, TextAnchor::MiddleCenter);
        // The left margin of 210 keeps the message clear of the figure in the bottom left corner,
        // which spans 24 to 194.
        UILayout::TopStrip(resultParts.messageText->GetGameObject(), 120, {210, 40, 400, 0});
        platform::Image* ruvi = UIFactory::CreateImage(result, "RuviFigure");
        ruvi->SetPreserveAspect(true);
        ruvi->SetRaycastTarget(false);
        UILayout::AtCorner(ruvi->GetGameObject(), Corner::BottomLeft, {170, 220}, {24, 12});
        resultParts.ruviAnimator = ruvi;
        auto* resultPage = result->AddComponent<AdviceResultPageView>();
        resultPage->SetParts(resultParts);
        result->SetActive(false);
        parts.resultPage = resultPage;

        // Comes last because it takes the finished parts; the root is still inactive here, so the
        // view does not wake before it has them.
        auto* view = root.AddComponent<AdviceChoicePanelView>();
        view->SetCanvasGroup(group);
        view->SetParts(parts);
    });
}

}  // namespace game
