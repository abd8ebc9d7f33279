/*
 * Registers a builder for the story list: a dimmed backdrop, a card with heading and tabs, a
 * scrolling episode column on the left and a detail pane on the right. Positions are worked out
 * from the card size, the list width and the shared style metrics, so a change to one of these
 * numbers shifts its neighbours. The parts are created first, back to front, and the view is added
 * last and receives them through its setters. No episode button is made here: the view is handed
 * MakeEpisodeButton as its template.
 */
#include "UIParts/StoryPanel/StoryPanelTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/Common/ToggleButtonViewStyle.h"
#include "UIParts/StoryPanel/StoryPanelView.h"

namespace game {

using platform::Corner;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

// Below the main screen's top bar, which stays in sight over the list.
constexpr platform::Vector2 kCardSize{1320.0f, 700.0f};
constexpr platform::Vector2 kCardOffset{0.0f, -70.0f};
// The heading and tabs have to fit in this height; the list and the detail pane both start 16
// below it.
constexpr float kHeaderHeight = 96.0f;
constexpr float kListWidth = 470.0f;
constexpr platform::Vector2 kEpisodeSize{430.0f, 76.0f};
constexpr platform::Vector2 kTabSize{180.0f, 56.0f};
constexpr platform::Color kLockedText{0.60f, 0.63f, 0.76f, 1.0f};

// Looks the text up at the moment of the call, so labels are resolved when a panel or button is
// built and not at registration.
std::string Label(std::string_view key) { return LocalizationHelper::GetString("StringStoryListTable", key); }

// Builds one row of the list under the given parent and returns its view, already wired to the
// texts and the badge. The size is fixed because a layout column places the row.
StoryButtonView* MakeEpisodeButton(platform::GameObject& parent) {
    platform::Image* body = UIFactory::CreateImage(&parent, "StoryButton", {}, PanelStyle::Secondary);
    platform::GameObject& object = body->GetGameObject();
    UILayout::FixedSize(object, kEpisodeSize);
    auto* button = object.AddComponent<CustomButton>();
    button->SetTargetGraphic(body);

    platform::Text* number = PanelStyle::MakeText(&object, "NumberText", 24.0f, PanelStyle::Focus, TextAnchor::MiddleLeft);
    number->SetBold(true);
    // The insets run left, right, top, bottom. A right inset of 430 - 96 = 334 ends the number at
    // x = 96, 8 before the title starts at 104.
    UILayout::Fill(number->GetGameObject(), {18, kEpisodeSize.x - 96, 0, 0});
    platform::Text* title = PanelStyle::MakeText(&object, "TitleText", 24.0f, PanelStyle::TitleText, TextAnchor::MiddleLeft);
    // A long title ("Bonus: A Promise for Tomorrow") takes a second line rather than losing its end.
    title->SetHorizontalOverflow(platform::Text::HorizontalOverflow::Wrap);
    // The wrapped title first shrinks down to the minimum size, and the ellipsis is left for text
    // that does not fit even then.
    title->SetBestFit(true, PanelStyle::Metrics().minFontSize);
    title->SetEllipsis(true);
    title->SetLineSpacing(0.9f);
    // The 70 on the right keeps the title clear of the badge, which is 56 wide and sits 8 from the
    // edge, so it takes up 64.
    UILayout::Fill(title->GetGameObject(), {104, 70, 0, 0});
    platform::Text* locked = PanelStyle::MakeText(&object, "NotUnlock", 24.0f, kLockedText, TextAnchor::MiddleLeft);
    locked->SetText(Label("StoryList_Locked"));
    locked->FitOneLine(PanelStyle::Metrics().minFontSize);
    // This is the same rectangle as the title's, so the two texts would overlap if both were
    // visible. The view receives both and can switch them.
    UILayout::Fill(locked->GetGameObject(), {104, 70, 0, 0});
    platform::Image* badge = UIFactory::CreateImage(&object, "NewIcon", {}, PanelStyle::Accent);
    UILayout::AtCorner(badge->GetGameObject(), Corner::TopRight, {56, 24}, {8, 8});
    // A click on the badge has to reach the button below it.
    badge->SetRaycastTarget(false);
    platform::Text* badgeText = PanelStyle::MakeText(&badge->GetGameObject(), "NewText", 16.0f, PanelStyle::TitleText,
                                                     TextAnchor::MiddleCenter);
    badgeText->SetBold(true);
    badgeText->SetText(Label("StoryList_New"));
    badgeText->FitOneLine(PanelStyle::Metrics().minFontSize);
    UILayout::Fill(badgeText->GetGameObject());

    auto* view = object.AddComponent<StoryButtonView>(button, body, nullptr);
    CustomButtonView::Style& style = view->GetStyle();
    style.normalColor = PanelStyle::Secondary;
    style.hoverColor = PanelStyle::SecondaryHover;
    style.selectedColor = PanelStyle::AccentPressed;
    style.pressedColor = PanelStyle::SecondaryPressed;
    style.disabledColor = PanelStyle::Disabled;
    view->SetTitleText(title);
    view->SetNumberText(number);
    view->SetNewIconObject(&badge->GetGameObject());
    view->SetNotUnlockObject(&locked->GetGameObject());
    return view;
}

// One condition line of the detail pane: a box, its check mark and what it stands for.
std::pair<platform::GameObject*, platform::GameObject*> MakeCheckbox(platform::GameObject* parent, int index,
                                                                      std::string_view labelKey) {
    // The number follows a literal 0, which gives two digits for indices up to 9: index 1 becomes
    // "Checkbox01".
    platform::GameObject* row = UIFactory::CreateRect(parent, "Checkbox0" + std::to_string(index));
    UILayout::FixedSize(*row, {420, 40});
    platform::Image* box = UIFactory::CreateImage(row, "Box", {}, PanelStyle::SurfaceEdge);
    UILayout::AtCorner(box->GetGameObject(), Corner::TopLeft, {32, 32}, {0, 4});
    platform::Image* inner = UIFactory::CreateImage(&box->GetGameObject(), "Inner", {}, PanelStyle::Screen);
    // The box is three nested squares: insets of 3 leave a 26-unit inside within the 32-unit
    // frame, and insets of 8 leave a 16-unit mark. The mark is created after the inside, so it is
    // drawn over it.
    UILayout::Fill(inner->GetGameObject(), {3, 3, 3, 3});
    platform::Image* check = UIFactory::CreateImage(&box->GetGameObject(), "CheckIcon0" + std::to_string(index), {},
                                                    PanelStyle::Focus);
    UILayout::Fill(check->GetGameObject(), {8, 8, 8, 8});
    platform::Text* label = PanelStyle::MakeText(row, "Label", 24.0f, PanelStyle::BodyText, TextAnchor::MiddleLeft);
    label->SetText(Label(labelKey));
    label->FitOneLine(PanelStyle::Metrics().minFontSize);
    UILayout::Fill(label->GetGameObject(), {48, 0, 0, 0});
    // Returns the whole row and the mark alone, so that a caller can hide a condition altogether
    // or just clear its tick.
    return {row, &check->GetGameObject()};
}

}  // namespace

// Registration stores the builder under the story panel's address; the code in the lambda runs
// when it is given a root to fill.
void StoryPanelTemplate::Register() {
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::Story), std::string(PanelNames::Story), [](platform::GameObject& root) {
        const platform::UIStyle& ui = PanelStyle::Metrics();
        platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
        // The dimmed screen around the card closes the list when clicked.
        platform::Image* backdrop = PanelStyle::MakeFill(&root, "Background", PanelStyle::Backdrop);
        auto* backdropButton = backdrop->GetGameObject().AddComponent<CustomButton>();
        backdropButton->SetTargetGraphic(backdrop);
        auto* backdropView = backdrop->GetGameObject().AddComponent<CustomButtonView>(backdropButton, nullptr, nullptr);
        backdropView->GetStyle().enablePressAnimation = false;

        platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
        // Four units more on each axis leave a 2-unit border around the card. The downward offset
        // belongs to the edge alone: the card is centred inside it and would be shifted twice if
        // it had the offset too.
        UILayout::CentreBox(edge->GetGameObject(), {kCardSize.x + 4, kCardSize.y + 4}, kCardOffset);
        platform::Image* card = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
        UILayout::CentreBox(card->GetGameObject(), kCardSize);
        platform::GameObject* body = &card->GetGameObject();
        platform::Image* accent = UIFactory::CreateImage(body, "Accent", {}, PanelStyle::Accent);
        UILayout::TopStrip(accent->GetGameObject(), 6);

        platform::Text* heading = PanelStyle::MakeText(body, "Heading", ui.titleFontSize, PanelStyle::TitleText, TextAnchor::MiddleLeft);
        heading->SetBold(true);
        heading->SetText(Label("StoryList_Title"));
        heading->FitOneLine(ui.smallFontSize);
        // The right inset of 1320 - 420 ends the heading at x = 420, 10 before the first tab. A
        // longer translation shrinks to stay on one line.
        UILayout::TopStrip(heading->GetGameObject(), kHeaderHeight, {ui.padding + 8, kCardSize.x - 420, 6, 0});

        ToggleButtonView* mainTab = ToggleButtonViewStyle::Make(body, "MainButton", Label("StoryList_Main"), {0, 0}, kTabSize);
        UILayout::AtCorner(mainTab->GetGameObject(), Corner::TopLeft, kTabSize, {430, 26});
        ToggleButtonView* bonusTab = ToggleButtonViewStyle::Make(body, "BonusButton", Label("StoryList_Bonus"), {0, 0}, kTabSize);
        // The first tab ends at 430 + 180 = 610, so 626 leaves a gap of 16. A change to kTabSize
        // needs this number changed as well.
        UILayout::AtCorner(bonusTab->GetGameObject(), Corner::TopLeft, kTabSize, {626, 26});

        CustomButtonView* close = PanelStyle::MakeButton(body, "CloseButton", PanelStyle::ButtonRole::Secondary, {0, 0}, {64, 56});
        UILayout::AtCorner(close->GetGameObject(), Corner::TopRight, {64, 56}, {ui.padding, 26});
        close->SetText("×");

        // The episode list on the left.
        platform::ScrollRect* scroll = UIFactory::CreateScrollView(body, "StoryList");
        // The right inset is whatever remains of the card's width, which makes the list exactly
        // kListWidth wide. The 430-unit buttons, centred in 470, leave 20 free on both sides.
        UILayout::Fill(scroll->GetGameObject(), {ui.padding, kCardSize.x - ui.padding - kListWidth, kHeaderHeight + 16, ui.padding});
        platform::RectTransform* content = scroll->Content();
        auto& column = UILayout::Column(content->GetGameObject(), 10, TextAnchor::UpperCenter, {0, 0, 4, 4});
        // Axis 1 is the vertical one: the content grows with the buttons in the column, which
        // gives the scroll view its range.
        content->GetGameObject().AddComponent<platform::ContentSizeFitter>()->SetFit(
            1, platform::ContentSizeFitter::FitMode::PreferredSize);

        // The detail pane on the right.
        platform::Image* detail = UIFactory::CreateImage(body, "Detail", {}, PanelStyle::Screen);
        // The pane begins 16 to the right of the list and takes the rest of the card up to the
        // padding.
        const float detailLeft = ui.padding + kListWidth + 16;
        UILayout::Fill(detail->GetGameObject(), {detailLeft, ui.padding, kHeaderHeight + 16, ui.padding});
        platform::GameObject* pane = &detail->GetGameObject();
        platform::Text* title = PanelStyle::MakeText(pane, "TitleText", ui.titleFontSize, PanelStyle::TitleText, TextAnchor::MiddleLeft);
        title->SetBold(true);
        title->FitOneLine(ui.smallFontSize);
        UILayout::TopStrip(title->GetGameObject(), 64, {28, 28, 20, 0});
        platform::Text* overview = PanelStyle::MakeText(pane, "OverViewText", ui.bodyFontSize, PanelStyle::BodyText, TextAnchor::UpperLeft);
        overview->SetLineSpacing(1.25f);
        overview->SetBestFit(true, ui.minFontSize + 2);
        overview->SetEllipsis(true);
        // The height of the pane, needed because Fill takes distances from the edges. A bottom
        // inset of paneHeight - 232 puts a block's lower edge 232 below the pane's top: if the
        // padding were 28, paneHeight would be 560 and the inset 328. The overview thus spans 92
        // to 232, the release text 240 to 330 and the conditions 338 to 470, with gaps of 8.
        const float paneHeight = kCardSize.y - (kHeaderHeight + 16) - ui.padding;
        UILayout::Fill(overview->GetGameObject(), {28, 28, 92, paneHeight - 232});
        platform::Text* release = PanelStyle::MakeText(pane, "ReleaseConditionText", ui.bodyFontSize - 2, PanelStyle::Focus,
                                                       TextAnchor::UpperLeft);
        release->SetBestFit(true, ui.minFontSize);
        release->SetEllipsis(true);
        release->SetLineSpacing(1.15f);
        UILayout::Fill(release->GetGameObject(), {28, 28, 240, paneHeight - 330});
        platform::GameObject* checks = UIFactory::CreateRect(pane, "Conditions");
        UILayout::Fill(*checks, {28, 28, 338, paneHeight - 470});
        // Three rows of 40 with two gaps of 6 make 132, exactly the height between 338 and 470. A
        // fourth row would not fit.
        UILayout::Column(*checks, 6, TextAnchor::UpperLeft);
        auto [box1, mark1] = MakeCheckbox(checks, 1, "StoryList_Condition1");
        auto [box2, mark2] = MakeCheckbox(checks, 2, "StoryList_Condition2");
        auto [box3, mark3] = MakeCheckbox(checks, 3, "StoryList_Condition3");
        CustomButtonView* apply = PanelStyle::MakeButton(pane, "ApplyButton", PanelStyle::ButtonRole::Primary, {0, 0}, ui.buttonSize);
        // The button is anchored to the bottom corner, while the blocks above are measured from
        // the top, so a smaller card brings them closer together.
        UILayout::AtCorner(apply->GetGameObject(), Corner::BottomRight, ui.buttonSize, {28, 24});
        apply->SetText(Label("StoryList_Play"));

        auto* view = root.AddComponent<StoryPanelView>();
        view->SetCanvasGroup(group);
        view->SetCloseButton(close);
        view->SetPanelBackgroundButton(backdropView);
        view->SetList(content, scroll, &column);
        // The view gets the function itself, so the rows it makes share the look and wiring
        // defined above.
        view->SetStoryButtonTemplate(&MakeEpisodeButton);
        view->SetTabs(mainTab, bonusTab);
        view->SetDetailTexts(title, overview, release);
        // Both lists use the same order: the row and the mark at one position belong to the same
        // condition.
        view->SetCheckboxes({box1, box2, box3}, {mark1, mark2, mark3});
        view->SetApplyButton(apply);
    });
}

}  // namespace game
