/*
 * Checks Finally, which runs a body, then a cleanup, and then passes the body's outcome to whoever
 * awaits it. Observe stands in as that awaiter and records a value, an error or a cancellation in
 * an Outcome, while a list of steps shows the order. Frames are ticked by hand, so a test can look
 * at the moment between the body's end and the cleanup's.
 */
#include "Platform/Async/Async.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace game::platform;

namespace {

class FinallyTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Instance().Reset(); }
    void TearDown() override {
        DestroyDetachedTasks();
        FrameLoop::Instance().Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().Tick(1.0f / 60.0f);
    }
};

enum class BodyEnd { Succeeds, Throws, IsCancelled };

// The enum makes the body throw or not; for IsCancelled it does nothing itself, and the caller has
// to cancel the token while the delay is pending.
Task<int> BodyAfterAFrame(BodyEnd end, std::vector<std::string>* steps, CancellationToken ct) {
    steps->push_back("body");
    co_await DelayFrame(1, ct);
    if (end == BodyEnd::Throws) throw std::runtime_error("body failed");
    steps->push_back("body done");
    co_return 7;
}

// What the awaiter of Finally saw.
struct Outcome {
    bool finished = false;
    int value = 0;
    std::string error;
    bool cancelled = false;
};

Task<> Observe(Task<int> task, Outcome* out) {
    // Cancellation is caught ahead of std::exception so that it sets its own flag and leaves the
    // error text empty.
    try {
        out->value = co_await std::move(task);
    } catch (const OperationCanceledException&) {
        out->cancelled = true;
    } catch (const std::exception& e) {
        out->error = e.what();
    }
    // Set last, on all three paths, so a true value means the outcome is complete.
    out->finished = true;
}

TEST_F(FinallyTest, CleanupRunsAfterEveryEndAndTheBodysOutcomeReachesTheAwaiterAfterIt) {
    struct Case {
        BodyEnd end;
        int value;
        std::string error;
        bool cancelled;
    };
    const Case cases[] = {
        {BodyEnd::Succeeds, 7, "", false},
        {BodyEnd::Throws, 0, "body failed", false},
        {BodyEnd::IsCancelled, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        std::vector<std::string> steps;
        CancellationTokenSource cts;
        Outcome outcome;
        Forget(Observe(Finally(BodyAfterAFrame(c.end, &steps, cts.Token()),
                               [&] {
                                   // Looks at the awaiter from inside the cleanup: if it had
                                   // already been resumed, the step would carry the other label
                                   // and the check below would fail.
                                   steps.push_back(outcome.finished ? "cleanup too late" : "cleanup");
                               }),
                       &outcome));
        EXPECT_EQ(steps, std::vector<std::string>{"body"});
        if (c.end == BodyEnd::IsCancelled) cts.Cancel();
        Frames(1);
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(steps.back(), "cleanup");
        EXPECT_EQ(outcome.value, c.value);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.cancelled, c.cancelled);
    }
}

TEST_F(FinallyTest, AnAsynchronousCleanupIsAwaitedBeforeTheErrorSurfaces) {
    std::vector<std::string> steps;
    Outcome outcome;
    Forget(Observe(Finally(BodyAfterAFrame(BodyEnd::Throws, &steps, {}),
                           [&]() -> Task<> {
                               steps.push_back("closing");
                               co_await DelayFrame(2);
                               steps.push_back("closed");
                           }),
                   &outcome));
    // The body fails on frame 1 and the cleanup starts its two-frame wait there, so frame 2 is
    // still "closing" and the error arrives on frame 3.
    Frames(2);
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(steps.back(), "closing");
    Frames(1);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(steps.back(), "closed");
    EXPECT_EQ(outcome.error, "body failed");
}

TEST_F(FinallyTest, AnErrorOfTheCleanupReplacesTheBodys) {
    std::vector<std::string> steps;
    Outcome outcome;
    Forget(Observe(Finally(BodyAfterAFrame(BodyEnd::Throws, &steps, {}),
                           []() -> Task<> {
                               co_await Yield();
                               throw std::runtime_error("cleanup failed");
                           }),
                   &outcome));
    // Frame 1 ends the body with its error and frame 2 ends the cleanup with another. An awaiter
    // can receive one exception, and it is the later one.
    Frames(2);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.error, "cleanup failed");
}

TEST_F(FinallyTest, ABodyGivenAsALambdaMayUseTheCallersLocalsAcrossWaits) {
    std::string seen;
    bool cleaned = false;
    Forget([](std::string* seen, bool* cleaned) -> Task<> {
        std::string local = "kept";
        // The enclosing coroutine stays suspended in this await, so its locals remain in its frame
        // and the reference captures are valid across the body's two frames.
        co_await Finally(
            [&]() -> Task<> {
                co_await DelayFrame(2);
                *seen = local;
            },
            [&] { *cleaned = true; });
    }(&seen, &cleaned));
    Frames(2);
    EXPECT_EQ(seen, "kept");
    EXPECT_TRUE(cleaned);
}

TEST_F(FinallyTest, ATaskTornDownWhileWaitingRunsNoCleanup) {
    bool cleaned = false;
    Forget(Finally([]() -> Task<> { co_await WaitUntil([] { return false; }); }, [&] { cleaned = true; }));
    Frames(1);
    EXPECT_EQ(DetachedTaskCount(), 1u);
    // Destroying a suspended coroutine runs the destructors of its locals but does not resume it
    // or throw into it, so the step that would call the cleanup is not reached.
    DestroyDetachedTasks();
    EXPECT_FALSE(cleaned);
}

}  // namespace
