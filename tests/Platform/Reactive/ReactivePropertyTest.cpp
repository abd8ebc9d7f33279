/*
 * Checks observable properties, their read-only views and an observable collection by subscribing
 * handlers that write to local variables, changing the source, and comparing what was recorded.
 * Handlers run inside the call that triggers them, so each expectation can follow directly without
 * waiting. Subscribing to a property also calls the handler at once with the current value; the
 * tests therefore count that first call, clear the log after subscribing, or drop it with Skip(1).
 * Several cases change or destroy the source from inside a handler, where the order of steps
 * matters most.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Reactive/Reactive.h"

namespace game::platform {
namespace {

TEST(ReactivePropertyTest, NewSubscriberGetsTheCurrentValueAtOnce) {
    ReactiveProperty<int> money(100);
    std::vector<int> seen;
    auto s = money.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{100});
}

TEST(ReactivePropertyTest, NotifiesOnlyOnChangeInOrderBeforeTheSetterReturns) {
    ReactiveProperty<int> money(100);
    std::vector<std::string> seen;
    auto a = money.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
    auto b = money.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    // Drops a100 and b100, logged while subscribing, so that only the setter calls below are
    // compared.
    seen.clear();

    money.SetValue(100);
    EXPECT_TRUE(seen.empty());
    money.SetValue(150);
    EXPECT_EQ(seen, (std::vector<std::string>{"a150", "b150"}));  // already there when SetValue returns
    // Value with an argument sets like SetValue: 150 equals the stored value and stays silent, 90
    // reaches a and then b.
    money.Value(150);
    money.Value(90);
    EXPECT_EQ(seen, (std::vector<std::string>{"a150", "b150", "a90", "b90"}));
    EXPECT_EQ(money.Value(), 90);
}

TEST(ReactivePropertyTest, ForceNotifyTellsEvenAnUnchangedValue) {
    ReactiveProperty<bool> flag(false);
    int calls = 0;
    auto s = flag.Subscribe([&](bool) { ++calls; });
    // The first call came from subscribing; the forced one makes two although false replaces
    // false.
    flag.SetValueAndForceNotify(false);
    EXPECT_EQ(calls, 2);
}

TEST(ReactivePropertyTest, HandlerSeesTheNewValueInTheProperty) {
    ReactiveProperty<int> p(1);
    int read = 0;
    // Skip(1) swallows the replayed 1, so read stays 0 until SetValue(5). Reading 5 there proves
    // that the value is stored before handlers run.
    auto s = p.AsObservable().Skip(1).Subscribe([&](int) { read = p.Value(); });
    p.SetValue(5);
    EXPECT_EQ(read, 5);
}

TEST(ReactivePropertyTest, ANewerValueSetByAHandlerSupersedesTheOlderNotification) {
    ReactiveProperty<int> mental(50);
    std::vector<std::string> seen;
    // The first subscriber clamps; everyone must end on the clamped value, never on the raw one.
    auto clamp = mental.Subscribe([&](int v) {
        seen.push_back("clamp" + std::to_string(v));
        // This nested call runs a whole round for 0, to clamp and then to view, before the round
        // for -10 can go on. That older round then stops, so view never gets -10. A plain Subject
        // differs: it still delivers the older value afterwards.
        if (v < 0) mental.SetValue(0);
    });
    auto view = mental.Subscribe([&](int v) { seen.push_back("view" + std::to_string(v)); });
    seen.clear();
    mental.SetValue(-10);
    EXPECT_EQ(seen, (std::vector<std::string>{"clamp-10", "clamp0", "view0"}));
    EXPECT_EQ(mental.Value(), 0);
}

TEST(ReactivePropertyTest, AChangeMadeDuringTheFirstReplayReachesTheNewSubscriber) {
    ReactiveProperty<int> p(1);
    std::vector<int> seen;
    auto s = p.Subscribe([&](int v) {
        seen.push_back(v);
        // Runs while Subscribe has not yet returned, so the new subscriber must already be
        // registered to hear the 2.
        if (v == 1) p.SetValue(2);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(ReactivePropertyTest, ReadOnlyViewFollowsThePropertyAndOutlivesIt) {
    auto owner = std::make_unique<ReactiveProperty<std::string>>("en");
    ReadOnlyReactiveProperty<std::string> view = owner->AsReadOnly();
    std::vector<std::string> seen;
    auto s = view.Subscribe([&](const std::string& v) { seen.push_back(v); });
    owner->SetValue("ja");
    EXPECT_EQ(view.Value(), "ja");
    owner.reset();
    EXPECT_EQ(view.Value(), "ja");
    EXPECT_EQ(seen, (std::vector<std::string>{"en", "ja"}));
    // The subscription ended with the owner although s is still in scope; only the last value
    // stays readable.
    EXPECT_FALSE(view.HasObservers());
}

TEST(ReactivePropertyTest, DestroyingThePropertyDuringTheFirstReplayIsSafe) {
    auto p = std::make_unique<ReactiveProperty<int>>(5);
    int got = 0;
    auto s = p->Subscribe([&](int v) {
        got = v;
        // Subscribe is still running on the property destroyed here, so it must not touch the
        // property's members once the handler returns.
        p.reset();
    });
    EXPECT_EQ(got, 5);
    EXPECT_EQ(p, nullptr);

    // A completed ReplaySubject still has an end to deliver after its value; here it is destroyed
    // between the two.
    auto r = std::make_unique<ReplaySubject<int>>(6);
    r->OnCompleted();
    auto s2 = r->Subscribe([&](int v) {
        got = v;
        r.reset();
    });
    EXPECT_EQ(got, 6);
}

TEST(ReactivePropertyTest, ConstantViewHoldsItsValue) {
    // Built from a plain value with no property behind it, the view still replays on subscribing,
    // which moves got from -1 to 0.
    ReadOnlyReactiveProperty<int> none(0);
    int got = -1;
    auto s = none.Subscribe([&](int v) { got = v; });
    EXPECT_EQ(got, 0);
    EXPECT_EQ(none.Value(), 0);
}

TEST(ReactivePropertyTest, DisposeCompletesSubscribers) {
    ReactiveProperty<int> p(3);
    int completed = 0;
    auto s = p.AsObservable().Subscribe([](int) {}, nullptr, [&] { ++completed; });
    p.Dispose();
    // Disposing ends the notifications, not the storage: 4 is kept, and completed stays at 1.
    p.SetValue(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(p.Value(), 4);
}

TEST(ReactivePropertyTest, MovingCarriesSubscribersAlong) {
    ReactiveProperty<int> a(1);
    std::vector<int> seen;
    auto s = a.Subscribe([&](int v) { seen.push_back(v); });
    // The move replays nothing, so seen holds a single 1.
    ReactiveProperty<int> b = std::move(a);
    b.SetValue(2);
    a.SetValue(7);  // the moved-from one is a fresh, unobserved property
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(ReactivePropertyTest, DestroyingThePropertyInsideAHandlerIsSafe) {
    auto p = std::make_unique<ReactiveProperty<int>>(0);
    int later = 0;
    // Without Skip(1) the replay would reset p during this very statement, and the next line would
    // dereference null. With it, the reset happens in the round for 1, which must end before
    // reaching b.
    auto a = p->AsObservable().Skip(1).Subscribe([&](int) { p.reset(); });
    auto b = p->AsObservable().Skip(1).Subscribe([&](int) { ++later; });
    p->SetValue(1);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(ReactiveCollectionTest, AnnouncesEachChangeAfterMakingIt) {
    ReactiveCollection<std::string> names{"a"};
    std::vector<std::string> log;
    CompositeDisposable d;
    names.ObserveAdd().Subscribe([&](const CollectionAddEvent<std::string>& e) {
        // Reading Count here shows the item is already in: the first add reports n=2.
        log.push_back("add " + std::to_string(e.Index) + " " + e.Value + " n=" + std::to_string(names.Count()));
    }).AddTo(d);
    names.ObserveRemove().Subscribe([&](const CollectionRemoveEvent<std::string>& e) {
        log.push_back("remove " + std::to_string(e.Index) + " " + e.Value);
    }).AddTo(d);
    names.ObserveReplace().Subscribe([&](const CollectionReplaceEvent<std::string>& e) {
        log.push_back("replace " + std::to_string(e.Index) + " " + e.OldValue + ">" + e.NewValue);
    }).AddTo(d);
    names.ObserveReset().Subscribe([&] { log.push_back("reset"); }).AddTo(d);
    // The current count is not replayed on subscribing, so the log does not start with count 1.
    names.ObserveCountChanged().Subscribe([&](int n) { log.push_back("count " + std::to_string(n)); }).AddTo(d);

    names.Add("b");
    names.Insert(0, "z");
    // The list is z, a, b by now, so index 1 is a. A replacement leaves the size alone and logs no
    // count.
    names.Set(1, "A");
    EXPECT_TRUE(names.Remove("b"));
    EXPECT_FALSE(names.Remove("missing"));
    names.Clear();
    // Clearing an empty list still announces a reset, but no count, since it stays at 0.
    names.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"add 1 b n=2", "count 2", "add 0 z n=3", "count 3", "replace 1 a>A",
                                             "remove 2 b", "count 2", "reset", "count 0", "reset"}));
}

TEST(ReactiveCollectionTest, BadIndexThrowsAndChangesNothing) {
    ReactiveCollection<int> items{1, 2};
    int events = 0;
    auto s = items.ObserveCountChanged().Subscribe([&](int) { ++events; });
    EXPECT_THROW(items.RemoveAt(2), std::out_of_range);
    // With two items, 3 lies beyond even the end position 2.
    EXPECT_THROW(items.Insert(3, 9), std::out_of_range);
    EXPECT_THROW(items.Set(-1, 9), std::out_of_range);
    EXPECT_THROW((void)items[2], std::out_of_range);
    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace game::platform
