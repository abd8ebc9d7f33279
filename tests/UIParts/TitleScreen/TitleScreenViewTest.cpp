/*
 * Checks how the title panel behaves over running frames: what is selected, where moves lead, when
 * a press counts and what the labels say. Tests that need the finished screen start with Open,
 * while those that act during the intro use Prepare and start the intro themselves. The results
 * are read from the event system's selection and from the clicks list. Both carry over from step
 * to step within a test, so each expected selection is also the starting point of the next move.
 */
#include <gtest/gtest.h>

#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/UI/CanvasGroup.h"
#include "UI/Animation/TitleScreenIntroAnimation.h"
#include "UIParts/TitleScreen/Version/VersionView.h"
#include "UIParts/TitleScreen/TitleScreenTestSupport.h"

namespace game::testing {
namespace {

using Clicks = std::vector<std::string>;

class TitleScreenViewTest : public TitleScreenFixture {};

TEST_F(TitleScreenViewTest, AfterTheIntroNewGameIsSelectedAndInputIsOpen) {
    ASSERT_NE(Open(false), nullptr);
    EXPECT_FALSE(intro.Canceled());
    EXPECT_FALSE(view->IsInputBlocked());
    EXPECT_TRUE(view->Group()->Interactable());
    EXPECT_TRUE(view->Group()->BlocksRaycasts());
    EXPECT_EQ(Selected(), Of(view->NewGameButton()));
    // These English words depend on the "en" locale chosen in the fixture's SetUp.
    EXPECT_EQ(view->NewGameButton()->Text(), "New Game");
    EXPECT_EQ(view->ContinueButton()->Text(), "Continue");
    EXPECT_EQ(view->SettingsButton()->Text(), "Settings");
    EXPECT_EQ(view->StaffButton()->Text(), "Credits");
}

// The column wraps at both ends; a Continue without a save drops out of it.
TEST_F(TitleScreenViewTest, PadMovesThroughTheColumnWithAndWithoutASave) {
    struct Case {
        bool hasSave;
        std::vector<const char*> down;  // New Game, then each Down
        std::vector<const char*> up;    // New Game, then each Up
    } cases[] = {
        {false, {"NewGameButton", "SettingsButton", "NewGameButton"}, {"NewGameButton", "SettingsButton", "NewGameButton"}},
        {true, {"NewGameButton", "ContinueButton", "SettingsButton", "NewGameButton"},
         {"NewGameButton", "SettingsButton", "ContinueButton", "NewGameButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hasSave ? "with a save" : "without a save");
        // gtest has already run SetUp once, so each case first takes that screen down and builds a
        // new one. The fixture object itself is the same, with its cts already cancelled by
        // TearDown; the walks below therefore select New Game themselves and do not rely on what
        // the intro left selected.
        TearDown();
        SetUp();
        ASSERT_NE(Open(c.hasSave), nullptr);
        EXPECT_EQ(view->ContinueButton()->GetCustomButton()->Interactable(), c.hasSave);
        // Down is y = -1 and Up is y = 1.
        for (const auto& [steps, direction] : {std::pair{&c.down, platform::Vector2{0, -1}}, std::pair{&c.up, platform::Vector2{0, 1}}}) {
            view->NewGameButton()->Select();
            Frame();
            // The selection is checked before each move, so entry 0 is the start itself. With a
            // save, the Down walk checks New Game, Continue, Settings and New Game again, which
            // proves the wrap; the move after the last check is not read, as the next direction
            // selects New Game afresh.
            for (std::size_t i = 0; i < steps->size(); ++i) {
                ASSERT_NE(Selected(), nullptr);
                EXPECT_EQ(Selected()->Name(), (*steps)[i]) << "step " << i;
                Navigate(direction);
            }
        }
    }
}

TEST_F(TitleScreenViewTest, SidewaysMovesReturnToTheColumnButtonUsedLast) {
    ASSERT_NE(Open(true), nullptr);
    // Before anything but the default was chosen, the selector's Right goes to New Game.
    view->GetLanguageSelect()->CustomButtonView()->Select();
    Frame();
    Navigate({1, 0});
    EXPECT_EQ(Selected(), Of(view->NewGameButton()));

    // Moving down to Continue makes it the button that sideways moves come back to: Left from
    // Staff and Right from the language selector both lead there until another column button is
    // selected.
    Navigate({0, -1});
    EXPECT_EQ(Selected(), Of(view->ContinueButton()));
    Navigate({1, 0});
    EXPECT_EQ(Selected(), Of(view->StaffButton()));
    Navigate({-1, 0});
    EXPECT_EQ(Selected(), Of(view->ContinueButton()));
    Navigate({-1, 0});
    EXPECT_EQ(Selected(), LanguageButton());
    Navigate({1, 0});
    EXPECT_EQ(Selected(), Of(view->ContinueButton()));

    // Staff is remembered as selected last but leaves the sideways links alone.
    Navigate({1, 0});
    EXPECT_EQ(view->LastSelectButton(), view->StaffButton()->GetCustomButton());
    Navigate({-1, 0});
    EXPECT_EQ(Selected(), Of(view->ContinueButton()));

    // The default selection is the button selected last (after a sub-panel closes).
    Navigate({0, -1});
    // Down has just gone from Continue to Settings. With the event system's selection cleared,
    // SelectDefaultButton can only find Settings from what the view itself remembers.
    events->SetSelectedGameObject(nullptr);
    view->SelectDefaultButton();
    EXPECT_EQ(Selected(), Of(view->SettingsButton()));
}

TEST_F(TitleScreenViewTest, ClicksTapsAndSubmitsDuringTheIntroDoNothing) {
    ASSERT_NE(Prepare(true), nullptr);
    intro = Start(view->PlayIntroAnimationAsync(cts.Token()));
    Frames(5);
    EXPECT_TRUE(view->IsInputBlocked());
    EXPECT_FALSE(view->Group()->Interactable());
    EXPECT_FALSE(view->Group()->BlocksRaycasts());
    Click(*Of(view->NewGameButton()));
    // The click above tries the pointer path. Selecting Continue directly gives Submit a target,
    // so the empty list shows that the submit path is closed as well.
    view->ContinueButton()->Select();
    Submit();
    Frame();
    EXPECT_EQ(clicks, Clicks{});
    FramesUntil([&] { return intro.Done(); }, 600);
    Frame();
    // Continue was selected by hand during the intro, yet the end of the intro puts the selection
    // on New Game.
    EXPECT_EQ(Selected(), Of(view->NewGameButton()));

    // Afterwards every button reports by pointer and by pad.
    for (CustomButtonView* button : {view->NewGameButton(), view->ContinueButton(), view->SettingsButton(), view->StaffButton()}) {
        Click(*Of(button));
        Frames(10);
    }
    EXPECT_EQ(clicks, (Clicks{"NewGame", "Continue", "Settings", "Staff"}));
    view->StaffButton()->Select();
    Submit();
    Frames(10);
    // The pointer click on Staff already left "Staff" at the end of the list, so only the size
    // tells that the submit was reported: four clicks and one submit make five.
    EXPECT_EQ(clicks.back(), "Staff");
    EXPECT_EQ(clicks.size(), 5u);
}

// The real input path: keyboard keys and a pad reach the screen through the input provider.
TEST_F(TitleScreenViewTest, KeyboardAndPadMoveThroughTheColumnAndPressTheButtons) {
    ASSERT_NE(Open(true), nullptr);
    // The fixture's event system is replaced by one that reads the input provider. The old one
    // goes at once, so the two never run side by side, and events must be reassigned because
    // Selected() reads through it. SelectDefaultButton then gives the new one its starting
    // selection.
    platform::GameObject::DestroyImmediate(&events->GetGameObject());
    events = platform::UIFactory::CreateEventSystem(input);
    view->SelectDefaultButton();
    auto& pad = platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Xbox Controller",
                                                                               platform::GamepadFamily::XInput);
    // A frame runs between press and release so that the press is handled by itself; the ten
    // frames after it let the move or click take effect.
    const auto padTap = [&](platform::GamepadButton button) {
        pad.QueueButton(button, true);
        Frames(1);
        pad.QueueButton(button, false);
        Frames(10);
    };
    const auto key = [&](const char* name) {
        Tap(name);
        Frames(10);
    };

    key("downArrow");
    EXPECT_EQ(Selected(), Of(view->ContinueButton()));
    // The letter keys do the same work as the arrows and a submit: "s" moves down and "f" presses
    // the selected button.
    key("s");
    EXPECT_EQ(Selected(), Of(view->SettingsButton()));
    key("f");
    EXPECT_EQ(clicks, Clicks{"Settings"});
    // From Settings, the last in the column, Down wraps to New Game.
    padTap(platform::GamepadButton::DpadDown);
    EXPECT_EQ(Selected(), Of(view->NewGameButton()));
    padTap(platform::GamepadButton::DpadRight);
    EXPECT_EQ(Selected(), Of(view->StaffButton()));
    padTap(platform::GamepadButton::South);
    EXPECT_EQ(clicks, (Clicks{"Settings", "Staff"}));
    // New Game was the last column button selected before Staff, so Left returns there; a further
    // Left, now from the keyboard, reaches the language selector.
    padTap(platform::GamepadButton::DpadLeft);
    EXPECT_EQ(Selected(), Of(view->NewGameButton()));
    key("leftArrow");
    EXPECT_EQ(Selected(), LanguageButton());
}

TEST_F(TitleScreenViewTest, ADisabledContinueReportsNoClick) {
    ASSERT_NE(Open(false), nullptr);
    // The intro is over and input is open by now, so it is the missing save alone that keeps this
    // click from being reported.
    Click(*Of(view->ContinueButton()));
    Frames(10);
    EXPECT_EQ(clicks, Clicks{});
}

TEST_F(TitleScreenViewTest, LeavingDuringTheIntroUnblocksInputAndSelectsNothing) {
    ASSERT_NE(Prepare(true), nullptr);
    // Cleared first, so that a selection found at the end could only have been made by the
    // cancelled intro.
    events->SetSelectedGameObject(nullptr);
    intro = Start(view->PlayIntroAnimationAsync(cts.Token()));
    Frames(20);
    // The intro must still be running here, or the cancellation would have nothing to interrupt.
    ASSERT_TRUE(view->IsInputBlocked());
    cts.Cancel();
    Frames(2);
    ASSERT_TRUE(intro.Done());
    EXPECT_TRUE(intro.Canceled());
    // Cancellation has to lift the input block just as a normal end does; otherwise the panel
    // would stay dead to every press.
    EXPECT_FALSE(view->IsInputBlocked());
    EXPECT_TRUE(view->Group()->Interactable());
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(TitleScreenViewTest, TheVersionLabelReadsVerAndTheVersion) {
    ASSERT_NE(Open(false), nullptr);
    platform::GameObject* label = view->GetGameObject().FindChild("Version");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<platform::Text>()->GetText(), "ver1.0.0");
    // The view adds the prefix itself, so callers pass the bare number: "1.2.0" reads "ver1.2.0".
    label->GetComponent<VersionView>()->SetVersionText("1.2.0");
    EXPECT_EQ(label->GetComponent<platform::Text>()->GetText(), "ver1.2.0");
}

TEST_F(TitleScreenViewTest, ButtonLabelsFollowTheLanguage) {
    ASSERT_NE(Open(false), nullptr);
    // The panel is already open and no frame runs before the checks, so the labels have to give
    // the new words at once.
    platform::LocalizationService::Instance().SetSelectedLocale("ja");
    EXPECT_EQ(view->NewGameButton()->Text(), "はじめから");
    EXPECT_EQ(view->StaffButton()->Text(), "スタッフ");
}

}  // namespace
}  // namespace game::testing
