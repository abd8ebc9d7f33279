/*
 * Checks the timing, skipping, sounds and cancellation of the splash sequence without drawing it.
 * SetUp leaves a shown panel in view; a test starts a sequence with Play, which hands back a
 * running object, and then moves time on itself in steps of 1/60 s. Frames are therefore the
 * clock, and durations are read as a frame count times kStep. Sequences within one test share the
 * same view, so one has to end before the next can play.
 */
#include <gtest/gtest.h>

#include "Platform/UI/CanvasGroup.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/SplashPanel/SplashPanelTemplate.h"
#include "UIParts/SplashPanel/SplashPanelView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Holds one splash panel, already shown, for the whole test; a failed show in SetUp is fatal, so
// the test bodies can use view without a null check.
class SplashPanelViewTest : public PanelViewFixture {
protected:
    void SetUp() override {
        PanelViewFixture::SetUp();
        CommonPanelTemplates::RegisterAll();
        view = Await(manager->ShowPanelAsync<SplashPanelView>(std::string(PanelNames::Splash),
                                                               PanelCatalog::TemplateAddress(PanelNames::Splash),
                                                               CanvasType::Main, {}));
        ASSERT_NE(view, nullptr);
    }
    // Gives both a sound effect and a voice path, so a test can count the two separately at the
    // one chosen moment.
    static SplashLogoData Logo(SplashSoundTiming timing = SplashSoundTiming::OnFadeInComplete) {
        SplashLogoData logo;
        logo.LogoSprite = SplashPanelTemplate::TeamLogo;
        logo.SEPath = "Audio/SE/SE_Splash";
        logo.VoicePath = "Audio/Voice/Voice_Splash";
        logo.SoundTiming = timing;
        return logo;
    }
    // Starts the sequence and counts the frames until it ends.
    Running<bool> Play(SplashData data) {
        // The data is this function's own copy, so a caller can change its SplashData and play it
        // again.
        auto run = Start(view->PlaySplashSequenceAsync(std::move(data), {}));
        return run;
    }
    // Returns 0 for a sequence that is already over. The limit of 1200 frames, 20 s, ends the wait
    // for one that hangs, so the count alone does not prove an end; check Done as well.
    int FramesUntilDone(const Running<bool>& run, int limit = 1200) {
        int frames = 0;
        while (!run.Done() && frames < limit) {
            Frame(kStep);
            ++frames;
        }
        return frames;
    }
    // Press and release fall in separate frames, so a tap moves the sequence on by two frames.
    void Tap() {
        PointAt(view->GetGameObject());
        pointer.Press();
        Frame(kStep);
        pointer.Release();
        Frame(kStep);
    }
    float LogoAlpha() const { return view->FadeGroup()->Alpha(); }

    SplashPanelView* view = nullptr;
};

TEST_F(SplashPanelViewTest, TwoDefaultLogosTakeAboutSixSecondsWithOnePauseBetween) {
    SplashData data = SplashPanelTemplate::DefaultSplashData();
    ASSERT_EQ(data.Logos.size(), 2u);
    auto run = Play(data);
    EXPECT_TRUE(view->IsPlaying());
    // Read before any frame has run: the first logo is put up by the starting call itself.
    EXPECT_EQ(view->ShownDrawnLogo(), view->GetGameObject().FindChild("Logo")->FindChild("TeamLogo"));
    const int frames = FramesUntilDone(run);
    ASSERT_TRUE(run.Done());
    // Two logos of 3 s and one pause of 0.3 s make 6.3 s, or 378 frames; the tolerance is 9
    // frames.
    EXPECT_NEAR(frames * kStep, 6.3f, 0.15f);
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_EQ(view->ShownDrawnLogo(), view->GetGameObject().FindChild("Logo")->FindChild("TitleLogo"));
    EXPECT_FLOAT_EQ(LogoAlpha(), 0.0f);

    // Without the pause only 0.3 s goes away, which shows that no second pause follows the last
    // logo.
    data.DelayBetweenLogos = 0.0f;
    auto again = Play(data);
    EXPECT_NEAR(FramesUntilDone(again) * kStep, 6.0f, 0.15f);
}

TEST_F(SplashPanelViewTest, ATapSkipsTheRestAtOnceWhileSkippingIsAllowed) {
    struct Case {
        const char* what;
        float tapAt;
        bool allowSkip;
        std::function<void()> skip;
    } cases[] = {
        {"tap in the hold", 1.2f, true, [this] { Tap(); }},
        {"tap in the fade-in", 0.2f, true, [this] { Tap(); }},
        {"submit", 1.2f, true, [this] { PressSubmit(); }},
        {"cancel", 1.2f, true, [this] { PressCancel(); }},
        {"tap refused", 1.2f, false, [this] { Tap(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Await(view->ShowAsync({}));
        SplashData data = SplashPanelTemplate::DefaultSplashData();
        data.AllowSkip = c.allowSkip;
        auto run = Play(data);
        // 1.2 s is 72 frames, inside the hold; 0.2 s is 12 frames, still in the fade-in that lasts
        // until 0.5 s.
        Frames(static_cast<int>(c.tapAt / kStep), kStep);
        c.skip();
        Frame(kStep);
        if (!c.allowSkip) {
            EXPECT_FALSE(run.Done());
            EXPECT_FALSE(view->IsSkipRequested());
            // Runs the refused case to its end so that no sequence is left playing on the shared
            // view.
            FramesUntilDone(run);
            continue;
        }
        ASSERT_TRUE(run.Done());
        // A skip counts as a normal end; only a cancelled token reports Canceled.
        EXPECT_FALSE(run.Canceled());
        EXPECT_FLOAT_EQ(LogoAlpha(), 0.0f);
        // No second logo followed.
        EXPECT_EQ(view->ShownDrawnLogo(), view->GetGameObject().FindChild("Logo")->FindChild("TeamLogo"));
    }
}

TEST_F(SplashPanelViewTest, SoundsStartAtTheirMomentAndASkippedLogoPlaysNoLaterOne) {
    struct Case {
        SplashSoundTiming timing;
        float soundAt;
    } cases[] = {{SplashSoundTiming::OnStart, 0.0f},
                 {SplashSoundTiming::OnFadeInComplete, 0.5f},
                 {SplashSoundTiming::OnFadeOutStart, 2.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.timing));
        played->clear();
        SplashData data;
        data.Logos = {Logo(c.timing)};
        auto run = Play(data);
        int frames = 0;
        while (played->empty() && frames < 400) {
            Frame(kStep);
            ++frames;
        }
        // Frames are counted up to the first sound: 0 for OnStart, about 30 for the end of the
        // fade-in and about 150 for the start of the fade-out, each within 3 frames.
        EXPECT_NEAR(frames * kStep, c.soundAt, 0.05f);
        // The loop stopped at the first sound, so both counts being 1 means effect and voice began
        // in the same frame.
        EXPECT_EQ(PlayedCount("Audio/SE/SE_Splash"), 1);
        EXPECT_EQ(PlayedCount("Audio/Voice/Voice_Splash"), 1);
        FramesUntilDone(run);
    }
    // Skipped in its hold, a logo that sounds as it fades out stays silent.
    played->clear();
    Await(view->ShowAsync({}));
    SplashData data;
    data.Logos = {Logo(SplashSoundTiming::OnFadeOutStart)};
    auto run = Play(data);
    // One second in, the logo is in its hold, 1.5 s before its sound would be due.
    Frames(60, kStep);
    Tap();
    FramesUntilDone(run);
    EXPECT_TRUE(played->empty());
}

TEST_F(SplashPanelViewTest, ASecondSequenceOrOneWithoutLogosReturnsAtOnceAndCancellationPassesThrough) {
    auto first = Play(SplashPanelTemplate::DefaultSplashData());
    auto second = Play(SplashPanelTemplate::DefaultSplashData());
    Frame(kStep);
    // A sequence asked for while another plays ends without disturbing it.
    EXPECT_TRUE(second.Done());
    EXPECT_FALSE(first.Done());
    FramesUntilDone(first);
    auto none = Play(SplashData{});
    // No frame has run since Play, so an empty logo list finishes inside the starting call.
    EXPECT_TRUE(none.Done());

    platform::CancellationTokenSource source;
    auto cancelled = Start(view->PlaySplashSequenceAsync(SplashPanelTemplate::DefaultSplashData(), source.Token()));
    Frames(30, kStep);
    source.Cancel();
    Frames(2, kStep);
    ASSERT_TRUE(cancelled.Done());
    EXPECT_TRUE(cancelled.Canceled());
    // Cancelling also has to clear the playing state, or a later sequence would be turned away.
    EXPECT_FALSE(view->IsPlaying());
}

TEST_F(SplashPanelViewTest, ASkipBeforeTheSequenceStartsIsForgotten) {
    Tap();
    auto run = Play(SplashPanelTemplate::DefaultSplashData());
    // A remembered tap would have ended the sequence well within these 60 frames.
    Frames(60, kStep);
    EXPECT_FALSE(run.Done());
    EXPECT_FALSE(view->IsSkipRequested());
}

}  // namespace
}  // namespace game::testing
