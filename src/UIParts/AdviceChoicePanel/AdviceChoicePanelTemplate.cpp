#include "UIParts/AdviceChoicePanel/AdviceChoicePanelTemplate.h"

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
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"

namespace game {

using platform::Corner;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

constexpr platform::Vector2 kCardSize{1000.0f, 620.0f};
constexpr float kRowTop = 150.0f;
constexpr float kRowHeight = 124.0f;

platform::Text* Body(platform::GameObject* parent, const std::string& name, float size, TextAnchor anchor) {
    platform::Text* text = PanelStyle::MakeText(parent, name, size, PanelStyle::BodyText, anchor);
    text->SetBestFit(true, 12);
    text->SetEllipsis(true);
    return text;
}

}  // namespace

void AdviceChoicePanelTemplate::Register() {
    const std::string name(PanelNames::AdviceChoice);
    PanelTemplate::Register(PanelCatalog::TemplateAddress(name), name, [](platform::GameObject& root) {
        platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
        PanelStyle::MakeFill(&root, "Backdrop", PanelStyle::Backdrop);
        platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
        UILayout::CentreBox(edge->GetGameObject(), {kCardSize.x + 4, kCardSize.y + 4}, {0, -40});
        platform::Image* card = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
        UILayout::CentreBox(card->GetGameObject(), kCardSize);
        platform::GameObject* body = &card->GetGameObject();
        platform::Image* accent = UIFactory::CreateImage(body, "Accent", {}, PanelStyle::Accent);
        UILayout::TopStrip(accent->GetGameObject(), 6);
        AdviceChoicePanelView::Parts parts;

        // The choice page: the manager's line, then one row per choice.
        platform::GameObject* choice = UIFactory::CreateRect(body, "ChoicePage");
        UILayout::Fill(*choice);
        platform::Image* bubble = UIFactory::CreateImage(choice, "ManagerBubble", {}, PanelStyle::Secondary);
        UILayout::TopStrip(bubble->GetGameObject(), 100, {32, 32, 28, 0});
        parts.managerText = Body(&bubble->GetGameObject(), "ManagerText", 28, TextAnchor::MiddleLeft);
        parts.managerText->SetColor(PanelStyle::TitleText);
        UILayout::Fill(parts.managerText->GetGameObject(), {24, 24, 8, 8});
        for (int i = 0; i < AdviceChoicePanelView::MaxChoices; ++i) {
            const std::string n = std::to_string(i + 1);
            const float top = kRowTop + kRowHeight * static_cast<float>(i);
            CustomButtonView* button =
                PanelStyle::MakeButton(choice, "Choice" + n, PanelStyle::ButtonRole::Primary, {0, 0}, {330, 100});
            UILayout::AtCorner(button->GetGameObject(), Corner::TopLeft, {330, 100}, {32, top});
            parts.choiceButtons[static_cast<std::size_t>(i)] = button;
            platform::Text* description = Body(choice, "Description" + n, 17, TextAnchor::MiddleLeft);
            description->SetRichText(true);
            description->SetLineSpacing(1.05f);
            UILayout::AtCorner(description->GetGameObject(), Corner::TopLeft, {590, 112}, {380, top - 6});
            parts.descriptionTexts[static_cast<std::size_t>(i)] = description;
        }
        CustomButtonView* skip = PanelStyle::MakeButton(choice, "SkipButton", PanelStyle::ButtonRole::Secondary, {0, 0},
                                                        {260, 60});
        UILayout::AtCorner(skip->GetGameObject(), Corner::BottomRight, {260, 60}, {32, 24});
        skip->SetText(LocalizationHelper::GetString("StringAdviceEventTable", "advice_skip"));
        parts.skipButton = skip;
        parts.choicePage = choice;

        // Waiting for the outcome.
        platform::GameObject* loading = UIFactory::CreateRect(body, "LoadingPage");
        UILayout::Fill(*loading);
        platform::Text* wait = Body(loading, "LoadingText", 40, TextAnchor::MiddleCenter);
        wait->SetText(LocalizationHelper::GetString("StringAdviceEventTable", "advice_loading"));
        UILayout::Fill(wait->GetGameObject());
        loading->SetActive(false);
        parts.loadingPage = loading;

        // The outcome.
        platform::GameObject* result = UIFactory::CreateRect(body, "ResultPage");
        UILayout::Fill(*result);
        parts.resultTitleText = Body(result, "ResultTitle", 48, TextAnchor::MiddleCenter);
        parts.resultTitleText->SetColor(PanelStyle::Focus);
        parts.resultTitleText->SetBold(true);
        UILayout::TopStrip(parts.resultTitleText->GetGameObject(), 90, {40, 40, 90, 0});
        parts.resultValueText = Body(result, "ResultValue", 64, TextAnchor::MiddleCenter);
        parts.resultValueText->SetColor(PanelStyle::Accent);
        parts.resultValueText->SetBold(true);
        UILayout::TopStrip(parts.resultValueText->GetGameObject(), 110, {40, 40, 200, 0});
        parts.resultMessageText = Body(result, "ResultMessage", 30, TextAnchor::MiddleCenter);
        UILayout::TopStrip(parts.resultMessageText->GetGameObject(), 120, {60, 60, 340, 0});
        result->SetActive(false);
        parts.resultPage = result;

        auto* view = root.AddComponent<AdviceChoicePanelView>();
        view->SetCanvasGroup(group);
        view->SetParts(parts);
    });
}

}  // namespace game
