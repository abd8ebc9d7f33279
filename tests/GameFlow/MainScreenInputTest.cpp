#include <gtest/gtest.h>

#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"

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

TEST_F(MainScreenInputTest, HoldingMenuActiveSelectsAMenuButtonAndUpAndDownGoRoundTheMenu) {
    Enter();
    Hold("leftShift", true);
    EXPECT_TRUE(Menu().IsMenuModeActive());
    EXPECT_TRUE(ButtonOf(Button::Streaming).IsSelected());
    // Up moves forward through the list and wraps; Down moves back.
    ButtonOf(Button::SystemMenu).Select();
    Navigate({0.0f, 1.0f});
    EXPECT_TRUE(ButtonOf(Button::Streaming).IsSelected());
    Navigate({0.0f, -1.0f});
    EXPECT_TRUE(ButtonOf(Button::SystemMenu).IsSelected());
    Hold("leftShift", false);
    EXPECT_FALSE(Menu().IsMenuModeActive());
    // Back in menu mode the button used last is selected again.
    Hold("leftShift", true);
    EXPECT_TRUE(ButtonOf(Button::SystemMenu).IsSelected());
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

}  // namespace
}  // namespace game::testing
