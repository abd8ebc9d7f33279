/*
 * Checks the stream operators that need no frame loop: filtering, mapping, limiting, combining and
 * sharing. The tests feed Subjects and ReactiveProperties by hand and collect the results in a
 * Recorder; delivery happens inside OnNext or SetValue, so the asserts can follow at once. Several
 * tests also check that the sources have lost their observers after a stream has ended or been
 * disposed, since an operator that stayed subscribed would keep receiving values.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Reactive/Reactive.h"

namespace game::platform {
namespace {

// Collects what one subscriber receives: the values in order, and how often the stream completed
// or failed.
template <class T>
struct Recorder {
    std::vector<T> values;
    int completed = 0;
    int errors = 0;
    // The handlers keep this, so the recorder must stay in place and outlive the subscription. The
    // tests declare it first, which destroys it last.
    Observer<T> AsObserver() {
        return Observer<T>([this](const T& v) { values.push_back(v); }, [this](std::exception_ptr) { ++errors; },
                           [this] { ++completed; });
    }
};

TEST(OperatorTest, WhereAndSelectChain) {
    Subject<int> numbers;
    Recorder<std::string> r;
    auto s = numbers.AsObservable()
                 .Where([](int v) { return v % 2 == 0; })
                 .Select([](int v) { return "#" + std::to_string(v); })
                 .Subscribe(r.AsObserver());
    for (int i = 1; i <= 5; ++i) numbers.OnNext(i);
    numbers.OnCompleted();
    EXPECT_EQ(r.values, (std::vector<std::string>{"#2", "#4"}));
    EXPECT_EQ(r.completed, 1);
}

TEST(OperatorTest, ThrowingSelectorEndsTheStreamWithAnError) {
    Subject<int> numbers;
    Recorder<int> r;
    auto s = numbers.AsObservable()
                 .Select([](int v) {
                     if (v == 2) throw std::runtime_error("bad");
                     return v;
                 })
                 .Subscribe(r.AsObserver());
    numbers.OnNext(1);
    // The exception does not escape from OnNext; it becomes the stream's one error. The stream is
    // over then, so 3 is not delivered.
    numbers.OnNext(2);
    numbers.OnNext(3);
    EXPECT_EQ(r.values, std::vector<int>{1});
    EXPECT_EQ(r.errors, 1);
}

TEST(OperatorTest, SkipTakeAndDistinctKeepStatePerSubscriber) {
    Subject<int> numbers;
    auto distinct = numbers.AsObservable().DistinctUntilChanged();
    // The operators keep their counts per subscription. The first window skips the first 1 and
    // takes 1 and 2; the second, joined later, skips the first 2 and takes 2 and 3.
    auto window = numbers.AsObservable().Skip(1).Take(2);
    Recorder<int> d1, d2, w1, w2;
    auto s1 = distinct.Subscribe(d1.AsObserver());
    auto s2 = window.Subscribe(w1.AsObserver());
    numbers.OnNext(1);
    numbers.OnNext(1);
    // This subscriber joins after both 1s and has no previous value to compare with, so its first
    // 2 passes and the repeat is dropped.
    auto s3 = distinct.Subscribe(d2.AsObserver());
    auto s4 = window.Subscribe(w2.AsObserver());
    numbers.OnNext(2);
    numbers.OnNext(2);
    numbers.OnNext(3);
    numbers.OnNext(4);
    EXPECT_EQ(d1.values, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(d2.values, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(w1.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(w1.completed, 1);
    EXPECT_EQ(w2.values, (std::vector<int>{2, 3}));
    EXPECT_EQ(numbers.ObserverCount(), 2u);  // the finished Take subscriptions left the subject
}

TEST(OperatorTest, TakeOneOfAPropertyEndsDuringSubscribe) {
    ReactiveProperty<int> p(7);
    Recorder<int> r;
    // The property sends its current 7 during Subscribe, so Take is finished before Subscribe
    // returns. The operator must still leave the property, although it completed before the
    // subscription had been handed back.
    auto s = p.AsObservable().Take(1).Subscribe(r.AsObserver());
    p.SetValue(8);
    EXPECT_EQ(r.values, std::vector<int>{7});
    EXPECT_EQ(r.completed, 1);
    EXPECT_FALSE(p.HasObservers());
}

TEST(OperatorTest, MergeInterleavesAndCompletesAfterAll) {
    Subject<int> a, b;
    Recorder<int> r;
    // The empty stream completes as soon as it is subscribed; that must not end the merge while a
    // and b are still open.
    auto s = Merge(a.AsObservable(), b.AsObservable(), Observable<int>::Empty()).Subscribe(r.AsObserver());
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    b.OnNext(3);
    EXPECT_EQ(r.completed, 0);
    b.OnCompleted();
    EXPECT_EQ(r.values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.completed, 1);
}

TEST(OperatorTest, CombineLatestEmitsOnceBothHaveAValueThenOnEither) {
    ReactiveProperty<int> voice(300);
    Subject<int> bonus;
    Recorder<int> r;
    auto s = voice.AsObservable().CombineLatest(bonus.AsObservable(), [](int v, int b) { return v + b; })
                 .Subscribe(r.AsObserver());
    EXPECT_TRUE(r.values.empty());
    // The voice value 300 has been waiting for a partner. From here on either side emits with the
    // latest of the other: 300 + 20, 300 + 30, then 310 + 30.
    bonus.OnNext(20);
    bonus.OnNext(30);
    voice.SetValue(310);
    EXPECT_EQ(r.values, (std::vector<int>{320, 330, 340}));
    s.Dispose();
    EXPECT_FALSE(voice.HasObservers());
    EXPECT_FALSE(bonus.HasObservers());
}

TEST(OperatorTest, CombineLatestOfTwoPropertiesGivesTheSumAtOnce) {
    ReactiveProperty<int> base(300), extra(20);
    Recorder<int> r;
    // Both properties send their current value on subscribing, which gives a single 320 once the
    // second has arrived.
    auto s = CombineLatest(base.AsObservable(), extra.AsObservable(), [](int a, int b) { return a + b; })
                 .Subscribe(r.AsObserver());
    extra.SetValue(30);
    base.SetValue(310);
    EXPECT_EQ(r.values, (std::vector<int>{320, 330, 340}));
}

TEST(OperatorTest, WithLatestFromSamplesOnlyOnTheSource) {
    Subject<Unit> submit;
    ReactiveProperty<int> selected(1);
    Recorder<int> r;
    auto s = submit.AsObservable().WithLatestFrom(selected, [](Unit, int i) { return i; })
                 .Subscribe(r.AsObserver());
    submit.OnNext();
    selected.SetValue(2);
    // Changes of the sampled side emit nothing themselves. The 2 is overwritten before the next
    // submit, which therefore sees 3.
    selected.SetValue(3);
    submit.OnNext();
    EXPECT_EQ(r.values, (std::vector<int>{1, 3}));

    Subject<int> empty;
    Recorder<int> r2;
    auto s2 = submit.AsObservable().WithLatestFrom(empty.AsObservable(), [](Unit, int i) { return i; })
                  .Subscribe(r2.AsObserver());
    submit.OnNext();
    EXPECT_TRUE(r2.values.empty());  // nothing to pair with yet
}

TEST(OperatorTest, TakeUntilCompletesAtTheFirstSignalAndLeavesBoth) {
    Subject<int> values;
    Subject<Unit> closed;
    Recorder<int> r;
    auto s = values.AsObservable().TakeUntil(closed).Subscribe(r.AsObserver());
    values.OnNext(1);
    // The signal completes the stream and adds no value to it; the operator then leaves both the
    // source and the signal.
    closed.OnNext();
    values.OnNext(2);
    EXPECT_EQ(r.values, std::vector<int>{1});
    EXPECT_EQ(r.completed, 1);
    EXPECT_FALSE(values.HasObservers());
    EXPECT_FALSE(closed.HasObservers());
}

TEST(OperatorTest, TakeUntilASignalThatEndsSilentlyNeverStops) {
    Subject<int> values;
    Recorder<int> r;
    // The signal stream completes without a value. Only a value counts as the signal, so its end
    // leaves the main stream running.
    auto s = values.AsObservable().TakeUntil(Observable<Unit>::Empty()).Subscribe(r.AsObserver());
    values.OnNext(1);
    EXPECT_EQ(r.values, std::vector<int>{1});

    ReactiveProperty<bool> alreadySet(true);
    Recorder<int> r2;
    // The property sends its current value during Subscribe, so this stream has completed before 2
    // is sent.
    auto s2 = values.AsObservable().TakeUntil(alreadySet.AsObservable()).Subscribe(r2.AsObserver());
    values.OnNext(2);
    EXPECT_TRUE(r2.values.empty());
    EXPECT_EQ(r2.completed, 1);
}

TEST(OperatorTest, ShareConnectsOnceAndDisconnectsWhenTheLastLeaves) {
    int connects = 0;
    int disconnects = 0;
    Subject<int> source;
    // A hand-built source that counts how often it is subscribed and released, which shows when
    // Share really connects.
    auto counted = Observable<int>([&](const Observer<int>& o) {
        ++connects;
        auto inner = source.Subscribe(o);
        // The release callback owns the inner subscription, so it lasts as long as the shared
        // connection and is disposed with it.
        return Subscription::Create([&disconnects, inner = std::make_shared<Subscription>(std::move(inner))] {
            ++disconnects;
            inner->Dispose();
        });
    });
    auto shared = counted.Share();
    Recorder<int> a, b;
    auto sa = shared.Subscribe(a.AsObserver());
    auto sb = shared.Subscribe(b.AsObserver());
    source.OnNext(1);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(a.values, std::vector<int>{1});
    EXPECT_EQ(b.values, std::vector<int>{1});

    sa.Dispose();
    // One subscriber is left, so the connection must stay up; it ends when b leaves.
    EXPECT_EQ(disconnects, 0);
    sb.Dispose();
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(source.HasObservers());

    // With the last subscriber gone the connection was dropped, so a newcomer has to connect
    // afresh.
    auto sc = shared.Subscribe(a.AsObserver());
    EXPECT_EQ(connects, 2);
}

TEST(OperatorTest, ShareReconnectsAfterTheSourceEnds) {
    Subject<int> source;
    auto shared = source.AsObservable().Take(1).Share();
    Recorder<int> a, b;
    auto sa = shared.Subscribe(a.AsObserver());
    source.OnNext(1);
    EXPECT_EQ(a.completed, 1);
    // Take(1) has already ended the first connection. The new subscriber gets a new one with its
    // own count, so it receives 2 instead of an immediate completion.
    auto sb = shared.Subscribe(b.AsObserver());
    source.OnNext(2);
    EXPECT_EQ(b.values, std::vector<int>{2});
}

}  // namespace
}  // namespace game::platform
