/*
 * Builds the achievement panel's object tree in code and registers that builder under the panel's
 * template address. When the builder runs on a root object, it makes the dimmed backdrop and card,
 * the filter and counters, the list and the detail, and then adds the view and hands it the parts.
 * The helpers make the repeated pieces: status marks, list rows and reward groups. Only fixed
 * labels and glyphs are written here; achievement texts and sprites are left blank, and list rows
 * are not created but passed on as a maker function.
 */
#include "UIParts/GameAchievementPanel/GameAchievementPanelTemplate.h"

#include <array>

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/BaseFrame/HudStyle.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownStyle.h"
#include "UIParts/GameAchievementPanel/AchievementItemButtonView.h"
#include "UIParts/GameAchievementPanel/GameAchievementCounterView.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

// The row is 40 narrower than the 600 wide list. Both sizes are used several times in
// MakeAchievementRow, so change them here rather than there.
constexpr float AchievementRowWidth = 560.0f;
constexpr float AchievementRowHeight = 56.0f;

// Locked and None both fall to the muted default.
platform::Color AchievementMarkColor(AchievementStatus status) {
    switch (status) {
        case AchievementStatus::Completed: return {1.0f, 0.851f, 0.353f, 1};
        case AchievementStatus::Claimed: return {0.42f, 0.85f, 0.60f, 1};
        default: return {0.40f, 0.43f, 0.58f, 1};
    }
}

// A round mark with its glyph: a dot while not reached, "!" while the reward waits, a tick once
// it is claimed.
platform::GameObject* AchievementMark(platform::GameObject* parent, const std::string& name, AchievementStatus status) {
    platform::Image* mark = UIFactory::CreateImage(parent, name, {}, AchievementMarkColor(status));
    // Hangs on the middle of the parent's left edge and spans 14 to 50 from it; texts beside a
    // mark are inset to clear that span.
    UIFactory::Rect(mark->GetGameObject()).Place({0.0f, 0.5f}, {14.0f, 0.0f}, {36.0f, 36.0f});
    // Leaves the pointer to the button the mark lies on.
    mark->SetRaycastTarget(false);
    platform::Text* glyph = PanelStyle::MakeText(&mark->GetGameObject(), "Glyph", 24.0f, PanelStyle::Screen,
                                                 TextAnchor::MiddleCenter);
    UILayout::Fill(glyph->GetGameObject());
    glyph->SetText(status == AchievementStatus::Completed ? "!" : status == AchievementStatus::Claimed ? "✓" : "·");
    glyph->SetBold(true);
    // The object rather than the image, as the users of a mark only switch it on and off.
    return &mark->GetGameObject();
}

// Passed to PanelStyle::MakeButton so that the button gets this view class in place of the plain
// one.
CustomButtonView* MakeAchievementRowView(platform::GameObject& object, CustomButton* button, platform::Image* body,
                                         platform::Text* label) {
    return object.AddComponent<AchievementItemButtonView>(button, body, label);
}

// One row of the list, as the panel's row template builds it.
AchievementItemButtonView* MakeAchievementRow(platform::GameObject& parent) {
    // The cast holds only because MakeAchievementRowView adds exactly this type; change the two
    // together.
    auto* row = static_cast<AchievementItemButtonView*>(
        PanelStyle::MakeButton(&parent, "Row", PanelStyle::ButtonRole::Secondary, {0, 0},
                               {AchievementRowWidth, AchievementRowHeight}, MakeAchievementRowView));
    // The row sits in a layout column, so its size is fixed for the layout too and not just for
    // the button.
    UILayout::FixedSize(row->GetGameObject(), {AchievementRowWidth, AchievementRowHeight});
    // A gold strip along the left edge while the reward waits.
    platform::Image* unlocked = UIFactory::CreateImage(&row->GetGameObject(), "UnlockedMark", {}, HudStyle::Gold);
    UIFactory::Rect(unlocked->GetGameObject()).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {6.0f, AchievementRowHeight});
    unlocked->SetRaycastTarget(false);
    // The three marks share one spot. They overlap until AchievementItemButtonView::UpdateIcon has
    // run with a real status and left one of them showing.
    platform::GameObject* locked = AchievementMark(&row->GetGameObject(), "LockedIcon", AchievementStatus::Locked);
    platform::GameObject* present = AchievementMark(&row->GetGameObject(), "PresentIcon", AchievementStatus::Completed);
    platform::GameObject* got = AchievementMark(&row->GetGameObject(), "GotRewardIcon", AchievementStatus::Claimed);
    platform::Text* title = PanelStyle::LabelOf(*row);
    // A button without a label is tolerated: the null goes on to SetParts, and the row then skips
    // its title.
    if (title) {
        title->SetAlignment(TextAnchor::MiddleLeft);
        // The mark ends at 14 + 36 = 50, so a left inset of 64 keeps 14 between it and the title.
        UILayout::Fill(title->GetGameObject(), {64.0f, 16.0f, 0.0f, 0.0f});
    }
    // Claimed comes before present here, unlike the order of creation above. All are plain object
    // pointers, so a swap would compile and show the wrong mark.
    row->SetParts(locked, got, present, &unlocked->GetGameObject(), title);
    return row;
}

// A reward group: an object shown or hidden as a whole, with its value line under the reward label.
platform::GameObject* AchievementRewardGroup(platform::GameObject* detail, const std::string& name) {
    platform::GameObject* group = UIFactory::CreateRect(detail, name);
    // The groups all take this same rectangle, so they are alternatives: two active at once would
    // be drawn over each other.
    UIFactory::Rect(*group).Place({0.5f, 1.0f}, {0.0f, -246.0f}, {560.0f, 130.0f});
    // Hidden until the view picks the group that fits the reward.
    group->SetActive(false);
    return group;
}

// The left inset also chooses the alignment: 0 centres the text at the top of the group, while a
// positive value such as 160 leaves room for a picture and aligns the text beside it.
platform::Text* AchievementRewardValue(platform::GameObject* group, const std::string& name, float left) {
    platform::Text* value = PanelStyle::MakeText(group, name, 26.0f, PanelStyle::TitleText,
                                                 left > 0.0f ? TextAnchor::MiddleLeft : TextAnchor::UpperCenter);
    UILayout::Fill(value->GetGameObject(), {left, 0.0f, 0.0f, 0.0f});
    value->SetRichText(true);
    // Long text shrinks from 26 towards 16 and is cut with an ellipsis if it still does not fit.
    value->SetBestFit(true, 16.0f);
    value->SetEllipsis(true);
    return value;
}

// Creates one group for each kind of reward display and collects the pointers the view needs to
// switch and fill them.
GameAchievementPanelView::RewardGroups MakeAchievementRewardGroups(platform::GameObject* detail) {
    GameAchievementPanelView::RewardGroups g;
    g.statusReward = AchievementRewardGroup(detail, "StatusReward");
    // No sprite yet, and a white tint so that the one set later keeps its own colours.
    g.statusRewardIcon = UIFactory::CreateImage(g.statusReward, "Icon", {}, {1, 1, 1, 1});
    UIFactory::Rect(g.statusRewardIcon->GetGameObject()).Place({0.5f, 0.5f}, {-90.0f, 0.0f}, {64.0f, 64.0f});
    g.statusRewardIcon->SetPreserveAspect(true);
    g.statusRewardIcon->SetRaycastTarget(false);
    g.statusRewardValue = PanelStyle::MakeText(g.statusReward, "Value", 40.0f, HudStyle::Cyan, TextAnchor::MiddleLeft);
    // Icon and value are placed around the group's centre: the icon spans -122 to -58 and the
    // value -30 to 210, which leaves 28 between them.
    UIFactory::Rect(g.statusRewardValue->GetGameObject()).Place({0.5f, 0.5f}, {90.0f, 0.0f}, {240.0f, 64.0f});
    g.statusRewardValue->SetBold(true);
    g.statusRewardValue->SetBestFit(true, 18.0f);

    g.projectCountReward = AchievementRewardGroup(detail, "ProjectCountReward");
    g.projectCountRewardValue = AchievementRewardValue(g.projectCountReward, "Value", 0.0f);
    g.projectAddReward = AchievementRewardGroup(detail, "ProjectAddReward");
    g.projectAddRewardValue = AchievementRewardValue(g.projectAddReward, "Value", 0.0f);

    g.buildingReward = AchievementRewardGroup(detail, "BuildingReward");
    g.buildingRewardThumbnail = UIFactory::CreateImage(g.buildingReward, "Thumbnail", {}, {1, 1, 1, 1});
    // Ends at 20 + 120 = 140, and the value next to it starts at 160.
    UIFactory::Rect(g.buildingRewardThumbnail->GetGameObject()).Place({0.0f, 0.5f}, {20.0f, 0.0f}, {120.0f, 120.0f});
    g.buildingRewardThumbnail->SetPreserveAspect(true);
    g.buildingRewardThumbnail->SetRaycastTarget(false);
    g.buildingRewardValue = AchievementRewardValue(g.buildingReward, "Value", 160.0f);

    g.areaUnlockReward = AchievementRewardGroup(detail, "AreaUnlockReward");
    // The wording is the same for each area, so it is written once here and no pointer to the text
    // is kept.
    AchievementRewardValue(g.areaUnlockReward, "Value", 0.0f)->SetText(LocalizationHelper::MainScreenText("Achievement_AreaUnlock"));
    g.adviceEventUnlockReward = AchievementRewardGroup(detail, "AdviceEventUnlockReward");
    g.adviceEventUnlockRewardValue = AchievementRewardValue(g.adviceEventUnlockReward, "Value", 0.0f);
    g.streamingPolicyUnlockReward = AchievementRewardGroup(detail, "StreamingPolicyUnlockReward");
    g.streamingPolicyUnlockRewardValue = AchievementRewardValue(g.streamingPolicyUnlockReward, "Value", 0.0f);
    return g;
}

}  // namespace

// Only stores the builder under its address; the objects are made when the callback is run with a
// root.
void GameAchievementPanelTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::GameAchievement), std::string(PanelNames::GameAchievement),
        [](platform::GameObject& root) {
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            platform::Image* backdrop = nullptr;
            platform::GameObject* card = HudStyle::DialogCard(root, {1340.0f, 690.0f}, {0.0f, -60.0f}, &backdrop);
            // The dimmed screen around the card closes the panel when clicked.
            auto* backdropButton = backdrop->GetGameObject().AddComponent<CustomButton>();
            backdropButton->SetTargetGraphic(backdrop);
            // The backdrop has no body or label to pass, only the button. This view is what
            // SetPanelBackgroundButton receives at the end.
            auto* backdropView = backdrop->GetGameObject().AddComponent<CustomButtonView>(backdropButton, nullptr, nullptr);
            // A click on the dimmed screen should close the panel without the whole backdrop
            // playing a press animation.
            backdropView->GetStyle().enablePressAnimation = false;
            platform::Text* heading = HudStyle::Label(card, "Heading", 36.0f, PanelStyle::TitleText, {0.0f, 1.0f},
                                                      {40.0f, -24.0f}, {500.0f, 56.0f}, TextAnchor::MiddleLeft);
            heading->SetBold(true);
            heading->SetText(LocalizationHelper::MainScreenText("Achievement_Title"));
            CustomButtonView* close =
                PanelStyle::MakeButton(card, "CloseButton", PanelStyle::ButtonRole::Secondary, {0, 0}, {180.0f, 56.0f});
            // Replaces the zero position given to MakeButton with one measured from the card's top
            // right corner; the filter and the claim button are placed in the same two steps.
            UIFactory::Rect(close->GetGameObject()).Place({1.0f, 1.0f}, {-32.0f, -24.0f}, {180.0f, 56.0f});
            close->SetText(LocalizationHelper::UiText("閉じる"));

            // The filter, beside the counters.
            CustomDropdown* filter = CustomDropdownStyle::Make(card, "FilterDropdown", {0, 0}, {300.0f, 52.0f});
            UIFactory::Rect(filter->GetGameObject()).Place({0.0f, 1.0f}, {40.0f, -96.0f}, {300.0f, 52.0f});
            platform::Image* filterBadge = UIFactory::CreateImage(&filter->GetGameObject(), "Badge", {}, PanelStyle::Accent);
            UIFactory::Rect(filterBadge->GetGameObject()).Place({1.0f, 1.0f}, {-4.0f, -4.0f}, {14.0f, 14.0f});
            filterBadge->SetRaycastTarget(false);
            // The dropdown gets the badge to control, and the next line hides it so that it does
            // not show from the start.
            filter->SetNotificationBadge(&filterBadge->GetGameObject());
            filterBadge->GetGameObject().SetActive(false);

            // Counters: not reached, reached, claimed.
            std::array<GameAchievementCounterView*, 3> counters{};
            // Looked up through UiText before they are shown. Their order must match the indexes
            // used in the SetCounters call below.
            const std::array<const char*, 3> counterKeys{"未達成", "達成済み", "受取済み"};
            for (std::size_t i = 0; i < counters.size(); ++i) {
                // Laid out from the right edge in steps of 230, a width of 220 plus a gap of 10:
                // the offsets are -492, -262 and -32 for indexes 0, 1 and 2.
                platform::GameObject* box = HudStyle::Card(card, "Counter" + std::to_string(i), {1.0f, 1.0f},
                                                           {-32.0f - 230.0f * static_cast<float>(2 - i), -96.0f},
                                                           {220.0f, 50.0f}, PanelStyle::Secondary);
                HudStyle::Label(box, "Label", 18.0f, PanelStyle::MutedText, {0.0f, 0.5f}, {10.0f, 0.0f}, {116.0f, 40.0f},
                                TextAnchor::MiddleLeft)
                    ->SetText(LocalizationHelper::UiText(counterKeys[i]));
                platform::Text* value = HudStyle::Label(box, "Value", 22.0f, PanelStyle::TitleText, {1.0f, 0.5f},
                                                        {-10.0f, 0.0f}, {86.0f, 40.0f}, TextAnchor::MiddleRight);
                // The component sits on the box but writes only to the value text, so the label
                // beside it stays as set.
                counters[i] = box->AddComponent<GameAchievementCounterView>();
                counters[i]->SetCurrentText(value);
            }

            // The list: one row per achievement, in a column that grows with its rows.
            platform::ScrollRect* scroll = UIFactory::CreateScrollView(card, "AchievementList");
            // Same top and height as the detail card, so both columns line up. Seven rows fit
            // whole, as 7 * 56 + 6 * 8 = 440, while eight would need 504.
            UIFactory::Rect(scroll->GetGameObject()).Place({0.0f, 1.0f}, {40.0f, -166.0f}, {600.0f, 490.0f});
            platform::GameObject& content = scroll->Content()->GetGameObject();
            auto& column = UILayout::Column(content, 8.0f, TextAnchor::UpperCenter, {0, 0, 4, 4});
            // Lets the content take the height its rows ask for; with a fixed height the scrolling
            // would not follow the number of rows.
            content.AddComponent<platform::ContentSizeFitter>()->SetVerticalFit(platform::ContentSizeFitter::FitMode::PreferredSize);
            // A child of the card and not of the content, so the column does not arrange it as a
            // row and it does not scroll away.
            platform::Text* noData = HudStyle::Label(card, "NoData", 26.0f, PanelStyle::MutedText, {0.0f, 1.0f},
                                                     {40.0f, -380.0f}, {600.0f, 60.0f}, TextAnchor::MiddleCenter);
            noData->SetText(LocalizationHelper::MainScreenText("Achievement_NoData"));

            // The detail.
            platform::GameObject* detail = HudStyle::Card(card, "Detail", {1.0f, 1.0f}, {-32.0f, -166.0f}, {620.0f, 490.0f});
            platform::Text* title = HudStyle::Label(detail, "Title", 32.0f, PanelStyle::TitleText, {0.5f, 1.0f},
                                                    {0.0f, -30.0f}, {560.0f, 52.0f}, TextAnchor::MiddleCenter);
            title->SetBold(true);
            platform::Text* description = PanelStyle::MakeText(detail, "Description", 24.0f, PanelStyle::BodyText,
                                                               TextAnchor::UpperCenter);
            UIFactory::Rect(description->GetGameObject()).Place({0.5f, 1.0f}, {0.0f, -92.0f}, {540.0f, 100.0f});
            description->SetBestFit(true, 16.0f);
            description->SetEllipsis(true);
            HudStyle::Label(detail, "RewardLabel", 20.0f, HudStyle::Gold, {0.5f, 1.0f}, {0.0f, -206.0f}, {540.0f, 32.0f},
                            TextAnchor::MiddleCenter)
                ->SetText(LocalizationHelper::MainScreenText("Achievement_Reward"));
            // Measured from the top of the detail, the description takes 92 to 192, the reward
            // label 206 to 238, the groups 246 to 376 and the claim button 390 to 458. A taller
            // piece means moving its neighbours.
            GameAchievementPanelView::RewardGroups groups = MakeAchievementRewardGroups(detail);
            CustomButtonView* claim =
                PanelStyle::MakeButton(detail, "ClaimButton", PanelStyle::ButtonRole::Primary, {0, 0}, {340.0f, 68.0f});
            UIFactory::Rect(claim->GetGameObject()).Place({0.5f, 0.0f}, {0.0f, 32.0f}, {340.0f, 68.0f});
            // The marks on the button end at 50, so an inset of 52 just clears them.
            if (platform::Text* label = PanelStyle::LabelOf(*claim)) platform::UILayout::Fill(label->GetGameObject(), {52.0f, 16.0f, 0.0f, 0.0f});
            // These three overlap like the marks of a row, and the view receives them to show the
            // one that fits.
            platform::GameObject* claimLocked = AchievementMark(&claim->GetGameObject(), "LockedIcon", AchievementStatus::Locked);
            platform::GameObject* claimCompleted = AchievementMark(&claim->GetGameObject(), "CompletedIcon", AchievementStatus::Completed);
            platform::GameObject* claimClaimed = AchievementMark(&claim->GetGameObject(), "ClaimedIcon", AchievementStatus::Claimed);

            // Added last, once the parts it is given exist.
            auto* view = root.AddComponent<GameAchievementPanelView>();
            view->SetCanvasGroup(group);
            view->SetCloseButtonView(close);
            view->SetPanelBackgroundButton(backdropView);
            // Takes the row maker itself, so rows can be created to match the list instead of
            // being fixed here.
            view->SetList(&content, scroll, &column, MakeAchievementRow, &noData->GetGameObject());
            view->SetFilterDropdown(filter);
            view->SetCounters(counters[0], counters[1], counters[2]);
            view->SetDetail(title, description, claim);
            view->SetRewardGroups(groups);
            // Matched by position, in the order money, fans, power, mental; a swap would compile
            // and show the wrong icon.
            view->SetRewardSprites({"Assets/Project/UIParts/Common/Image/ItemIcon/Item_Money_icon.png",
                                    "Assets/Project/UIParts/Common/Image/ItemIcon/Item_Fans_icon.png",
                                    "Assets/Project/UIParts/Common/Image/ItemIcon/Item_Power_icon.png",
                                    "Assets/Project/UIParts/Common/Image/ItemIcon/Item_Mental_icon.png"});
            view->SetClaimButtonIcons(claimLocked, claimCompleted, claimClaimed);
        });
}

}  // namespace game
