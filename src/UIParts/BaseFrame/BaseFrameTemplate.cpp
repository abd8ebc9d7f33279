#include "UIParts/BaseFrame/BaseFrameTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "UIParts/BaseFrame/HudStyle.h"
#include "UIParts/BaseFrame/ObjectiveView.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/InputGlyph/InputGuideView.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

// The main menu's buttons run along the bottom edge (76 px tall, a margin under them).
constexpr float MainMenuRowClearance = 100.0f;


constexpr const char* SwitcherArt = "Assets/Project/UIParts/BaseFrame/Switcher/";

std::string SwitcherSprite(const std::string& name) { return std::string(SwitcherArt) + name + ".png"; }

// One side of the switch: the button that takes clicks and focus, over the side's two looks (lit
// in the accent while its field is shown, dim glass otherwise), each with its icon and label.
CustomButtonView* Side(platform::GameObject* parent, const std::string& name, const std::string& label,
                       const std::string& icon, float x, CameraSwitcherView::SideLook& look) {
    platform::GameObject* holder = UIFactory::CreateRect(parent, name + "Side");
    UIFactory::Rect(*holder).Place({0.5f, 0.5f}, {x, 0.0f}, {150.0f, 52.0f});
    look.group = holder->AddComponent<platform::CanvasGroup>();
    CustomButtonView* button =
        PanelStyle::MakeButton(holder, name, PanelStyle::ButtonRole::Secondary, {0, 0}, {150.0f, 52.0f});
    UILayout::Fill(button->GetGameObject());
    button->SetText("");
    CustomButtonView::Style& style = button->GetStyle();
    style.normalColor = style.hoverColor = style.selectedColor = style.pressedColor = style.disabledColor =
        platform::Color::Clear();
    platform::GameObject* art = &button->GetGameObject();
    for (const bool active : {true, false}) {
        const std::string kind = active ? "Active" : "Normal";
        platform::Image* background = UIFactory::CreateImage(art, "Background" + kind, SwitcherSprite("Side_" + kind));
        UILayout::Fill(background->GetGameObject());
        background->SetRaycastTarget(false);
        platform::Image* picture = UIFactory::CreateImage(art, "Icon" + kind, SwitcherSprite("Icon_" + icon + "_" + kind));
        UIFactory::Rect(picture->GetGameObject()).Place({0.0f, 0.5f}, {10.0f, 1.0f}, {34.0f, 34.0f});
        picture->SetRaycastTarget(false);
        platform::Text* text = PanelStyle::MakeText(art, "Label" + kind, 22.0f,
                                                    active ? PanelStyle::TitleText : PanelStyle::MutedText,
                                                    TextAnchor::MiddleCenter);
        text->SetBold(active);
        text->FitOneLine(PanelStyle::Metrics().minFontSize);
        text->SetText(label);
        UILayout::Fill(text->GetGameObject(), {48.0f, 8.0f, 0.0f, 4.0f});
        (active ? look.backgroundActive : look.backgroundNormal) = &background->GetGameObject();
        (active ? look.iconActive : look.iconNormal) = &picture->GetGameObject();
        (active ? look.labelActive : look.labelNormal) = &text->GetGameObject();
    }
    return button;
}

}  // namespace

void BaseFrameTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::BaseFrame), std::string(PanelNames::BaseFrame),
        [](platform::GameObject& root) {
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            auto* view = root.AddComponent<BaseFrameView>();
            view->SetCanvasGroup(group);

            // The switcher: the town on the left, the office on the right.
            platform::GameObject* switcher = HudStyle::Card(&root, "CameraSwitcher", {0.5f, 1.0f}, {0.0f, -24.0f}, {320.0f, 64.0f});
            auto* switcherView = switcher->AddComponent<CameraSwitcherView>();
            CameraSwitcherView::SideLook left;
            CameraSwitcherView::SideLook right;
            CustomButtonView* world =
                Side(switcher, "WorldButton", LocalizationHelper::MainScreenText("View_Town"), "Town", -78.0f, left);
            CustomButtonView* office =
                Side(switcher, "OfficeButton", LocalizationHelper::MainScreenText("View_Office"), "Office", 78.0f, right);
            switcherView->SetSides(world, office, left, right);
            // Between the two sides the card itself takes the click, by the half it lands on.
            if (auto* body = switcher->GetComponent<platform::Image>()) body->SetRaycastTarget(true);
            view->SetCameraSwitcherView(switcherView);

            // The objective line under the switcher.
            platform::GameObject* objective = HudStyle::Card(&root, "Objective", {0.5f, 1.0f}, {0.0f, -98.0f}, {500.0f, 48.0f});
            HudStyle::Label(objective, "ObjectiveLabel", 18.0f, HudStyle::Gold, {0.0f, 0.5f}, {14.0f, 0.0f}, {80.0f, 40.0f},
                            TextAnchor::MiddleLeft)
                ->SetText(LocalizationHelper::MainScreenText("Objective_Label"));
            platform::Text* text = HudStyle::Label(objective, "ObjectiveText", 22.0f, PanelStyle::TitleText, {0.0f, 0.5f},
                                                   {96.0f, 0.0f}, {392.0f, 40.0f}, TextAnchor::MiddleLeft);
            text->SetRichText(true);
            auto* objectiveView = text->GetGameObject().AddComponent<ObjectiveView>();
            objectiveView->SetObjectiveLabel(text);
            view->SetObjectiveView(objectiveView);
            // Each card's edge holds its body.
            view->AddPartCoveredBySubPanel(*switcher->Parent());
            view->AddPartCoveredBySubPanel(*objective->Parent());

            // Raised above the main menu's row of buttons along the bottom, so neither covers the other.
            view->SetInputGuideView(InputGuideView::Create(root, MainMenuRowClearance));

            // The overlay, last so it covers everything while a view or state changes.
            platform::Image* fade = PanelStyle::MakeFill(&root, "FadeOverlay", PanelStyle::Screen);
            auto* fadeGroup = fade->GetGameObject().AddComponent<platform::CanvasGroup>();
            fadeGroup->SetAlpha(0.0f);
            fadeGroup->SetBlocksRaycasts(false);
            view->SetFadeCanvasGroup(fadeGroup);
        });
}

}  // namespace game
