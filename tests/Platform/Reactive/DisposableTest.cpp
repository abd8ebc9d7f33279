/*
 * Checks the types that own a release callback: Subscription, the CompositeDisposable group and
 * the SerialDisposable slot. The tests count how often the callback ran, which pins down both when
 * a release happens and that it happens once. After Dispose, a group or slot releases whatever it
 * is given at once instead of keeping it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Reactive/Reactive.h"

namespace game::platform {
namespace {

// The callback keeps a reference to the counter, so the counter must outlive the subscription; the
// tests declare it first.
Subscription Counting(int& disposed) {
    return Subscription::Create([&disposed] { ++disposed; });
}

TEST(SubscriptionTest, DisposesOnceWhetherExplicitMovedOrDestroyed) {
    int disposed = 0;
    {
        Subscription a = Counting(disposed);
        EXPECT_TRUE(a.IsActive());
        a.Dispose();
        a.Dispose();
        EXPECT_FALSE(a.IsActive());
        EXPECT_EQ(disposed, 1);

        Subscription b = Counting(disposed);
        Subscription c = std::move(b);
        EXPECT_EQ(disposed, 1);  // moving hands over, never releases
        c = Counting(disposed);  // assignment releases the one held before
        EXPECT_EQ(disposed, 2);
    }
    // Only c's second subscription was still held when the scope closed. The disposed a and the
    // moved-from b add nothing to the count.
    EXPECT_EQ(disposed, 3);
    Subscription empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Dispose();
}

TEST(CompositeDisposableTest, DisposeReleasesAllAndLaterAdditionsAtOnce) {
    int disposed = 0;
    CompositeDisposable group;
    // AddTo and Add are two ways to hand a subscription over; the group counts both.
    Counting(disposed).AddTo(group);
    group.Add(Counting(disposed));
    EXPECT_EQ(group.Count(), 2u);
    group.Dispose();
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(group.IsDisposed());

    group.Add(Counting(disposed));
    EXPECT_EQ(disposed, 3);
    EXPECT_EQ(group.Count(), 0u);
}

TEST(CompositeDisposableTest, ClearReleasesButStaysUsable) {
    int disposed = 0;
    CompositeDisposable group;
    group.Add(Counting(disposed));
    group.Clear();
    EXPECT_EQ(disposed, 1);
    group.Add(Counting(disposed));
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(group.Count(), 1u);
}

TEST(CompositeDisposableTest, ReopenTakesMembersAgainAfterADispose) {
    int disposed = 0;
    CompositeDisposable group;
    group.Add(Counting(disposed));
    group.Dispose();
    // Released on arrival, so the count goes to 2 and Reopen below finds nothing left over from
    // it.
    group.Add(Counting(disposed));  // late addition of the closed showing
    EXPECT_EQ(disposed, 2);

    group.Reopen();
    EXPECT_FALSE(group.IsDisposed());
    group.Add(Counting(disposed));
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(group.Count(), 1u);

    group.Reopen();  // an open group is emptied as it reopens
    EXPECT_EQ(disposed, 3);
    EXPECT_EQ(group.Count(), 0u);
    group.Dispose();
    group.Dispose();
    EXPECT_EQ(disposed, 3);
}

TEST(CompositeDisposableTest, AMemberMayAddToTheGroupWhileItIsReleased) {
    int disposed = 0;
    CompositeDisposable group;
    // The member adds a new one while Dispose is releasing it. The group must already count as
    // disposed then, so the newcomer is released too and the count reaches 1.
    group.Add(Subscription::Create([&] { group.Add(Counting(disposed)); }));
    group.Dispose();
    EXPECT_EQ(disposed, 1);
}

TEST(SerialDisposableTest, SettingANewOneReleasesTheOld) {
    int first = 0;
    int second = 0;
    SerialDisposable serial;
    serial = Counting(first);
    serial = Counting(second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    serial.Dispose();
    EXPECT_EQ(second, 1);
    int late = 0;
    // A disposed slot stays closed: the new subscription is released as it is assigned.
    serial = Counting(late);
    EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace game::platform
