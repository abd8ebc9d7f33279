/*
 * Tests how NoticeManager queues notices and shows them through a NoticeBoxView, stepping frames
 * on the main screen fixture. A notice is shown only in the main state; in another state it waits,
 * and the queue goes on when the game returns. Helpers read the box's text and step frames until
 * the manager is idle, so timings are counted in frames of 1/60 s. Most checks follow one pattern:
 * post, step, then look at the box, the queue and the waiting flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/NoticeManager.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/NoticeBox/NoticeBoxTemplate.h"
#include "UIParts/NoticeBox/NoticeBoxView.h"

namespace game::testing {
namespace {

// Notices over the real flow: the main screen, and a stream standing for every state that does not
// show them.
class NoticeManagerTest : public MainScreenFixture {
protected:
    NoticeManager& Notices() { return *NoticeManager::Instance(); }
    // Null while no box exists. It is looked up again on each call because the box is destroyed
    // and made anew between notices, so a kept pointer would go stale.
    NoticeBoxView* Box() { return PanelManager::Instance()->GetPanel<NoticeBoxView>("NoticeBox"); }
    // An empty string stands for "nothing visible", so tests must post notices with some text.
    std::string Shown() {
        NoticeBoxView* box = Box();
        return box && box->IsVisible() ? box->MessageText()->GetText() : std::string();
    }
    // The extra frame after the transition lets the manager act on the new state before a test
    // looks at it.
    void GoTo(GameState state) {
        Await(GameFlowManager::Instance().TransitionAsync(state, nullptr, StateTransitionConfig::NoFade()));
        Frame();
    }
    // The messages in the order they appeared on screen, stepping frames until the queue is idle.
    std::vector<std::string> Watch(int frameLimit = 60 * 30) {
        // Stops when nothing is shown or queued, or at the limit of 1800 frames, 30 s, so a stuck
        // notice fails the comparison and does not hang the run.
        std::vector<std::string> seen;
        for (int i = 0; i < frameLimit && (Notices().IsDisplaying() || !Notices().PendingNotices().empty()); ++i) {
            const std::string now = Shown();
            // Only a change of text is recorded, so the same notice twice in a row would count
            // once. The test of repeated notices has its own loop for that reason.
            if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
            Frame();
        }
        return seen;
    }
    // Frames from now until the box is gone.
    int FramesOnScreen() {
        // Returns 0 if nothing is on screen at the first look, so it relies on Show having started
        // the display already. The cap is 1200 frames, 20 s.
        int frames = 0;
        while (frames < 60 * 20 && (Box() || Notices().IsDisplaying())) {
            Frame();
            ++frames;
            if (!Notices().IsDisplaying() && Notices().PendingNotices().empty() && !Box()) break;
        }
        return frames;
    }
};

TEST_F(NoticeManagerTest, NoticesPostedOutsideTheMainScreenWaitAndComeFirstOnReturn) {
    Enter();
    GoTo(GameState::Streaming);
    Notices().Show("during the stream", NoticeType::Info, 3.0f);
    Frames(10);
    EXPECT_FALSE(Box());
    EXPECT_TRUE(Notices().IsWaitingForState());
    GoTo(GameState::Main);
    // Posted only after the return, so it must come second to the one that waited through the
    // stream.
    Notices().Show("after the stream", NoticeType::Info, 3.0f);
    EXPECT_EQ(Watch(), (std::vector<std::string>{"during the stream", "after the stream"}));
}

TEST_F(NoticeManagerTest, NoticesShowOneAtATimeInPostingOrderTwiceWhenPostedTwice) {
    Enter();
    for (const char* text : {"one", "two", "two"}) Notices().Show(text, NoticeType::Info, 0.5f);
    // The same text twice shows twice: the box goes and comes back between them.
    std::vector<std::string> seen;
    int gaps = 0;
    bool wasShown = false;
    for (int i = 0; i < 60 * 10 && (Notices().IsDisplaying() || !Notices().PendingNotices().empty()); ++i) {
        const std::string now = Shown();
        // Counts the step from hidden to shown, not the text, so the second "two" is recorded as
        // its own appearance.
        if (!now.empty() && !wasShown) seen.push_back(now);
        if (now.empty() && wasShown) ++gaps;
        wasShown = !now.empty();
        Frame();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "two"}));
    // Three notices have two gaps between them. The last hide may add a third if the loop is still
    // running, so this is a lower bound.
    EXPECT_GE(gaps, 2);
}

TEST_F(NoticeManagerTest, ADisplayTimeOfZeroOrLessIsTheBoxsOwn) {
    struct Case {
        float duration;
        float expected;
    };
    Enter();
    for (const Case& c : {Case{2.5f, 2.5f}, Case{0.0f, 3.0f}, Case{-1.0f, 3.0f}}) {
        SCOPED_TRACE(c.duration);
        Notices().Show("timed", NoticeType::Info, c.duration);
        // With 2.5 s the box should be there for about 3.1 s, or 186 frames. With 0 or -1 the
        // box's own 3 s apply, giving 3.6 s or 216 frames; the tolerance is about 7 frames.
        const float seconds = static_cast<float>(FramesOnScreen()) / 60.0f;
        // Slide in and out of 0.3 s each around the display time, give or take a few frames.
        EXPECT_NEAR(seconds, c.expected + 0.6f, 0.12f);
    }
}

TEST_F(NoticeManagerTest, ClearingRemovesTheBoxAndTheQueueAndStopsWaiting) {
    Enter();
    Notices().Show("first", NoticeType::Info, 3.0f);
    Notices().Show("second", NoticeType::Info, 3.0f);
    // Half a second, past the 0.3 s slide in and well short of the 3 s display time.
    Frames(30);
    ASSERT_EQ(Shown(), "first");
    Notices().ClearAllNotices();
    // About 0.67 s, enough for a 0.3 s slide out but far less than the time "first" had left, so
    // the box went because of the clear.
    Frames(40);
    EXPECT_FALSE(Box());
    EXPECT_FALSE(Notices().IsDisplaying());
    EXPECT_TRUE(Notices().PendingNotices().empty());

    // A clear while notices wait for the main screen leaves nothing waiting either.
    GoTo(GameState::Streaming);
    Notices().Show("stale", NoticeType::Info, 3.0f);
    Notices().ClearAllNotices();
    EXPECT_FALSE(Notices().IsWaitingForState());
    GoTo(GameState::Main);
    Notices().Show("fresh", NoticeType::Info, 0.5f);
    // "stale" would have come first here had the clear missed it.
    EXPECT_EQ(Watch(), std::vector<std::string>{"fresh"});
}

TEST_F(NoticeManagerTest, LeavingTheMainScreenLetsTheNoticeOnScreenFinishAndHoldsTheRest) {
    Enter();
    Notices().Show("showing", NoticeType::Info, 1.0f);
    Notices().Show("held", NoticeType::Info, 1.0f);
    Frames(30);
    ASSERT_EQ(Shown(), "showing");
    GoTo(GameState::Streaming);
    // "showing" has already had 0.5 s of its 1.6 s, slides included, so two more seconds cover the
    // rest. They would also have let "held" appear if the queue had not stopped.
    Frames(2 * 60);
    EXPECT_FALSE(Box());
    EXPECT_EQ(Notices().PendingNotices().size(), 1u);
    EXPECT_TRUE(Notices().IsWaitingForState());
    GoTo(GameState::Main);
    EXPECT_EQ(Watch(), std::vector<std::string>{"held"});
}

TEST_F(NoticeManagerTest, EachTypeHasItsColoursIconAndSound) {
    // background is compared only when fixedColours is true; the other types are checked against
    // PanelStyle::Surface.
    struct Case {
        NoticeType type;
        bool fixedColours;
        platform::Color background;
        const char* sound;
    };
    const Case cases[] = {
        {NoticeType::StoryUnlock, true, NoticeBoxView::StoryUnlockBackground, "Audio/SE/SE_Common_NotifyScenarioUnlock"},
        {NoticeType::Achievement, true, NoticeBoxView::AchievementBackground, "Audio/SE/SE_Common_NotifyAchieveUnlock"},
        {NoticeType::EquipmentBreak, true, NoticeBoxView::EquipmentBreakBackground, "Audio/SE/SE_Common_NotifyEquipBreak"},
        {NoticeType::Warning, false, {}, "Audio/SE/SE_Common_Decide"},
        {NoticeType::Event, false, {}, "Audio/SE/SE_Common_Decide"},
        {static_cast<NoticeType>(42), false, {}, "Audio/SE/SE_Common_Decide"},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Taken before each notice because several cases share a sound; only the rise by one
        // belongs to this case. The value 42 names no type and must behave like the plain ones.
        const int before = PlayedCount(c.sound);
        Notices().Show("styled", c.type, 0.2f);
        FramesUntil([&] { return Box() && Box()->IsVisible(); }, 30);
        ASSERT_TRUE(Box());
        EXPECT_EQ(PlayedCount(c.sound), before + 1);
        const platform::Color colour = Box()->BackgroundImage()->GetColor();
        if (c.fixedColours)
            EXPECT_EQ(colour, c.background);
        else
            EXPECT_EQ(colour, PanelStyle::Surface);
        EXPECT_TRUE(Box()->IconImage()->GetGameObject().ActiveSelf());
        // Lets the notice finish so that the next case starts with no box and an empty queue.
        Watch();
    }
}

TEST_F(NoticeManagerTest, TheBoxSlidesDownIntoViewAndBackUp) {
    Enter();
    Notices().Show("sliding", NoticeType::Info, 1.0f);
    FramesUntil([&] { return Box() != nullptr; }, 10);
    ASSERT_TRUE(Box());
    // 0.5 s outlasts the 0.3 s slide, so the box must now stand at its resting height.
    Frames(30);
    EXPECT_FLOAT_EQ(Box()->BoxRect()->AnchoredPosition().y, Box()->RestingPosY());
    // It rises out of view before it goes.
    bool rose = false;
    for (int i = 0; i < 300 && Box(); ++i) {
        // A larger y is higher up; the margin of 1 keeps rounding at rest from counting as a rise.
        // The box is fetched again on each pass, since it disappears during the loop.
        if (Box()->BoxRect()->AnchoredPosition().y > Box()->RestingPosY() + 1.0f) rose = true;
        Frame();
    }
    EXPECT_TRUE(rose);
    EXPECT_FALSE(Box());
}

}  // namespace
}  // namespace game::testing
