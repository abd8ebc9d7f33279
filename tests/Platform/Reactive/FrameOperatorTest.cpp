/*
 * Checks the reactive operators that depend on the frame loop: throttling, periodic ticks, timers,
 * delays, debounce and awaiting a first value. The tests advance the shared FrameLoop by hand, so
 * the frame numbers and times they expect are exact. Values are fed in between ticks, and
 * subscriptions are kept in locals because a Subscription ends when it is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Async/Async.h"
#include "Platform/Reactive/Reactive.h"

namespace game::platform {
namespace {

// Frame deltas are powers of two so frame time adds up exactly.
class FrameOperatorTest : public ::testing::Test {
protected:
    void SetUp() override { Loop().Reset(); }
    void TearDown() override {
        // Detached tasks go first, so that no coroutine started by Forget is left over when the
        // loop is reset. The time scale is put back separately for the sake of the test that sets
        // it to zero.
        DestroyDetachedTasks();
        Loop().Reset();
        Loop().SetTimeScale(1.0f);
    }
    static FrameLoop& Loop() { return FrameLoop::Instance(); }
    static void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) Loop().Tick(dt);
    }
};

TEST_F(FrameOperatorTest, ThrottleFirstFrameKeepsAGatePerSubscriber) {
    Subject<Unit> submit;
    auto throttled = submit.AsObservable().ThrottleFirstFrame(5);
    std::vector<std::string> passed;
    auto a = throttled.Subscribe([&] { passed.push_back("a" + std::to_string(Loop().FrameCount())); });
    Subscription b;

    // Ticks up to the given frame and never back, so the calls must come in ascending order. A
    // call for the current frame presses without a tick.
    const auto pressAt = [&](std::uint64_t frame) {
        while (Loop().FrameCount() < frame) Frames(1);
        submit.OnNext();
    };
    pressAt(1);  // a passes, closes a's gate until frame 6
    Frames(2);
    b = throttled.Subscribe([&] { passed.push_back("b" + std::to_string(Loop().FrameCount())); });
    pressAt(3);  // b's own gate is open
    pressAt(5);  // four frames after a's pass: dropped for both
    pressAt(6);  // a reopens; b's closed until 8
    pressAt(8);
    EXPECT_EQ(passed, (std::vector<std::string>{"a1", "b3", "a6", "b8"}));
}

TEST_F(FrameOperatorTest, ThrottleFirstUsesUnscaledFrameTime) {
    Subject<int> navigate;
    std::vector<int> passed;
    // With steps of 0.125 the values arrive at 0.125, 0.25 and 0.375. The third is exactly 0.25
    // after the first and passes, so the end of the window is open again; 4 comes in the same
    // frame as 3 and is dropped.
    auto s = navigate.AsObservable().ThrottleFirst(0.25).Subscribe([&](int v) { passed.push_back(v); });
    Loop().SetTimeScale(0.0f);  // a paused world must not freeze menu navigation
    Frames(1);
    navigate.OnNext(1);
    Frames(1);
    navigate.OnNext(2);  // 0.125 s later: dropped
    Frames(1);
    navigate.OnNext(3);  // 0.25 s later: passes
    navigate.OnNext(4);
    EXPECT_EQ(passed, (std::vector<int>{1, 3}));
}

TEST_F(FrameOperatorTest, EveryUpdateTicksFromTheFrameAfterSubscribing) {
    std::vector<std::uint64_t> frames;
    auto s = EveryUpdate().Subscribe([&](std::uint64_t f) { frames.push_back(f); });
    Frames(3);
    s.Dispose();
    Frames(1);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(FrameOperatorTest, IntervalFiresOncePerPeriodAndAtMostOncePerFrame) {
    std::vector<std::pair<std::int64_t, double>> ticks;
    auto s = Interval(1.0).Subscribe([&](std::int64_t n) { ticks.emplace_back(n, Loop().Time()); });
    Frames(3, 0.25f);
    EXPECT_TRUE(ticks.empty());  // the first tick comes one period after subscribing
    Frames(1, 0.25f);
    // Time jumps from 1.0 to 4.5, past the periods due at 2, 3 and 4, and gives one tick. The next
    // comes at 5.0 and not 5.5: the schedule stays on whole periods counted from the subscription.
    Loop().Tick(3.5f);  // a long frame: one tick, the skipped periods are dropped
    Frames(2, 0.25f);
    EXPECT_EQ(ticks, (std::vector<std::pair<std::int64_t, double>>{{0, 1.0}, {1, 4.5}, {2, 5.0}}));
}

TEST_F(FrameOperatorTest, IntervalAndTimerRejectBadPeriods) {
    // The throw comes from the call that builds the stream, before anyone subscribes.
    EXPECT_THROW((void)Interval(-1.0), std::invalid_argument);
    EXPECT_THROW((void)Timer(std::nan("")), std::invalid_argument);
}

TEST_F(FrameOperatorTest, TimerFiresOnceThenCompletesAndUnregisters) {
    std::vector<double> fired;
    int completed = 0;
    auto s = Timer(0.5).Subscribe([&](std::int64_t) { fired.push_back(Loop().Time()); }, nullptr, [&] { ++completed; });
    // The timer is due in the fourth frame; the two frames after it show that it neither repeats
    // nor completes twice.
    Frames(6);
    EXPECT_EQ(fired, std::vector<double>{0.5});
    EXPECT_EQ(completed, 1);
}

TEST_F(FrameOperatorTest, TimerInsideAnUpdateCountsFromThatMoment) {
    std::vector<double> fired;
    Subscription timer;
    auto starter = Loop().Register(FramePhase::Update, [&] {
        // Starts in the first Update, at time 0.125, so the timer is due at 0.125 + 0.25 = 0.375,
        // in the third frame. Counting from the start of the run would give 0.25.
        if (!timer) timer = Timer(0.25).Subscribe([&](std::int64_t) { fired.push_back(Loop().Time()); });
    });
    Frames(4);
    EXPECT_EQ(fired, std::vector<double>{0.375});
}

TEST_F(FrameOperatorTest, DelayFrameDeliversValuesAndTheEndLater) {
    Subject<int> source;
    std::vector<std::string> seen;
    auto s = source.AsObservable().DelayFrame(2).Subscribe(
        [&](int v) { seen.push_back(std::to_string(v) + "@" + std::to_string(Loop().FrameCount())); }, nullptr,
        [&] { seen.push_back("end@" + std::to_string(Loop().FrameCount())); });
    Frames(1);
    source.OnNext(1);
    Frames(1);
    source.OnNext(2);
    // The end is delayed like a value: 2 and the completion are both sent at frame 2 and arrive at
    // frame 4, in that order.
    source.OnCompleted();
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"1@3", "2@4", "end@4"}));
}

TEST_F(FrameOperatorTest, DisposingADelayDropsWhatIsQueued) {
    Subject<int> source;
    int delivered = 0;
    auto s = source.AsObservable().DelayFrame(1).Subscribe([&](int) { ++delivered; });
    source.OnNext(1);
    // The value is still waiting for its frame; disposing drops it and also leaves the source.
    s.Dispose();
    Frames(3);
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(FrameOperatorTest, DebounceWaitsForQuietAndFlushesOnEnd) {
    Subject<int> typed;
    std::vector<std::string> seen;
    auto s = typed.AsObservable().Debounce(0.25).Subscribe(
        [&](int v) { seen.push_back(std::to_string(v) + "@" + std::to_string(Loop().FrameCount())); }, nullptr,
        [&] { seen.push_back("end"); });
    typed.OnNext(1);
    Frames(1);
    typed.OnNext(2);  // restarts the wait
    // The value 2 came at frame 1, and 0.25 s of quiet is two frames, so it is delivered at frame
    // 3. The value 1 was replaced before its wait was over.
    Frames(3);
    typed.OnNext(3);
    // Completion does not wait for quiet: the pending 3 is delivered first, in the same frame, and
    // then the end.
    typed.OnCompleted();
    EXPECT_EQ(seen, (std::vector<std::string>{"2@3", "3@4", "end"}));
}

TEST_F(FrameOperatorTest, FirstAsyncTakesTheFirstMatchAndLeaves) {
    ReactiveProperty<int> day(1);
    int result = 0;
    // The lambda captures nothing and takes its data as parameters. Parameters are copied into the
    // coroutine's frame, while captures would live in the temporary lambda, which is gone after
    // this statement.
    Forget([](Observable<int> days, int* out) -> Task<> {
        *out = co_await FirstAsync<int>(days, [](int d) { return d >= 3; }, CancellationToken::None());
    }(day.AsObservable(), &result));
    day.SetValue(2);
    EXPECT_EQ(result, 0);
    day.SetValue(3);
    // No frame has been ticked: the task resumes inside SetValue.
    EXPECT_EQ(result, 3);
    EXPECT_FALSE(day.HasObservers());
}

TEST_F(FrameOperatorTest, FirstAsyncEndsOnCancellationOrAnEmptyStream) {
    Subject<int> never;
    CancellationTokenSource cts;
    std::string outcome;
    Forget([](Observable<int> s, CancellationToken ct, std::string* out) -> Task<> {
        try {
            (void)co_await FirstAsync<int>(s, ct);
        } catch (const OperationCanceledException&) {
            *out = "canceled";
        }
    }(never.AsObservable(), cts.Token(), &outcome));
    // Cancelling resumes the waiting task right here, and it also takes the observer off the
    // stream.
    cts.Cancel();
    EXPECT_EQ(outcome, "canceled");
    EXPECT_FALSE(never.HasObservers());

    // The empty stream ends while it is being awaited, so the outcome is set before Forget
    // returns.
    Forget([](std::string* out) -> Task<> {
        try {
            (void)co_await FirstAsync<int>(Observable<int>::Empty());
        } catch (const SequenceEmptyException&) {
            *out = "empty";
        }
    }(&outcome));
    EXPECT_EQ(outcome, "empty");
}

}  // namespace
}  // namespace game::platform
