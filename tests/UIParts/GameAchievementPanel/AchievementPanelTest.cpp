#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Localization/LocalizationHelper.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Selectable.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownItem.h"
#include "UIParts/GameAchievementPanel/AchievementItemButtonView.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"

namespace game::testing {
namespace {

using Button = MainMenuPanelView::Button;
using C = GameAchievementRewardCategory;

GameAchievementData AchievementRow(int number, std::vector<GameAchievementClearReward> rewards) {
    GameAchievementData data;
    data.GameAchievementName = static_cast<GameAchievementName>(number - 1);
    data.TitleKey = "GameAchievement0" + std::to_string(number) + "_title";
    data.GameAchievementClearRewardList = std::move(rewards);
    return data;
}

// The achievement panel opened from the main menu over three achievements, the second reached,
// played with the keyboard.
class AchievementPanelTest : public MainScreenFixture {
protected:
    void SetUp() override {
        data.Achievements = {AchievementRow(1, {{C::Item_Money, "100"}}),
                             AchievementRow(2, {{C::Equipment, "NoSuchBuilding"}, {C::Item_Fans, "5"}}),
                             AchievementRow(3, {{C::AdviceEventUnlock, "Early"}})};
        MainScreenFixture::SetUp();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        System().AddClearedGameAchievement(static_cast<GameAchievementName>(1));
    }
    GameAchievementPanelView* Panel() {
        return PanelManager::Instance()->GetPanel<GameAchievementPanelView>("GameAchievementPanel");
    }
    GameAchievementPanelView& Open() {
        ClickButton(Button::Achievement);
        FramesUntil([&] { return Panel() && handler->IsSubPanelOpen(); }, 60);
        Frames(20);
        return *Panel();
    }
    void CloseByCancel() {
        PressCancel();
        FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 60);
    }
    AchievementItemButtonView& Row(std::size_t i) { return *Panel()->Rows()[i]; }
};

TEST_F(AchievementPanelTest, ItOpensOnTheFirstRowAndReopensOnTheOneSelectedLast) {
    Enter();
    GameAchievementPanelView& panel = Open();
    ASSERT_EQ(panel.Rows().size(), 3u);
    EXPECT_TRUE(Row(0).IsSelected());
    EXPECT_EQ(panel.DetailTitle(), Row(0).TitleText());
    EXPECT_EQ(panel.ShownRewardGroup(), "status");
    EXPECT_EQ(panel.ClaimButton()->Text(), LocalizationHelper::UiText("未達成"));
    Tap("downArrow");
    ASSERT_TRUE(Row(1).IsSelected());
    // Its first reward names no building: no reward group shows, the fans after it neither.
    EXPECT_EQ(panel.ShownRewardGroup(), "");
    EXPECT_EQ(panel.ClaimButton()->Text(), LocalizationHelper::UiText("報酬を受け取る"));
    EXPECT_TRUE(panel.IsClaimButtonInteractable());
    CloseByCancel();
    ASSERT_FALSE(handler->IsSubPanelOpen());
    // Reopened, the panel is built afresh on the row selected last, its filter on the default.
    GameAchievementPanelView& again = Open();
    EXPECT_TRUE(Row(1).IsSelected());
    EXPECT_EQ(again.DetailTitle(), Row(1).TitleText());
    EXPECT_EQ(again.FilterDropdown()->SelectedIndex(), 0);
    EXPECT_EQ(again.Rows().size(), 3u);
}

TEST_F(AchievementPanelTest, TheFilterOpensByItsKeyAndTheCancelThatClosesItLeavesThePanelOpen) {
    Enter();
    GameAchievementPanelView& panel = Open();
    EXPECT_TRUE(panel.IsFilterBadgeShown());  // a reward waits
    Tap("e");
    ASSERT_TRUE(panel.IsFilterDropdownOpen());
    PressCancel();
    Frames(3);
    EXPECT_FALSE(panel.IsFilterDropdownOpen());
    EXPECT_TRUE(handler->IsSubPanelOpen());
    // The not-reached filter, chosen from the keyboard: two rows, the first selected.
    Tap("e");
    Tap("downArrow");
    PressSubmit();
    Frames(5);
    ASSERT_EQ(panel.Rows().size(), 2u);
    for (AchievementItemButtonView* row : panel.Rows()) EXPECT_EQ(row->ShownStatus(), AchievementStatus::Locked);
    EXPECT_TRUE(Row(0).IsSelected());
    EXPECT_EQ(panel.DetailTitle(), Row(0).TitleText());
    // The claimed filter, chosen with the pointer, matches nothing: the no-data line and an empty
    // detail with a dead button.
    Click(panel.FilterDropdown()->OpenButtonView()->GetGameObject());
    Frames(3);
    ASSERT_TRUE(panel.IsFilterDropdownOpen());
    Click(panel.FilterDropdown()->Items()[3]->GetGameObject());
    Frames(5);
    EXPECT_TRUE(panel.Rows().empty());
    EXPECT_TRUE(panel.IsNoDataShown());
    EXPECT_EQ(panel.DetailTitle(), "");
    EXPECT_FALSE(panel.IsClaimButtonInteractable());
    CloseByCancel();
    EXPECT_FALSE(handler->IsSubPanelOpen());
}

TEST_F(AchievementPanelTest, AClickOnTheDimmedScreenBesideTheCardClosesThePanel) {
    Enter();
    Open();
    // Halfway down the screen's left edge lies outside the card, on the dimmed screen around it.
    const platform::SizeI screen = platform::Canvas::OutputSize();
    pointer.pointerPosition = {screen.width * 0.04f, screen.height * 0.5f};
    Frame();
    pointer.Press();
    Frame();
    pointer.Release();
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 60);
    EXPECT_FALSE(handler->IsSubPanelOpen());
}

// One achievement: the list's Up and Down come back to its only row.
class OneAchievementPanelTest : public AchievementPanelTest {
protected:
    void SetUp() override {
        data.Achievements = {AchievementRow(1, {{C::Item_Money, "100"}})};
        MainScreenFixture::SetUp();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
    }
};

TEST_F(OneAchievementPanelTest, UpAndDownStayOnTheOnlyRow) {
    Enter();
    GameAchievementPanelView& panel = Open();
    ASSERT_EQ(panel.Rows().size(), 1u);
    CustomButton* row = Row(0).GetCustomButton();
    EXPECT_EQ(row->GetNavigation().selectOnUp.Get(), static_cast<platform::Selectable*>(row));
    EXPECT_EQ(row->GetNavigation().selectOnDown.Get(), static_cast<platform::Selectable*>(row));
    Tap("downArrow");
    EXPECT_TRUE(Row(0).IsSelected());
    // Not reached: no way right to a dead claim button.
    EXPECT_EQ(row->GetNavigation().selectOnRight.Get(), nullptr);
}

}  // namespace
}  // namespace game::testing
