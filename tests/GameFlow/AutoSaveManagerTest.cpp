/*
 * Checks when the automatic save writes, by driving a new game day by day or through a
 * CalendarModel over month boundaries. The fixture records the date count each time the store
 * announces a save to the automatic slot, and the tests compare that list with the days on which a
 * 28-day month begins. They also read the slot back, to see which date it holds after a success or
 * a failed write. A test that loads a game or sets the date by hand initializes the automatic save
 * again before it counts.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFlow/CalendarModel.h"
#include "GameFlow/RuviActionManager.h"
#include "Manager/AutoSaveManager.h"
#include "Manager/NoticeManager.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Repository/Save/SaveConstants.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {
namespace {

constexpr int AutoSlot = SaveConstants::AutoSaveDataSlotNum;

// A new game on a save store with real files, watched by its automatic save.
class AutoSaveManagerTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // Later tests lean on these amounts: 1000 money is what the loaded automatic save must
        // still hold, and a maximum of 100 mental is reached by two rest days of 50.
        _data.Items = {{ItemName::Item_Money, "", 1000}, {ItemName::Item_Mental, "", 80}, {ItemName::Item_Power, "", 5},
                       {ItemName::Item_Fans, "", 12}, {ItemName::Item_MaxMental, "", 100}};
        Install(_data);
        SaveDataStore& store = MakeStore();
        store.InitializeGameStorageData();
        _storage = store.CurrentGameStorage();
        store.InitializeAutoSaveManager();
        // The entry is made before the save, so it records an attempt on that day and not a
        // finished file; tests that care about the file read the slot itself.
        _subs.Add(store.OnBeforeSaveGameStorage().Subscribe([this](int slot) {
            if (slot == AutoSlot) writes.push_back(System().CurrentDateCount().Value());
        }));
    }
    // The subscriptions capture this and read the game's state, so they end before the base
    // fixture is torn down.
    void TearDown() override {
        _subs.Dispose();
        GameTestFixture::TearDown();
    }
    // Passes the days one at a time, so no month boundary is jumped over. Does nothing when the
    // date is already at or past count.
    void DaysTo(int count) {
        while (System().CurrentDateCount().Value() < count) NextDay();
    }
    void FailWrites(bool fail) {
        // The hook throws in place of a write, as a full disk would; setting an empty function
        // lets writes through again.
        if (fail)
            Files().SetWriteFaultHookForTests([](const std::filesystem::path&) { throw std::runtime_error("disk full"); });
        else
            Files().SetWriteFaultHookForTests({});
    }

    std::vector<int> writes;
    platform::CompositeDisposable _subs;
};

TEST_F(AutoSaveManagerTest, TheAutomaticSlotIsWrittenOnceOnTheFirstDayOfEachMonth) {
    EXPECT_EQ(AutoSaveManager::MonthIndexOf(0), 16);
    DaysTo(60);
    EXPECT_EQ(writes, (std::vector<int>{28, 56}));
    const auto summary = _store->FetchSaveDisplayData(AutoSlot);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->DateCount(), 56);

    // A long frame across a month boundary saves once, on the day that crosses it.
    writes.clear();
    State().SetIsWorldTimeRunning(true);
    CalendarModel calendar(_storage->GetSystemStorage(), State());
    // At 8 seconds a day this is 30 days in a single update, from 60 to 90. It passes 84 = 3 * 28,
    // and the save must carry 84, not the 90 where the update ends.
    calendar.Update(8.0f * 30);
    EXPECT_EQ(System().CurrentDateCount().Value(), 90);
    EXPECT_EQ(writes, std::vector<int>{84});

    // Switched off, it writes nothing.
    _store->AutoSaveManager()->IsEnabled = false;
    // Going from 90 to 200 crosses 112, 140, 168 and 196, so an enabled save would have added four
    // entries.
    DaysTo(200);
    EXPECT_EQ(writes, std::vector<int>{84});
}

// The save's month is the calendar's month, before the game's first day too.
TEST_F(AutoSaveManagerTest, TheSavedMonthIsTheMonthTheCalendarShows) {
    struct Case {
        int dateCount;
        int monthIndex;
    };
    // The expected values follow 16 + dateCount / 28 with the division cut towards zero: -85 / 28
    // is -3, which gives 13 just like -84, where rounding down would give 12.
    for (const Case& c : {Case{0, 16}, Case{27, 16}, Case{28, 17}, Case{-84, 13}, Case{-85, 13}, Case{-112, 12},
                          Case{-113, 12}, Case{-420, 1}}) {
        EXPECT_EQ(AutoSaveManager::MonthIndexOf(c.dateCount), c.monthIndex) << c.dateCount;
        const GameDate date = GameDate::FromDateCount(c.dateCount);
        EXPECT_EQ(AutoSaveManager::MonthIndexOf(c.dateCount), date.Year * 12 + date.Month) << c.dateCount;
    }

    // A day on which the calendar stays in its month writes nothing.
    System().SetDateCount(-85);
    // Starts the automatic save afresh from the date just set; the clear after it drops whatever
    // the jump to -85 recorded.
    _store->InitializeAutoSaveManager();
    writes.clear();
    NextDay();
    ASSERT_EQ(System().CurrentDateCount().Value(), -84);
    EXPECT_EQ(GameDate::FromDateCount(-85).Month, GameDate::FromDateCount(-84).Month);
    EXPECT_TRUE(writes.empty());
}

TEST_F(AutoSaveManagerTest, AGameLoadedOnTheLastDayOfAMonthSavesOnTheNextDay) {
    // Day 55 ends the month that runs from 28 to 55, so the very next day, 56, must write.
    System().SetDateCount(55);
    SaveSlot(3);
    ASSERT_TRUE(Run(_store->LoadGameStorage(3, {})));
    // The pointer taken in SetUp belongs to the game before the load, so it is fetched again.
    _storage = _store->CurrentGameStorage();
    _store->InitializeAutoSaveManager();
    writes.clear();
    NextDay();
    EXPECT_EQ(writes, std::vector<int>{56});
}

TEST_F(AutoSaveManagerTest, AFailedWriteIsToldAndLeavesTheEarlierAutomaticSaveLoadable) {
    DaysTo(28);
    ASSERT_EQ(writes, std::vector<int>{28});
    // Changed after the save of day 28, so the 1000 found after loading proves that the slot still
    // holds the earlier save.
    Items().SetItemCount(ItemName::Item_Money, 4321);

    FailWrites(true);
    DaysTo(56);
    const auto& notices = NoticeManager::Instance()->PendingNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Message, AutoSaveManager::FailureNoticeKey);
    EXPECT_EQ(notices[0].Type, NoticeType::Error);
    // The month counts as saved: no retry on the following days.
    writes.clear();
    // Days 57 to 60 stay in the month that began on 56, the one whose write failed.
    DaysTo(60);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(notices.size(), 1u);

    FailWrites(false);
    const auto summary = _store->FetchSaveDisplayData(AutoSlot);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->DateCount(), 28);
    ASSERT_TRUE(Run(_store->LoadGameStorage(AutoSlot, {})));
    const auto& loaded = *_store->CurrentGameStorage();
    EXPECT_EQ(loaded.GetSystemStorage()->CurrentDateCount().Value(), 28);
    EXPECT_EQ(loaded.GetItemStorage()->GetItemCountRP(ItemName::Item_Money).Value(), 1000);
}

TEST_F(AutoSaveManagerTest, TheSaveCarriesTheNewDateButNotYetThatDaysRest) {
    // Resting with one day left on the last day of a month: the save of the new month comes first.
    System().SetDateCount(26);
    RuviActionManager::Instance().ReinitializeSubscriptions();
    Items().SetItemCount(ItemName::Item_Mental, 0);
    RuviActionManager::Instance().OnMentalBreakPanelClosed();
    NextDay();  // one day of rest: 50 mental
    ASSERT_EQ(RuviActionManager::Instance().RestingDaysRemaining(), 1);
    writes.clear();
    std::vector<int> mentalAtSave;
    // This records every slot, not just the automatic one, so a single entry also shows that no
    // other save took place.
    _subs.Add(_store->OnBeforeSaveGameStorage().Subscribe(
        [&](int) { mentalAtSave.push_back(Items().GetItemCountRP(ItemName::Item_Mental).Value()); }));
    State().SetIsWorldTimeRunning(true);
    CalendarModel calendar(_storage->GetSystemStorage(), State());
    // One day's worth of time: the save sees 50 mental, and the day's rest then raises it to 100
    // and ends the resting.
    calendar.Update(8.0f);
    EXPECT_EQ(writes, std::vector<int>{28});
    EXPECT_EQ(mentalAtSave, std::vector<int>{50});
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Mental).Value(), 100);
    EXPECT_FALSE(RuviActionManager::Instance().IsResting());
    // Her state in the written slot is the rest of that moment.
    EXPECT_EQ(_store->FetchSaveDisplayData(AutoSlot)->DateCount(), 28);
}

}  // namespace
}  // namespace game::testing
