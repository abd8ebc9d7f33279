#include <gtest/gtest.h>

#include <functional>

#include "UI/PanelSystem/PanelNames.h"

#include "GameFlow/SubPanelHandlers/SystemMenuPanelHandler.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/SystemMenuPanel/SystemMenuPanelView.h"

namespace game::testing {
namespace {

using Button = MainMenuPanelView::Button;

// The main screen with its real system menu and achievement panel, played by a player who mashes
// Escape, Submit and the mouse through every opening and closing.
class KeyMashingTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        SubPanelRegistry::Instance().Register(SubPanelKind::SystemMenu,
                                              [] { return std::make_shared<SystemMenuPanelHandler>(); });
    }
    void TearDown() override {
        GameFlowManager::ResetInstance();
        MainScreenFixture::TearDown();
    }
    static bool Has(std::string_view panel) { return PanelManager::Instance()->HasPanel(panel); }
    // One round of mashing: Escape, a click on the middle of the screen, Submit, a frame apart.
    void MashOnce() {
        Tap("escape");
        pointer.pointerPosition = {800, 450};
        pointer.Press();
        Frame();
        pointer.Release();
        Frame();
        Tap("f");
    }
};

TEST_F(KeyMashingTest, EscapeRightAfterLeavingForAStreamOpensNoMenuThatOutlivesTheScreen) {
    Enter();
    // The stream is on its way (as after Go Live) while the player presses Escape: a menu on its
    // way in is dropped when the main screen is left.
    Tap("escape");
    ASSERT_TRUE(handler->IsSubPanelOpen());
    platform::Forget(
        GameFlowManager::Instance().TransitionAsync(GameState::Streaming, nullptr, StateTransitionConfig::NoFade()));
    for (int i = 0; i < 15; ++i) MashOnce();
    Frames(30);
    EXPECT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Streaming);
    EXPECT_FALSE(Has(PanelNames::SystemMenu));
}

TEST_F(KeyMashingTest, ABurstOfKeysAndClicksThroughTheMenuAndTheAchievementsEndsOnAPlainMainScreen) {
    Enter();
    struct Case {
        const char* what;
        std::function<void()> open;
        std::string_view panel;
    } cases[] = {
        {"system menu by Escape", [&] { Tap("escape"); }, PanelNames::SystemMenu},
        {"system menu by its button", [&] { ClickButton(Button::SystemMenu); }, PanelNames::SystemMenu},
        {"achievements", [&] { ClickButton(Button::Achievement); }, PanelNames::GameAchievement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        for (int i = 0; i < 15; ++i) {
            MashOnce();
            Frames(i % 3);
        }
        // However the burst left it, two Escapes a second apart close whatever is open.
        for (int i = 0; i < 4 && handler->IsSubPanelOpen(); ++i) {
            Tap("escape");
            FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 60);
        }
        Frames(30);
        EXPECT_FALSE(handler->IsSubPanelOpen());
        EXPECT_FALSE(Has(c.panel));
        EXPECT_TRUE(WorldTimeRunning());
    }
}

TEST_F(KeyMashingTest, OneEscapeClosesThePanelOnTopAndNothingElse) {
    auto menu = Fake(SubPanelKind::SystemMenu);
    Enter();
    ClickButton(Button::Achievement);
    FramesUntil([&] { return Has(PanelNames::GameAchievement) && handler->IsSubPanelOpen(); }, 60);
    Frames(20);
    // Held a little, as a player presses it.
    keyboard->QueueKey("escape", true);
    Frames(3);
    keyboard->QueueKey("escape", false);
    Frames(40);
    EXPECT_FALSE(Has(PanelNames::GameAchievement));
    EXPECT_EQ(menu->shown, 0) << "the Escape that closed the achievements also opened the system menu";
    EXPECT_FALSE(handler->IsSubPanelOpen());
    // The next Escape is a new press: it opens the menu.
    Tap("escape");
    EXPECT_EQ(menu->shown, 1);
    Close(*menu);
}

}  // namespace
}  // namespace game::testing
