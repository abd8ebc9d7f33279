/*
 * Drives the coroutine library by hand: tests start tasks with Forget, advance the singleton
 * FrameLoop a counted number of ticks, and check what has happened by then. Coroutines report
 * through pointers to test locals, which must outlive the task. Several checks come straight after
 * Cancel or TrySetResult with no tick between, because those calls resume their waiters before
 * they return. The rest covers combinators, gates, linked cancellation, the nesting limit and
 * frame callbacks, with DetachedTaskCount and PendingWaiterCount showing that nothing is left
 * behind.
 */
#include "Platform/Async/Async.h"
#include "Platform/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace game::platform;

namespace {

// The loop is shared by the whole process, so it is reset on both sides of a test. A reset also
// destroys detached tasks, which keeps a coroutine left waiting by one test from writing through
// pointers into that test's dead locals.
class AsyncTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Instance().Reset(); }
    void TearDown() override { FrameLoop::Instance().Reset(); }
    // Time passes in these tests only through Tick, so a wait can be placed on an exact frame.
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().Tick(dt);
    }
};

Task<int> Immediate(int v) { co_return v; }

// A fresh task is awaited per round. If a finished task resumed its awaiter through a nested call,
// a million rounds would stack up a million calls.
Task<long long> SumOfImmediates(int count) {
    long long sum = 0;
    for (int i = 0; i < count; ++i) sum += co_await Immediate(1);
    co_return sum;
}

// Taking the inner task by value puts it in this coroutine's frame, which keeps it alive for the
// length of the await.
Task<> Store(Task<long long> inner, long long* out) { *out = co_await std::move(inner); }

TEST_F(AsyncTest, AMillionSynchronousAwaitsDoNotGrowTheStack) {
    long long result = 0;
    // Nothing here waits for a frame, so the whole sum is done before Forget returns and no tick
    // is needed.
    Forget(Store(SumOfImmediates(1'000'000), &result));
    EXPECT_EQ(result, 1'000'000);
}

// Counts living objects through a shared counter. The plain constructor does not count itself, so
// the caller starts the counter at 1 for the original.
struct Tracked {
    explicit Tracked(int* counter) : counter(counter) {}
    Tracked(const Tracked& o) : counter(o.counter) { ++*counter; }
    // A moved-from object still runs its destructor, so a move has to count as one more object or
    // the total would fall below zero.
    Tracked(Tracked&& o) noexcept : counter(o.counter) { ++*counter; }
    ~Tracked() { --*counter; }
    int* counter;
};

// Though unnamed and unused, the by-value parameter is still stored in the coroutine frame and
// lives as long as that frame.
Task<> HoldsArgument(Tracked) { co_return; }

TEST_F(AsyncTest, ATaskThatIsNeverAwaitedFreesItsArguments) {
    int alive = 1;
    {
        Tracked original(&alive);
        // The frame's copy raises the count from 1 to 2. Locals die in reverse order, so the task
        // goes first and brings it back to 1, then the original to 0; a leaked frame would leave
        // it at 1.
        auto task = HoldsArgument(original);
        EXPECT_GT(alive, 1);  // the frame holds its own copy
    }
    EXPECT_EQ(alive, 0);
}

// The predicate never holds, so the flag can be set only if a cancelled wait wrongly returns
// normally instead of throwing.
Task<> WaitsForever(bool* reachedEnd, CancellationToken ct) {
    co_await WaitUntil([] { return false; }, ct);
    *reachedEnd = true;
}

TEST_F(AsyncTest, CancellationEndsADetachedTaskQuietly) {
    ScopedLogCapture log;
    CancellationTokenSource cts;
    bool reachedEnd = false;
    Forget(WaitsForever(&reachedEnd, cts.Token()));
    Frames(3);
    EXPECT_EQ(DetachedTaskCount(), 1u);
    // The cancelled wait throws, the exception unwinds the coroutine, and the detached root drops
    // it without a log line, all inside this call.
    cts.Cancel();
    EXPECT_EQ(DetachedTaskCount(), 0u);
    EXPECT_FALSE(reachedEnd);
    EXPECT_TRUE(log.Lines().empty());
}

// The yield comes first so that the error is raised on a later frame, when the code that started
// the task has already moved on.
Task<> Throws() {
    co_await Yield();
    throw std::runtime_error("disk on fire");
}

// A detached task has no awaiter to receive its exception, so the log is where it shows. The task
// must still leave the count after failing.
TEST_F(AsyncTest, OtherErrorsAreLoggedAtTheDetachedRoot) {
    ScopedLogCapture log;
    Forget(Throws());
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "disk on fire"));
    EXPECT_EQ(DetachedTaskCount(), 0u);
}

Task<std::string> Leaf(CancellationToken ct) {
    co_await DelayFrame(2, ct);
    co_return "leaf";
}

// Takes three frames in all: two in Leaf, then one for the yield that starts when Leaf returns.
Task<std::string> Middle(CancellationToken ct) {
    auto value = co_await Leaf(ct);
    co_await Yield(ct);
    co_return value + "+middle";
}

Task<> Outer(std::string* out) { *out = co_await Middle({}); }

TEST_F(AsyncTest, NestedAwaitsInsideAnAwaitedStepComplete) {
    std::string out;
    Forget(Outer(&out));
    // Leaf ends during the second tick and Middle then yields. A wait begun inside a tick is not
    // served by that same tick, so the text arrives on the third.
    Frames(2);
    EXPECT_TRUE(out.empty());
    Frames(1);
    EXPECT_EQ(out, "leaf+middle");
}

TEST_F(AsyncTest, ExceptionsReachTheAwaiter) {
    std::string caught;
    // The lambda captures nothing and takes a pointer instead. Parameters are kept in the
    // coroutine frame, while the closure is a temporary that dies at the end of this statement,
    // before the task resumes.
    Forget([](std::string* caught) -> Task<> {
        try {
            co_await Throws();
        } catch (const std::runtime_error& e) {
            *caught = e.what();
        }
    }(&caught));
    Frames(1);
    EXPECT_EQ(caught, "disk on fire");
}

TEST_F(AsyncTest, FrameWaitsCountFramesAndFrameTime) {
    // The wait is stored as a function, so the awaiter is created inside the coroutine, after the
    // loop has been reset and the time scale set.
    struct Case {
        const char* name;
        std::function<FrameAwaiter()> wait;
        float timeScale;
        int framesUntilDone;
    };
    // Ticks last 0.1 s, so 0.5 s takes 5 frames. At half speed a frame adds 0.05 s of scaled time
    // and the same delay takes 10, while the unscaled one still takes 5.
    const Case cases[] = {
        {"yield", [] { return Yield(); }, 1.0f, 1},
        {"delay frame 3", [] { return DelayFrame(3); }, 1.0f, 3},
        {"delay 0.5 s at 0.1 s frames", [] { return Delay(0.5); }, 1.0f, 5},
        {"scaled delay runs slower at half speed", [] { return Delay(0.5); }, 0.5f, 10},
        {"unscaled delay ignores the time scale",
         [] { return Delay(0.5, {}, DelayType::UnscaledDeltaTime); }, 0.5f, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop::Instance().Reset();
        FrameLoop::Instance().SetTimeScale(c.timeScale);
        bool done = false;
        Forget([](std::function<FrameAwaiter()> wait, bool* done) -> Task<> {
            co_await wait();
            *done = true;
        }(c.wait, &done));
        int frames = 0;
        // The cap of 100 turns a wait that never ends into a failed comparison instead of a hang.
        while (!done && frames < 100) {
            FrameLoop::Instance().Tick(0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilDone);
    }
}

TEST_F(AsyncTest, WhenAnyCancelsAndAwaitsTheLosersBeforeItReturns) {
    int losersRunning = 0;
    int losersEnded = 0;
    // Three operations give indices 0 to 2, so 99 cannot be mistaken for a winner.
    std::size_t winner = 99;
    auto loser = [&](CancellationToken ct) -> Task<> {
        ++losersRunning;
        // The destructor runs when the cancelled wait unwinds the coroutine, so the counters
        // record that a loser has really ended and not merely that it was asked to.
        struct Ends {
            int* running;
            int* ended;
            ~Ends() {
                --*running;
                ++*ended;
            }
        } guard{&losersRunning, &losersEnded};
        co_await WaitUntil([] { return false; }, ct);
    };
    Forget([](std::vector<TaskFactory> ops, std::size_t* winner) -> Task<> {
        *winner = co_await WhenAny(std::move(ops));
    }({loser, [](CancellationToken ct) -> Task<> { co_await DelayFrame(2, ct); }, loser}, &winner));
    // Both losers are already inside their wait, before any tick.
    EXPECT_EQ(losersRunning, 2);
    // The middle operation ends on the second tick. Within that tick the losers are cancelled and
    // unwound, and only then is the winner's index written.
    Frames(2);
    EXPECT_EQ(winner, 1u);
    EXPECT_EQ(losersRunning, 0);
    EXPECT_EQ(losersEnded, 2);
    EXPECT_EQ(FrameLoop::Instance().PendingWaiterCount(), 0u);
}

// Results follow the order of the tasks, not of completion: 1 and 3 are ready at once, 2 comes two
// frames later, and the vector still reads 1, 2, 3.
TEST_F(AsyncTest, WhenAllGathersResultsAndRethrowsAfterAllEnd) {
    std::vector<int> results;
    Forget([](std::vector<int>* out) -> Task<> {
        std::vector<Task<int>> tasks;
        tasks.push_back(Immediate(1));
        tasks.push_back([]() -> Task<int> {
            co_await DelayFrame(2);
            co_return 2;
        }());
        tasks.push_back(Immediate(3));
        *out = co_await WhenAll(std::move(tasks));
    }(&results));
    Frames(2);
    EXPECT_EQ(results, (std::vector<int>{1, 2, 3}));

    bool slowFinished = false;
    std::string error;
    Forget([](bool* slowFinished, std::string* error) -> Task<> {
        try {
            co_await WhenAll(Throws(), [](bool* f) -> Task<> {
                co_await DelayFrame(3);
                *f = true;
            }(slowFinished));
        } catch (const std::exception& e) {
            *error = e.what();
        }
    }(&slowFinished, &error));
    // One task has failed by now, but its error is held back while the other still runs; it
    // surfaces on the third frame, when that one ends.
    Frames(1);
    EXPECT_TRUE(error.empty());
    Frames(2);
    EXPECT_TRUE(slowFinished);
    EXPECT_EQ(error, "disk on fire");
}

// The coroutines take the source by value, and completing the test's own copy still wakes them, so
// copies share one state. Cancelling the second wait must leave the source open for the first.
TEST_F(AsyncTest, CompletionSourceResumesEveryAwaiterAndCancelsOnlyItsOwnWait) {
    CompletionSource<int> source;
    CancellationTokenSource cancelSecond;
    int first = 0;
    bool secondCancelled = false;
    Forget([](CompletionSource<int> s, int* out) -> Task<> { *out = co_await s.Task(); }(source, &first));
    Forget([](CompletionSource<int> s, CancellationToken ct, bool* cancelled) -> Task<> {
        try {
            co_await s.Task(ct);
        } catch (const OperationCanceledException&) {
            *cancelled = true;
        }
    }(source, cancelSecond.Token(), &secondCancelled));
    cancelSecond.Cancel();
    EXPECT_TRUE(secondCancelled);
    EXPECT_TRUE(source.TrySetResult(7));
    // The first result stands: a later attempt is refused and reports false.
    EXPECT_FALSE(source.TrySetResult(8));
    EXPECT_EQ(first, 7);
}

TEST_F(AsyncTest, AsyncGateServesWaitersInOrderAndSkipsCancelledOnes) {
    AsyncGate gate;
    std::vector<std::string> order;
    CancellationTokenSource cancelB;
    // The lease is a local, so the gate is given back when the coroutine ends, after "out" has
    // been noted.
    auto holder = [](AsyncGate* gate, std::string name, std::vector<std::string>* order,
                     CancellationToken ct) -> Task<> {
        auto lease = co_await gate->WaitAsync(ct);
        order->push_back(name + " in");
        co_await DelayFrame(2);
        order->push_back(name + " out");
    };
    // The holder lambda is passed by value, so a copy of it stays in this coroutine's frame while
    // the task made from it runs.
    Forget([](AsyncGate* gate, std::string name, std::vector<std::string>* order, CancellationToken ct,
              decltype(holder) h) -> Task<> {
        try {
            co_await h(gate, name, order, ct);
        } catch (const OperationCanceledException&) {
            order->push_back(name + " cancelled");
        }
    }(&gate, "A", &order, {}, holder));
    for (std::string name : {"B", "C"}) {
        Forget([](AsyncGate* gate, std::string name, std::vector<std::string>* order, CancellationToken ct,
                  decltype(holder) h) -> Task<> {
            try {
                co_await h(gate, name, order, ct);
            } catch (const OperationCanceledException&) {
                order->push_back(name + " cancelled");
            }
        }(&gate, name, &order, name == "B" ? cancelB.Token() : CancellationToken{}, holder));
    }
    EXPECT_FALSE(gate.TryAcquire().has_value());
    // B leaves the queue at once, ahead of "A out". A ends on frame 2 and hands the gate to C,
    // which ends on frame 4, so five frames cover the rest.
    cancelB.Cancel();
    Frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"A in", "B cancelled", "A out", "C in", "C out"}));
    EXPECT_FALSE(gate.IsHeld());
}

TEST_F(AsyncTest, DestroyingAWaitingTaskDropsItsWaiterAndLinkedSourcesFollowTheirParents) {
    {
        auto task = [](CancellationToken ct) -> Task<> { co_await WaitUntil([] { return false; }, ct); }({});
        // The outer task owns the inner one, so destroying the detached root also destroys the
        // inner frame, and with it the entry its wait holds in the loop.
        Forget([](Task<> t) -> Task<> { co_await std::move(t); }(std::move(task)));
    }
    EXPECT_EQ(FrameLoop::Instance().PendingWaiterCount(), 1u);
    DestroyDetachedTasks();
    EXPECT_EQ(FrameLoop::Instance().PendingWaiterCount(), 0u);
    Frames(1);  // nothing left to resume

    CancellationTokenSource parent;
    auto child = CancellationTokenSource::CreateLinked(parent.Token());
    int calls = 0;
    auto registration = child.Token().Register([&] { ++calls; });
    // Adds 100 so that a disposed callback that still ran would show up as 101 and not pass for a
    // second ordinary call.
    auto dropped = child.Token().Register([&] { calls += 100; });
    dropped.Dispose();
    parent.Cancel();
    // A repeated cancel must not run the callbacks again, hence the single call expected below.
    parent.Cancel();
    EXPECT_TRUE(child.IsCancellationRequested());
    EXPECT_EQ(calls, 1);
}

// Holds one gate and then waits for the other: two of these deadlock, so tearing one down hands its
// slot to the other, which finishes while the teardown is still running.
Task<> HoldThenWait(AsyncGate* held, AsyncGate* wanted, int* finished) {
    auto lease = co_await held->WaitAsync();
    co_await Yield();
    auto other = co_await wanted->WaitAsync();
    ++*finished;
}

TEST_F(AsyncTest, TearingDownDetachedTasksSurvivesATaskThatFinishesMeanwhile) {
    AsyncGate first;
    AsyncGate second;
    int finished = 0;
    Forget(HoldThenWait(&first, &second, &finished));
    Forget(HoldThenWait(&second, &first, &finished));
    Frames(2);
    ASSERT_EQ(DetachedTaskCount(), 2u);
    // Both tasks are stuck by now, each holding the gate the other wants. Destroying one frees its
    // lease, which lets the other finish and leave the set of detached tasks during the teardown;
    // so finished is 1, not 0 or 2.
    FrameLoop::Instance().Reset();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(DetachedTaskCount(), 0u);
    EXPECT_FALSE(first.IsHeld());
    EXPECT_FALSE(second.IsHeld());
}

TEST_F(AsyncTest, ACompletionWaiterDestroyedByAnEarlierOneIsNotResumed) {
    CompletionSource<int> source;
    Task<> second;  // owned here, so the first waiter can destroy it while the source completes
    int first = 0;
    bool secondResumed = false;
    // Registered first, so it is woken first. Assigning an empty task destroys the second
    // coroutine while the source still has it down as a waiter.
    Forget([](CompletionSource<int> s, int* out, Task<>* victim) -> Task<> {
        *out = co_await s.Task();
        *victim = Task<>();
    }(source, &first, &second));
    second = [](CompletionSource<int> s, bool* resumed) -> Task<> {
        co_await s.Task();
        *resumed = true;
    }(source, &secondResumed);
    // Awaiting through a pointer leaves the ownership with the local, which the first waiter can
    // then clear.
    Forget([](Task<>* task) -> Task<> { co_await *task; }(&second));
    EXPECT_TRUE(source.TrySetResult(5));
    EXPECT_EQ(first, 5);
    EXPECT_FALSE(secondResumed);
}

// A chain of `levels` + 1 tasks, each awaiting the next; the last may wait a frame first.
Task<int> Nest(int levels, bool waitAtTheBottom) {
    if (levels == 0) {
        if (waitAtTheBottom) co_await Yield();
        co_return 0;
    }
    // Each level adds 1 to the bottom's 0, so the result equals the number of awaits: Nest(3)
    // returns 3 from four tasks.
    co_return 1 + co_await Nest(levels - 1, waitAtTheBottom);
}

// `depth` tasks deep in all, this one included.
Task<> RunNested(int depth, bool waitAtTheBottom, int* result, std::string* error) {
    // Nest(n) is n + 1 tasks and this one makes n + 2, hence depth - 2. For depth 5, Nest(3) gives
    // four tasks plus this one.
    try {
        *result = co_await Nest(depth - 2, waitAtTheBottom);
    } catch (const std::runtime_error& e) {
        *error = e.what();
    }
}

TEST_F(AsyncTest, AwaitsNestUpToTheLimitAndFailClearlyPastIt) {
    const int limit = static_cast<int>(MaxTaskNestingDepth);
    // The limit has to hold both when the chain completes during the call and when it is suspended
    // at the bottom and unwinds on a later tick.
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "the deepest task waits a frame" : "every task completes at once");
        int result = -1;
        std::string error;
        Forget(RunNested(limit, wait, &result, &error));
        if (wait) Frames(1);
        EXPECT_EQ(result, limit - 2);
        EXPECT_EQ(error, "");

        // Back to -1, so that the value from the passing run cannot hide a missing failure.
        result = -1;
        Forget(RunNested(limit + 1, wait, &result, &error));
        if (wait) Frames(1);
        EXPECT_EQ(result, -1);
        EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
        EXPECT_EQ(DetachedTaskCount(), 0u);
    }
    // A deep chain still waiting is torn down whole.
    int result = -1;
    std::string error;
    Forget(RunNested(limit, true, &result, &error));
    EXPECT_EQ(DetachedTaskCount(), 1u);
    FrameLoop::Instance().Reset();
    EXPECT_EQ(DetachedTaskCount(), 0u);
    EXPECT_EQ(FrameLoop::Instance().PendingWaiterCount(), 0u);
}

TEST_F(AsyncTest, ALongChainOfLinkedSourcesCancelsInOrderWithoutRecursion) {
    // A linked source's callbacks run where its link sits among its parent's callbacks.
    CancellationTokenSource parent;
    std::vector<std::string> order;
    auto before = parent.Token().Register([&] { order.push_back("parent before"); });
    auto child = CancellationTokenSource::CreateLinked(parent.Token());
    // This link joins the child's callbacks before inChild does, so "grandchild" comes ahead of
    // "child". Both come between the parent's own two callbacks, where the child's link was made.
    auto grandchild = CancellationTokenSource::CreateLinked(child.Token());
    auto inChild = child.Token().Register([&] { order.push_back("child"); });
    auto inGrandchild = grandchild.Token().Register([&] { order.push_back("grandchild"); });
    auto after = parent.Token().Register([&] { order.push_back("parent after"); });
    parent.Cancel();
    EXPECT_EQ(order, (std::vector<std::string>{"parent before", "grandchild", "child", "parent after"}));

    std::vector<CancellationTokenSource> chain;
    // The loop below fills up to the capacity, so this sets the chain's length. If a source
    // cancelled the next by a nested call, 200,000 links would mean as many stack levels.
    chain.reserve(200'000);
    chain.emplace_back();
    while (chain.size() < chain.capacity()) chain.push_back(CancellationTokenSource::CreateLinked(chain.back().Token()));
    bool lastCancelled = false;
    auto atTheEnd = chain.back().Token().Register([&] { lastCancelled = true; });
    chain.front().Cancel();
    EXPECT_TRUE(lastCancelled);
    EXPECT_TRUE(chain.back().IsCancellationRequested());
}

TEST_F(AsyncTest, ACancelRunsOnlyTheRegistrationsStillHeldWhenTheirTurnComes) {
    CancellationTokenSource source;
    std::vector<std::string> order;
    // Declared ahead of the first callback, which captures it by reference and disposes it before
    // its turn in the same cancel.
    CancellationRegistration second;
    auto first = source.Token().Register([&] {
        order.push_back("first");
        second.Dispose();
    });
    second = source.Token().Register([&] { order.push_back("second"); });
    auto gone = source.Token().Register([&] { order.push_back("disposed before"); });
    auto third = source.Token().Register([&] { order.push_back("third"); });
    gone.Dispose();
    source.Cancel();
    first.Dispose();  // after its run: nothing left to take back
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));

    // Waits that end one by one, then a cancel: only the one still waiting is woken, and throws.
    CancellationTokenSource waits;
    int ended = 0;
    int cancelled = 0;
    // Three ticks finish the waits of 1 and 2 frames, leaving the one of 50. A finished wait must
    // no longer react to the token, so the cancel is counted once.
    for (int frames : {1, 2, 50}) {
        Forget([](int n, CancellationToken ct, int* ended, int* cancelled) -> Task<> {
            try {
                co_await DelayFrame(n, ct);
                ++*ended;
            } catch (const OperationCanceledException&) {
                ++*cancelled;
            }
        }(frames, waits.Token(), &ended, &cancelled));
    }
    Frames(3);
    EXPECT_EQ(ended, 2);
    waits.Cancel();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(FrameLoop::Instance().PendingWaiterCount(), 0u);
}

TEST_F(AsyncTest, FrameCallbacksMayDisposeThemselvesMidFrame) {
    auto& loop = FrameLoop::Instance();
    int runs = 0;
    // Declared before the registration so that the callback can reach its own handle and end
    // itself on its first run.
    FrameCallbackHandle handle;
    handle = loop.Register(FramePhase::Update, [&] {
        ++runs;
        handle.Dispose();
    });
    std::vector<std::string> order;
    auto late = loop.Register(FramePhase::LateUpdate, [&] { order.push_back("late"); });
    auto update = loop.Register(FramePhase::Update, [&] { order.push_back("update"); });
    // A posted callback runs once and a registered one on each frame, so "end" appears in the
    // first frame only. The phases decide the order, which is why "update" precedes "late"
    // although it was registered after it.
    loop.Post(FramePhase::EndOfFrame, [&] { order.push_back("end"); });
    Frames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "late", "end", "update", "late"}));
}

}  // namespace
