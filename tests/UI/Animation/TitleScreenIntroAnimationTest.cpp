/*
 * Plays the title intro on bare canvas groups and measures its timing by counting fixed frames
 * instead of reading a clock. The usual order is to wire the targets, set the initial pose, start
 * PlayAsync and then step frames; the three objects appear first, then the logo, then the button
 * area. PlayAsync finishes once the button area is in place, but the logo's pulse runs on until
 * the shared token is cancelled. Tests therefore look at both the returned run and the targets
 * afterwards, and TearDown cancels whatever is left.
 */
#include <gtest/gtest.h>

#include "Platform/Async/FrameLoop.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "UI/Animation/TitleScreenIntroAnimation.h"
#include "support/Game/PanelTestSupport.h"

namespace game::testing {
namespace {

using platform::CanvasGroup;

// The intro on five plain targets, frames at a fixed step of 1/100 s.
class TitleScreenIntroAnimationTest : public PlatformFixture {
protected:
    static constexpr float Step = 0.01f;

    void SetUp() override {
        PlatformFixture::SetUp();
        root = platform::GameObject::Create("Title");
        intro = root->AddComponent<TitleScreenIntroAnimation>();
        for (int i = 0; i < 5; ++i) {
            platform::GameObject* o = platform::UIFactory::CreateRect(root, "Target" + std::to_string(i));
            targets[i] = o->AddComponent<CanvasGroup>();
        }
        // A position away from the origin shows that the pose is relative: y drops by 40, from 100
        // to 60, and x stays at 10.
        platform::UIFactory::Rect(targets[4]->GetGameObject()).SetAnchoredPosition({10, 100});
    }
    void TearDown() override {
        // Ends a pulse that may still be running, and the frame after it lets the task notice.
        // Detached tasks are destroyed before the base fixture takes the platform down.
        cts.Cancel();
        Frames(1);
        platform::DestroyDetachedTasks();
        PlatformFixture::TearDown();
    }
    void WireAll() {
        intro->SetObject01(targets[0]);
        intro->SetObject02(targets[1]);
        intro->SetObject03(targets[2]);
        intro->SetLogo(targets[3]);
        intro->SetUI(targets[4]);
    }
    float LogoScale() const { return targets[3]->GetGameObject().GetTransform().localScale.x; }
    platform::Vector2 UIPosition() const { return platform::UIFactory::Rect(targets[4]->GetGameObject()).AnchoredPosition(); }
    // Seconds until the intro ends (frames times the step).
    float RunToEnd(Running<bool>& run, int limit = 1000) {
        int frames = 0;
        while (!run.Done() && frames < limit) {
            Frames(1, Step);
            ++frames;
        }
        return static_cast<float>(frames) * Step;
    }

    platform::GameObject* root = nullptr;
    TitleScreenIntroAnimation* intro = nullptr;
    // The order matters to the tests: 0 to 2 are the objects, 3 is the logo and 4 the button area.
    CanvasGroup* targets[5]{};
    platform::CancellationTokenSource cts;
};

TEST_F(TitleScreenIntroAnimationTest, TheInitialPoseHidesEverythingAndLowersTheButtonArea) {
    WireAll();
    intro->SetupInitialState();
    for (CanvasGroup* t : targets) EXPECT_FLOAT_EQ(t->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(LogoScale(), 0.9f);
    EXPECT_FLOAT_EQ(UIPosition().y, 60.0f);
    EXPECT_FLOAT_EQ(UIPosition().x, 10.0f);
}

TEST_F(TitleScreenIntroAnimationTest, PlayingEndsWithEverythingInPlaceAndTheLogoPulsing) {
    WireAll();
    intro->SetupInitialState();
    auto run = Start(intro->PlayAsync(cts.Token()));
    // Both start outside the possible range on the wrong side, so the first sample replaces them.
    float minLogo = 2.0f, maxLogo = 0.0f;
    int frames = 0;
    // The objects begin in turn: at 0.3 s, then 0.25 s apart.
    while (!run.Done() && frames < 1000) {
        Frames(1, Step);
        ++frames;
        // Samples the scale only while the logo is growing: it is already visible and the button
        // area has not begun. Later frames would mix in the pulse, which does exceed full size.
        if (targets[3]->Alpha() > 0.0f && targets[4]->Alpha() == 0.0f) {
            minLogo = std::min(minLogo, LogoScale());
            maxLogo = std::max(maxLogo, LogoScale());
        }
        // Frame 40 is 0.4 s: the first object began at 0.3 s and the second waits until 0.55 s.
        if (frames == 40) {
            EXPECT_GT(targets[0]->Alpha(), 0.0f);
            EXPECT_FLOAT_EQ(targets[1]->Alpha(), 0.0f);
        }
        // Frame 70 is 0.7 s, between the second object's start at 0.55 s and the third's at 0.8 s.
        // The logo waits for the third to finish fading.
        if (frames == 70) {
            EXPECT_GT(targets[1]->Alpha(), 0.0f);
            EXPECT_FLOAT_EQ(targets[2]->Alpha(), 0.0f);
            EXPECT_FLOAT_EQ(targets[3]->Alpha(), 0.0f);
        }
    }
    ASSERT_TRUE(run.Done());
    EXPECT_FALSE(*run.error);
    // 0.8 s to the last object's start, 0.5 s fade, 0.6 s logo, 0.4 s slide, a frame or so each.
    EXPECT_NEAR(static_cast<float>(frames) * Step, 2.3f, 0.06f);
    for (CanvasGroup* t : targets) EXPECT_FLOAT_EQ(t->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(UIPosition().y, 100.0f);
    // The growth never passes full size.
    EXPECT_GE(minLogo, 0.9f);
    EXPECT_LE(maxLogo, 1.0f);

    // The pulse goes on: within 0.8 % of full size, and not still.
    float lo = 2.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Frames(1, Step);
        lo = std::min(lo, LogoScale());
        hi = std::max(hi, LogoScale());
    }
    // The small allowance covers float rounding at the ends of the swing.
    EXPECT_GE(lo, 0.992f - 1e-6f);
    EXPECT_LE(hi, 1.008f + 1e-6f);
    // The full swing from 0.992 to 1.008 is 0.016, so this asks for well over half of it within
    // the 2 s watched.
    EXPECT_GT(hi - lo, 0.01f);

    // Cancelling ends the pulse quietly; the logo keeps the scale it had.
    cts.Cancel();
    // The cancellation needs a frame to take effect, so the scale to compare with is read only
    // after these two.
    Frames(2, Step);
    const float kept = LogoScale();
    Frames(30, Step);
    EXPECT_FLOAT_EQ(LogoScale(), kept);
}

// No target is wired and no pose is set. What remains is the wait before each object, 0.3 + 0.25 +
// 0.25 = 0.8 s; fades without a target take no time.
TEST_F(TitleScreenIntroAnimationTest, WithoutTargetsOnlyTheDelaysAreWaited) {
    auto run = Start(intro->PlayAsync(cts.Token()));
    EXPECT_NEAR(RunToEnd(run), 0.8f, 0.03f);
    EXPECT_FALSE(*run.error);
}

// A zero duration must still land on the final values, full alpha and y back at 100, while the
// staggered starts keep their 0.8 s.
TEST_F(TitleScreenIntroAnimationTest, ZeroDurationsShowEachTargetAtOnce) {
    WireAll();
    intro->SetObjectFadeDuration(0);
    intro->SetLogoFadeDuration(0);
    intro->SetUIFadeDuration(0);
    intro->SetupInitialState();
    auto run = Start(intro->PlayAsync(cts.Token()));
    EXPECT_NEAR(RunToEnd(run), 0.8f, 0.03f);
    for (CanvasGroup* t : targets) EXPECT_FLOAT_EQ(t->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(UIPosition().y, 100.0f);
}

// Skipping (leaving the title) mid-way: the error reaches the caller and targets stay where they were.
TEST_F(TitleScreenIntroAnimationTest, CancellingMidWayLeavesTheTargetsWhereTheyStood) {
    WireAll();
    intro->SetupInitialState();
    auto run = Start(intro->PlayAsync(cts.Token()));
    // 150 frames are 1.5 s. The last object ends at 0.8 + 0.5 = 1.3 s and the logo takes 0.6 s, so
    // it is about a third of the way through.
    Frames(150, Step);  // in the logo's appearance
    ASSERT_GT(targets[3]->Alpha(), 0.0f);
    ASSERT_LT(targets[3]->Alpha(), 1.0f);
    const float logoAlpha = targets[3]->Alpha();
    cts.Cancel();
    Frames(2, Step);
    ASSERT_TRUE(run.Done());
    EXPECT_TRUE(run.Canceled());
    EXPECT_FLOAT_EQ(targets[3]->Alpha(), logoAlpha);
    // The button area's turn had not come, so it still holds the initial pose: invisible and 40
    // below its place.
    EXPECT_FLOAT_EQ(targets[4]->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(UIPosition().y, 60.0f);

    // A token cancelled before the start raises at once.
    auto late = Start(intro->PlayAsync(cts.Token()));
    // No frame runs between the start and this check, so the token must be tested before the first
    // wait.
    EXPECT_TRUE(late.Done());
    EXPECT_TRUE(late.Canceled());
}

TEST_F(TitleScreenIntroAnimationTest, ADestroyedTargetEndsItsStep) {
    WireAll();
    intro->SetupInitialState();
    auto run = Start(intro->PlayAsync(cts.Token()));
    Frames(40, Step);
    // At 0.4 s the logo's turn is still ahead, so the intro meets a target that was wired but has
    // since gone. The pointer in targets[3] is dead from here on and must not be read.
    platform::GameObject::Destroy(&targets[3]->GetGameObject());
    // Counts only the frames from here, not the 0.4 s already played.
    EXPECT_LT(RunToEnd(run), 2.0f);
    ASSERT_TRUE(run.Done());
    EXPECT_FALSE(*run.error);
    // Losing the logo must not stop the sequence: the button area after it still appears fully.
    EXPECT_FLOAT_EQ(targets[4]->Alpha(), 1.0f);
}

// The curve is a static function of its arguments, so no fixture or frames are needed.
TEST(TitleScreenIntroEaseTest, EaseOutBackStartsAtZeroEndsAtOneAndOvershoots) {
    EXPECT_NEAR(TitleScreenIntroAnimation::EaseOutBack(0.0f, 1.08f), 0.0f, 1e-6f);
    EXPECT_NEAR(TitleScreenIntroAnimation::EaseOutBack(1.0f, 1.08f), 1.0f, 1e-6f);
    // s = 0.216: at t = 0.5, 1 + 1.216 × (−0.125) + 0.216 × 0.25.
    EXPECT_NEAR(TitleScreenIntroAnimation::EaseOutBack(0.5f, 1.08f), 1.0f - 0.152f + 0.054f, 1e-5f);
    // By the same formula, t = 0.85 gives 1 + 1.216 × (−0.003375) + 0.216 × 0.0225, about 1.0008.
    // The overshoot is that slight here, so a small change to the curve can lose it.
    EXPECT_GT(TitleScreenIntroAnimation::EaseOutBack(0.85f, 1.08f), 1.0f);
}

}  // namespace
}  // namespace game::testing
