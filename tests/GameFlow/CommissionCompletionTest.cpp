/*
 * Checks when the project-complete panel appears after a commission ends: at once on the open main
 * screen, or after the sub-panel or clear screen in front of it has closed. FinishTheCafe drives
 * the commission to its end through the state store and the date counter, and PanelUp asks the
 * panel manager whether the result is there. While it is up, the panel counts as an open sub-panel
 * and holds world time.
 */
#include <gtest/gtest.h>

#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/ProjectCompletePanel/ProjectCompletePanelView.h"
#include "UIParts/ClearPanel/ClearPanelView.h"

namespace game::testing {
namespace {

constexpr BuildingName Cafe = BuildingName::Building_MaidCafe;
using Button = MainMenuPanelView::Button;

// The main screen over a town whose cafe offers a one-day commission.
class CommissionCompletionTest : public MainScreenFixture {
protected:
    CommissionCompletionTest() {
        data.TownBuildings = {Cafe};
        data.Commissions = {CommissionRow(Cafe, CommissionName::Commission03, 1, MentalCostKey::None,
                                          {{CommissionRewardCategory::Item, "Item_Fans", 5}})};
    }
    // Takes the cafe through offer, trip, arrival and one day, in that order: the commission has
    // to be running when the date goes up, because that single day is its whole length.
    void FinishTheCafe() {
        StateStore& state = *GameStore::Instance()->State;
        state.UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
        state.StartRuviMoveToCommission(Cafe);
        RuviActionManager::Instance().OnArrivedAtCommissionBuilding();
        System().IncreaseDateCount();
        Frames(3);
    }
    bool PanelUp() {
        auto* view = manager->GetPanel<ProjectCompletePanelView>(std::string(PanelNames::ProjectComplete));
        return view != nullptr;
    }
};

TEST_F(CommissionCompletionTest, ACompletionWhileASubPanelIsOpenIsShownWhenItCloses) {
    auto streaming = Fake(SubPanelKind::StreamingSetting);
    Enter();
    ClickButton(Button::Streaming);
    ASSERT_EQ(streaming->shown, 1);
    FinishTheCafe();
    EXPECT_FALSE(PanelUp());
    // The 12 fans held before plus the reward of 5; the items do not wait for the panel.
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Fans).Value(), 12 + 5);  // granted all the same

    Close(*streaming);
    FramesUntil([&] { return PanelUp(); }, 120);
    ASSERT_TRUE(PanelUp());
    EXPECT_TRUE(handler->IsSubPanelOpen());
    EXPECT_FALSE(WorldTimeRunning());
    Frames(30);
    auto* view = manager->GetPanel<ProjectCompletePanelView>(std::string(PanelNames::ProjectComplete));
    Click(view->ConfirmButton()->GetGameObject());
    FramesUntil([&] { return !PanelUp(); }, 120);
    EXPECT_FALSE(PanelUp());
    // Confirming gives back both the sub-panel slot and world time.
    EXPECT_FALSE(handler->IsSubPanelOpen());
    EXPECT_TRUE(WorldTimeRunning());
}

TEST_F(CommissionCompletionTest, ACompletionWhileTheClearScreenIsUpIsShownWhenItCloses) {
    auto context = std::make_shared<GameStateContext>();
    context->CompletedStoryEpisodeKey = StoryEpisodeKey::Ep25;
    Enter(context);
    ClearPanelView* clear = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        // The panel can exist before its title is filled in, so the wait asks for both.
        clear = manager->GetPanel<ClearPanelView>("ClearPanel");
        return clear && !clear->TitleText().empty();
    }, 120));
    FinishTheCafe();
    EXPECT_FALSE(PanelUp());
    ASSERT_TRUE(FramesUntil([&] { return clear->IsRevealed(); }, 600));
    Click(clear->ContinueButton()->GetGameObject());
    ASSERT_TRUE(FramesUntil([&] { return PanelUp(); }, 120));
    EXPECT_TRUE(handler->IsSubPanelOpen());
    EXPECT_FALSE(WorldTimeRunning());
}

TEST_F(CommissionCompletionTest, ACompletionOnTheOpenMainScreenIsShownAtOnce) {
    Enter();
    FinishTheCafe();
    FramesUntil([&] { return PanelUp(); }, 120);
    EXPECT_TRUE(PanelUp());
    EXPECT_TRUE(handler->IsSubPanelOpen());
}

}  // namespace
}  // namespace game::testing
