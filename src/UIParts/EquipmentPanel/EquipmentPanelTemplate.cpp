/*
 * Builds the object trees of two panels in code and hands their widgets to the view components
 * that fill them later. Small helpers make text blocks, captioned rows, buttons and comparison
 * panes; BuildPanel and BuildModal place these at fixed offsets, create the widgets first, then
 * add the view and pass it the canvas group, buttons and parts. Register ties both builders to
 * their panel names. Offsets from the top left run downwards as negative y, so changing one height
 * means checking the offsets below it.
 */
#include "UIParts/EquipmentPanel/EquipmentPanelTemplate.h"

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
#include "UIParts/Common/ButtonEnums.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/EquipmentPanel/EquipmentPanelView.h"
#include "UIParts/EquipmentPanel/EquipmentUpgradeConfirmModalView.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::UIFactory;
using platform::Vector2;

namespace {

constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Color Field = PanelStyle::Field;
constexpr Color Gold = PanelStyle::Gold;


// For text that may run over several lines: it starts at the upper left, accepts rich text and has
// best fit given 14, below the size of 20 its callers ask for, so that long descriptions can
// shrink to fit the box.
platform::Text* Block(GameObject* parent, const std::string& name, float size, Vector2 pos, Vector2 box) {
    platform::Text* text = PanelStyle::MakeText(parent, name, size, PanelStyle::BodyText, TextAnchor::UpperLeft);
    UIFactory::Rect(text->GetGameObject()).Place(TopLeft, pos, box);
    text->SetRichText(true);
    text->SetBestFit(true, 14.0f);
    return text;
}

// A captioned line: the container holds the caption and its text.
GameObject* Row(GameObject* parent, const std::string& name, const std::string& caption, float top, float height,
                platform::Text*& text, bool block, float width, float left) {
    // The row object is returned so that a view can hide caption and text together, while the
    // inner text comes back through the reference parameter. The caption takes the top 24 units
    // and the text the rest: a row 54 high leaves 30 for its text.
    GameObject* row = UIFactory::CreateRect(parent, name);
    UIFactory::Rect(*row).Place(TopLeft, {left, top}, {width, height});
    PanelStyle::MakeLabel(row, "Caption", 18.0f, PanelStyle::MutedText, TopLeft, {0.0f, 0.0f}, {width, 24.0f})->SetText(caption);
    // Descriptions get a wrapping block; short values such as a time or a count get a plain label
    // in the title colour.
    text = block ? Block(row, name + "Text", 20.0f, {0.0f, -24.0f}, {width, height - 24.0f})
                 : PanelStyle::MakeLabel(row, name + "Text", 20.0f, PanelStyle::TitleText, TopLeft, {0.0f, -24.0f}, {width, height - 24.0f});
    return row;
}

CustomButtonView* Button(GameObject* parent, const std::string& name, PanelStyle::ButtonRole role, Vector2 anchor, Vector2 pos,
                         Vector2 size, const std::string& text) {
    // MakeButton receives a zero position because Place sets the real anchor and offset right
    // after it.
    CustomButtonView* button = PanelStyle::MakeButton(parent, name, role, {0, 0}, size);
    UIFactory::Rect(button->GetGameObject()).Place(anchor, pos, size);
    button->SetText(text);
    return button;
}

void BuildPanel(GameObject& root) {
    // Measured from the bottom middle of the screen, the place its handler gives it is the right
    // column under the calendar: beside the office, never over the middle where her desk stands,
    // and short enough to end above the key guide in the lower-right corner.
    constexpr Vector2 size{414.0f, 500.0f};
    constexpr float pad = 20.0f;
    // 414 less 20 on both sides leaves 374 for the content.
    constexpr float width = size.x - 2 * pad;
    platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
    platform::RectTransform& frame = UIFactory::Rect(root);
    // The root is 6 larger than the card both ways, 420 by 506, which leaves room for a border of
    // 3 on each side.
    frame.Place({0.5f, 0.0f}, {0.0f, 0.0f}, {size.x + 6, size.y + 6});
    // The anchor is the bottom middle of the parent but the pivot is the panel's own centre, so a
    // position given to the root places its middle, not its lower edge.
    frame.SetPivot({0.5f, 0.5f});
    // This image fills the whole root and the body covers all but its outer 3 units, so what shows
    // of it is a frame. The view recolours it to tell locked from unlocked, and it starts in the
    // unlocked colour.
    platform::Image* lock = UIFactory::CreateImage(&root, "LockBackground", {}, EquipmentPanelView::DefaultUnlockedColor);
    platform::UILayout::Fill(lock->GetGameObject());
    platform::Image* body = UIFactory::CreateImage(&lock->GetGameObject(), "Body", {}, PanelStyle::Surface);
    platform::UILayout::Fill(body->GetGameObject(), {3, 3, 3, 3});
    GameObject* card = &body->GetGameObject();
    constexpr Vector2 closeSize{48.0f, 44.0f};
    // The name gives up the close button's 48 units and 8 more: 374 - 48 - 8 = 318.
    platform::Text* name = PanelStyle::MakeLabel(card, "Name", 28.0f, PanelStyle::TitleText, TopLeft, {pad, -12.0f},
                                                 {width - closeSize.x - 8.0f, 40.0f});
    name->SetBold(true);
    CustomButtonView* close = Button(card, "CloseButton", PanelStyle::ButtonRole::Secondary, {1.0f, 1.0f}, {-10.0f, -10.0f},
                                     closeSize, "×");
    EquipmentPanelView::Parts parts;
    parts.name = name;
    // Rows sit at fixed offsets with 2 units between them: this one starts at -52, is 54 high and
    // ends at -106, and the next starts at -108. A row that is hidden leaves its space empty, as
    // the others do not move up.
    parts.installEffectContainer = Row(card, "InstallEffect", LocalizationHelper::UiText("配置効果"), -52.0f, 54.0f, parts.installEffect, true, width, pad);
    parts.skillContainer = Row(card, "Skill", LocalizationHelper::UiText("機材スキル"), -108.0f, 70.0f, parts.skill, true, width, pad);
    parts.actionEffectContainer = Row(card, "ActionEffect", LocalizationHelper::UiText("機材アクション"), -180.0f, 100.0f, parts.actionEffect, true, width, pad);
    // Half of 374 less 10 gives a column 177 wide.
    parts.actionTimeContainer = Row(card, "ActionTime", LocalizationHelper::UiText("アクション時間"), -282.0f, 48.0f, parts.actionTime, false, width / 2 - 10, pad);
    // This holder spans the full card width from x = 0, so the rows inside it apply the left
    // padding themselves.
    GameObject* usage = UIFactory::CreateRect(card, "Usage");
    UIFactory::Rect(*usage).Place(TopLeft, {0.0f, -332.0f}, {size.x, 48.0f});
    parts.skillUsageContainer = Row(usage, "SkillUsage", LocalizationHelper::UiText("スキル回数"), 0.0f, 48.0f, parts.skillUsage, false, width / 2 - 10, pad);
    parts.actionUsageContainer = Row(usage, "ActionUsage", LocalizationHelper::UiText("アクション回数"), 0.0f, 48.0f, parts.actionUsage, false, width / 2 - 10, pad);
    // Row put this one at the left padding, on top of the skill count. It moves to the right
    // column: 20 + 187 + 10 = 217, and with its width of 177 it ends at 394, which is 20 short of
    // the card's edge.
    UIFactory::Rect(*parts.actionUsageContainer).Place(TopLeft, {pad + width / 2 + 10, 0.0f}, {width / 2 - 10, 48.0f});
    // Both buttons are anchored to the bottom left. The upgrade button takes 12 to 60 and this one
    // starts at 66, so changing a button's height shifts the gap of 6 between them.
    parts.actionButton = Button(card, "ActionButton", PanelStyle::ButtonRole::Primary, {0.0f, 0.0f}, {pad, 66.0f},
                                {width, 48.0f}, LocalizationHelper::UiText("アクションする"));
    parts.upgradeButton = Button(card, "UpgradeButton", PanelStyle::ButtonRole::Secondary, {0.0f, 0.0f}, {pad, 12.0f},
                                 {width, 48.0f}, LocalizationHelper::UiText("アップグレード"));
    parts.lockBackground = lock;
    // The view is added once the widgets exist, so its parts can be handed over complete in one
    // call.
    auto* view = root.AddComponent<EquipmentPanelView>();
    view->SetCanvasGroup(group);
    // No background button: the panel stands over the map, which stays the player's to point at.
    view->SetCloseButton(close);
    view->SetParts(parts);
}

// One half of the comparison. The same layout serves the current and the upgraded desk, so their
// lines stand level; the returned struct carries the widgets that change, while the caption is
// fixed here.
EquipmentUpgradeConfirmModalView::Side Side(GameObject* card, const std::string& name, const std::string& caption, float x) {
    constexpr float width = 360.0f;
    platform::Image* box = UIFactory::CreateImage(card, name, {}, Field);
    UIFactory::Rect(box->GetGameObject()).Place(TopLeft, {x, -90.0f}, {width, 380.0f});
    GameObject* pane = &box->GetGameObject();
    EquipmentUpgradeConfirmModalView::Side side;
    PanelStyle::MakeLabel(pane, "Caption", 20.0f, PanelStyle::Accent, TopLeft, {16.0f, -10.0f}, {width - 32.0f, 28.0f}, TextAnchor::MiddleCenter)
        ->SetText(caption);
    side.thumbnail = UIFactory::CreateImage(pane, "Thumbnail");
    // Anchored to the top middle of the pane, so it stays centred whatever the pane's width. It
    // ends 164 below the top, and the name follows at 172.
    UIFactory::Rect(side.thumbnail->GetGameObject()).Place({0.5f, 1.0f}, {0.0f, -44.0f}, {120.0f, 120.0f});
    side.thumbnail->SetPreserveAspect(true);
    // A picture only, so it takes no pointer hits.
    side.thumbnail->SetRaycastTarget(false);
    side.name = PanelStyle::MakeLabel(pane, "Name", 26.0f, PanelStyle::TitleText, TopLeft, {16.0f, -172.0f}, {width - 32.0f, 36.0f},
                      TextAnchor::MiddleCenter);
    side.name->SetBold(true);
    side.actionTime = PanelStyle::MakeLabel(pane, "ActionTime", 20.0f, PanelStyle::BodyText, TopLeft, {16.0f, -212.0f}, {width - 32.0f, 28.0f},
                            TextAnchor::MiddleCenter);
    // Starts at -248 and is 120 high, ending at 368 within the pane's 380.
    side.actionEffect = Block(pane, "ActionEffect", 20.0f, {16.0f, -248.0f}, {width - 32.0f, 120.0f});
    return side;
}

void BuildModal(GameObject& root) {
    constexpr Vector2 size{840.0f, 600.0f};
    platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
    CustomButtonView* background = PanelStyle::MakeButton(&root, "PanelBackground", PanelStyle::ButtonRole::Secondary, {0, 0}, {0, 0});
    platform::UILayout::Fill(background->GetGameObject());
    // The button serves as the backdrop, so normal, hover, selected and pressed share one colour
    // and it does not light up under the pointer.
    for (platform::Color* colour : {&background->GetStyle().normalColor, &background->GetStyle().hoverColor,
                                    &background->GetStyle().selectedColor, &background->GetStyle().pressedColor})
        *colour = PanelStyle::Backdrop;
    // The image is coloured directly too, so the backdrop does not wait for a change of button
    // state to get its colour.
    if (platform::Image* image = background->GetGameObject().GetComponent<platform::Image>()) image->SetColor(PanelStyle::Backdrop);
    // The dimmed screen answers "no" wherever it is clicked: it must not shrink away from the
    // pointer on the press.
    background->GetStyle().enablePressAnimation = false;
    platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
    // 4 larger than the card both ways, so an edge of 2 shows around it.
    platform::UILayout::CentreBox(edge->GetGameObject(), {size.x + 4, size.y + 4});
    platform::Image* cardImage = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
    platform::UILayout::CentreBox(cardImage->GetGameObject(), size);
    GameObject* card = &cardImage->GetGameObject();
    platform::Image* accent = UIFactory::CreateImage(card, "Accent", {}, PanelStyle::Accent);
    platform::UILayout::TopStrip(accent->GetGameObject(), 6.0f);
    platform::Text* title = PanelStyle::MakeLabel(card, "Title", 30.0f, PanelStyle::TitleText, TopLeft, {40.0f, -22.0f}, {size.x - 80.0f, 48.0f},
                                  TextAnchor::MiddleCenter);
    title->SetBold(true);
    title->SetText(LocalizationHelper::UiText("機材アップグレード"));
    const auto current = Side(card, "Current", LocalizationHelper::UiText("現在"), 40.0f);
    // The 360 repeats the pane width inside Side and must change with it. The right pane starts at
    // 840 - 40 - 360 = 440, leaving 40 at the right edge to match the left.
    const auto next = Side(card, "Upgrade", LocalizationHelper::UiText("アップグレード後"), size.x - 40.0f - 360.0f);
    // Fills the gap between the panes exactly: the left one ends at 40 + 360 = 400 and the right
    // one starts at 440.
    PanelStyle::MakeLabel(card, "Arrow", 40.0f, PanelStyle::Accent, TopLeft, {400.0f, -240.0f}, {40.0f, 60.0f}, TextAnchor::MiddleCenter)->SetText(">");
    PanelStyle::MakeLabel(card, "CostLabel", 22.0f, PanelStyle::MutedText, TopLeft, {200.0f, -488.0f}, {200.0f, 36.0f}, TextAnchor::MiddleRight)
        ->SetText(LocalizationHelper::UiText("建設費用"));
    // The panes end at 90 + 380 = 470 below the top, so the cost line at 488 clears them. The cost
    // runs from 420 to 580 and the icon follows at 586.
    platform::Text* cost = PanelStyle::MakeLabel(card, "Cost", 28.0f, Gold, TopLeft, {420.0f, -488.0f}, {160.0f, 36.0f});
    cost->SetBold(true);
    // Beside a cost she cannot pay: a coin struck through.
    platform::Image* alert = UIFactory::CreateImage(card, "AlertIcon", "Assets/Project/UIParts/Common/Image/Mark/Mark_CannotAfford.png");
    UIFactory::Rect(alert->GetGameObject()).Place(TopLeft, {586.0f, -488.0f}, {36.0f, 36.0f});
    alert->SetPreserveAspect(true);
    alert->SetRaycastTarget(false);
    // The two offsets lie 300 apart and each button is 260 wide, which leaves 40 between them.
    CustomButtonView* close = Button(card, "CloseButton", PanelStyle::ButtonRole::Secondary, {0.5f, 0.0f}, {-150.0f, 20.0f},
                                     {260.0f, 56.0f}, LocalizationHelper::UiText("閉じる"));
    CustomButtonView* upgrade = Button(card, "UpgradeButton", PanelStyle::ButtonRole::Primary, {0.5f, 0.0f}, {150.0f, 20.0f},
                                       {260.0f, 56.0f}, LocalizationHelper::UiText("アップグレード"));
    // The arrows go between the two buttons.
    close->SetNavigationTarget(NavigationDirection::Right, upgrade->GetCustomButton());
    // Each link works one way, so the way back needs its own.
    upgrade->SetNavigationTarget(NavigationDirection::Left, close->GetCustomButton());
    auto* view = root.AddComponent<EquipmentUpgradeConfirmModalView>();
    view->SetCanvasGroup(group);
    view->SetCloseButton(close);
    view->SetPanelBackgroundButton(background);
    // The icon is passed as an object because the view switches it on and off as a whole.
    view->SetParts(current, next, upgrade, &alert->GetGameObject(), cost);
}

}  // namespace

// The builders are local to this file, so handing over their addresses here is what makes them
// reachable from elsewhere.
void EquipmentPanelTemplate::Register() {
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::Equipment), std::string(PanelNames::Equipment), &BuildPanel);
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::EquipmentUpgradeConfirm),
                            std::string(PanelNames::EquipmentUpgradeConfirm), &BuildModal);
}

}  // namespace game
