/*
 * Registers a builder that puts together the whole building panel in code: two banners, the detail
 * card, the money box, the mode toggles and the action buttons. The small helpers make one styled
 * part each, and the builder places them by fixed offsets that depend on one another, so moving
 * one row means checking its neighbours. The panel's view is added at the end and receives
 * pointers to the finished parts. Parts that start hidden are switched off here, after their
 * children are made.
 */
#include "UIParts/BuildingControllerPanel/BuildingControllerPanelTemplate.h"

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
#include "UIParts/BuildingControllerPanel/BuildingAlertView.h"
#include "UIParts/BuildingControllerPanel/BuildingControllerPanelView.h"
#include "UIParts/BuildingControllerPanel/BuildingModeSwitcherView.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/Common/ToggleButtonViewStyle.h"

namespace game {

using platform::Corner;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

constexpr platform::Color AlertColor{0.62f, 0.13f, 0.22f, 0.94f};
constexpr platform::Color GuideColor{0.118f, 0.133f, 0.251f, 0.90f};
// The card's inner size, without its rim. The rows of the detail card are laid out by hand against
// these 440 by 408 units, so changing it does not move them.
constexpr platform::Vector2 kCardSize{440.0f, 408.0f};
constexpr platform::Vector2 kToggleSize{200.0f, 68.0f};
constexpr platform::Vector2 kButtonSize{220.0f, 68.0f};
constexpr float kMargin = 24.0f;


// The image, opacity group and alert component share one object, so hiding the banner hides its
// text with it. The caller chooses only colour and height on screen.
BuildingAlertView* Banner(platform::GameObject* root, const std::string& name, platform::Color color, float top) {
    platform::Image* body = UIFactory::CreateImage(root, name, {}, color);
    platform::GameObject& object = body->GetGameObject();
    // The insets read left, right, top, bottom: the strip keeps 260 units free on the left and 600
    // on the right, where the detail card stands.
    UILayout::TopStrip(object, 64.0f, {260.0f, 600.0f, top, 0.0f});
    auto* group = object.AddComponent<platform::CanvasGroup>();
    platform::Text* text = PanelStyle::MakeText(&object, "Message", 28.0f, PanelStyle::TitleText, TextAnchor::MiddleCenter);
    text->FitOneLine(PanelStyle::Metrics().minFontSize);
    UILayout::Fill(text->GetGameObject(), {24.0f, 24.0f, 0.0f, 0.0f});
    auto* banner = object.AddComponent<BuildingAlertView>();
    banner->SetCanvasGroup(group);
    banner->SetDescriptionText(text);
    return banner;
}

// One line of text across the card, 28 units in from both sides. Callers that share a row between
// two texts place them again with narrower insets afterwards.
platform::Text* Line(platform::GameObject* parent, const std::string& name, float size, platform::Color color,
                     float top, float height, TextAnchor anchor = TextAnchor::MiddleLeft) {
    platform::Text* text = PanelStyle::MakeText(parent, name, size, color, anchor);
    text->FitOneLine(PanelStyle::Metrics().minFontSize);
    UILayout::TopStrip(text->GetGameObject(), height, {28.0f, 28.0f, top, 0.0f});
    return text;
}

CustomButtonView* Button(platform::GameObject* row, const std::string& name, const std::string& label,
                         PanelStyle::ButtonRole role) {
    // The row arranges the slot, which has a fixed size, and the button fills the slot. The
    // button's own position and size given to MakeButton are therefore replaced by the Fill below.
    platform::GameObject* slot = UIFactory::CreateRect(row, name + "Slot");
    UILayout::FixedSize(*slot, kButtonSize);
    CustomButtonView* button = PanelStyle::MakeButton(slot, name, role, {0, 0}, kButtonSize);
    UILayout::Fill(button->GetGameObject());
    button->SetText(label);
    return button;
}

ToggleButtonView* Toggle(platform::GameObject* row, const std::string& name, const std::string& label) {
    // Same arrangement as in Button: the slot takes the place in the row and the toggle stretches
    // over it.
    platform::GameObject* slot = UIFactory::CreateRect(row, name + "Slot");
    UILayout::FixedSize(*slot, kToggleSize);
    ToggleButtonView* toggle = ToggleButtonViewStyle::Make(slot, name, label, {0, 0}, kToggleSize);
    UILayout::Fill(toggle->GetGameObject());
    return toggle;
}

}  // namespace

void BuildingControllerPanelTemplate::Register() {
    const std::string name(PanelNames::BuildingController);
    // The builder captures nothing, so it does not depend on the local name after Register
    // returns. Label texts are looked up when it runs, not at registration.
    PanelTemplate::Register(PanelCatalog::TemplateAddress(name), name, [](platform::GameObject& root) {
        platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);

        BuildingAlertView* guide = Banner(&root, "GuideBanner", GuideColor, 120.0f);
        // The guide covers 120 to 184 from the top (64 high), so the alert at 196 leaves a gap of
        // 12 and both can be shown together.
        BuildingAlertView* alert = Banner(&root, "AlertBanner", AlertColor, 196.0f);

        platform::Image* edge = UIFactory::CreateImage(&root, "DetailEdge", {}, PanelStyle::SurfaceEdge);
        // The edge is 444 by 412, two units more than the card on each side, and the card inside
        // is inset by 2, which brings it back to 440 by 408.
        UILayout::AtCorner(edge->GetGameObject(), Corner::TopRight, {kCardSize.x + 4, kCardSize.y + 4}, {kMargin, 140.0f});
        platform::Image* card = UIFactory::CreateImage(&edge->GetGameObject(), "Detail", {}, PanelStyle::Surface);
        UILayout::Fill(card->GetGameObject(), {2, 2, 2, 2});
        platform::GameObject* detail = &card->GetGameObject();
        platform::Image* accent = UIFactory::CreateImage(detail, "Accent", {}, PanelStyle::Accent);
        UILayout::TopStrip(accent->GetGameObject(), 6.0f);
        // The full-width placing from Line is only provisional; the name is narrowed below, once
        // the picture has its corner.
        platform::Text* nameText = Line(detail, "Name", 32.0f, PanelStyle::TitleText, 22.0f, 48.0f);
        nameText->SetBold(true);
        platform::Text* label = Line(detail, "Label", 24.0f, PanelStyle::Accent, 76.0f, 36.0f);
        // Cost and count left each with its caption, the figure on the right.
        auto captioned = [&](const std::string& name, const char* key, float top) {
            platform::Text* caption = Line(detail, name + "Caption", 22.0f, PanelStyle::MutedText, top, 34.0f);
            caption->SetText(LocalizationHelper::UiText(key));
            // Replaces the full-width strip from Line. On the 440 wide card the caption runs from
            // 28 to 244 and the figure from 250 to 412, so the two do not overlap.
            UILayout::TopStrip(caption->GetGameObject(), 34.0f, {28.0f, 196.0f, top, 0.0f});
            platform::Text* figure = Line(detail, name, 28.0f, PanelStyle::BodyText, top, 34.0f, TextAnchor::MiddleRight);
            UILayout::TopStrip(figure->GetGameObject(), 34.0f, {250.0f, 28.0f, top, 0.0f});
            return figure;
        };
        // Cost takes 118 to 152 and the remaining count 154 to 188; the description starts at 196.
        platform::Text* cost = captioned("Cost", "建設費用", 118.0f);
        platform::Text* remaining = captioned("Remaining", "残り配置数", 154.0f);
        // What its action gives and costs her: two rewards a line, then the mental cost, whole.
        platform::Text* description = PanelStyle::MakeText(detail, "Description", 22.0f, PanelStyle::MutedText, TextAnchor::UpperLeft);
        // This text may wrap over several lines, so it shrinks to fit its box instead of being
        // held to one line. The box ends at 296, just above the install caption at 302.
        description->SetBestFit(true, PanelStyle::Metrics().minFontSize);
        UILayout::TopStrip(description->GetGameObject(), 100.0f, {28.0f, 28.0f, 196.0f, 0.0f});
        // The piece's picture in the corner, beside its name and label.
        platform::Image* picture = UIFactory::CreateImage(detail, "Thumbnail");
        // The picture is 76 wide and 20 from the right edge, so it takes up the last 96 units. The
        // right inset of 108 used for the name and the duration leaves 12 units between them and
        // it.
        UILayout::AtCorner(picture->GetGameObject(), Corner::TopRight, {76.0f, 76.0f}, {20.0f, 18.0f});
        picture->SetPreserveAspect(true);
        // The image starts disabled, so the corner stays empty until the view has a picture to
        // show.
        picture->SetEnabled(false);
        UILayout::TopStrip(nameText->GetGameObject(), 48.0f, {28.0f, 108.0f, 22.0f, 0.0f});
        // The action's time on the label's line, kept clear of the picture.
        platform::GameObject* duration = UIFactory::CreateRect(detail, "ActionDuration");
        // The holder covers the whole card, so the insets of the text inside it count from the
        // card's edges as those of the other lines do. Holder and text are separate so that both
        // can be handed to the view.
        UILayout::Fill(*duration);
        platform::Text* durationText = Line(duration, "ActionDurationText", 24.0f, PanelStyle::BodyText, 76.0f, 36.0f,
                                            TextAnchor::MiddleRight);
        UILayout::TopStrip(durationText->GetGameObject(), 36.0f, {200.0f, 108.0f, 76.0f, 0.0f});
        // The label gives up the right part of its row: it ends at 190 and the duration begins at
        // 200, running to 332.
        UILayout::TopStrip(label->GetGameObject(), 36.0f, {28.0f, 250.0f, 76.0f, 0.0f});
        duration->SetActive(false);
        // What placing it gives by itself ("none" when nothing), under its caption.
        platform::Text* installCaption = Line(detail, "InstallEffectCaption", 20.0f, PanelStyle::Accent, 302.0f, 28.0f);
        installCaption->SetText(LocalizationHelper::UiText("配置効果"));
        platform::Text* installEffect = PanelStyle::MakeText(detail, "InstallEffect", 22.0f, PanelStyle::BodyText, TextAnchor::UpperLeft);
        installEffect->SetBestFit(true, PanelStyle::Metrics().minFontSize);
        // The last row covers 330 to 394, which leaves 14 units to the bottom of the 408 high
        // card.
        UILayout::TopStrip(installEffect->GetGameObject(), 64.0f, {28.0f, 28.0f, 330.0f, 0.0f});
        // Switching off the edge hides the entire detail card, since the rest of it hangs below.
        // This is also why the view gets the edge and not the card as its detail object.
        edge->GetGameObject().SetActive(false);

        platform::Image* moneyBox = UIFactory::CreateImage(&root, "MoneyBox", {}, GuideColor);
        // The top works out as 140 + 408 + 16 = 564. The card's edge ends at 140 + 412 = 552, so
        // 12 units stay free, and the equal width lines both boxes up.
        UILayout::AtCorner(moneyBox->GetGameObject(), Corner::TopRight, {kCardSize.x + 4, 60.0f},
                           {kMargin, 140.0f + kCardSize.y + 16.0f});
        platform::Text* moneyLabel = Line(&moneyBox->GetGameObject(), "MoneyLabel", 26.0f, PanelStyle::MutedText, 10.0f, 40.0f);
        moneyLabel->SetText(LocalizationHelper::UiText("資金"));
        // Caption and amount lie on the same strip and are kept apart only by their alignment,
        // left and right.
        platform::Text* money = Line(&moneyBox->GetGameObject(), "Money", 30.0f, PanelStyle::TitleText, 10.0f, 40.0f,
                                     TextAnchor::MiddleRight);
        money->SetBold(true);

        platform::GameObject* toggles = UIFactory::CreateRect(&root, "ModeSwitcher");
        // Three toggles of 200 and two gaps of 12 make 624, the 24 in the width being those gaps.
        // A fourth toggle or another spacing needs this sum changed too.
        UILayout::AtCorner(*toggles, Corner::BottomLeft, {kToggleSize.x * 3 + 24.0f, kToggleSize.y}, {kMargin, kMargin});
        UILayout::Row(*toggles, 12.0f);
        ToggleButtonView* buildToggle = Toggle(toggles, "BuildingModeButton", LocalizationHelper::UiText("配置決定"));
        ToggleButtonView* moveToggle = Toggle(toggles, "RelocationModeButton", LocalizationHelper::UiText("移設"));
        ToggleButtonView* removeToggle = Toggle(toggles, "RemovalModeButton", LocalizationHelper::UiText("撤去"));
        auto* switcher = toggles->AddComponent<BuildingModeSwitcherView>();
        // The three arguments have one type, so a swapped order would compile and tie a toggle to
        // the wrong mode.
        switcher->SetButtons(buildToggle, moveToggle, removeToggle);

        platform::GameObject* buttons = UIFactory::CreateRect(&root, "Buttons");
        // Three buttons of 220 and two gaps of 12 make 684. The width counts the decide button
        // although it starts hidden, so there is room for it when it appears.
        UILayout::AtCorner(*buttons, Corner::BottomRight, {kButtonSize.x * 3 + 24.0f, kButtonSize.y}, {kMargin, kMargin});
        UILayout::Row(*buttons, 12.0f);
        CustomButtonView* rotate = Button(buttons, "RotateButton", LocalizationHelper::UiText("回転"), PanelStyle::ButtonRole::Secondary);
        CustomButtonView* cancel = Button(buttons, "CancelButton", LocalizationHelper::UiText("キャンセル"), PanelStyle::ButtonRole::Secondary);
        CustomButtonView* decide = Button(buttons, "DecideButton", LocalizationHelper::UiText("決定"), PanelStyle::ButtonRole::Primary);
        decide->GetGameObject().SetActive(false);

        // The view comes after its parts, as the setters take pointers to objects that must
        // already exist.
        auto* view = root.AddComponent<BuildingControllerPanelView>();
        view->SetCanvasGroup(group);
        view->SetButtons(rotate, cancel, decide);
        view->SetModeSwitcher(switcher);
        // The texts are told apart by position only: name, label, cost, remaining count,
        // description.
        view->SetDetail(&edge->GetGameObject(), nameText, label, cost, remaining, description);
        view->SetDetailExtras(picture, duration, durationText, nullptr, installEffect);
        view->SetCurrentMoneyText(money);
        // Guide first, then alert; both are the same type, so the compiler would not notice an
        // exchange.
        view->SetBanners(guide, alert);
    });
}

}  // namespace game
