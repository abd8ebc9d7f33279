#include <gtest/gtest.h>

#include <iterator>

#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "GameFlow/SubPanelHandlers/GameAchievementPanelHandler.h"
#include "UIParts/GameAchievementPanel/AchievementItemButtonView.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "Tutorial/TutorialManager.h"
#include "UI/PanelSystem/PanelManager.h"

namespace game::testing {
namespace {

using Button = MainMenuPanelView::Button;

// The main screen driven by the keyboard and a pad through the game's own bindings.
class MainScreenInputTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        pad = &platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Pad", platform::GamepadFamily::XInput);
    }
    void PadTap(platform::GamepadButton button) {
        pad->QueueButton(button, true);
        Frame();
        pad->QueueButton(button, false);
        Frame();
    }
    void Hold(const char* key, bool down) {
        keyboard->QueueKey(key, down);
        Frame();
        Frame();
    }
    GameAchievementPanelView* AchievementPanel() {
        return PanelManager::Instance()->GetPanel<GameAchievementPanelView>("GameAchievementPanel");
    }
    void OpenAchievements() {
        ClickButton(Button::Achievement);
        FramesUntil([&] { return AchievementPanel() && handler->IsSubPanelOpen(); }, 60);
        Frames(20);
    }

    platform::Gamepad* pad = nullptr;
};

TEST_F(MainScreenInputTest, HoldingMenuActiveSelectsAMenuButtonAndTheArrowsGoAlongTheBarAutoIncluded) {
    Enter();
    Hold("leftShift", true);
    EXPECT_TRUE(Menu().IsMenuModeActive());
    EXPECT_TRUE(ButtonOf(Button::Streaming).IsSelected());
    // Down and Right go along the bar to the right, round to Auto at its left end; Up and Left back.
    const Button bar[] = {Button::Streaming, Button::Building, Button::Story, Button::Achievement,
                          Button::SystemMenu, Button::AutoMode, Button::Streaming};
    for (std::size_t i = 1; i < std::size(bar); ++i) {
        Navigate(i % 2 ? platform::Vector2{0.0f, -1.0f} : platform::Vector2{1.0f, 0.0f});
        EXPECT_TRUE(ButtonOf(bar[i]).IsSelected()) << i;
    }
    Navigate({0.0f, 1.0f});
    EXPECT_TRUE(ButtonOf(Button::AutoMode).IsSelected());
    Navigate({-1.0f, 0.0f});
    EXPECT_TRUE(ButtonOf(Button::SystemMenu).IsSelected());
    Hold("leftShift", false);
    EXPECT_FALSE(Menu().IsMenuModeActive());
    // Back in menu mode the button used last is selected again.
    Hold("leftShift", true);
    EXPECT_TRUE(ButtonOf(Button::SystemMenu).IsSelected());
    // Auto is taken by keys like the others: Submit on it asks whether to start auto mode.
    Navigate({0.0f, -1.0f});
    ASSERT_TRUE(ButtonOf(Button::AutoMode).IsSelected());
    Submit();
    Hold("leftShift", false);
    EXPECT_TRUE(FramesUntil([] { return PanelManager::Instance()->HasPanel("ConfirmPanel"); }, 60));
    // The key let go under the question counts once it is answered: the menu is idle again and
    // the camera free.
    Frames(30);
    PressCancel();
    EXPECT_TRUE(FramesUntil([] { return !PanelManager::Instance()->HasPanel("ConfirmPanel"); }, 60));
    Frames(2);
    EXPECT_FALSE(Menu().IsMenuModeActive());
    EXPECT_TRUE(PanelManager::Instance()->IsCameraControlAllowed());
}

TEST_F(MainScreenInputTest, WhileATutorialMessageShowsHoldingMenuActiveLeavesTheMenuIdleAndTheCameraFree) {
    Enter();
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    System().SetTutorialProgress("Tutorial01", 17);
    TutorialManager& runner = *TutorialManager::Instance();
    auto run = Start(runner.RunAsync("Tutorial01", {}));
    ASSERT_TRUE(FramesUntil([&] { return runner.IsShowingGuide(); }, 60));
    Hold("leftShift", true);
    EXPECT_FALSE(Menu().IsMenuModeActive());
    EXPECT_TRUE(PanelManager::Instance()->IsCameraControlAllowed());
    Hold("leftShift", false);
    EXPECT_FALSE(Menu().IsMenuModeActive());
    EXPECT_TRUE(PanelManager::Instance()->IsCameraControlAllowed());
    runner.ResetState();
    Frames(2);
    EXPECT_TRUE(run.Done());
    TutorialManager::ResetForTesting();

    // With the message gone the menu takes the hold again.
    Hold("leftShift", true);
    EXPECT_TRUE(Menu().IsMenuModeActive());
    EXPECT_FALSE(PanelManager::Instance()->IsCameraControlAllowed());
    Hold("leftShift", false);
}

TEST_F(MainScreenInputTest, TheAchievementPanelClosesOnCancelFromTheKeyboardAndThePad) {
    Enter();
    for (bool byPad : {false, true}) {
        SCOPED_TRACE(byPad ? "pad" : "keyboard");
        OpenAchievements();
        ASSERT_TRUE(AchievementPanel());
        EXPECT_FALSE(WorldTimeRunning());
        if (byPad)
            PadTap(platform::GamepadButton::East);
        else
            PressCancel();
        FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 60);
        EXPECT_FALSE(handler->IsSubPanelOpen());
        Frames(5);
        EXPECT_FALSE(PanelManager::Instance()->HasPanel("GameAchievementPanel"));
        EXPECT_TRUE(WorldTimeRunning());
    }
}

TEST_F(MainScreenInputTest, TheTimeAndSwitcherKeysAndPadButtonsWork) {
    Enter();
    // Presses a few frames apart: the input lets one press through every five frames.
    Tap("x");
    EXPECT_FALSE(WorldTimeRunning());
    Frames(6);
    Tap("x");
    EXPECT_TRUE(WorldTimeRunning());
    Tap("c");
    EXPECT_EQ(handler->CurrentViewType().Value(), CameraViewType::Office);
    Frames(6);
    PadTap(platform::GamepadButton::Select);
    EXPECT_EQ(handler->CurrentViewType().Value(), CameraViewType::World);
}

TEST_F(MainScreenInputTest, TheSystemMenuInputOpensTheRegisteredScreen) {
    auto menu = Fake(SubPanelKind::SystemMenu);
    Enter();
    PadTap(platform::GamepadButton::Start);
    EXPECT_EQ(menu->shown, 1);
    EXPECT_EQ(handler->CurrentSubPanelKind(), SubPanelKind::SystemMenu);
    Close(*menu);
    EXPECT_FALSE(handler->IsSubPanelOpen());
}

// Three achievements, the second reached with its reward waiting, played with a pad.
class AchievementPadTest : public MainScreenInputTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            GameAchievementData row;
            row.GameAchievementName = static_cast<GameAchievementName>(i);
            row.TitleKey = "GameAchievement0" + std::to_string(i + 1) + "_title";
            row.GameAchievementClearRewardList = {{GameAchievementRewardCategory::Item_Money, "100"}};
            data.Achievements.push_back(row);
        }
        MainScreenInputTest::SetUp();
        System().AddClearedGameAchievement(static_cast<GameAchievementName>(1));
    }
    CustomButtonView& Row(std::size_t i) { return *AchievementPanel()->Rows()[i]; }
};

TEST_F(AchievementPadTest, TheListWrapsSubmitGoesToTheClaimAndCancelComesBackToTheList) {
    Enter();
    OpenAchievements();
    ASSERT_TRUE(AchievementPanel());
    ASSERT_EQ(AchievementPanel()->Rows().size(), 3u);
    PadTap(platform::GamepadButton::DpadDown);
    PadTap(platform::GamepadButton::DpadUp);
    ASSERT_TRUE(Row(0).IsSelected());
    // Up from the first row is the last; down from the last is the first.
    PadTap(platform::GamepadButton::DpadUp);
    EXPECT_TRUE(Row(2).IsSelected());
    PadTap(platform::GamepadButton::DpadDown);
    EXPECT_TRUE(Row(0).IsSelected());
    // Submit on the reached row moves on to its claim button; Submit there claims.
    PadTap(platform::GamepadButton::DpadDown);
    ASSERT_TRUE(Row(1).IsSelected());
    PadTap(platform::GamepadButton::South);
    EXPECT_TRUE(AchievementPanel()->ClaimButton()->IsSelected());
    // Cancel from the claim button comes back to the row and leaves the panel open.
    PadTap(platform::GamepadButton::East);
    Frames(3);
    EXPECT_TRUE(handler->IsSubPanelOpen());
    EXPECT_TRUE(Row(1).IsSelected());
    PadTap(platform::GamepadButton::South);
    const int money = Items().GetItemCountRP(ItemName::Item_Money).Value();
    PadTap(platform::GamepadButton::South);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money + 100);
    EXPECT_EQ(PlayedCount(GameAchievementPanelHandler::RewardGetSound), 1);
    // The focus is back on the claimed row.
    EXPECT_TRUE(Row(1).IsSelected());
    PadTap(platform::GamepadButton::East);
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 60);
    EXPECT_FALSE(handler->IsSubPanelOpen());
}

}  // namespace
}  // namespace game::testing
