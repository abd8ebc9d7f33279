#include <gtest/gtest.h>

#include "Tutorial/TutorialManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "Platform/UI/Image.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"

namespace game::testing {
namespace {

// The first tutorial over the real main screen: its menu follows the guide without any hook.
class TutorialOverMainScreenTest : public MainScreenFixture {
protected:
    void TearDown() override {
        TutorialManager::ResetForTesting();
        MainScreenFixture::TearDown();
    }
    bool Live(MainMenuPanelView::Button which) { return ButtonOf(which).GetCustomButton()->IsInteractable(); }
};

TEST_F(TutorialOverMainScreenTest, MessagesBlockTheMenuAndAnActionLeavesOnlyItsOwnButton) {
    Enter();
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    System().SetTutorialProgress("Tutorial01", 17);
    TutorialManager& runner = *TutorialManager::Instance();
    auto run = Start(runner.RunAsync("Tutorial01", {}));
    ASSERT_TRUE(FramesUntil([&] { return runner.IsShowingGuide(); }, 60));
    using B = MainMenuPanelView::Button;
    for (B which : {B::Building, B::Streaming, B::Story, B::Achievement, B::AutoMode, B::SystemMenu}) EXPECT_FALSE(Live(which));
    // Drawn as it acts: the system button in its disabled colour while the message shows.
    EXPECT_EQ(ButtonOf(B::SystemMenu).GetCustomButton()->TargetGraphic()->GetColor(), PanelStyle::Disabled);
    EXPECT_FALSE(WorldTimeRunning());

    TutorialGuideView& guide = *runner.GuideView();
    ASSERT_TRUE(FramesUntil([&] { return !guide.IsTypewriting(); }, 600));
    Frames(6);
    PressSubmit();
    ASSERT_TRUE(FramesUntil([&] { return runner.IsWaitingForAction(); }, 60));
    EXPECT_TRUE(Live(B::Building));
    EXPECT_TRUE(Live(B::SystemMenu));
    for (B which : {B::Streaming, B::Story, B::Achievement, B::AutoMode}) EXPECT_FALSE(Live(which));
    EXPECT_TRUE(WorldTimeRunning());

    runner.NotifyActionCompleted(TutorialActionType::PlaceEquipment);
    Frames(2);
    // The next message blocks them again; after the run they are all back.
    EXPECT_FALSE(Live(B::Building));
    runner.ResetState();
    Frames(2);
    EXPECT_TRUE(run.Done());
}

}  // namespace
}  // namespace game::testing
