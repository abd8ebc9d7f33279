/*
 * Drives the main screen through entry, menu clicks, sub-panels, screens that interrupt play and
 * exit, and checks what the player would see and whether world time runs. A typical test registers
 * a fake sub-panel, enters, presses a button, steps frames until a condition holds and reads the
 * outcome from the handler, the panels and the stores. The flow, panel and action managers are
 * singletons, so set-up made before Enter is what the entry finds. Two separate flags recur: the
 * calendar's pause is the player's choice, while world time also stops for an open sub-panel. The
 * last tests repeat the field switch over a built town, where the swap takes frames to finish.
 */
#include <gtest/gtest.h>

#include "UIParts/MainMenuPanel/TimeStatusRadioButtonView.h"

#include "MainScreenWorldFixture.h"

#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"

#include "GameFlow/SubPanelHandlers/ClearPanelHandler.h"
#include "Platform/UI/CanvasGroup.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"
#include "UIParts/InputGlyph/InputGuidePreset.h"
#include "UIParts/InputGlyph/InputGuideView.h"
#include "UIParts/ClearPanel/ClearPanelView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "World/WorldTestSupport.h"
#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"
#include "UIParts/MainMenuPanel/RuviCameraView.h"
#include "Platform/Localization/LocalizationService.h"

namespace game::testing {
namespace {

using Button = MainMenuPanelView::Button;

// Shared by the mental break and entry suites below. The world suite at the end has a different
// base, so it can't use Open, Panels or Leave.
class MainStateHandlerTest : public MainScreenFixture {
protected:
    // The menu-mode route that keyboard and pad share: the menu takes the focus, the selection
    // moves to the button and Submit presses it.
    void SubmitOn(Button which) {
        // Submit goes to whatever is selected at that moment, so the mode change comes first and
        // the explicit Select last; a button selected by the mode change itself would otherwise
        // take the press.
        Menu().SetMenuButtonInputMode(true, false);
        ButtonOf(which).Select();
        Frame();
        Submit();
        Frame();
    }
    // Both routes must end in the same press of the button, which lets one test body cover pointer
    // and Submit with a flag.
    void Open(Button which, bool byPointer) {
        if (byPointer)
            ClickButton(which);
        else
            SubmitOn(which);
    }
    PanelManager& Panels() { return *PanelManager::Instance(); }
    // Out to the title, as a story episode would leave the main screen.
    void Leave() {
        // Awaited and without a fade, so the exit is over when this returns and a test can call
        // Enter straight after it.
        Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
    }
};

TEST_F(MainStateHandlerTest, EntryPutsUpTheFrameAndTheHudBoundToTheGameAndLetsTimeRun) {
    // The amount comes on top of the 1,000 already held: 233,456 + 1,000 gives the 234,456
    // expected below, and a further 1,000 gives 235,456.
    Items().AddItemCount(ItemName::Item_Money, 233456);
    // The stored field is set before the entry because the entry reads it: both the handler and
    // the switcher must come up on Office instead of World.
    System().SetCurrentFieldType(CameraViewType::Office);
    // Stopped beforehand so that the check for running time proves the entry started it.
    GameStore::Instance()->State->SetIsWorldTimeRunning(false);
    Enter();
    ASSERT_TRUE(handler->MainView());
    ASSERT_TRUE(handler->FrameView());
    EXPECT_TRUE(Panels().HasPanel("BaseFrame"));
    EXPECT_TRUE(Panels().HasPanel("MainMenuPanel"));
    EXPECT_EQ(Menu().MoneyText(), "234,456");
    // The planning status of the master data is 1, without a bonus.
    EXPECT_EQ(Menu().PowerText(0), "1");
    EXPECT_TRUE(WorldTimeRunning());
    EXPECT_FALSE(Menu().IsTimeStatusPaused());
    EXPECT_EQ(handler->CurrentViewType().Value(), CameraViewType::Office);
    EXPECT_EQ(FrameView().GetCameraSwitcherView()->CurrentViewType(), CameraViewType::Office);
    EXPECT_FLOAT_EQ(FrameView().FadeGroup()->Alpha(), 0.0f);

    // Money earned on the main screen shows at once.
    Items().AddItemCount(ItemName::Item_Money, 1000);
    EXPECT_EQ(Menu().MoneyText(), "235,456");
    // The calendar runs on the frames: a whole day passes in 8 s of world time.
    const int day = System().CurrentDateCount().Value();
    // At 60 frames a second a day is 480 frames; the two extra keep the check off the exact
    // boundary, and 482 is far short of a second day.
    Frames(8 * 60 + 2);
    EXPECT_EQ(System().CurrentDateCount().Value(), day + 1);
}

TEST_F(MainStateHandlerTest, EachMenuButtonOpensItsSubPanelByPointerAndBySubmitAndTimeComesBackAsItWas) {
    struct Case {
        Button button;
        SubPanelKind kind;
    };
    // Five buttons, two ways of pressing and two states of the pause make 20 passes. The time and
    // auto buttons are left out because they open none of these sub-panels.
    const Case cases[] = {{Button::Building, SubPanelKind::Building},
                          {Button::Streaming, SubPanelKind::StreamingSetting},
                          {Button::Story, SubPanelKind::Story},
                          {Button::Achievement, SubPanelKind::Achievement},
                          {Button::SystemMenu, SubPanelKind::SystemMenu}};
    Enter();
    for (const Case& c : cases) {
        for (bool byPointer : {true, false}) {
            for (bool pausedBefore : {false, true}) {
                SCOPED_TRACE(std::string(ToString(c.kind)) + (byPointer ? " by pointer" : " by submit") +
                             (pausedBefore ? ", paused" : ", running"));
                // A new fake for each pass starts its counters at zero, so shown and disposed can
                // be compared with 1. It is registered after Enter, so the handler has to find the
                // sub-panel at the press and not at the entry.
                auto record = Fake(c.kind);
                if (pausedBefore) handler->Calendar()->Pause();
                // Sounds add up over the passes, so the count is taken just before the press and
                // compared as a difference.
                const int decide = PlayedCount("Audio/SE/SE_Common_Decide");
                Open(c.button, byPointer);
                ASSERT_EQ(record->shown, 1);
                EXPECT_TRUE(handler->IsSubPanelOpen());
                EXPECT_EQ(handler->CurrentSubPanelKind(), c.kind);
                EXPECT_FALSE(WorldTimeRunning());
                EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_Decide"), decide + 1);
                // The menu gives the sub-panel the focus: no menu mode while it is open.
                EXPECT_FALSE(Menu().IsMenuModeActive());
                Close(*record);
                EXPECT_FALSE(handler->IsSubPanelOpen());
                EXPECT_EQ(record->disposed, 1);
                // Closing must bring back the earlier state and not simply start time. With the
                // player's pause set, world time is stopped before, during and after the
                // sub-panel; without it, time goes from running to stopped and back.
                EXPECT_EQ(WorldTimeRunning(), !pausedBefore);
                EXPECT_EQ(handler->Calendar()->IsPaused().Value(), pausedBefore);
                // Clears the pause for the next pass, which may expect to start with time running.
                handler->Calendar()->Resume();
            }
        }
    }
}

// The extra requests must be dropped, not queued: closing the first sub-panel must not open the
// second, pause time or switch the field.
TEST_F(MainStateHandlerTest, ASecondSubPanelTheTimeButtonAndTheSwitcherWaitUntilTheFirstHasClosed) {
    auto streaming = Fake(SubPanelKind::StreamingSetting);
    auto achievements = Fake(SubPanelKind::Achievement);
    Enter();
    ClickButton(Button::Streaming);
    ASSERT_EQ(streaming->shown, 1);
    ClickButton(Button::Achievement);
    ClickButton(Button::TimeStatus);
    ASSERT_EQ(handler->CurrentViewType().Value(), CameraViewType::World);
    // Neither its side clicked nor its key pressed switches the field behind the set-up.
    Click(FrameView().GetCameraSwitcherView()->Side(CameraViewType::Office)->GetGameObject());
    // Press and release are queued on separate frames so that the input sees a full key tap. This
    // is the key that switches the view when nothing is open.
    keyboard->QueueKey("c", true);
    Frame();
    keyboard->QueueKey("c", false);
    Frames(3);
    EXPECT_EQ(handler->CurrentViewType().Value(), CameraViewType::World);
    EXPECT_EQ(System().CurrentFieldType(), CameraViewType::World);
    EXPECT_EQ(achievements->shown, 0);
    EXPECT_EQ(handler->CurrentSubPanelKind(), SubPanelKind::StreamingSetting);
    Close(*streaming);
    // The time button did nothing while the set-up was open: time runs again as before.
    EXPECT_TRUE(WorldTimeRunning());
    EXPECT_FALSE(Menu().IsTimeStatusPaused());
    EXPECT_EQ(handler->CurrentViewType().Value(), CameraViewType::World);
    // The same button that was ignored a moment ago now works, which shows that the refusal came
    // from the open sub-panel and left nothing locked behind it.
    ClickButton(Button::Achievement);
    EXPECT_EQ(achievements->shown, 1);
    Close(*achievements);
    // With nothing open the switcher acts.
    Click(FrameView().GetCameraSwitcherView()->Side(CameraViewType::Office)->GetGameObject());
    EXPECT_EQ(handler->CurrentViewType().Value(), CameraViewType::Office);
}

// A sub-panel that fails while showing must still be disposed, and the time stopped for it must
// run again. Otherwise the screen would stay blocked with nothing on it to close.
TEST_F(MainStateHandlerTest, AFailingSubPanelLeavesTheScreenUsableAndAnAbsentOneLeavesItAsItIs) {
    auto failing = Fake(SubPanelKind::Story);
    failing->fail = true;
    Enter();
    ClickButton(Button::Story);
    EXPECT_EQ(failing->shown, 1);
    EXPECT_EQ(failing->disposed, 1);
    EXPECT_FALSE(handler->IsSubPanelOpen());
    EXPECT_TRUE(WorldTimeRunning());

    // Building mode's list is another area's screen; until it is registered the button is a no-op.
    ClickButton(Button::Building);
    EXPECT_FALSE(handler->IsSubPanelOpen());
    EXPECT_TRUE(WorldTimeRunning());

    // Registering the same kind again takes the place of the failing one, and its count of 1 shows
    // that the earlier failure doesn't block later presses of this button.
    auto next = Fake(SubPanelKind::Story);
    ClickButton(Button::Story);
    EXPECT_EQ(next->shown, 1);
    Close(*next);
    EXPECT_TRUE(WorldTimeRunning());
}

TEST_F(MainStateHandlerTest, TheTimeButtonPausesAndResumesWorldTime) {
    Enter();
    ClickButton(Button::TimeStatus);
    EXPECT_FALSE(WorldTimeRunning());
    EXPECT_TRUE(Menu().IsTimeStatusPaused());
    const int day = System().CurrentDateCount().Value();
    // Nine seconds is longer than the 8 s of a day, so a calendar that still ran would have moved
    // on by one.
    Frames(9 * 60);
    EXPECT_EQ(System().CurrentDateCount().Value(), day);
    ClickButton(Button::TimeStatus);
    EXPECT_TRUE(WorldTimeRunning());
    EXPECT_FALSE(Menu().IsTimeStatusPaused());
}

// Three clicks tell the cases apart. The first pauses, the second falls into the fade and must
// change nothing, and the third, 20 frames later, resumes. Had the second been taken, time would
// already run after it.
TEST_F(MainStateHandlerTest, AClickWhileTheTimeButtonFadesInIsIgnored) {
    Enter();
    TimeStatusRadioButtonView& control = *Menu().TimeStatusControl();
    ClickButton(Button::TimeStatus);
    EXPECT_TRUE(Menu().IsTimeStatusPaused());
    EXPECT_TRUE(control.IsAnimating());
    EXPECT_LT(control.IconAlpha(), 1.0f);
    ClickButton(Button::TimeStatus);
    EXPECT_FALSE(WorldTimeRunning());
    Frames(20);
    EXPECT_FALSE(control.IsAnimating());
    EXPECT_FLOAT_EQ(control.IconAlpha(), 1.0f);
    ClickButton(Button::TimeStatus);
    EXPECT_TRUE(WorldTimeRunning());
}

// World time was running, or the player had paused it, before the sub-panel opened.
class MainStateMentalBreakTest : public MainStateHandlerTest, public ::testing::WithParamInterface<bool> {};

// An ordinary sub-panel gives way to a break: it is cancelled and disposed, and the break panel
// takes its place without the player closing anything. The state of time from before the first
// sub-panel has to outlast both.
TEST_P(MainStateMentalBreakTest, AMentalBreakDuringASubPanelClosesItAndShowsTheBreakRightAfter) {
    const bool pausedBefore = GetParam();
    auto story = Fake(SubPanelKind::Story);
    Enter();
    if (pausedBefore) handler->Calendar()->Pause();
    ClickButton(Button::Story);
    ASSERT_EQ(story->shown, 1);
    BreakDown();
    Frame();
    Frame();
    EXPECT_TRUE(story->cancelled);
    EXPECT_EQ(story->disposed, 1);
    MentalBreakPanelView* panel = nullptr;
    // The panel can be found before its texts are filled in, so the wait also asks for the money
    // text. The pointer is set inside the condition and stays null if the panel doesn't come
    // within 120 frames.
    FramesUntil([&] {
        panel = Panels().GetPanel<MentalBreakPanelView>("MentalBreakPanel");
        return panel && !panel->MoneyText().empty();
    }, 120);
    ASSERT_TRUE(panel);
    EXPECT_EQ(handler->CurrentSubPanelKind(), SubPanelKind::MentalBreak);
    EXPECT_FALSE(WorldTimeRunning());
    Frames(30);
    Click(panel->OkButton()->GetGameObject());
    // Closing takes some frames after the click, so the wait is on the handler's own state. The
    // panel pointer is not used again from here on, as the panel is gone by then.
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120);
    EXPECT_FALSE(Panels().HasPanel("MentalBreakPanel"));
    EXPECT_EQ(WorldTimeRunning(), !pausedBefore);
    EXPECT_EQ(handler->Calendar()->IsPaused().Value(), pausedBefore);
}

// Bool() runs the test twice, with false for time running before and true for the player's pause.
INSTANTIATE_TEST_SUITE_P(TimeBefore, MainStateMentalBreakTest, ::testing::Bool());

// With no sub-panel to cancel first, the break opens directly and goes through the same sub-panel
// state as the menu's screens.
TEST_F(MainStateHandlerTest, AMentalBreakWithNothingOpenShowsAtOnce) {
    Enter();
    BreakDown();
    FramesUntil([&] { return Panels().HasPanel("MentalBreakPanel"); }, 120);
    EXPECT_TRUE(handler->IsSubPanelOpen());
    EXPECT_EQ(handler->CurrentSubPanelKind(), SubPanelKind::MentalBreak);
}

TEST_F(MainStateHandlerTest, TheRestAfterABreakCountsItsDaysInWordsThatFollowTheCount) {
    // The expected sentences are English, so the locale is set before the entry builds the views.
    platform::LocalizationService::Instance().SetSelectedLocale("en");
    Enter();
    ASSERT_TRUE(handler->MainView() && Menu().GetRuviCameraView());
    BreakDown();
    MentalBreakPanelView* panel = nullptr;
    FramesUntil([&] {
        panel = Panels().GetPanel<MentalBreakPanelView>("MentalBreakPanel");
        return panel && !panel->MoneyText().empty();
    }, 120);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->SubMessage().empty());
    Frames(30);
    Click(panel->OkButton()->GetGameObject());
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120);
    ASSERT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::Resting);
    RuviCameraView& camera = *Menu().GetRuviCameraView();
    // The bubble is filled by the camera view on a later frame than the change to resting, hence
    // the short wait before its text is compared.
    FramesUntil([&] { return !camera.FukidashiText().empty(); }, 30);
    EXPECT_EQ(camera.FukidashiText(), "2 more days of rest...");
    // The last day of the rest.
    FramesUntil([&] { return RuviActionManager::Instance().RestingDaysRemaining() == 1; }, 60 * 12);
    // The wait above allows 12 s, more than one 8 s day, so the count can drop from 2 to 1 within
    // it. This frame then lets the bubble take up the new count, where the wording changes from
    // "days" to "day".
    Frame();
    EXPECT_EQ(camera.FukidashiText(), "1 more day of rest...");
    // The localization service is shared by the whole process, so the locale is put back for the
    // tests that run after this one.
    platform::LocalizationService::Instance().SetSelectedLocale("ja");
}

TEST_F(MainStateHandlerTest, TheClearScreensShowOnceForEp20AndEp25AndTimeRunsAfterThem) {
    struct Case {
        StoryEpisodeKey episode;
        const char* title;
    };
    // Both episodes run in one test on the same stores: the story clear flag is already set when
    // Ep25 is read, and must not keep the game clear screen from showing.
    for (const Case& c : {Case{StoryEpisodeKey::Ep20, "STORY CLEAR"}, Case{StoryEpisodeKey::Ep25, "GAME CLEAR"}}) {
        SCOPED_TRACE(c.title);
        for (int reading = 0; reading < 2; ++reading) {
            auto context = std::make_shared<GameStateContext>();
            context->CompletedStoryEpisodeKey = c.episode;
            // The completed episode is handed over with the entry, so the main screen has to be
            // left and entered anew for each reading.
            Leave();
            Enter(context);
            ClearPanelView* clear = nullptr;
            FramesUntil([&] {
                clear = Panels().GetPanel<ClearPanelView>("ClearPanel");
                return clear && !clear->TitleText().empty();
            }, 120);
            // On the second reading the wait above runs through all its 120 frames without finding
            // the panel, so the null pointer means two seconds without a clear screen and not a
            // check made too early.
            if (reading == 1) {
                // Read again after the clear: nothing.
                EXPECT_FALSE(clear);
                EXPECT_FALSE(handler->IsSubPanelOpen());
                continue;
            }
            ASSERT_TRUE(clear);
            EXPECT_EQ(clear->TitleText(), c.title);
            EXPECT_TRUE(handler->IsSubPanelOpen());
            EXPECT_FALSE(WorldTimeRunning());
            // The flag is set while the screen is still up, before Continue is clicked. That flag
            // is what makes the second reading show nothing.
            EXPECT_TRUE(c.episode == StoryEpisodeKey::Ep20 ? System().IsStoryClear().Value() : System().IsGameClear().Value());
            // Continue is clicked after the reveal has finished. The 600 frames are an upper
            // limit; the wait ends as soon as the condition holds.
            FramesUntil([&] { return clear->IsRevealed(); }, 600);
            EXPECT_EQ(clear->FansText(), "12");
            Click(clear->ContinueButton()->GetGameObject());
            FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120);
            EXPECT_FALSE(Panels().HasPanel("ClearPanel"));
            EXPECT_TRUE(WorldTimeRunning());
        }
    }
}

TEST_F(MainStateHandlerTest, ABreakDuringTheClearScreenShowsAsSoonAsItClosesAndThePauseSurvivesBoth) {
    // The player paused before reading the last episode; the pause comes back with the main screen.
    Enter();
    ClickButton(Button::TimeStatus);
    ASSERT_FALSE(WorldTimeRunning());
    // The calendar doesn't outlive the exit, so the player's pause has to be kept elsewhere and
    // put on the calendar of the next entry.
    Leave();
    auto context = std::make_shared<GameStateContext>();
    context->CompletedStoryEpisodeKey = StoryEpisodeKey::Ep20;
    Enter(context);
    ClearPanelView* clear = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        clear = Panels().GetPanel<ClearPanelView>("ClearPanel");
        return clear && !clear->TitleText().empty();
    }, 120));
    // Unlike a menu sub-panel, the clear screen is not cancelled by a break. The break is held as
    // pending and opens once Continue has closed the clear screen.
    BreakDown();
    Frames(3);
    EXPECT_FALSE(Panels().HasPanel("MentalBreakPanel")) << "the clear screen stays up";
    EXPECT_TRUE(handler->IsMentalBreakPending());
    ASSERT_TRUE(FramesUntil([&] { return clear->IsRevealed(); }, 600));
    Click(clear->ContinueButton()->GetGameObject());
    MentalBreakPanelView* panel = nullptr;
    // The handler is not waited on to be free between the two screens, as the break may follow at
    // once; the wait is for the break panel itself.
    ASSERT_TRUE(FramesUntil([&] {
        panel = Panels().GetPanel<MentalBreakPanelView>("MentalBreakPanel");
        return panel && !panel->MoneyText().empty();
    }, 120));
    EXPECT_EQ(handler->CurrentSubPanelKind(), SubPanelKind::MentalBreak);
    EXPECT_FALSE(Panels().HasPanel("ClearPanel"));
    Frames(30);
    Click(panel->OkButton()->GetGameObject());
    ASSERT_TRUE(FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120));
    EXPECT_TRUE(handler->Calendar()->IsPaused().Value()) << "the player's pause outlived both screens";
    EXPECT_FALSE(WorldTimeRunning());
}

TEST_F(MainStateHandlerTest, OtherEpisodesShowNoClearScreen) {
    // Ep19 and Ep24 come right before the two clear episodes, so a comparison that is off by one
    // would show here. The flags are read as well as the panel, since a flag set too early would
    // suppress the real clear screen later.
    for (StoryEpisodeKey episode : {StoryEpisodeKey::Ep01, StoryEpisodeKey::Ep19, StoryEpisodeKey::Ep24}) {
        auto context = std::make_shared<GameStateContext>();
        context->CompletedStoryEpisodeKey = episode;
        Leave();
        Enter(context);
        Frames(5);
        EXPECT_FALSE(Panels().HasPanel("ClearPanel"));
        EXPECT_FALSE(System().IsStoryClear().Value());
        EXPECT_FALSE(System().IsGameClear().Value());
    }
}

TEST_F(MainStateHandlerTest, TheSwitcherChangesTheFieldOnlyOutsideBuildingModes) {
    Enter();
    ASSERT_EQ(handler->CurrentViewType().Value(), CameraViewType::World);
    Click(FrameView().GetCameraSwitcherView()->Side(CameraViewType::Office)->GetGameObject());
    EXPECT_EQ(handler->CurrentViewType().Value(), CameraViewType::Office);
    EXPECT_EQ(System().CurrentFieldType(), CameraViewType::Office);
    // The side in use is fully opaque and the other is dimmed to 0.7, so the player can see which
    // field is shown.
    EXPECT_FLOAT_EQ(FrameView().GetCameraSwitcherView()->SideGroup(CameraViewType::Office)->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(FrameView().GetCameraSwitcherView()->SideGroup(CameraViewType::World)->Alpha(), 0.7f);

    // A build mode alone blocks the switch, with no sub-panel open: the click on World is dropped
    // and the view stays on Office.
    GameStore::Instance()->State->SetBuildingMode(BuildingMode::Build);
    Click(FrameView().GetCameraSwitcherView()->Side(CameraViewType::World)->GetGameObject());
    EXPECT_EQ(handler->CurrentViewType().Value(), CameraViewType::Office);
}

// The achievement badge stands for cleared but not yet claimed rewards, so clearing one turns it
// on and receiving that same one turns it off. Both badges follow the store at once, without a
// frame in between.
TEST_F(MainStateHandlerTest, BadgesFollowUnclaimedAchievementsAndUnreadStories) {
    Enter();
    EXPECT_FALSE(Menu().IsAchievementBadgeShown());
    EXPECT_FALSE(Menu().IsStoryBadgeShown());
    System().AddClearedGameAchievement(GameAchievementName::GameAchievement02);
    EXPECT_TRUE(Menu().IsAchievementBadgeShown());
    System().AddReceivedRewardGameAchievement(GameAchievementName::GameAchievement02);
    EXPECT_FALSE(Menu().IsAchievementBadgeShown());
    System().SetRecentlyUnlockedStoryName(StoryEpisodeKey::Ep02);
    EXPECT_TRUE(Menu().IsStoryBadgeShown());
}

// Leaving must not wait for the open sub-panel. It is cancelled, and the entry's calendar and menu
// go with it, so nothing from this entry acts on the next one.
TEST_F(MainStateHandlerTest, LeavingWithASubPanelOpenCancelsItAndReleasesTheEntry) {
    auto story = Fake(SubPanelKind::Story);
    Enter();
    ClickButton(Button::Story);
    ASSERT_EQ(story->shown, 1);
    Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
    Frame();
    EXPECT_TRUE(story->cancelled);
    // At least one disposal is asked for, not exactly one as when a sub-panel closes normally, so
    // the test also accepts the cancel and the exit each disposing of it.
    EXPECT_GE(story->disposed, 1);
    EXPECT_FALSE(handler->IsEntered());
    EXPECT_FALSE(handler->IsSubPanelOpen());
    EXPECT_EQ(handler->Calendar(), nullptr);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("MainMenuPanel"));
    // The exit leaves world time as the sub-panel found it stopped: outside Main it stands still.
    EXPECT_FALSE(WorldTimeRunning());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Adds nothing to its base; it gives the tests about entering and returning a suite name of their
// own.
class MainStateEntryTest : public MainStateHandlerTest {};

TEST_F(MainStateEntryTest, ABreakHeldBackDuringAStreamShowsRightAfterTheReturn) {
    Enter();
    Leave();
    RuviActionManager::Instance().StartStreaming();
    BreakDown();  // held back: she is streaming
    RuviActionManager::Instance().EndStreaming();
    // Going through the Streaming state makes the next Enter a return from a stream. The break was
    // raised with the main screen gone, so the entry itself has to pick it up and show it.
    Await(GameFlowManager::Instance().TransitionAsync(GameState::Streaming, nullptr, StateTransitionConfig::NoFade()));
    Enter();
    FramesUntil([&] { return Panels().HasPanel("MentalBreakPanel"); }, 120);
    EXPECT_EQ(handler->CurrentSubPanelKind(), SubPanelKind::MentalBreak);
    EXPECT_FALSE(WorldTimeRunning());
}

TEST_F(MainStateEntryTest, OpeningTheListOnEntryStopsTimeAndLetsItRunWhenTheListCloses) {
    auto list = Fake(SubPanelKind::Building);
    // Time is stopped before the entry, as it is outside the main screen. Closing the list must
    // not restore this value, or the game would stand still after it.
    GameStore::Instance()->State->SetIsWorldTimeRunning(false);
    auto context = std::make_shared<GameStateContext>();
    context->OpenBuildingPanelOnEnter = true;
    Enter(context);
    ASSERT_EQ(list->shown, 1);
    EXPECT_FALSE(WorldTimeRunning());
    Close(*list);
    // Whatever world time was before the entry.
    EXPECT_TRUE(WorldTimeRunning());
}

TEST_F(MainStateEntryTest, AKeptFrameIsTakenOverAsItIs) {
    Enter();
    // The address is kept to tell a frame that was taken over from a new one built in its place.
    BaseFrameView* frame = handler->FrameView();
    ASSERT_TRUE(frame);
    Await(GameFlowManager::Instance().TransitionAsync(GameState::Streaming, nullptr, StateTransitionConfig::NoFade(true)));
    ASSERT_TRUE(Panels().HasPanel("BaseFrame"));
    // Covers the screen, which is alpha 1. An ordinary entry ends with alpha 0, as the first test
    // shows, so the 1 read after the return proves that this entry left the fade alone.
    frame->SetFadeOutImmediate();
    Await(GameFlowManager::Instance().TransitionAsync(GameState::Main, nullptr, StateTransitionConfig::NoFade(true)));
    Frame();
    EXPECT_EQ(handler->FrameView(), frame);
    EXPECT_FLOAT_EQ(frame->FadeGroup()->Alpha(), 1.0f);  // the entry leaves its fade to the transition
    ASSERT_TRUE(handler->MainView());
}

TEST_F(MainStateEntryTest, DecliningAutoModeLeavesItOffAndTimeAsItWasAndConfirmingStartsIt) {
    Enter();
    // Declining has to come first. Once confirmed, auto mode is on, and a press of the same button
    // would stop it without a dialog, so the second pass would find nothing to answer.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "declined");
        ClickButton(Button::AutoMode);
        ConfirmPanelView* dialog = nullptr;
        FramesUntil([&] {
            dialog = Panels().GetPanel<ConfirmPanelView>("ConfirmPanel");
            return dialog && dialog->ConfirmButton();
        }, 60);
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(WorldTimeRunning());
        Frames(30);
        Click((confirm ? dialog->ConfirmButton() : dialog->CancelButton())->GetGameObject());
        FramesUntil([&] { return !Panels().HasPanel("ConfirmPanel"); }, 60);
        // Auto mode must equal the answer, while time runs again after either one: the dialog's
        // stop is undone whether or not the player agrees.
        EXPECT_EQ(RuviAutoModeManager::Instance().IsAutoMode().Value(), confirm);
        EXPECT_TRUE(WorldTimeRunning());
    }
    // Pressed again while it runs, the button stops it without asking.
    ClickButton(Button::AutoMode);
    EXPECT_FALSE(RuviAutoModeManager::Instance().IsAutoMode().Value());
    EXPECT_FALSE(Panels().HasPanel("ConfirmPanel"));
}

TEST_F(MainStateEntryTest, TheInputGuideShowsTheOpenSubPanelsRowsAndTheMainRowsAfterIt) {
    auto achievements = Fake(SubPanelKind::Achievement);
    Enter();
    InputGuideView* guide = FrameView().GetInputGuideView();
    ASSERT_TRUE(guide);
    ASSERT_TRUE(guide->CurrentEntries());
    // The rows are compared by their number with the preset for the state, first the idle screen,
    // then the open sub-panel and then idle again.
    EXPECT_EQ(guide->CurrentEntries()->size(), InputGuidePreset::MainIdle().size());
    platform::GameObject& switcher = FrameView().GetCameraSwitcherView()->GetGameObject();
    platform::GameObject& objective = FrameView().ObjectiveText()->GetGameObject();
    // Measured with the menu's row showing and compared twice below, with the sub-panel open and
    // after it has closed. The guide must not drop at either point.
    const float raisedBottom = platform::UIFactory::Rect(guide->GetGameObject()).AnchoredPosition().y;
    ClickButton(Button::Achievement);
    EXPECT_EQ(guide->CurrentEntries()->size(), InputGuidePreset::AchievementPanel().size());
    // The sub-panel covers the frame's switch and objective, their cards' edges with them; the
    // guide stays above the menu's row, whose buttons are still there under the sub-panel.
    EXPECT_FALSE(switcher.Parent()->ActiveInHierarchy());
    // The text sits two levels below the object that is hidden and the switch one level below,
    // hence the different number of Parent() calls.
    EXPECT_FALSE(objective.Parent()->Parent()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(platform::UIFactory::Rect(guide->GetGameObject()).AnchoredPosition().y, raisedBottom);
    Close(*achievements);
    EXPECT_EQ(guide->CurrentEntries()->size(), InputGuidePreset::MainIdle().size());
    EXPECT_TRUE(switcher.ActiveInHierarchy());
    EXPECT_TRUE(objective.ActiveInHierarchy());
    EXPECT_FLOAT_EQ(platform::UIFactory::Rect(guide->GetGameObject()).AnchoredPosition().y, raisedBottom);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(MainStateEntryTest, ANewWeekDrawsANewTrendWhichTheMenuShowsWithASound) {
    Enter();
    const int before = PlayedCount(MainMenuPanelView::TrendChangeSound);
    // Days pass in 8 s; the first day of the next week comes after seven of them.
    const int day = System().CurrentDateCount().Value();
    int draws = 0;
    // Skip(1) drops the value the property gives on subscribing, so the counter holds the changes
    // made after this point and not the trend already in place.
    auto counting = System().TrendCategoryRP().AsObservable().Skip(1).Subscribe([&](StreamingCategory) { ++draws; });
    // Seven days of 480 frames are 3,360; the 30 more give half a second past the start of the new
    // week.
    Frames(8 * 60 * 7 + 30);
    EXPECT_GE(System().CurrentDateCount().Value(), day + 7);
    // Sounds are matched against counted changes and not against a fixed number, so the check
    // holds whatever the draw brings.
    EXPECT_EQ(PlayedCount(MainMenuPanelView::TrendChangeSound) - before, draws);
    EXPECT_FALSE(Menu().TrendText().empty());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The main screen over a built world: the switcher swaps the town and the office for real.
class MainScreenWorldTest : public MainScreenWorldFixture {};

TEST_F(MainScreenWorldTest, TheSwitcherShowsTheOtherFieldBehindTheFramesFade) {
    Enter();
    FieldManager& fields = *world->GetFieldManager();
    ASSERT_EQ(fields.CurrentFieldType().Value(), CameraViewType::World);
    Click(FrameView().GetCameraSwitcherView()->Side(CameraViewType::Office)->GetGameObject());
    // Both conditions are needed: a field that isn't switching may just not have started, and the
    // new type alone doesn't say that the swap is over.
    EXPECT_TRUE(FramesUntil([&] { return !fields.IsSwitching() && fields.CurrentFieldType().Value() == CameraViewType::Office; }));
    EXPECT_EQ(handler->CurrentViewType().Value(), CameraViewType::Office);
    EXPECT_EQ(System().CurrentFieldType(), CameraViewType::Office);
    EXPECT_EQ(fields.BaseFrameView() != nullptr, true) << "the frame fades while the field swaps";

    Click(FrameView().GetCameraSwitcherView()->Side(CameraViewType::World)->GetGameObject());
    EXPECT_TRUE(FramesUntil([&] { return !fields.IsSwitching() && fields.CurrentFieldType().Value() == CameraViewType::World; }));
    EXPECT_EQ(handler->CurrentViewType().Value(), CameraViewType::World);
}

// The sound is the player's sign that a request was taken, so a refused one must be silent. The
// number of sounds for one request is measured first and then used as the unit for the later
// checks.
TEST_F(MainScreenWorldTest, ASwitchRequestWhileTheFieldIsSwappingIsRefusedWithoutASound) {
    Enter();
    FieldManager& fields = *world->GetFieldManager();
    CameraSwitcherView& switcher = *FrameView().GetCameraSwitcherView();
    const auto cursorSounds = [&] { return PlayedCount("Audio/SE/SE_Common_Cursor"); };
    const int before = cursorSounds();
    Click(switcher.Side(CameraViewType::Office)->GetGameObject());
    ASSERT_TRUE(fields.IsSwitching());
    // One click may play the cursor sound more than once, so the test takes the difference as it
    // is and asks just that it isn't zero.
    const int perRequest = cursorSounds() - before;
    ASSERT_GT(perRequest, 0);
    // The frame's fade covers the switcher meanwhile; the request itself must refuse too.
    handler->RequestView(CameraViewType::World);
    Frame();
    EXPECT_EQ(cursorSounds(), before + perRequest) << "the second request is not heard";
    // The swap has to end before the next click, which would otherwise be refused like the request
    // above. The field ends on Office, so the refused request wasn't kept for later either.
    EXPECT_TRUE(FramesUntil([&] { return !fields.IsSwitching(); }));
    EXPECT_EQ(fields.CurrentFieldType().Value(), CameraViewType::Office);
    Click(switcher.Side(CameraViewType::World)->GetGameObject());
    // Two accepted requests make twice the unit. With 1 sound per request, for example, the total
    // is before + 2 after three requests, the refused one having added none.
    EXPECT_EQ(cursorSounds(), before + 2 * perRequest);
    EXPECT_TRUE(FramesUntil([&] { return !fields.IsSwitching() && fields.CurrentFieldType().Value() == CameraViewType::World; }));
}

}  // namespace
}  // namespace game::testing
