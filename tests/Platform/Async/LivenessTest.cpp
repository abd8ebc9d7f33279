#include "Platform/Async/Async.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game::platform;

namespace {

TEST(LivenessTest, TokensFollowTheirOwnersLifeAndAnEmptyTokenIsNeverAlive) {
    EXPECT_FALSE(LivenessToken{});
    LivenessToken kept;
    {
        Liveness owner;
        kept = owner.Token();
        LivenessToken copy = kept;
        EXPECT_TRUE(kept);
        EXPECT_TRUE(copy.IsAlive());
        EXPECT_TRUE(owner.IsAlive());
    }
    EXPECT_FALSE(kept);

    Liveness early;
    LivenessToken token = early.Token();
    early.Invalidate();
    EXPECT_FALSE(token.IsAlive());
    EXPECT_FALSE(early.Token().IsAlive());  // taken after the end: dead from the start
}

// The shape every owner uses: a detached task keeps the token, not the owner, across its waits.
class Counter {
public:
    Task<> CountAfterFramesAsync(int frames) {
        const LivenessToken alive = _liveness.Token();
        co_await DelayFrame(frames);
        if (!alive) co_return;
        ++_count;
    }
    int Count() const { return _count; }

private:
    int _count = 0;
    Liveness _liveness;
};

TEST(LivenessTest, ADetachedTaskThatOutlivesItsOwnerTouchesNothing) {
    FrameLoop::Instance().Reset();
    auto counter = std::make_unique<Counter>();
    Forget(counter->CountAfterFramesAsync(1));
    Forget(counter->CountAfterFramesAsync(3));
    FrameLoop::Instance().Tick(1.0f / 60.0f);
    EXPECT_EQ(counter->Count(), 1);
    counter.reset();  // an address sanitizer build reports any touch of the freed counter
    FrameLoop::Instance().Tick(1.0f / 60.0f);
    FrameLoop::Instance().Tick(1.0f / 60.0f);
    EXPECT_EQ(DetachedTaskCount(), 0u);
    FrameLoop::Instance().Reset();
}

}  // namespace
