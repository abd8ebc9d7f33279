/*
 * Builds the object tree of the equipment panel in code and registers the builder under the
 * panel's address. The backdrop comes first, then the card with its mode switcher, close button,
 * scrolling grid, detail pane, warning and decide button. The view component is added last and
 * receives the finished parts through its setters. Grid entries are not made here: the view gets
 * the Entry function and calls it for each record. Most positions derive from the card and cell
 * sizes, so changing those moves the detail pane as well.
 */
#include "UIParts/BuildingPanel/BuildingPanelTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/BuildingControllerPanel/BuildingModeSwitcherView.h"
#include "UIParts/BuildingPanel/BuildingNameItemView.h"
#include "UIParts/BuildingPanel/BuildingPanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/Common/ToggleButtonViewStyle.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::UIFactory;
using platform::Vector2;

namespace {

// Anchors run from 0 to 1 with y pointing up, so offsets down from a top corner are negative.
constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Vector2 TopRight{1.0f, 1.0f};
constexpr Color Field = PanelStyle::Field;
constexpr Color Gold = PanelStyle::Gold;
constexpr Color Alert{1.0f, 0.45f, 0.45f, 1.0f};
constexpr Vector2 CardSize{1440.0f, 680.0f};
// Below the frame's view switcher and goal line, which stand above every main-layer panel.
constexpr Vector2 CardOffset{0.0f, -70.0f};
// Used for the entry itself, for the list and pane widths below and, through SetList, for the
// view's grid arithmetic. All of them must keep using the same values.
constexpr Vector2 CellSize{232.0f, 196.0f};
constexpr Vector2 CellSpacing{12.0f, 12.0f};


// A text of several lines that shrinks to fit its box.
platform::Text* Block(GameObject* parent, const std::string& name, float size, Color color, Vector2 pos, Vector2 box) {
    platform::Text* text = PanelStyle::MakeText(parent, name, size, color, TextAnchor::UpperLeft);
    UIFactory::Rect(text->GetGameObject()).Place(TopLeft, pos, box);
    // Needed for the description, where the view writes a colour tag around the mental cost.
    text->SetRichText(true);
    text->SetBestFit(true, 14.0f);
    return text;
}

ToggleButtonView* Toggle(GameObject* parent, const std::string& name, const std::string& label, float x) {
    constexpr Vector2 size{220.0f, 60.0f};
    // The slot carries the position and the toggle is stretched over it, so the zero offset passed
    // to Make does not matter.
    GameObject* slot = UIFactory::CreateRect(parent, name + "Slot");
    UIFactory::Rect(*slot).Place(TopLeft, {x, -20.0f}, size);
    ToggleButtonView* toggle = ToggleButtonViewStyle::Make(slot, name, label, {0, 0}, size);
    platform::UILayout::Fill(toggle->GetGameObject());
    return toggle;
}

BuildingNameItemView* Entry(GameObject& content) {
    platform::Image* body = UIFactory::CreateImage(&content, "EquipmentEntry", {}, PanelStyle::Secondary);
    GameObject& entry = body->GetGameObject();
    // Only a starting position. The view sets anchors, pivot, size and position again when it lays
    // out the grid.
    UIFactory::Rect(entry).Place(TopLeft, {0, 0}, CellSize);
    auto* button = entry.AddComponent<CustomButton>();
    // The body image is the button's target graphic and is also handed to the view below, so both
    // work on the same picture.
    button->SetTargetGraphic(body);
    platform::Image* highlight = UIFactory::CreateImage(&entry, "SelectionHighlight", {}, PanelStyle::Accent);
    platform::UILayout::BottomStrip(highlight->GetGameObject(), 6.0f);
    // The strip and the thumbnail lie over the body, so they must not take the pointer from the
    // button underneath.
    highlight->SetRaycastTarget(false);
    platform::Image* thumbnail = UIFactory::CreateImage(&entry, "Thumbnail");
    UIFactory::Rect(thumbnail->GetGameObject()).Place({0.5f, 1.0f}, {0.0f, -10.0f}, {120.0f, 110.0f});
    // Pictures of other proportions are fitted into the 120 by 110 box without being stretched.
    thumbnail->SetPreserveAspect(true);
    thumbnail->SetRaycastTarget(false);
    platform::Text* name = PanelStyle::MakeLabel(&entry, "Name", 22.0f, PanelStyle::TitleText, {0.5f, 0.0f}, {0.0f, 44.0f}, {212.0f, 34.0f},
                                 TextAnchor::MiddleCenter);
    name->SetBold(true);
    platform::Text* remaining = PanelStyle::MakeLabel(&entry, "RemainingCount", 22.0f, PanelStyle::TitleText, {1.0f, 0.0f}, {-12.0f, 12.0f},
                                      {80.0f, 28.0f}, TextAnchor::MiddleRight);
    // Added after the child parts, because SetParts needs all of them.
    auto* view = entry.AddComponent<BuildingNameItemView>(button, body, nullptr);
    view->GetStyle().normalColor = PanelStyle::Secondary;
    view->GetStyle().hoverColor = PanelStyle::SecondaryHover;
    view->GetStyle().selectedColor = PanelStyle::SecondaryHover;
    view->GetStyle().pressedColor = PanelStyle::SecondaryPressed;
    view->SetParts(name, thumbnail, remaining, &highlight->GetGameObject());
    // A new entry starts unselected; the view's UpdateSelection decides later which one is marked.
    highlight->GetGameObject().SetActive(false);
    return view;
}

void BuildPanel(GameObject& root) {
    platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
    // The backdrop is itself a button, passed to the view further down as the panel background
    // button. It is made with no size and then stretched over the whole root.
    CustomButtonView* background = PanelStyle::MakeButton(&root, "PanelBackground", PanelStyle::ButtonRole::Secondary, {0, 0}, {0, 0});
    platform::UILayout::Fill(background->GetGameObject());
    if (platform::Image* image = background->GetGameObject().GetComponent<platform::Image>()) image->SetColor(PanelStyle::Backdrop);
    // All four states share one colour, so the backdrop does not change when it is hovered,
    // selected or pressed.
    background->GetStyle().normalColor = PanelStyle::Backdrop;
    background->GetStyle().hoverColor = PanelStyle::Backdrop;
    background->GetStyle().selectedColor = PanelStyle::Backdrop;
    background->GetStyle().pressedColor = PanelStyle::Backdrop;

    platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
    // Four units larger than the card both ways, which leaves a border of 2 on each side. The card
    // is its child and so follows the offset.
    platform::UILayout::CentreBox(edge->GetGameObject(), {CardSize.x + 4, CardSize.y + 4}, CardOffset);
    platform::Image* cardImage = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
    platform::UILayout::CentreBox(cardImage->GetGameObject(), CardSize);
    GameObject* card = &cardImage->GetGameObject();
    platform::Image* accent = UIFactory::CreateImage(card, "Accent", {}, PanelStyle::Accent);
    platform::UILayout::TopStrip(accent->GetGameObject(), 6.0f);

    // The mode switcher: place (this list), move and remove.
    GameObject* toggles = UIFactory::CreateRect(card, "ModeSwitcher");
    // Stretched over the card, so the toggle offsets are counted from the card's own top left
    // corner.
    platform::UILayout::Fill(*toggles);
    // The toggles are 220 wide and start at 32, 264 and 496, which leaves gaps of 12.
    ToggleButtonView* buildToggle = Toggle(toggles, "BuildingModeButton", LocalizationHelper::UiText("配置決定"), 32.0f);
    ToggleButtonView* moveToggle = Toggle(toggles, "RelocationModeButton", LocalizationHelper::UiText("移設"), 264.0f);
    ToggleButtonView* removeToggle = Toggle(toggles, "RemovalModeButton", LocalizationHelper::UiText("撤去"), 496.0f);
    auto* switcher = toggles->AddComponent<BuildingModeSwitcherView>();
    // The order matters: build, move, remove.
    switcher->SetButtons(buildToggle, moveToggle, removeToggle);

    CustomButtonView* close = PanelStyle::MakeButton(card, "CloseButton", PanelStyle::ButtonRole::Secondary, {0, 0}, {180.0f, 60.0f});
    // Placed from the right edge, so it keeps its 32 margin if the card width changes.
    UIFactory::Rect(close->GetGameObject()).Place(TopRight, {-32.0f, -20.0f}, {180.0f, 60.0f});
    close->SetText(LocalizationHelper::UiText("閉じる"));

    // The grid: three columns, scrolled vertically.
    platform::ScrollRect* list = UIFactory::CreateScrollView(card, "EquipmentList");
    // Three cells and two gaps make 3 * 232 + 2 * 12 = 720, and the extra 8 gives a width of 728.
    // The height of 556 shows about two and a half rows, so longer lists scroll.
    UIFactory::Rect(list->GetGameObject()).Place(TopLeft, {32.0f, -100.0f}, {3 * CellSize.x + 2 * CellSpacing.x + 8.0f, 556.0f});
    list->SetHorizontal(false);

    // The detail pane.
    const float detailX = 32.0f + 3 * CellSize.x + 2 * CellSpacing.x + 40.0f;
    // 1440 - 792 - 32 = 616, leaving the same margin on the right as on the left.
    const float detailWidth = CardSize.x - detailX - 32.0f;
    platform::Image* paneImage = UIFactory::CreateImage(card, "Detail", {}, Field);
    GameObject* pane = &paneImage->GetGameObject();
    UIFactory::Rect(*pane).Place(TopLeft, {detailX, -100.0f}, {detailWidth, 450.0f});
    platform::Image* picture = UIFactory::CreateImage(pane, "Thumbnail");
    UIFactory::Rect(picture->GetGameObject()).Place(TopLeft, {20.0f, -20.0f}, {150.0f, 150.0f});
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    // The text column starts to the right of the 150 wide picture and its 20 margins. Its width is
    // 616 - 190 - 20 = 406.
    const float textX = 190.0f, textWidth = detailWidth - textX - 20.0f;
    platform::Text* name = PanelStyle::MakeLabel(pane, "Name", 32.0f, PanelStyle::TitleText, TopLeft, {textX, -20.0f}, {textWidth, 46.0f});
    name->SetBold(true);
    platform::Text* label = PanelStyle::MakeLabel(pane, "Label", 22.0f, PanelStyle::Accent, TopLeft, {textX, -70.0f}, {textWidth, 32.0f});
    // Each figure row splits into a key of 170 and a value of 406 - 170 = 236, so the
    // right-aligned values end on one line.
    const float keyWidth = 170.0f, valueWidth = textWidth - keyWidth;
    // The key texts are fixed here and not handed to the view. Only the value texts beside them
    // are.
    PanelStyle::MakeLabel(pane, "CostLabel", 22.0f, PanelStyle::MutedText, TopLeft, {textX, -106.0f}, {keyWidth, 30.0f})->SetText(LocalizationHelper::UiText("建設費用"));
    platform::Text* cost = PanelStyle::MakeLabel(pane, "Cost", 24.0f, Gold, TopLeft, {textX + keyWidth, -106.0f}, {valueWidth, 30.0f},
                                 TextAnchor::MiddleRight);
    PanelStyle::MakeLabel(pane, "ActionDurationLabel", 22.0f, PanelStyle::MutedText, TopLeft, {textX, -138.0f}, {keyWidth, 30.0f})
        ->SetText(LocalizationHelper::UiText("アクション時間"));
    platform::Text* duration = PanelStyle::MakeLabel(pane, "ActionDuration", 24.0f, PanelStyle::BodyText, TopLeft, {textX + keyWidth, -138.0f},
                                     {valueWidth, 30.0f}, TextAnchor::MiddleRight);
    PanelStyle::MakeLabel(pane, "RemainingLabel", 22.0f, PanelStyle::MutedText, TopLeft, {textX, -170.0f}, {keyWidth, 30.0f})->SetText(LocalizationHelper::UiText("残り配置数"));
    platform::Text* remaining = PanelStyle::MakeLabel(pane, "RemainingCount", 24.0f, PanelStyle::BodyText, TopLeft,
                                      {textX + keyWidth, -170.0f}, {valueWidth, 30.0f}, TextAnchor::MiddleRight);
    // Description and effect use the full pane width below the picture: 616 - 40 = 576.
    platform::Text* description = Block(pane, "Description", 22.0f, PanelStyle::BodyText, {20.0f, -210.0f},
                                        {detailWidth - 40.0f, 120.0f});
    platform::Text* effect = Block(pane, "Effect", 22.0f, PanelStyle::BodyText, {20.0f, -340.0f}, {detailWidth - 40.0f, 60.0f});
    // Label and count share a parent, so the view can hide the whole row by switching off one
    // object.
    platform::GameObject* usage = UIFactory::CreateRect(pane, "Usage");
    UIFactory::Rect(*usage).Place(TopLeft, {20.0f, -404.0f}, {detailWidth - 40.0f, 40.0f});
    // The label is 456 wide and the count 100, so 20 stays free between them in the 576 wide row.
    platform::Text* usageLabel = PanelStyle::MakeLabel(usage, "UsageLabel", 22.0f, PanelStyle::MutedText, TopLeft, {0.0f, 0.0f},
                                       {detailWidth - 160.0f, 40.0f});
    platform::Text* usageCount = PanelStyle::MakeLabel(usage, "UsageCount", 24.0f, PanelStyle::TitleText, TopRight, {0.0f, 0.0f},
                                       {100.0f, 40.0f}, TextAnchor::MiddleRight);

    // A child of the card and not of the pane: the pane ends at 100 + 450 = 550 and the warning
    // starts just below it, at 556.
    platform::Text* warning = PanelStyle::MakeLabel(card, "WarningMessage", 24.0f, Alert, TopLeft, {detailX, -556.0f}, {detailWidth, 32.0f},
                                    TextAnchor::MiddleCenter);
    CustomButtonView* decide = PanelStyle::MakeButton(card, "DecideButton", PanelStyle::ButtonRole::Primary, {0, 0}, {320.0f, 64.0f});
    // Measured from the bottom left corner, so the offset of 24 points up. The x centres the
    // button under the pane: 792 + (616 - 320) / 2 = 940.
    UIFactory::Rect(decide->GetGameObject()).Place({0.0f, 0.0f}, {detailX + (detailWidth - 320.0f) / 2, 24.0f}, {320.0f, 64.0f});
    decide->SetText(LocalizationHelper::UiText("配置決定"));

    // The setters run only once every part exists.
    auto* view = root.AddComponent<BuildingPanelView>();
    view->SetCanvasGroup(group);
    view->SetCloseButton(close);
    view->SetPanelBackgroundButton(background);
    view->SetModeSwitcher(switcher);
    // Entry is passed as a function, and the view calls it with the scroll content as parent. Cell
    // size and spacing go along because the view places the entries itself.
    view->SetList(list, &list->Content()->GetGameObject(), &Entry, CellSize, CellSpacing);
    view->SetDetail(name, picture, label, description, cost, duration, remaining, effect);
    view->SetUsage(usage, usageLabel, usageCount);
    view->SetDecideButton(decide);
    view->SetWarningText(warning);
}

}  // namespace

void BuildingPanelTemplate::Register() {
    // The same name yields the address and labels the template, so the two cannot drift apart.
    const std::string name(PanelNames::Building);
    PanelTemplate::Register(PanelCatalog::TemplateAddress(name), name, &BuildPanel);
}

}  // namespace game
