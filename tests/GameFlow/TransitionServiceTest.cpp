/*
 * Tests the fades that hide the screen while the game changes state. The first test checks the
 * lookup from a pair of states to its fade setting; the others send settings through the service's
 * fade-out and fade-in and watch the cover panel that the fades raise and lower. A fade is either
 * run to its end with Run, or started and stepped frame by frame, so that its middle can be seen
 * and a second fade can be queued behind it. The service and the panel manager are shared
 * instances, and the cover belongs to a panel that the first global fade-out makes.
 */
#include "GameFlow/FlowTestSupport.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Platform/UI/CanvasGroup.h"
#include "UIParts/GlobalFade/GlobalFadeView.h"

using namespace game;
using namespace game::platform;

namespace {

class TransitionServiceTest : public game::testing::FlowFixture {
protected:
    // Asks for the instance on each call instead of keeping a reference, so code that follows
    // ResetInstance() reaches the new service.
    TransitionService& Fades() { return TransitionService::Instance(); }
    // Null as long as the service has no view, that is before the first global fade-out or when
    // the cover could not be made. Tests assert it before they read the alpha.
    CanvasGroup* Cover() {
        GlobalFadeView* view = Fades().CurrentGlobalFadeView();
        return view ? view->Cover() : nullptr;
    }
};

// One expected row of the lookup. Durations and SkipFadeOut have no column because the loop
// expects the same of them for all rows.
struct PairCase {
    GameState from;
    GameState to;
    FadeLayer layer;
    FadeTiming timing;
    bool keepBaseFrame;
    bool skipFadeIn;
};

TEST_F(TransitionServiceTest, EachListedPairHasItsSettingAndEveryOtherPairAGlobalFade) {
    using S = GameState;
    using L = FadeLayer;
    using T = FadeTiming;
    // Several rows above the "unlisted" mark expect the same values as the rows below it, for
    // example Main to StoryStage and Title to Main. The values alone therefore cannot tell a
    // listed pair from an unlisted one; the identity check at the end of the loop does that.
    const PairCase cases[] = {
        {S::None, S::Splash, L::None, T::None, false, false},
        {S::Splash, S::Initialize, L::None, T::None, false, false},
        {S::Main, S::Building, L::BaseFrame, T::AfterExitBeforeEnter, true, false},
        {S::Building, S::Main, L::BaseFrame, T::AfterExitBeforeEnter, true, false},
        {S::Loading, S::Main, L::None, T::None, false, false},
        {S::Loading, S::StoryStage, L::Global, T::BeforeExitAfterEnter, false, false},
        {S::Main, S::StoryStage, L::Global, T::BeforeExitAfterEnter, false, false},
        {S::StoryStage, S::Main, L::Global, T::BeforeExitAfterEnter, false, false},
        {S::Main, S::Title, L::Global, T::BeforeExitAfterEnter, false, false},
        {S::Building, S::Title, L::Global, T::BeforeExitAfterEnter, false, false},
        {S::Streaming, S::Title, L::Global, T::BeforeExitAfterEnter, false, false},
        {S::Splash, S::Title, L::None, T::None, false, false},
        {S::Initialize, S::Title, L::Global, T::BeforeExitAfterEnter, false, false},
        {S::Title, S::Loading, L::Global, T::BeforeExitAfterEnter, false, true},
        {S::Main, S::Streaming, L::Global, T::BeforeExitAfterEnter, false, true},
        {S::Streaming, S::Main, L::Global, T::BeforeExitAfterEnter, false, false},
        // unlisted
        {S::Title, S::Main, L::Global, T::BeforeExitAfterEnter, false, false},
        {S::None, S::Initialize, L::Global, T::BeforeExitAfterEnter, false, false},
        {S::TutorialStage, S::Main, L::Global, T::BeforeExitAfterEnter, false, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.from)) + " -> " + ToString(c.to));
        auto config = Fades().GetConfig(c.from, c.to);
        // A fatal assert, because the lines below dereference the setting.
        ASSERT_TRUE(config);
        EXPECT_EQ(config->FadeLayer, c.layer);
        EXPECT_EQ(config->FadeTiming, c.timing);
        EXPECT_EQ(config->KeepBaseFrame, c.keepBaseFrame);
        EXPECT_EQ(config->SkipFadeIn, c.skipFadeIn);
        EXPECT_FALSE(config->SkipFadeOut);
        // No pair brings a duration of its own, which leaves the length of the fade to the
        // service's default.
        EXPECT_FALSE(config->FadeOutDuration);
        EXPECT_FALSE(config->FadeInDuration);
        // A listed pair answers its one record; an unlisted pair a new one each time.
        EXPECT_EQ(config == Fades().GetConfig(c.from, c.to), Fades().IsListed(c.from, c.to));
    }
}

TEST_F(TransitionServiceTest, TheFirstGlobalFadeOutMakesTheCoverAndCoversTheScreen) {
    Run(Fades().FadeInAsync(StateTransitionConfig::GlobalFade(), {}));  // nothing to uncover yet
    // Uncovering must not build the panel; that is left to the fade-out below.
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("GlobalFade"));

    // Started rather than run to its end, so that the cover can be seen after a single frame,
    // while it is still partly transparent.
    auto fading = game::testing::Start(Fades().FadeOutAsync(StateTransitionConfig::GlobalFade(), {}));
    Frames(1);
    ASSERT_TRUE(Cover());
    EXPECT_LT(Cover()->Alpha(), 1.0f);
    EXPECT_TRUE(FramesUntil([&] { return fading.Done(); }, 30));
    EXPECT_FLOAT_EQ(Cover()->Alpha(), 1.0f);
    // A full cover also takes the pointer input, so nothing under it can be clicked during the
    // change. The fade-in has to give that back, or the game would look ready and not react.
    EXPECT_TRUE(Cover()->BlocksRaycasts());
    const PanelInfo* info = PanelManager::Instance()->GetPanelInfo("GlobalFade");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->CanvasType, CanvasType::Transition);

    Run(Fades().FadeInAsync(StateTransitionConfig::GlobalFade(), {}));
    // The cover outlives the fade-in: it stays in place at alpha 0 and lets input through.
    EXPECT_FLOAT_EQ(Cover()->Alpha(), 0.0f);
    EXPECT_FALSE(Cover()->BlocksRaycasts());
}

TEST_F(TransitionServiceTest, ACancelledFadeLeavesTheScreenUncoveredAndTellsTheCaller) {
    CancellationTokenSource cts;
    auto fading = game::testing::Start(Fades().FadeOutAsync(StateTransitionConfig::GlobalFade(1.0f), cts.Token()));
    // Ten frames are a sixth of a second, so the one-second fade is caught well before its end.
    Frames(10);
    ASSERT_TRUE(Cover());
    // Proves that the cover had begun to show; without this, the zero after the cancel could
    // simply mean that nothing had happened.
    ASSERT_GT(Cover()->Alpha(), 0.0f);
    cts.Cancel();
    Frames(1);
    ASSERT_TRUE(fading.Done());
    EXPECT_TRUE(fading.Canceled());
    // The alpha drops straight back to 0 and does not stay at the value it had reached, so a
    // cancelled change leaves no half-dark screen behind.
    EXPECT_FLOAT_EQ(Cover()->Alpha(), 0.0f);
    EXPECT_FALSE(Cover()->BlocksRaycasts());
    // The gate was given back: the next fade runs.
    Run(Fades().FadeOutAsync(StateTransitionConfig::GlobalFade(), {}));
    EXPECT_FLOAT_EQ(Cover()->Alpha(), 1.0f);
}

TEST_F(TransitionServiceTest, FadesRunOneAfterAnotherAndHonourTheirDurations) {
    // The duration given to GlobalFade sets the fade-out alone, which is why the second fade, made
    // with the same 1.0f, still takes the default time.
    auto first = game::testing::Start(Fades().FadeOutAsync(StateTransitionConfig::GlobalFade(1.0f), {}));
    auto second = game::testing::Start(Fades().FadeInAsync(StateTransitionConfig::GlobalFade(1.0f), {}));
    Frames(30);  // half a second: the one-second fade-out still runs, the fade-in waits
    EXPECT_FALSE(first.Done());
    EXPECT_FALSE(second.Done());
    // 30 frames have passed and up to 40 more may follow: 70 in all, enough for the 60 that one
    // second needs.
    EXPECT_TRUE(FramesUntil([&] { return first.Done(); }, 40));
    EXPECT_FALSE(second.Done());
    // The fade-in has no duration of its own: the default 0.3 s.
    EXPECT_TRUE(FramesUntil([&] { return second.Done(); }, 25));
    // The 25 frames allowed above are about 0.42 s: enough for 0.3 s, but too few if the fade-in
    // had taken the fade-out's full second.
    EXPECT_FLOAT_EQ(Cover()->Alpha(), 0.0f);
}

TEST_F(TransitionServiceTest, WithoutItsLayerOrItsViewAFadeFinishesWithoutEffect) {
    // No frame panel: the frame's fades do nothing.
    Run(Fades().FadeOutAsync(StateTransitionConfig::BaseFrameFade(), {}));
    // A setting without a layer never waits for the gate, even while another fade runs.
    auto running = game::testing::Start(Fades().FadeOutAsync(StateTransitionConfig::GlobalFade(1.0f), {}));
    auto none = game::testing::Start(Fades().FadeOutAsync(StateTransitionConfig::NoFade(), {}));
    Frames(1);
    EXPECT_TRUE(none.Done());
    // Lets the long fade finish so that it is not left waiting when the fixture goes.
    FramesUntil([&] { return running.Done(); });
}

TEST_F(TransitionServiceTest, AMissingCanvasLeavesTheFadeWithoutACover) {
    // The fifth canvas is null, and without it the cover cannot be made. Both fades must still
    // come to an end, or a state change waiting for them would hang.
    PanelManager::Instance()->SetupCanvases(canvases[0], canvases[1], canvases[2], canvases[3], nullptr);
    Run(Fades().FadeOutAsync(StateTransitionConfig::GlobalFade(), {}));
    EXPECT_FALSE(Cover());
    Run(Fades().FadeInAsync(StateTransitionConfig::GlobalFade(), {}));
    EXPECT_FALSE(Cover());
}

TEST_F(TransitionServiceTest, AReturnToTitlesDestroyedCoverIsMadeAgainByTheNextFadeOut) {
    Run(Fades().FadeOutAsync(StateTransitionConfig::GlobalFade(), {}));
    Run(PanelManager::Instance()->DestroyPanelAsync("GlobalFade", {}));
    Frames(1);
    // Destroying the panel and making the service forget its view are two separate steps. With
    // both done, the next fade-out builds a new cover.
    Fades().ClearGlobalFadeView();
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("GlobalFade"));
    Run(Fades().FadeOutAsync(StateTransitionConfig::GlobalFade(), {}));
    ASSERT_TRUE(Cover());
    EXPECT_TRUE(PanelManager::Instance()->HasPanel("GlobalFade"));
    EXPECT_FLOAT_EQ(Cover()->Alpha(), 1.0f);
}

}  // namespace

namespace {

// A flow torn down mid-transition (a test ending, the return to a fresh process state) drops the
// service while fades wait: the running one and the one queued at its gate.
TEST_F(TransitionServiceTest, FadesStillWaitingWhenTheServiceGoesEndWithoutTouchingIt) {
    CancellationTokenSource cts;
    auto running = game::testing::Start(Fades().FadeOutAsync(StateTransitionConfig::GlobalFade(1.0f), cts.Token()));
    auto queued = game::testing::Start(Fades().FadeInAsync(StateTransitionConfig::GlobalFade(1.0f), cts.Token()));
    Frames(5);
    // Both must still be waiting here, the first in its fade and the second at the gate, or the
    // reset below would test nothing.
    ASSERT_FALSE(running.Done());
    ASSERT_FALSE(queued.Done());
    // The order matters: the service goes first and the cancel comes second, so both fades wake up
    // when their service no longer exists.
    TransitionService::ResetInstance();
    cts.Cancel();
    Frames(2);
    EXPECT_TRUE(running.Done());
    EXPECT_TRUE(running.Canceled());
    EXPECT_TRUE(queued.Done());
    EXPECT_TRUE(queued.Canceled());
    // A new service fades as before.
    Run(Fades().FadeOutAsync(StateTransitionConfig::GlobalFade(), {}));
    // Cover() now asks the new instance, whose fade-out has set up a view of its own.
    ASSERT_TRUE(Cover());
    EXPECT_FLOAT_EQ(Cover()->Alpha(), 1.0f);
}

}  // namespace
