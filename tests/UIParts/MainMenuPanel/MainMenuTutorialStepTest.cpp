#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "Platform/UI/Text.h"
#include "Tutorial/TutorialManager.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"

namespace game::testing {
namespace {

using B = MainMenuPanelView::Button;

// The first tutorial's placement lesson over the real main screen, played with the keyboard: the
// lesson leaves the building button live, and the menu's pad list must still reach it.
class MainMenuTutorialStepTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        if ((drawn = shots.Open())) {
            platform::Text::SetFontMetrics(nullptr);
            platform::Text::SetUILanguage("en");
        }
    }
    void TearDown() override {
        shots.Close();
        TutorialManager::ResetForTesting();
        MainScreenFixture::TearDown();
    }
    bool Live(B which) { return ButtonOf(which).GetCustomButton()->IsInteractable(); }
    platform::Selectable* Up(B which) { return ButtonOf(which).GetCustomButton()->GetNavigation().selectOnUp.Get(); }
    platform::Selectable* Down(B which) { return ButtonOf(which).GetCustomButton()->GetNavigation().selectOnDown.Get(); }
    void HoldMenu(bool down) {
        keyboard->QueueKey("leftShift", down);
        Frame();
        Frame();
    }
    // Into the lesson that waits for a placed piece, its message read and tapped away.
    void ReachPlacementStep() {
        Enter();
        System().AddReadStoryName(StoryEpisodeKey::Ep01);
        System().SetTutorialProgress("Tutorial01", 17);
        TutorialManager& runner = *TutorialManager::Instance();
        run.emplace(Start(runner.RunAsync("Tutorial01", {})));
        ASSERT_TRUE(FramesUntil([&] { return runner.IsShowingGuide(); }, 60));
        TutorialGuideView& guide = *runner.GuideView();
        ASSERT_TRUE(FramesUntil([&] { return !guide.IsTypewriting(); }, 600));
        Frames(6);
        PressSubmit();
        ASSERT_TRUE(FramesUntil([&] { return runner.IsWaitingForAction(); }, 60));
    }
    UIScreenshots shots;
    bool drawn = false;
    std::optional<Running<bool>> run;
};

TEST_F(MainMenuTutorialStepTest, ThePlacementLessonKeepsBuildingAndSystemReachableFromEachOther) {
    ReachPlacementStep();
    ASSERT_TRUE(Live(B::Building));
    EXPECT_TRUE(Live(B::SystemMenu));
    for (B which : {B::Streaming, B::Story, B::Achievement, B::AutoMode}) EXPECT_FALSE(Live(which));

    HoldMenu(true);
    ASSERT_TRUE(Menu().IsMenuModeActive());
    // The first live button of the list is selected; Up and Down swap between the two live ones.
    EXPECT_TRUE(ButtonOf(B::Building).IsSelected());
    Navigate({0.0f, 1.0f});
    EXPECT_TRUE(ButtonOf(B::SystemMenu).IsSelected());
    Navigate({0.0f, 1.0f});
    EXPECT_TRUE(ButtonOf(B::Building).IsSelected());
    Navigate({0.0f, -1.0f});
    EXPECT_TRUE(ButtonOf(B::SystemMenu).IsSelected());
    Navigate({0.0f, -1.0f});
    EXPECT_TRUE(ButtonOf(B::Building).IsSelected());
    // The locked ones lead nowhere.
    for (B which : {B::Streaming, B::Story, B::Achievement}) {
        EXPECT_EQ(Up(which), nullptr);
        EXPECT_EQ(Down(which), nullptr);
    }

    if (drawn) {
        Frames(20);
        shots.Take("main_menu_tutorial_placement.png");
    }
    HoldMenu(false);
}

TEST_F(MainMenuTutorialStepTest, EachActionStepLeavesItsOwnButtonsAndTheSystemMenu) {
    Enter();
    struct Case {
        TutorialActionType action;
        std::vector<B> live;
    };
    const Case cases[] = {
        {TutorialActionType::CompleteCommission, {B::SystemMenu}},
        {TutorialActionType::PlaceEquipment, {B::Building, B::SystemMenu}},
        {TutorialActionType::CompleteStreaming, {B::Streaming, B::SystemMenu}},
        {TutorialActionType::None, {B::Streaming, B::Building, B::Story, B::Achievement, B::SystemMenu, B::AutoMode}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        Menu().SetTutorialActionButtons(c.action);
        for (B which : {B::Streaming, B::Building, B::Story, B::Achievement, B::SystemMenu, B::AutoMode}) {
            const bool expected = std::find(c.live.begin(), c.live.end(), which) != c.live.end();
            EXPECT_EQ(Live(which), expected) << static_cast<int>(which);
        }
        // The live buttons form one cycle in their order along the bar: Down from each leads to
        // the next live one to its right, Up back.
        std::vector<B> cycle;
        for (B which : {B::AutoMode, B::Streaming, B::Building, B::Story, B::Achievement, B::SystemMenu})
            if (Live(which)) cycle.push_back(which);
        for (std::size_t j = 0; j < cycle.size(); ++j) {
            EXPECT_EQ(Down(cycle[j]), ButtonOf(cycle[(j + 1) % cycle.size()]).GetCustomButton());
            EXPECT_EQ(Up(cycle[(j + 1) % cycle.size()]), ButtonOf(cycle[j]).GetCustomButton());
        }
    }
}

}  // namespace
}  // namespace game::testing
