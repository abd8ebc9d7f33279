/*
 * Drives character motions, zooms, blinking, breathing and emote icons frame by frame and compares
 * the resulting positions, scales and sprites with worked-out values. The fixture builds a stage
 * with three slots and hangs one character rect in the middle one; the tests move that rect or
 * attach components to it. Asynchronous calls are started as tasks and then stepped at 60 frames a
 * second, so durations turn into frame counts: 0.30 s is about 18 frames. Several tests cancel a
 * task midway and check the state it leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Platform/Async/Async.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/StoryStagePanel/CharacterBlinkController.h"
#include "UIParts/StoryStagePanel/CharacterBreathController.h"
#include "UIParts/StoryStagePanel/EmoteIconClipAddress.h"
#include "UIParts/StoryStagePanel/StoryCharacterAnimator.h"
#include "UIParts/StoryStagePanel/StoryEmoteIconPlayer.h"
#include "UIParts/StoryStagePanel/StoryStagePanelTemplate.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

class StoryCharacterMotionTest : public GamePanelFixture {
protected:
    void SetUp() override {
        GamePanelFixture::SetUp();
        platform::GameObject* stage = platform::UIFactory::CreateRect(&canvases[0]->GetGameObject(), "Stage");
        platform::UIFactory::Rect(*stage).Stretch();
        for (int i = 0; i < 3; ++i) {
            platform::GameObject* slot = platform::UIFactory::CreateRect(stage, "Slot" + std::to_string(i));
            // The slot centres come out at x = -480, 0 and 480; the Approach and LeaveLeft
            // expectations are built on that spacing. At 520 wide, neighbouring slots overlap by
            // 40.
            platform::UIFactory::Rect(*slot).Place({0.5f, 0.5f}, {-480.0f + 480.0f * static_cast<float>(i), 0}, {520, 900});
            slots[i] = &platform::UIFactory::Rect(*slot);
        }
        platform::GameObject* character = platform::UIFactory::CreateRect(&slots[1]->GetGameObject(), "Character");
        target = &platform::UIFactory::Rect(*character);
        // The 10 in x lets a test tell a return to the start from a return to zero; -450 is half
        // the slot height of 900.
        target->SetAnchoredPosition({10, -450});
        targetRef = platform::RefOf(target);
    }
    Vector2 Position() const { return target->AnchoredPosition(); }
    // Frames (at 60 a second) until the task ends.
    int FramesOf(platform::Task<> task) {
        // The cap of 2000 frames, about 33 s, ends the loop if the task hangs, and a caller that
        // compares the count with a duration then fails. A task that is already done after
        // starting gives 0.
        auto running = Start(std::move(task));
        int frames = 0;
        while (!running.Done() && frames < 2000) {
            Frames(1);
            ++frames;
        }
        EXPECT_FALSE(running.Canceled());
        return frames;
    }
    RectTransform* slots[3]{};
    RectTransform* target = nullptr;
    platform::WeakRef<RectTransform> targetRef;
};

TEST_F(StoryCharacterMotionTest, EachMotionTakesItsTimeAndEndsAtItsPlace) {
    using A = CharacterAnimation;
    struct Case {
        A animation;
        int count;
        AnimationSpeed speed;
        float seconds;
        Vector2 end;  // from the start
    };
    // The expected length in frames is seconds * 60, give or take 4: the Bounce of 1.00 s may take
    // 56 to 64. Slow doubles the 0.35 s shake to 0.70 s. ReturnToPosition ends at (10 - 10, -450 +
    // 450) = (0, 0), so it goes to a fixed place and not back to where it began.
    const Case cases[] = {
        {A::Bounce, 0, AnimationSpeed::Normal, 0.30f, {0, 0}},
        {A::Bounce, 3, AnimationSpeed::Normal, 1.00f, {0, 0}},
        {A::Nod, 0, AnimationSpeed::Normal, 0.24f, {0, 0}},
        {A::HorizontalShake, 0, AnimationSpeed::Normal, 0.35f, {0, 0}},
        {A::HorizontalShake, 0, AnimationSpeed::Slow, 0.70f, {0, 0}},
        {A::VerticalShake, 0, AnimationSpeed::Fast, 0.20f, {0, 0}},
        {A::HorizontalBounce, 0, AnimationSpeed::Normal, 0.60f, {0, 0}},
        {A::StaggerDown, 0, AnimationSpeed::Normal, 1.10f, {0, -150}},
        {A::ReturnToPosition, 0, AnimationSpeed::Normal, 0.30f, {-10, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.animation));
        ASSERT_TRUE(targetRef);
        // StaggerDown leaves the character 150 lower, so the start is set again for each case.
        target->SetAnchoredPosition({10, -450});
        const Vector2 start = Position();
        const int frames = FramesOf(StoryCharacterAnimator::PlayAnimationAsync(c.animation, target, c.count, c.speed, nullptr,
                                                                                {0, 0}, {}));
        EXPECT_NEAR(static_cast<float>(frames), c.seconds * 60.0f, 4.0f);
        EXPECT_NEAR(Position().x, start.x + c.end.x, 1e-3f);
        EXPECT_NEAR(Position().y, start.y + c.end.y, 1e-3f);
    }
}

TEST_F(StoryCharacterMotionTest, ShakesGoTheirFirstWayAndStaggerSways) {
    struct Case {
        CharacterAnimation animation;
        Vector2 firstPeak;
    };
    for (const Case& c : {Case{CharacterAnimation::HorizontalShake, {8, 0}}, Case{CharacterAnimation::VerticalShake, {0, -10}},
                          Case{CharacterAnimation::StaggerDown, {22.5f, -30}}}) {
        target->SetAnchoredPosition({0, 0});
        auto motion = Start(StoryCharacterAnimator::PlayAnimationAsync(c.animation, target, 0, AnimationSpeed::Slow, nullptr,
                                                                        {0, 0}, {}));
        // The first leg's end, reached before the second leg begins.
        const Vector2 peak = c.firstPeak;
        // The flag latches, because the motion has moved on from the peak by the time the task
        // ends. With a tolerance of 0.001 a frame has to stand on the peak itself; passing it
        // between two frames does not count.
        bool reached = false;
        FramesUntil([&] {
            const Vector2 p = Position();
            reached = reached || (std::abs(p.x - peak.x) < 1e-3f && std::abs(p.y - peak.y) < 1e-3f);
            return motion.Done();
        });
        EXPECT_TRUE(reached) << static_cast<int>(c.animation);
    }
}

TEST_F(StoryCharacterMotionTest, ACancelledMotionStandsAtItsRestPointAndCompletes) {
    struct Case {
        CharacterAnimation animation;
        Vector2 rest;
    };
    for (const Case& c : {Case{CharacterAnimation::Bounce, {10, -450}}, Case{CharacterAnimation::StaggerDown, {10, -600}},
                          Case{CharacterAnimation::ReturnToPosition, {0, 0}}}) {
        target->SetAnchoredPosition({10, -450});
        platform::CancellationTokenSource cts;
        auto motion = Start(StoryCharacterAnimator::PlayAnimationAsync(c.animation, target, 3, AnimationSpeed::Normal, nullptr,
                                                                        {0, 0}, cts.Token()));
        // Eight frames are about 0.13 s, well inside even the 0.30 s of ReturnToPosition, so the
        // cancel meets a running motion.
        Frames(8);
        cts.Cancel();
        Frames(2);
        EXPECT_TRUE(motion.Done());
        // The motion absorbs the cancellation: it jumps to its rest point and finishes normally,
        // so awaiting code carries on. For StaggerDown that point is -450 - 150 = -600, the same
        // place the full motion reaches.
        EXPECT_FALSE(motion.Canceled());
        EXPECT_EQ(Position(), c.rest) << static_cast<int>(c.animation);
    }
}

TEST_F(StoryCharacterMotionTest, ApproachAndLeaveGoTowardTheirTargets) {
    target->SetAnchoredPosition({0, -450});
    // Nothing to approach: it stays and ends at once.
    EXPECT_LE(FramesOf(StoryCharacterAnimator::PlayAnimationAsync(CharacterAnimation::Approach, target, 0,
                                                                  AnimationSpeed::Normal, nullptr, {0, 0}, {})), 1);
    EXPECT_EQ(Position(), (Vector2{0, -450}));
    FramesOf(StoryCharacterAnimator::PlayAnimationAsync(CharacterAnimation::Approach, target, 0, AnimationSpeed::Normal,
                                                        slots[2], {0, 0}, {}));
    // 40 % of the way toward the right slot, whose centre lies 480 to the right and 450 up.
    EXPECT_NEAR(Position().x, 0.4f * 480.0f, 1e-2f);
    // In numbers the character stops at (192, -270).
    EXPECT_NEAR(Position().y, -450.0f + 0.4f * 450.0f, 1e-2f);
    target->SetAnchoredPosition({0, -450});
    FramesOf(StoryCharacterAnimator::PlayAnimationAsync(CharacterAnimation::LeaveLeft, target, 0, AnimationSpeed::Fast,
                                                        slots[0], {0, 0}, {}));
    // LeaveLeft takes the x of the left slot's centre, 480 away, and does not touch the height,
    // which is why y is compared exactly.
    EXPECT_NEAR(Position().x, -480.0f, 1e-2f);
    EXPECT_EQ(Position().y, -450.0f);
}

TEST_F(StoryCharacterMotionTest, ZoomsScaleAboutTheirMarkersAndKeepTheMirroring) {
    const Vector3 scale{1, 1, 1};
    const Vector2 home{10, -450};
    struct Case {
        CharacterZoom zoom;
        bool mirrored;
        Vector3 scale;
        float y;
    };
    // The position is not put back between cases: the second starts at the y of -250 left by the
    // first and must end at 350 - 630 = -280, so the result follows from home and not from where
    // the character stands. The sign of the current x scale is kept, so FaceUp on a mirrored
    // character gives -1.8 in x while y and z stay positive.
    for (const Case& c : {Case{CharacterZoom::BustUp, false, {1.5f, 1.5f, 1.5f}, 50.0f - 300.0f},
                          Case{CharacterZoom::FaceUp, true, {-1.8f, 1.8f, 1.8f}, 350.0f - 630.0f},
                          Case{CharacterZoom::ResetFade, true, {-1, 1, 1}, -450.0f}}) {
        target->GetGameObject().GetTransform().localScale = {c.mirrored ? -1.0f : 1.0f, 1, 1};
        StoryCharacterAnimator::ApplyZoomImmediate(target, nullptr, c.zoom, scale, home);
        EXPECT_EQ(target->GetGameObject().GetTransform().localScale, c.scale);
        EXPECT_EQ(Position(), (Vector2{10, c.y}));
    }
    // Without a duration the animated zoom takes 0.3 s; cancelled, it jumps to its end.
    target->GetGameObject().GetTransform().localScale = scale;
    const int frames = FramesOf(StoryCharacterAnimator::ApplyZoomAsync(target, nullptr, CharacterZoom::BustUp, scale, home, 0.0f, {}));
    EXPECT_NEAR(static_cast<float>(frames), 18.0f, 3.0f);
    // The finished BustUp left the scale at 1.5, so it goes back to 1 first. The cancel then lands
    // 3 frames into a zoom of 0.2 s, or 12 frames.
    target->GetGameObject().GetTransform().localScale = scale;
    platform::CancellationTokenSource cts;
    auto zoom = Start(StoryCharacterAnimator::ApplyZoomAsync(target, nullptr, CharacterZoom::FaceUp, scale, home, 0.2f, cts.Token()));
    Frames(3);
    cts.Cancel();
    Frames(1);
    EXPECT_TRUE(zoom.Done());
    EXPECT_EQ(target->GetGameObject().GetTransform().localScale, (Vector3{1.8f, 1.8f, 1.8f}));
}

TEST_F(StoryCharacterMotionTest, BlinkingClosesTheEyesBrieflyOnlyWithAnEyesClosedFace) {
    auto* image = target->GetGameObject().AddComponent<platform::Image>();
    auto* blink = target->GetGameObject().AddComponent<CharacterBlinkController>();
    image->SetSprite("open");
    // Without a name for the eyes-closed sprite blinking stays off; the 400 frames that follow,
    // about 6.7 s, run far past the longest wait before a blink.
    blink->Initialize(image, "open", "");
    EXPECT_FALSE(blink->IsBlinkEnabled());
    Frames(400);
    EXPECT_EQ(image->Sprite(), "open");

    blink->UpdateFace("smile", "smile_closed");
    EXPECT_EQ(image->Sprite(), "smile");
    // The first blink comes after 0.7 to 1.3 s and lasts a tenth of a second.
    int opened = 0;
    // The loop ends on the first change of sprite, and the cap of 200 keeps it finite if no blink
    // comes. The wait of 0.7 to 1.3 s is 42 to 78 frames; the limits of 41 and 80 leave a little
    // room for rounding.
    while (image->Sprite() == "smile" && opened < 200) {
        Frames(1);
        ++opened;
    }
    EXPECT_GE(opened, 41);
    EXPECT_LE(opened, 80);
    EXPECT_EQ(image->Sprite(), "smile_closed");
    // Stopped while closed, the eyes open at once and stay open.
    blink->StopBlink();
    EXPECT_EQ(image->Sprite(), "smile");
    Frames(400);
    EXPECT_EQ(image->Sprite(), "smile");
}

TEST_F(StoryCharacterMotionTest, BreathingSwingsTheSlotsAThirdOfACycleApartAndStandsStillWithTime) {
    CharacterBreathController* breath[3]{};
    for (int i = 0; i < 3; ++i) {
        auto* object = platform::UIFactory::CreateRect(&slots[i]->GetGameObject(), "Breath");
        breath[i] = object->AddComponent<CharacterBreathController>();
        breath[i]->Initialize(i);
    }
    const double t = 1.234;
    for (int i = 0; i < 3; ++i) {
        // The scale swings by 0.004 around 1 over a cycle of 3.5 s, with each slot 2 pi / 3
        // further on. At t = 1.234 the factors are about 1.0032, 0.9963 and 1.0005.
        const double expected = 1.0 + 0.004 * std::sin(i * 2.0 * std::numbers::pi / 3.0 + 2.0 * std::numbers::pi * t / 3.5);
        EXPECT_NEAR(breath[i]->FactorAt(t), expected, 1e-6);
    }
    Frames(100);
    auto& scale = breath[1]->GetGameObject().GetTransform().localScale;
    EXPECT_NEAR(scale.x, breath[1]->FactorAt(platform::FrameLoop::Instance().Time()), 1e-4f);
    EXPECT_EQ(scale.z, 1.0f);
    // Breathing follows the loop's time, so a time scale of 0 holds it at its current value. The
    // loop is a shared instance, and the scale goes back to 1 at the end so that whatever uses it
    // next does not stand still.
    platform::FrameLoop::Instance().SetTimeScale(0.0f);
    const float frozen = scale.x;
    Frames(50);
    EXPECT_EQ(scale.x, frozen);
    platform::FrameLoop::Instance().SetTimeScale(1.0f);
}

TEST_F(StoryCharacterMotionTest, EveryIconButNoneHasAClipAddress) {
    EXPECT_EQ(EmoteIconClipAddress::ClipAddressMap().size(), 62u);
    std::string address;
    EXPECT_FALSE(EmoteIconClipAddress::TryGetAddress(EmoteIcon::None, address));
    EXPECT_FALSE(EmoteIconClipAddress::TryGetAddress(static_cast<EmoteIcon>(99), address));
    ASSERT_TRUE(EmoteIconClipAddress::TryGetAddress(EmoteIcon::_01_QuestionA, address));
    // The folder says A2 where the clip says A, so an address cannot be put together from one name
    // and has to come from the table.
    EXPECT_EQ(address, "Assets/Project/UIParts/StoryStagePanel/icon_anime_v2/01ハテナA2_ハテナだけ/01ハテナA_ハテナだけ.anim");
    ASSERT_TRUE(EmoteIconClipAddress::TryGetAddress(EmoteIcon::_62_Drowsy, address));
    EXPECT_EQ(address, "Assets/Project/UIParts/StoryStagePanel/icon_anime_v2/62ねむけ/62ねむけ.anim");
}

TEST_F(StoryCharacterMotionTest, AnEmotePlaysUntilStoppedAndAStaleRequestLeavesTheNewerOneAlone) {
    platform::GameObject* object = platform::UIFactory::CreateRect(&target->GetGameObject(), "Emote");
    auto* icon = object->AddComponent<platform::Image>();
    auto* player = object->AddComponent<StoryEmoteIconPlayer>();
    player->SetAnimator(icon);
    Frames(1);
    EXPECT_FALSE(icon->Enabled());
    Await(player->PlayAsync(EmoteIcon::_45_HeartA, {}));
    EXPECT_TRUE(player->IsGraphPlaying());
    EXPECT_TRUE(icon->Enabled());
    // Asking for None works as a stop: the image is hidden and the clip let go.
    Await(player->PlayAsync(EmoteIcon::None, {}));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(icon->Enabled());
    EXPECT_FALSE(player->HoldsClip());

    // Cancelled while loading, and then another icon asked for: the newer one plays.
    platform::CancellationTokenSource cts;
    auto first = Start(player->PlayAsync(EmoteIcon::_22_Sweat, cts.Token()));
    // No frame passes between the first request, its cancellation and the second request. When the
    // first one winds up it must not hide or stop the icon that the second has put on.
    cts.Cancel();
    auto second = Start(player->PlayAsync(EmoteIcon::_32_Laugh, {}));
    FramesUntil([&] { return first.Done() && second.Done(); });
    EXPECT_EQ(player->CurrentIcon(), EmoteIcon::_32_Laugh);
    EXPECT_TRUE(player->IsGraphPlaying());

    // Cancelled while loading with nothing newer: it ends idle and holds nothing.
    platform::CancellationTokenSource cancel;
    auto lone = Start(player->PlayAsync(EmoteIcon::_27_LightBulb, cancel.Token()));
    cancel.Cancel();
    FramesUntil([&] { return lone.Done(); });
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->HoldsClip());
}

}  // namespace
}  // namespace game::testing
