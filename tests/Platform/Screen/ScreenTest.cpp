/*
 * Drives the process-wide Screen and checks both the values it reports and the states it hands to
 * its backend. RecordingScreen takes the place of a real window and keeps the applied states in
 * order, so a test can count them as well as read the last one. The fixture resets the shared
 * Screen before and after each test, because mode and size would otherwise carry over from one
 * test to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Screen/Screen.h"

using namespace game::platform;

namespace {

struct RecordingScreen : IScreenBackend {
    std::vector<ScreenState> applied;
    void Apply(const ScreenState& state) override { applied.push_back(state); }
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Instance().Reset();
        window = std::make_shared<RecordingScreen>();
        Screen::Instance().SetBackend(window);
        // Drops whatever attaching the backend may have applied, so the counts in the tests start
        // from zero.
        window->applied.clear();
    }
    void TearDown() override { Screen::Instance().Reset(); }
    std::shared_ptr<RecordingScreen> window;
};

TEST_F(ScreenTest, FullScreenIsBorderlessAndAResolutionKeepsTheFlag) {
    Screen& screen = Screen::Instance();
    screen.SetFullScreen(true);
    EXPECT_EQ(screen.Mode(), FullScreenMode::Borderless);
    screen.SetResolution(1920, 1080);
    EXPECT_TRUE(screen.IsFullScreen());
    EXPECT_EQ(screen.Width(), 1920);
    screen.SetFullScreen(false);
    EXPECT_EQ(screen.Mode(), FullScreenMode::Windowed);
    // Three changing calls, three applies: full screen on, the new resolution, full screen off.
    ASSERT_EQ(window->applied.size(), 3u);
    EXPECT_EQ(window->applied.back().width, 1920);
    EXPECT_EQ(window->applied.back().mode, FullScreenMode::Windowed);
}

TEST_F(ScreenTest, TheChosenFullScreenModeIsRememberedForTheFlag) {
    Screen& screen = Screen::Instance();
    screen.SetFullScreenMode(FullScreenMode::ExclusiveFullScreen);
    screen.SetFullScreen(false);
    screen.SetFullScreen(true);
    EXPECT_EQ(screen.Mode(), FullScreenMode::ExclusiveFullScreen);
}

TEST_F(ScreenTest, RequestsAreBroughtIntoRangeAndRepeatsAreNotApplied) {
    Screen& screen = Screen::Instance();
    // Each side is limited on its own: 10 is raised to 320 and 100000 is cut to 16384.
    screen.SetResolution(10, 100000);
    EXPECT_EQ(screen.Width(), 320);
    EXPECT_EQ(screen.Height(), 16384);
    screen.SetTargetFrameRate(-5);
    EXPECT_EQ(screen.TargetFrameRate(), 0);
    screen.SetTargetFrameRate(5000);
    EXPECT_EQ(screen.TargetFrameRate(), 1000);
    // The rate already stands at 1000 after the cut from 5000, so asking for 1000 changes nothing
    // and must not reach the backend.
    std::size_t count = window->applied.size();
    screen.SetTargetFrameRate(1000);
    EXPECT_EQ(window->applied.size(), count);
}

TEST_F(ScreenTest, AWindowResizedByThePlayerIsRecordedNotAppliedBack) {
    Screen& screen = Screen::Instance();
    screen.NotifyWindowSize(1280, 720);
    EXPECT_EQ(screen.Width(), 1280);
    EXPECT_TRUE(window->applied.empty());
    screen.SetFullScreen(true);
    screen.NotifyWindowSize(3840, 2160);  // the display's size, not the chosen window size
    EXPECT_EQ(screen.Width(), 1280);
}

}  // namespace
