/*
 * Drives tweens through simulated frames of fixed length and checks the values their setters
 * receive and how they end: completed, killed, cancelled or failed. The fixture tests start
 * tweens, advance time with Frames(count, seconds) and compare what the callbacks wrote into
 * locals captured by reference. Where an await matters, Watch runs as a forgotten task and turns
 * its result into a string the test can read between frames. Steps such as 0.25 and 0.5 are exact
 * in binary, so summed frame times land exactly on a tween's end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Ease.h"
#include "Platform/UI/Tween.h"
#include "Platform/UI/UIFactory.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

TEST(EaseTest, CurvesAtChosenTimes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Times outside 0 to 1 are clamped: InQuad at -1 gives 0, where plain squaring would give 1.
    // The Back curves do leave the 0 to 1 range, and InBack mirrors OutBack: 1 - 1.0876975 =
    // -0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},  {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)}, {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutQuart, 0.5f, 0.9375f},  {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBack, 1.5f, 1.0f},      {Ease::InQuad, -1.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    // Walks the enum by number, so it relies on the eases being numbered without gaps from 0 to
    // InOutBounce; one declared after that would not be checked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
}

// Watch takes the tween and token by value, so they live in the coroutine's own frame, but the
// outcome string is only pointed to and must outlive the wait.
class TweenTest : public UIFixture {
protected:
    // What became of an awaited tween: "pending", "done" or "cancelled".
    static Task<> Watch(Tween tween, CancellationToken ct, std::string* outcome) {
        *outcome = "pending";
        try {
            // Returns once the tween completes and throws when the tween is killed or the token
            // cancelled. Another kind of exception is not caught here and would leave the outcome
            // at "pending".
            co_await tween.AwaitCompletionAsync(ct);
            *outcome = "done";
        } catch (const OperationCanceledException&) {
            *outcome = "cancelled";
        }
    }
};

TEST_F(TweenTest, StepsOncePerFrameWithItsEaseAndEndsExactly) {
    std::vector<float> values;
    int completions = 0;
    Tween::To(10, 20, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::OutQuad).OnComplete([&] { ++completions; });
    // Four steps fill the second; the first gives 10 + 10 * 0.4375 = 14.375. The fifth frame must
    // add neither a value nor a second completion.
    Frames(5, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{10 + 10 * 0.4375f, 17.5f, 10 + 10 * 0.9375f, 20}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, ABackEaseTakesItsOwnOvershoot) {
    // OutBack halfway: 1 + (c + 1)(-1/8) + c/4 with c the overshoot.
    const struct {
        float overshoot;
        float half;
    } cases[] = {{2.0f, 1.125f}, {1.5f, 1.0625f}, {0.0f, 0.875f}};
    // With overshoot 2 the half-way value is 1 - 3/8 + 2/4 = 1.125. With 0 the curve is a plain
    // cubic, 1 - 1/8 = 0.875.
    for (const auto& c : cases) {
        std::vector<float> values;
        Tween::To(0, 1, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::OutBack, c.overshoot);
        Frames(3, 0.5f);
        ASSERT_EQ(values.size(), 2u) << c.overshoot;
        EXPECT_NEAR(values[0], c.half, 1e-5f) << c.overshoot;
        EXPECT_EQ(values[1], 1.0f);
    }
    // The plain ease keeps its usual overshoot, also after a tween set its own.
    std::vector<float> plain;
    // The second SetEase has to drop the 3.0 set before it: if kept, it would give 1 - 4/8 + 3/4 =
    // 1.25 half way instead of about 1.0877.
    Tween::To(0, 1, 1.0f, [&](float v) { plain.push_back(v); }).SetEase(Ease::OutBack, 3.0f).SetEase(Ease::OutBack);
    Frames(1, 0.5f);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_NEAR(plain[0], Evaluate(Ease::OutBack, 0.5f), 1e-6f);
}

TEST_F(TweenTest, FadeMoveScaleAndCountUpDriveTheirTargets) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    GameObject* panel = UIFactory::CreateRect(canvas, "Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    // A fade starts from the alpha the group has now, so this fixes the half-way value at 0.5.
    group->SetAlpha(1.0f);
    Tween::Fade(*group, 0.0f, 0.5f);
    Tween::Move(UIFactory::Rect(*panel), {0, -15}, 0.5f);
    Tween::Scale(*panel, {2, 2, 1}, 0.5f);
    std::vector<long long> counts;
    Tween::CountUp(0, 100, 1.0f, [&](long long n) { counts.push_back(n); });
    // One frame is half of the 0.5 s tweens but a quarter of the count. No ease is set, and
    // progress is linear.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(UIFactory::Rect(*panel).AnchoredPosition().y, -7.5f);
    EXPECT_FLOAT_EQ(panel->GetTransform().localScale.x, 1.5f);
    // The 0.5 s tweens end on the first of these frames; the other two carry the count on to 1 s.
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(UIFactory::Rect(*panel).AnchoredPosition(), (Vector2{0, -15}));
    EXPECT_EQ(counts, (std::vector<long long>{25, 50, 75, 100}));
}

TEST_F(TweenTest, AwaitingCompletesOrIsCancelledAndCancellingStopsTheTween) {
    float value = 0;
    std::string first, second, third;
    Forget(Watch(Tween::To(0, 1, 0.5f, [&](float v) { value = v; }), {}, &first));
    Frames(2, 0.25f);
    EXPECT_EQ(first, "done");

    CancellationTokenSource cts;
    Tween running = Tween::To(0, 1, 1.0f, [&](float v) { value = v; });
    Forget(Watch(running, cts.Token(), &second));
    Frames(2, 0.25f);
    EXPECT_EQ(second, "pending");
    // Cancel resumes the waiting coroutine before it returns, so the outcome changes with no frame
    // in between. It stops the tween itself, not just the wait.
    cts.Cancel();
    EXPECT_EQ(second, "cancelled");
    EXPECT_FALSE(running.IsActive());
    // Another second would have taken the value to 1 if the tween were still stepping.
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);  // stopped where it was

    // Awaiting a tween that was already killed fails at once; a completed one succeeds at once.
    Forget(Watch(running, {}, &third));
    EXPECT_EQ(third, "cancelled");
}

TEST_F(TweenTest, KillStopsAndCompleteJumpsToTheEnd) {
    float a = 0, b = 0;
    int completions = 0;
    Tween ta = Tween::To(0, 1, 1.0f, [&](float v) { a = v; });
    Tween tb = Tween::To(0, 1, 1.0f, [&](float v) { b = v; }).OnComplete([&] { ++completions; });
    Frames(1, 0.25f);
    ta.Kill();
    tb.Complete();
    // The second call finds the tween finished and must not raise OnComplete again.
    tb.Complete();
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ta.IsComplete());
    EXPECT_TRUE(tb.IsComplete());
}

TEST_F(TweenTest, ALinkedTweenDiesWithItsObject) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    GameObject* panel = UIFactory::CreateRect(canvas, "Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    std::string outcome;
    // Fade ties the tween to the group's object without an explicit link, so destroying the panel
    // is enough to end it.
    Forget(Watch(Tween::Fade(*group, 0.0f, 1.0f), {}, &outcome));
    Frames(1, 0.25f);
    GameObject::Destroy(panel);
    // With the frame before, these make up the full 1 s, so a tween that outlived the panel would
    // report "done" here.
    Frames(3, 0.25f);
    EXPECT_EQ(outcome, "cancelled");
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingAnObjectsTweensLeavesOthersRunning) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    GameObject* page = UIFactory::CreateRect(canvas, "Page");
    GameObject* other = UIFactory::CreateRect(canvas, "Other");
    auto* group = page->AddComponent<CanvasGroup>();
    auto* otherGroup = other->AddComponent<CanvasGroup>();
    std::string first, second;
    Forget(Watch(Tween::Fade(*group, 0.0f, 1.0f), {}, &first));
    Forget(Watch(Tween::Fade(*otherGroup, 0.0f, 1.0f), {}, &second));
    Frames(1, 0.25f);
    Tween::KillLinkedTo(*page);
    const float left = group->Alpha();
    // 1.5 s is more than the 0.75 s the other fade still needs, so it can finish while the killed
    // one stays put.
    Frames(6, 0.25f);
    EXPECT_EQ(first, "cancelled");
    EXPECT_EQ(group->Alpha(), left) << "a killed fade stays where it was";
    EXPECT_EQ(second, "done");
}

TEST_F(TweenTest, DelayUnscaledTimeAndLoops) {
    // Starting at -1 tells a setter that has not run yet from one that was called with 0.
    float scaled = 0, unscaled = 0, delayed = -1, yoyo = -1;
    // Scale 0 holds back tweens on scaled time, while the unscaled one still advances by 2 * 0.25
    // = 0.5.
    FrameLoop::Instance().SetTimeScale(0.0f);
    Tween::To(0, 1, 1.0f, [&](float v) { scaled = v; });
    Tween::To(0, 1, 1.0f, [&](float v) { unscaled = v; }).SetUnscaled();
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // Put back before the next tweens start, because they follow scaled time and would otherwise
    // stand still.
    FrameLoop::Instance().SetTimeScale(1.0f);

    Tween::To(0, 1, 0.5f, [&](float v) { delayed = v; }).SetDelay(0.5f);
    Tween::To(0, 1, 0.5f, [&](float v) { yoyo = v; }).SetLoops(2, Tween::LoopType::Yoyo);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(delayed, -1.0f);
    EXPECT_FLOAT_EQ(yoyo, 0.5f);
    Frames(2, 0.25f);  // 0.75 s: delayed half way, yoyo half way back
    EXPECT_FLOAT_EQ(delayed, 0.5f);
    EXPECT_FLOAT_EQ(yoyo, 0.5f);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(delayed, 1.0f);
    EXPECT_FLOAT_EQ(yoyo, 0.0f);  // two legs end where they began

    float endless = 0;
    Tween forever = Tween::To(0, 1, 0.5f, [&](float v) { endless = v; }).SetLoops(-1);
    // 3 s covers six loops of 0.5 s, and 0.3 s frames make loops end in the middle of a frame.
    Frames(10, 0.3f);
    EXPECT_TRUE(forever.IsActive());
    // The setter refers to the local above, so the endless tween has to end before the test
    // returns.
    forever.Kill();
}

TEST_F(TweenTest, ACallbackMayKillEveryTweenOrStartNewOnes) {
    float later = 0;
    int started = 0;
    Tween::To(0, 1, 1.0f, [&](float) {
        // Only the first step starts a tween, which adds to the running tweens while they are
        // being stepped.
        if (started++ == 0) Tween::To(0, 1, 1.0f, [&](float v) { later = v; });
    });
    Tween::To(0, 1, 1.0f, [](float v) {
        // The value is 0.25 in the first frame and 0.5 in the second, so KillAll runs from inside
        // the second step and also ends the tween that called it.
        if (v >= 0.5f) Tween::KillAll();
    });
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(later, 0.0f);  // a tween started in a step waits for the next frame
    Frames(1, 0.25f);
    // Half way, the second tween killed them all, the new one before its first step.
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(later, 0.0f);
}

TEST_F(TweenTest, AFailingSetterStopsOnlyItsTween) {
    ScopedLogCapture capture;
    float other = 0;
    Tween bad = Tween::To(0, 1, 1.0f, [](float) { throw std::runtime_error("boom"); });
    Tween::To(0, 1, 1.0f, [&](float v) { other = v; });
    // The exception must not leave the frame: it ends up in the error log, and the tween started
    // after the failing one still gets its step.
    Frames(1, 0.5f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(other, 0.5f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

}  // namespace
}  // namespace game::testing
