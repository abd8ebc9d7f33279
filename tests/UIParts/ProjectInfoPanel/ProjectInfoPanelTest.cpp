/*
 * Drives a ProjectInfoPanelHandler with cursor moves, clicks and status changes, and checks the
 * texts, lock, sounds and payment that follow. The fixture describes two commissions, makes both
 * buildings wait and then initializes the panel, so a test only has to point the cursor at a
 * building to open it. Small helpers turn the view's cost and reward lines into strings that can
 * be compared whole. The screenshot fixture at the end reuses all of this and checks the drawn
 * pixels as well.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "GameFlow/SubPanelHandlers/ProjectInfoPanelHandler.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanelView.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_CostItemView.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_RewardItemView.h"

namespace game::testing {
namespace {

constexpr BuildingName Cafe = BuildingName::Building_MaidCafe;
constexpr BuildingName Kitchen = BuildingName::Building_FullCourseKitchen;

// The cafe costs 1,000 money and some mental and pays talk and money, with a fans bonus; the
// kitchen's only item costs 0 and it has no mental cost.
class ProjectInfoPanelTest : public MainScreenFixture {
protected:
    // The master data is filled in the constructor because the test framework runs it before
    // SetUp, so the data is complete when MainScreenFixture::SetUp starts.
    ProjectInfoPanelTest() {
        data.TownBuildings = {Cafe, Kitchen};
        CommissionData cafe = CommissionRow(Cafe, CommissionName::Commission03, 3, MentalCostKey::MentalCost_01,
                                            {{CommissionRewardCategory::Status, "Status_Talk", 3},
                                             {CommissionRewardCategory::Item, "Item_Money", 2500}});
        cafe.TitleKey = "Commission03_title";
        cafe.ConsumeItemList = {{ItemName::Item_Money, 1000}};
        cafe.BonusData = {ItemCategory::Item, "Item_Fans", 10, 1.5f, true};
        CommissionData kitchen = CommissionRow(Kitchen, CommissionName::Commission04, 1);
        kitchen.TitleKey = "Commission04_title";
        kitchen.ConsumeItemList = {{ItemName::Item_Power, 0}};
        data.Commissions = {cafe, kitchen};
        data.MentalRanges = {{MentalCostKey::MentalCost_01, "MentalCost_01_title", 10, 20}};
    }
    void SetUp() override {
        MainScreenFixture::SetUp();
        // The panel opens only for a building whose commission is waiting, so both are made to
        // wait before any cursor move.
        GameStore::Instance()->State->UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
        GameStore::Instance()->State->UpdateCommissionStatus(Kitchen, CommissionStatus::Waiting);
        Await(panel.InitializeAsync({}));
        // A fatal failure in SetUp keeps the test body from running, which protects View(), where
        // the pointer is dereferenced without a check.
        ASSERT_NE(panel.View(), nullptr);
    }
    void TearDown() override {
        // The panel is closed and disposed before the base fixture is torn down, the reverse of
        // the order in SetUp.
        Await(panel.CloseAsync({}));
        panel.Dispose();
        MainScreenFixture::TearDown();
    }
    void SetMoney(int value) {
        // Taking away the whole balance first makes the result exact whatever was there before:
        // going from 5,000 to 900 subtracts 5,000 and then adds 900.
        Items().SubtractItemCount(ItemName::Item_Money, Items().GetItemCountRP(ItemName::Item_Money).Value());
        Items().AddItemCount(ItemName::Item_Money, value);
    }
    ProjectInfoPanelView& View() { return *panel.View(); }
    std::vector<std::string> Costs() {
        std::vector<std::string> out;
        // An unaffordable line gets a suffix, so one string comparison covers both the amount and
        // the sufficiency flag, as in "-1,000 (missing)".
        for (auto* line : View().CostLines()) out.push_back(line->ValueText() + (line->IsSufficient() ? "" : " (missing)"));
        return out;
    }
    std::vector<std::string> Rewards() {
        std::vector<std::string> out;
        for (auto* line : View().RewardLines()) out.push_back(line->NameText() + " " + line->ValueText());
        return out;
    }
    // Presses at (100, 100) and clicks `moved` units to the right of it. The view's handlers are
    // called directly, and the distance between the two positions is what separates a click from a
    // drag.
    void ClickBody(float moved) {
        platform::PointerEventData down;
        down.position = {100.0f, 100.0f};
        View().OnPointerDown(down);
        platform::PointerEventData click;
        click.position = {100.0f + moved, 100.0f};
        View().OnPointerClick(click);
    }

    ProjectInfoPanelHandler panel;
};

TEST_F(ProjectInfoPanelTest, FillsTheCommissionAndSaysWhatIsMissing) {
    struct Case {
        int money;
        std::vector<std::string> costs;
        bool canStart;
        std::string reason;
    };
    // Only the money differs between the cases: 900 is below the price of 1,000 and 5,000 is above
    // it. The mental line is the same in both, so the money alone decides whether the start is
    // allowed.
    const std::vector<Case> cases = {
        {900, {"-1,000 (missing)", "Mental A little tiring"}, false, "Not enough Funds"},
        {5000, {"-1,000", "Mental A little tiring"}, true, ""},
    };
    for (const Case& c : cases) {
        SetMoney(c.money);
        // Hiding first makes the second case open the panel afresh with the new balance, although
        // the cursor names the same building as before.
        panel.HidePanel();
        panel.UpdateCursorBuilding(Cafe);
        ASSERT_TRUE(panel.IsShowing()) << c.money;
        EXPECT_EQ(View().Title(), "Take the Job");
        EXPECT_EQ(View().From(), "Maid Café");
        EXPECT_EQ(View().Subject(), "Café Poster Girl");
        EXPECT_EQ(View().Duration(), "3 days");
        EXPECT_EQ(Costs(), c.costs) << c.money;
        EXPECT_FALSE(View().IsNoCostVisible());
        EXPECT_EQ(Rewards(), (std::vector<std::string>{"Talk +3", "Funds +2,500"}));
        EXPECT_EQ(View().StartButton()->GetCustomButton()->IsInteractable(), c.canStart) << c.money;
        // An empty reason in the table means that no reason line may be visible.
        EXPECT_EQ(View().IsInsufficientVisible(), !c.reason.empty()) << c.money;
        if (!c.reason.empty()) {
            EXPECT_EQ(View().InsufficientText(), c.reason);
        }
        EXPECT_FALSE(View().CancelButton()->GetGameObject().ActiveSelf());
        // Fans are at their starting 12, above the bonus threshold of 10: the line is gold.
        EXPECT_EQ(View().BonusColor(), ProjectInfoPanelView::BonusActiveColor);
    }
    // Each of the two cases opened the panel from hidden, and each opening plays the sound once.
    EXPECT_EQ(PlayedCount(ProjectInfoPanelHandler::ClickSe), 2);
}

TEST_F(ProjectInfoPanelTest, ACommissionWhoseCostsAreZeroShowsNoCost) {
    panel.UpdateCursorBuilding(Kitchen);
    ASSERT_TRUE(panel.IsShowing());
    // The commission does have a cost entry, with an amount of 0. It has to be left out of the
    // lines, since the no-cost text stands for a list with nothing to pay and not for a missing
    // list.
    EXPECT_TRUE(Costs().empty());
    EXPECT_TRUE(View().IsNoCostVisible());
    EXPECT_EQ(View().BonusText(), "");
    EXPECT_TRUE(View().StartButton()->GetCustomButton()->IsInteractable());
}

TEST_F(ProjectInfoPanelTest, FollowsTheCursorAndHoldsALockedCommission) {
    panel.UpdateCursorBuilding(Cafe);
    panel.UpdateCursorBuilding(Kitchen);  // from one waiting building to the next: refilled, no sound
    EXPECT_EQ(panel.CurrentBuildingName(), Kitchen);
    EXPECT_EQ(PlayedCount(ProjectInfoPanelHandler::ClickSe), 1);
    // Without a lock, leaving the buildings hides the panel.
    panel.UpdateCursorBuilding(BuildingName::None);
    EXPECT_FALSE(panel.IsShowing());

    panel.UpdateCursorBuilding(Cafe);
    // The two distances pin the limit from both sides: 10.5 is already a drag, while exactly 10.0
    // still counts as a click and locks.
    ClickBody(10.5f);  // a drag, not a click
    EXPECT_FALSE(panel.IsLocked());
    ClickBody(10.0f);
    EXPECT_TRUE(panel.IsLocked());
    EXPECT_EQ(View().LockColor(), ProjectInfoPanelView::DefaultLockedColor);
    // While locked, neither another waiting building nor an empty spot may replace or hide the
    // cafe.
    panel.UpdateCursorBuilding(Kitchen);
    panel.UpdateCursorBuilding(BuildingName::None);
    EXPECT_EQ(panel.CurrentBuildingName(), Cafe);
    EXPECT_TRUE(panel.IsShowing());

    // The locked commission is withdrawn: the panel goes with it, unlocked, and the cursor is
    // followed again from the next move.
    GameStore::Instance()->State->UpdateCommissionStatus(Cafe, CommissionStatus::Unselected);
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_FALSE(panel.IsLocked());
    EXPECT_EQ(View().LockColor(), ProjectInfoPanelView::DefaultUnlockedColor);
    // The single sound belongs to the click that locked the panel; the release caused by the
    // withdrawal is silent.
    EXPECT_EQ(PlayedCount(ProjectInfoPanelHandler::LockSe), 1);
    panel.UpdateCursorBuilding(Kitchen);
    EXPECT_EQ(panel.CurrentBuildingName(), Kitchen);
    EXPECT_FALSE(panel.IsLocked());
}

TEST_F(ProjectInfoPanelTest, StartingPaysOnceSendsHerAndHides) {
    SetMoney(5000);
    panel.UpdateCursorBuilding(Cafe);
    // The panel is locked before the start so that the start also has to release the lock.
    ClickBody(0.0f);
    ASSERT_TRUE(panel.IsLocked());
    Click(View().StartButton()->GetGameObject());
    EXPECT_EQ(PlayedCount(ProjectInfoPanelHandler::StartSe), 1);
    // 5,000 less the price of 1,000 leaves 4,000; paying twice would leave 3,000.
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), 4000);
    EXPECT_FALSE(panel.IsShowing());
    EXPECT_FALSE(panel.IsLocked());
    EXPECT_EQ(GameStore::Instance()->State->GetCommissionStatus(Cafe), CommissionStatus::Executing);
    RuviActionManager& ruvi = RuviActionManager::Instance();
    EXPECT_NE(ruvi.CurrentState().Value(), RuviActionState::IdleAtOffice);
    // The cafe is now executing and no longer waiting, so pointing at it opens nothing.
    panel.UpdateCursorBuilding(Cafe);
    EXPECT_FALSE(panel.IsShowing());

    // The kitchen explains why it cannot start, and follows her live.
    panel.UpdateCursorBuilding(Kitchen);
    EXPECT_FALSE(View().StartButton()->GetCustomButton()->IsInteractable());
    // The text about heading out exists only while she is on her way, so it is checked only in
    // that state. Her arrival is then reported by hand, and the open panel must change its text
    // without another cursor move. Either way the check after this block sees her at work.
    if (ruvi.CurrentState().Value() == RuviActionState::MovingToCommission) {
        EXPECT_EQ(View().InsufficientText(), "I'm heading out!");
        ruvi.OnArrivedAtCommissionBuilding();
    }
    EXPECT_EQ(View().InsufficientText(), "Busy with another job");
}

class ProjectInfoPanelScreenshotTest : public ProjectInfoPanelTest {
protected:
    void SetUp() override {
        ProjectInfoPanelTest::SetUp();
        // A skip in SetUp leaves out the test body, but TearDown still runs, so Close is reached
        // after a failed Open too.
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
    }
    void TearDown() override {
        shots.Close();
        ProjectInfoPanelTest::TearDown();
    }
    UIScreenshots shots;
};

TEST_F(ProjectInfoPanelScreenshotTest, WithEnoughAndWithMissingCosts) {
    for (const int money : {5000, 900}) {
        SetMoney(money);
        panel.HidePanel();
        panel.UpdateCursorBuilding(Cafe);
        Frames(2);
        // The cafe's price of 1,000 divides the two amounts, here and in the checks below.
        const std::string name = money >= 1000 ? "ProjectInfoPanel_Enough.png" : "ProjectInfoPanel_Missing.png";
        const platform::ImagePixels shot = shots.Take(name);
        // The boxes below are screen rectangles used directly as pixel areas, so the picture must
        // have the expected width first.
        ASSERT_EQ(shot.width, 1600);
        // The money line is red only while the money is short.
        platform::GameObject* value = View().CostLines()[0]->GetGameObject().FindChild("Value");
        const platform::RectF box = platform::UIFactory::Rect(*value).ScreenRect();
        // Red must be strong while green and blue stay low. White or grey text has nearly equal
        // channels and is not counted.
        const int reddish = Pixels::Count(shot, box, [](platform::Color c) { return c.r > 0.8f && c.g < 0.6f && c.b < 0.6f; });
        if (money >= 1000) {
            EXPECT_EQ(reddish, 0) << name;
        } else {
            EXPECT_GT(reddish, 20) << name;
        }
        // The reason line is drawn only when something is missing.
        platform::GameObject* reason = View().GetGameObject().FindChild("Card")->FindChild("InsufficientText");
        const platform::RectF reasonBox = platform::UIFactory::Rect(*reason).ScreenRect();
        if (money >= 1000) {
            EXPECT_FALSE(reason->ActiveSelf());
        } else {
            EXPECT_GT(Pixels::CountLight(shot, reasonBox) + reddish, 20) << name;
        }
    }
}

}  // namespace
}  // namespace game::testing
