/*
 * Checks who hears a value published through a Subject, in what order, and how a stream ends for
 * current and late subscribers. OnNext calls the handlers directly, so a handler can dispose
 * subscriptions, publish again or destroy the subject while that call is still on the stack. The
 * reentrancy cases share one fixture whose subject, log and handles are members, which lets
 * handlers reach each other's subscriptions. A plain Subject replays no values, so handlers must
 * be attached before publishing; the last test covers ReplaySubject, which hands its latest value
 * to newcomers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Log.h"
#include "Platform/Reactive/Reactive.h"

namespace game::platform {
namespace {

TEST(SubjectTest, PublishesInSubscriptionOrderToCurrentSubscribers) {
    Subject<int> subject;
    std::vector<std::string> seen;
    subject.OnNext(0);  // nobody listens yet
    auto a = subject.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
    auto b = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    // Removes only a; b keeps its place and is alone in hearing 2.
    a.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(SubjectTest, UnitSubjectTakesHandlersWithoutParameter) {
    Subject<Unit> clicked;
    int clicks = 0;
    // For Unit a handler may leave out the parameter, and OnNext without an argument publishes the
    // same as OnNext(Unit{}).
    auto s = clicked.AsObservable().Subscribe([&] { ++clicks; });
    clicked.OnNext();
    clicked.OnNext(Unit{});
    EXPECT_EQ(clicks, 2);
}

// Reentrancy: what a handler may do to the subject and its neighbours while it is being called.
class SubjectReentrancyTest : public ::testing::Test {
protected:
    // Held by pointer so that a handler can destroy it with reset in the middle of a publish.
    std::unique_ptr<Subject<int>> subject = std::make_unique<Subject<int>>();
    std::vector<std::string> seen;
    // Empty until assigned. A handler captures the member by reference, so first's handler can
    // dispose second even though second is subscribed later.
    Subscription first, second, third;

    void Record(const char* name, int v) { seen.push_back(name + std::to_string(v)); }
};

TEST_F(SubjectReentrancyTest, DisposingItselfStopsOnlyItself) {
    first = subject->Subscribe([&](int v) {
        Record("a", v);
        // The entry goes away while its own handler runs; the round must still find b and give it
        // 1.
        first.Dispose();
    });
    second = subject->Subscribe([&](int v) { Record("b", v); });
    subject->OnNext(1);
    subject->OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST_F(SubjectReentrancyTest, DisposingALaterSubscriberKeepsTheCurrentValueFromIt) {
    first = subject->Subscribe([&](int v) {
        Record("a", v);
        // By the time OnNext runs, second is assigned. b was subscribed when the round began, yet
        // is skipped because activity is checked at delivery, and c still gets its turn.
        second.Dispose();
    });
    second = subject->Subscribe([&](int v) { Record("b", v); });
    third = subject->Subscribe([&](int v) { Record("c", v); });
    subject->OnNext(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "c1"}));
}

TEST_F(SubjectReentrancyTest, DisposingTheWholeGroupStopsEveryoneAtOnce) {
    CompositeDisposable group;
    subject->Subscribe([&](int v) {
        Record("a", v);
        // Ends the running subscription and the waiting one together, so b misses even the current
        // 1.
        group.Dispose();
    }).AddTo(group);
    subject->Subscribe([&](int v) { Record("b", v); }).AddTo(group);
    subject->OnNext(1);
    subject->OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
    EXPECT_FALSE(subject->HasObservers());
}

TEST_F(SubjectReentrancyTest, SubscribingInsideAHandlerWaitsForTheNextValue) {
    first = subject->Subscribe([&](int v) {
        Record("a", v);
        // The check on second makes this subscribe just once, during 1. The newcomer is not part
        // of that round and first hears 2, after a.
        if (!second) second = subject->Subscribe([&](int w) { Record("late", w); });
    });
    subject->OnNext(1);
    subject->OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "late2"}));
}

TEST_F(SubjectReentrancyTest, DestroyingTheSubjectInsideAHandlerIsSafe) {
    first = subject->Subscribe([&](int v) {
        Record("a", v);
        // OnNext is still looping when its subject is destroyed here, so the loop must not depend
        // on the subject afterwards, and b gets nothing.
        subject.reset();
    });
    second = subject->Subscribe([&](int v) { Record("b", v); });
    subject->OnNext(1);
    EXPECT_EQ(subject, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
    first.Dispose();  // handles outliving the subject release quietly
    second.Dispose();
}

TEST_F(SubjectReentrancyTest, PublishingInsideAHandlerIsDeliveredDepthFirst) {
    first = subject->Subscribe([&](int v) {
        Record("a", v);
        // The inner call delivers 2 to both a and b before the outer one resumes, so b hears 2
        // before 1. The condition keeps the handler from publishing without end.
        if (v == 1) subject->OnNext(2);
    });
    second = subject->Subscribe([&](int v) { Record("b", v); });
    subject->OnNext(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(SubjectTest, EndsOnceAndTellsLateSubscribersHowItEnded) {
    Subject<int> subject;
    int completed = 0;
    std::vector<int> values;
    // The three arguments handle values, errors and completion; nullptr leaves errors without a
    // handler.
    auto s = subject.AsObservable().Subscribe([&](int v) { values.push_back(v); }, nullptr, [&] { ++completed; });
    subject.OnNext(1);
    subject.OnCompleted();
    // Once completed, the subject ignores this value and the second completion.
    subject.OnNext(2);
    subject.OnCompleted();
    EXPECT_EQ(values, std::vector<int>{1});
    EXPECT_EQ(completed, 1);

    // Subscribing after the end calls the completion handler at once, which raises the count to 2.
    auto late = subject.AsObservable().Subscribe([&](int) {}, nullptr, [&] { ++completed; });
    EXPECT_EQ(completed, 2);
}

TEST_F(SubjectReentrancyTest, ASubscriberDisposedWhileTheSubjectCompletesHearsNothing) {
    first = subject->AsObservable().Subscribe([](int) {}, nullptr, [&] {
        seen.push_back("a-end");
        // Completion goes round like a value: a subscriber disposed before its turn is skipped.
        second.Dispose();
    });
    second = subject->AsObservable().Subscribe([](int) {}, nullptr, [&] { seen.push_back("b-end"); });
    subject->OnCompleted();
    EXPECT_EQ(seen, std::vector<std::string>{"a-end"});
}

TEST_F(SubjectReentrancyTest, OperatorChainsOutliveTheSubjectSafely) {
    // Take(3) has passed only one value when the subject goes, so the chain has not finished by
    // itself and the later Dispose must cope with a missing source.
    first = subject->AsObservable().Where([](int v) { return v > 0; }).Take(3).Subscribe([&](int v) {
        Record("a", v);
        subject.reset();
    });
    subject->OnNext(1);
    EXPECT_EQ(seen, std::vector<std::string>{"a1"});
    first.Dispose();
}

TEST(SubjectTest, ErrorWithoutHandlerIsLoggedNotThrown) {
    ScopedLogCapture log;
    Subject<int> subject;
    // Only a value handler is given, so the error has nowhere to go but the log, with the
    // exception's text.
    auto s = subject.Subscribe([](int) {});
    subject.OnError(std::make_exception_ptr(std::runtime_error("socket gone")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "socket gone"));
}

TEST(SubjectTest, DisposedSubjectIgnoresSubscribersAndValues) {
    Subject<int> subject;
    int calls = 0;
    auto s = subject.Subscribe([&](int) { ++calls; });
    subject.Dispose();
    subject.OnNext(1);
    // Subscribing to a disposed subject does not throw; it returns a handle that is already
    // inactive.
    auto late = subject.Subscribe([&](int) { ++calls; });
    subject.OnNext(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(late.IsActive());
}

TEST(SubjectTest, AsObserverFeedsTheSubjectFromAnotherStream) {
    Subject<int> source;
    Subject<int> relay;
    std::vector<int> values;
    auto r = relay.Subscribe([&](int v) { values.push_back(v); });
    // The relay itself is the subscriber here, so 4 passes from source through relay to the
    // handler that fills values.
    auto link = source.AsObservable().Subscribe(relay.AsObserver());
    source.OnNext(4);
    EXPECT_EQ(values, std::vector<int>{4});
}

TEST(ReplaySubjectTest, NewSubscriberGetsTheLastValueThenTheEnd) {
    ReplaySubject<int> subject;
    std::vector<int> values;
    // Nothing has been published and no seed was given, so there is nothing to replay yet.
    auto none = subject.Subscribe([&](int v) { values.push_back(v); });
    EXPECT_TRUE(values.empty());
    subject.OnNext(1);
    subject.OnNext(2);
    std::vector<int> late;
    int completed = 0;
    // Just the latest value is kept: 2 is replayed and 1 is lost.
    auto s = subject.AsObservable().Subscribe([&](int v) { late.push_back(v); }, nullptr, [&] { ++completed; });
    EXPECT_EQ(late, std::vector<int>{2});
    subject.OnCompleted();
    std::vector<int> afterEnd;
    // The value outlives the completion: this subscriber gets 2 and the end, raising completed
    // from 1 to 2.
    auto s2 = subject.AsObservable().Subscribe([&](int v) { afterEnd.push_back(v); }, nullptr, [&] { ++completed; });
    EXPECT_EQ(afterEnd, std::vector<int>{2});
    EXPECT_EQ(completed, 2);

    // A constructor argument counts as a value already published, so the first subscriber receives
    // it.
    ReplaySubject<std::string> seeded("ready");
    std::string got;
    auto s3 = seeded.Subscribe([&](const std::string& v) { got = v; });
    EXPECT_EQ(got, "ready");
}

}  // namespace
}  // namespace game::platform
