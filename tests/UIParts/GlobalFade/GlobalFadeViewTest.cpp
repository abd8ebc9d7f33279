/*
 * Checks the full-screen fade panel by playing its fades frame by frame and reading the state of
 * its cover. Each test starts with the panel shown through the panel manager on the Transition
 * canvas, and the fades then run as started tasks while the tests step the frame loop by hand. The
 * cover's alpha, interactable flag and raycast blocking are the observed state. A fade has to
 * leave these three in agreement whether it runs to its end, has no duration or is cancelled.
 */
#include <gtest/gtest.h>

#include "support/Game/PanelViewTestSupport.h"
#include "Platform/UI/CanvasGroup.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/GlobalFade/GlobalFadeView.h"

namespace game::testing {
namespace {

using platform::CancellationTokenSource;

// The fixture keeps plain pointers into the panel that the manager shows, so a test that destroys
// the panel must not read fade or cover afterwards.
class GlobalFadeViewTest : public GamePanelFixture {
protected:
    void SetUp() override {
        GamePanelFixture::SetUp();
        fade = Await(manager->ShowPanelAsync<GlobalFadeView>(std::string(PanelNames::GlobalFade),
                                                             PanelCatalog::TemplateAddress(PanelNames::GlobalFade),
                                                             CanvasType::Transition, {}));
        ASSERT_NE(fade, nullptr);
        cover = fade->Cover();
        ASSERT_NE(cover, nullptr);
    }
    void ExpectCovered() const {
        EXPECT_EQ(cover->Alpha(), 1.0f);
        EXPECT_TRUE(cover->Interactable());
        EXPECT_TRUE(cover->BlocksRaycasts());
    }
    void ExpectUncovered() const {
        EXPECT_EQ(cover->Alpha(), 0.0f);
        EXPECT_FALSE(cover->Interactable());
        EXPECT_FALSE(cover->BlocksRaycasts());
    }

    GlobalFadeView* fade = nullptr;
    platform::CanvasGroup* cover = nullptr;
};

TEST_F(GlobalFadeViewTest, ShownUncoveredOnTheTopLayer) {
    EXPECT_EQ(fade->GetGameObject().Parent(), &canvases[4]->GetGameObject());
    EXPECT_EQ(canvases[4]->SortOrder(), 300);
    ExpectUncovered();
}

TEST_F(GlobalFadeViewTest, TheEasingIsFlatAtTheEndsAndHalfWayInTheMiddle) {
    // The curve is 2t² in the first half and its mirror image in the second: 0.25 gives 2 × 0.0625
    // = 0.125, and 0.75 gives 1 - 0.125 = 0.875.
    struct Case { float t, e; } cases[] = {{0, 0}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GlobalFadeView::EaseInOutQuad(c.t), c.e) << c.t;
    EXPECT_LT(GlobalFadeView::EaseInOutQuad(0.01f), 0.001f);
    EXPECT_GT(GlobalFadeView::EaseInOutQuad(0.99f), 0.999f);
}

TEST_F(GlobalFadeViewTest, HalfWayThroughAFadeTheCoverIsHalfOpaqueInBothDirections) {
    // Sets the frame length before the fade starts, because a fade counts the current frame at its
    // start. 0.05 s there and 0.05 s in the next frame make 0.1 of 0.2 s, where the easing gives
    // 0.5.
    Frame(0.05f);
    auto out = Start(fade->FadeOutAsync({}, 0.2f));
    EXPECT_TRUE(cover->BlocksRaycasts());  // from the first frame of the fade-out
    Frame(0.05f);
    EXPECT_FLOAT_EQ(cover->Alpha(), 0.5f);
    FramesUntil([&] { return out.Done(); }, 20, 0.05f);
    ExpectCovered();

    auto in = Start(fade->FadeInAsync({}, 0.2f));
    EXPECT_TRUE(cover->BlocksRaycasts());  // still blocking while it uncovers
    Frame(0.05f);
    EXPECT_FLOAT_EQ(cover->Alpha(), 0.5f);
    FramesUntil([&] { return in.Done(); }, 20, 0.05f);
    ExpectUncovered();
}

TEST_F(GlobalFadeViewTest, AFadeRunsOnRealTimeWhateverTheTimeScale) {
    // At scale 0 scaled time stands still, so a fade that counted it would not end; the limit of
    // 20 frames keeps the loop from hanging then.
    platform::FrameLoop::Instance().SetTimeScale(0.0f);
    Frame(0.1f);
    auto out = Start(fade->FadeOutAsync({}));  // the default 0.3 s
    int frames = 0;
    while (!out.Done() && frames < 20) {
        Frame(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 3);  // 0.1 s at the start and two frames more reach 0.3 s; the third ends it
    ExpectCovered();
    // The frame loop is a singleton, so the scale is put back for the tests that follow.
    platform::FrameLoop::Instance().SetTimeScale(1.0f);
}

TEST_F(GlobalFadeViewTest, AZeroDurationCoversOrUncoversAtOnce) {
    auto out = Start(fade->FadeOutAsync({}, 0.0f));
    EXPECT_TRUE(out.Done());
    ExpectCovered();
    auto in = Start(fade->FadeInAsync({}, 0.0f));
    EXPECT_TRUE(in.Done());
    ExpectUncovered();
}

TEST_F(GlobalFadeViewTest, ACancelledFadeEndsInItsOwnEndStateAndReportsTheCancellation) {
    CancellationTokenSource outing;
    auto out = Start(fade->FadeOutAsync(outing.Token(), 1.0f));
    Frames(10);
    EXPECT_GT(cover->Alpha(), 0.0f);
    EXPECT_LT(cover->Alpha(), 1.0f);
    outing.Cancel();
    // The cancellation is looked at after one more frame, in which the fade jumps to its end
    // state.
    Frame();
    EXPECT_TRUE(out.Canceled());
    ExpectCovered();

    CancellationTokenSource inning;
    auto in = Start(fade->FadeInAsync(inning.Token(), 1.0f));
    Frames(10);
    inning.Cancel();
    Frame();
    EXPECT_TRUE(in.Canceled());
    ExpectUncovered();
}

TEST_F(GlobalFadeViewTest, DestroyingThePanelDuringAFadeCancelsIt) {
    auto out = Start(fade->FadeOutAsync({}, 1.0f));
    Frames(5);
    Await(manager->DestroyPanelAsync(std::string(PanelNames::GlobalFade), {}));
    Frames(2);
    EXPECT_TRUE(out.Done());
    EXPECT_TRUE(out.Canceled());
}

TEST_F(GlobalFadeViewTest, TearingDownAllPanelsLeavesTheCoverAsItWas) {
    fade->SetFadeOutImmediate();
    // The loading panel is the counterpart: it has to go in the teardown that the fade panel
    // survives.
    Await(manager->ShowPanelAsync<BasePanelView>(std::string(PanelNames::Loading),
                                                 PanelCatalog::TemplateAddress(PanelNames::Loading), CanvasType::Loading, {}));
    Await(manager->DestroyAllPanelsAsync({}));
    EXPECT_FALSE(manager->HasPanel(PanelNames::Loading));
    ASSERT_TRUE(manager->HasPanel(PanelNames::GlobalFade));
    ExpectCovered();
}

}  // namespace
}  // namespace game::testing
