/*
 * Checks how the save store keeps the game in memory and the slot files on disk in step. A test
 * takes a store from MakeStore, changes the current game, writes it with SaveSlot or
 * SaveGameStorage, and reads it back through the listing, the loading or the raw files. A slot is
 * a pair of files, the game state written first and its summary second, and several tests break
 * that pair by deleting, cutting, re-dating or interrupting one half. The others follow the two
 * watchers, for unlocks and for month changes, which exist only after their Initialize calls and
 * are replaced when these are repeated.
 */
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "GameFlow/RuviActionManager.h"
#include "Manager/AutoSaveManager.h"
#include "Manager/UnlockManager.h"
#include "Platform/Log.h"
#include "Repository/Save/SaveDataException.h"
#include "Utilities/GameDateUtils.h"
#include "support/Game/GameTestFixture.h"

using namespace game;
using namespace game::testing;

namespace {

constexpr const char* OrphanWarning = "#Save# SaveDisplay exists but GameStorageData is missing (slot {0}).";

// Builds the full line expected in the log by putting the slot in place of the three characters
// {0}: slot 12 gives "... is missing (slot 12). Cleaning up orphaned data."
std::string OrphanWarningFor(int slot) {
    std::string text = OrphanWarning;
    text.replace(text.find("{0}"), 3, std::to_string(slot));
    return text + " Cleaning up orphaned data.";
}

class SaveDataStoreTest : public GameTestFixture {
protected:
    bool Exists(const std::string& name) const { return std::filesystem::exists(FileOf(name)); }
    int CountLines(const platform::ScopedLogCapture& log, std::string_view fragment) const {
        int n = 0;
        // The comparison adds 0 or 1, so a line counts once however often it holds the fragment.
        for (const auto& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(SaveDataStoreTest, AStoreStartsWithSettingsAndAFreshGame) {
    SaveDataStore& store = MakeStore();
    ASSERT_NE(store.Setting(), nullptr);
    ASSERT_NE(store.CurrentGameStorage(), nullptr);
    EXPECT_EQ(store.CurrentGameStorage()->GetSystemStorage()->CurrentDateCount().Value(), 0);
    // The watchers are not part of making a store: both stay null until they are asked for.
    EXPECT_EQ(store.UnlockManager(), nullptr);
    EXPECT_EQ(store.AutoSaveManager(), nullptr);
}

TEST_F(SaveDataStoreTest, ASummaryWithoutItsGameStateIsCleanedUpOnceWithAWarning) {
    SaveDataStore& store = MakeStore();
    SaveSlot(12);
    Files().DeleteFile(SaveDataRepository::GameStorageDataPath(12));
    {
        platform::ScopedLogCapture log;
        // Three slots from 11 are 11, 12 and 13, so the orphaned slot 12 is page[1]. It keeps its
        // place as an empty entry.
        const auto page = store.FetchSaveDisplayDataRange(11, 3);
        ASSERT_EQ(page.size(), 3u);
        EXPECT_FALSE(page[1]);
        EXPECT_EQ(CountLines(log, OrphanWarningFor(12)), 1);
    }
    EXPECT_FALSE(Exists(SaveDataRepository::SaveDisplayPath(12)));
    // A new capture, so the first listing's warning is not counted again. The first listing
    // deleted the summary, which leaves slot 12 simply empty and nothing to warn about.
    platform::ScopedLogCapture again;
    store.FetchSaveDisplayDataRange(11, 3);
    EXPECT_FALSE(again.Contains("orphaned"));
}

TEST_F(SaveDataStoreTest, ASummaryBesideAnUnreadableGameStateIsListedEmptyAndKept) {
    SaveDataStore& store = MakeStore();
    SaveSlot(3);
    const auto state = FileOf(SaveDataRepository::GameStorageDataPath(3));
    const std::string bytes = ReadBytes(state);
    // Half of the file is left: the state exists but cannot be read. That differs from a missing
    // state, where the summary is deleted as an orphan; here both files must survive the listing.
    WriteBytes(state, bytes.substr(0, bytes.size() / 2));
    // Cut after its summary was written: the file clock's tick is coarse, so the order is made plain.
    const auto summaryTime = std::filesystem::last_write_time(FileOf(SaveDataRepository::SaveDisplayPath(3)));
    std::filesystem::last_write_time(state, summaryTime + std::chrono::seconds(5));
    EXPECT_FALSE(store.FetchSaveDisplayData(3));
    EXPECT_EQ(ReadBytes(state), bytes.substr(0, bytes.size() / 2));
    EXPECT_TRUE(Exists(SaveDataRepository::SaveDisplayPath(3)));
}

TEST_F(SaveDataStoreTest, APageListsExactlyItsSlotsInOrderWithEmptyEntries) {
    SaveDataStore& store = MakeStore();
    // Slot 21 lies just past the page of 11 to 20 and checks that its end is exclusive.
    for (int slot : {11, 14, 20, 21}) SaveSlot(slot);
    const auto page = store.FetchSaveDisplayDataRange(11, 10);
    ASSERT_EQ(page.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const int slot = 11 + i;
        const bool saved = slot == 11 || slot == 14 || slot == 20;
        ASSERT_EQ(page[i].has_value(), saved) << slot;
        if (saved) {
            EXPECT_EQ(page[i]->Index(), slot);
        }
    }
    EXPECT_TRUE(store.FetchSaveDisplayDataRange(1, 0).empty());
    // A zero or negative count is an empty page, not an error.
    EXPECT_TRUE(store.FetchSaveDisplayDataRange(1, -3).empty());
    EXPECT_EQ(store.FetchSaveDisplayDataRange(45, 10).size(), 10u);  // past the last slot: empty entries
}

TEST_F(SaveDataStoreTest, LoadingAnEmptySlotAnswersFalseAndTouchesNothing) {
    SaveDataStore& store = MakeStore();
    store.InitializeUnlockManager({});
    store.InitializeAutoSaveManager();
    // The game and both watchers are remembered by address. An empty slot has to be noticed before
    // anything is replaced or disposed, or a mistaken load would cost the player the running game.
    const auto game = store.CurrentGameStorage();
    const auto* unlock = store.UnlockManager();
    const auto* autoSave = store.AutoSaveManager();
    EXPECT_FALSE(Run(store.LoadGameStorage(8, {})));
    EXPECT_EQ(store.CurrentGameStorage(), game);
    EXPECT_EQ(store.UnlockManager(), unlock);
    EXPECT_EQ(store.AutoSaveManager(), autoSave);
    EXPECT_FALSE(unlock->IsDisposed());
}

TEST_F(SaveDataStoreTest, LoadingASlotMakesItsGameCurrent) {
    SaveDataStore& store = MakeStore();
    store.CurrentGameStorage()->GetItemStorage()->AddItemCount(ItemName::Item_Fans, 500);
    store.CurrentGameStorage()->GetSystemStorage()->SetDateCount(77);
    SaveSlot(2);
    // Puts a fresh game in place of the one just saved, so the values checked below can only come
    // from the slot's files.
    store.InitializeGameStorageData();
    EXPECT_TRUE(Run(store.LoadGameStorage(2, {})));
    const auto& loaded = *store.CurrentGameStorage();
    // 512 is the 500 added above on top of the 12 fans the test game starts with.
    EXPECT_EQ(loaded.GetItemStorage()->GetItemCountRP(ItemName::Item_Fans).Value(), 512);
    EXPECT_EQ(loaded.GetSystemStorage()->CurrentDateCount().Value(), 77);
}

// The game stopped after a save's state was written and before its summary: the load page must
// show the game that loading gives, not the previous save's day.
TEST_F(SaveDataStoreTest, ASummaryOlderThanItsStateIsMadeAgainFromTheState) {
    SaveDataStore& store = MakeStore();
    auto& system = *store.CurrentGameStorage()->GetSystemStorage();
    auto& items = *store.CurrentGameStorage()->GetItemStorage();
    system.SetDateCount(5);
    SaveSlot(2);
    SaveSlot(3);
    system.SetDateCount(40);
    system.SetStoryClear(true);
    items.AddItemCount(ItemName::Item_Money, 900);
    // Slot 2 now has a state of day 40 beside a summary of day 5, while slot 3 keeps a matching
    // pair from day 5.
    store.SaveGameStorage(2, store.CurrentGameStorage());  // ... and no summary after it
    const auto summaryFile = FileOf(SaveDataRepository::SaveDisplayPath(2));
    const auto stateTime = std::filesystem::last_write_time(FileOf(SaveDataRepository::GameStorageDataPath(2)));
    // The summary is dated three seconds back, because two writes so close together may carry the
    // same file time and the store tells a stale summary by its age.
    std::filesystem::last_write_time(summaryFile, stateTime - std::chrono::seconds(3));

    const auto page = store.FetchSaveDisplayDataRange(1, 3);
    ASSERT_TRUE(page[1].has_value());
    EXPECT_EQ(page[1]->DateCount(), 40);
    EXPECT_TRUE(page[1]->IsStoryClear());
    EXPECT_EQ(page[1]->Money(), items.GetItemCountRP(ItemName::Item_Money).Value());
    EXPECT_EQ(page[1]->Index(), 2);
    // The slot saved whole is listed as it was.
    ASSERT_TRUE(page[2].has_value());
    EXPECT_EQ(page[2]->DateCount(), 5);
    // Listing changes no file; every listing agrees with the state until the slot is saved again.
    EXPECT_EQ(MakeRepository()->FetchSaveDisplay(2)->DateCount(), 5);
    EXPECT_EQ(store.FetchSaveDisplayData(2)->DateCount(), 40);
    // A whole save writes the summary after the state, so it is no longer the older of the two and
    // the file itself says 40 again.
    SaveSlot(2);
    EXPECT_FALSE(MakeRepository()->IsSaveDisplayOlderThanGameStorage(2));
    EXPECT_EQ(MakeRepository()->FetchSaveDisplay(2)->DateCount(), 40);
}

TEST_F(SaveDataStoreTest, ASlotWhoseStateCannotBeReadFailsItsLoadAndKeepsTheCurrentGame) {
    SaveDataStore& store = MakeStore();
    SaveSlot(6);
    // Only the state is replaced and the summary stays, so the slot still looks saved. Its load
    // must therefore end in an exception and not in the plain false that an empty slot gives.
    StoreJson(SaveDataRepository::k_GameStorageDataSaveKeyName, SaveDataRepository::GameStorageDataPath(6),
              "GZIP:broken", /*compressed=*/false);
    const auto game = store.CurrentGameStorage();
    try {
        Run(store.LoadGameStorage(6, {}));
        ADD_FAILURE() << "the damaged slot loaded";
    } catch (const SaveDataException& error) {
        EXPECT_STREQ(error.what(), "Failed to load save data from slot 6");
    }
    EXPECT_EQ(store.CurrentGameStorage(), game);
}

TEST_F(SaveDataStoreTest, SavingWritesTheProtagonistsLatestActionState) {
    SaveDataStore& store = MakeStore();
    // The action manager is a single shared instance, so whatever an earlier test left in it is
    // cleared first.
    RuviActionManager::Reset();
    RuviActionManager::Instance().StartMovingToCommission(BuildingName::Building_SimpleDesk);
    ASSERT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::MovingToCommission);
    // Nothing here copies the action state into the game storage; the save itself fetches it from
    // the manager. The file holds it as the enum's number.
    store.SaveGameStorage(4, store.CurrentGameStorage());
    const SaveJsonValue json =
        StoredJson(SaveDataRepository::k_GameStorageDataSaveKeyName, SaveDataRepository::GameStorageDataPath(4));
    EXPECT_EQ(json["_systemStorage"]["_ruviActionState"], static_cast<int>(RuviActionState::MovingToCommission));
}

TEST_F(SaveDataStoreTest, TheAutomaticSaveWritesSlotMinusOneWhenAMonthBegins) {
    SaveDataStore& store = MakeStore();
    store.InitializeAutoSaveManager();
    store.InitializeAutoSaveManager();  // the first one is disposed and writes nothing more
    int writes = 0;
    // The hook is called for each file written, which makes it a counter here. Had the replaced
    // manager stayed subscribed, the new month would give four writes instead of two.
    Files().SetWriteFaultHookForTests([&writes](const std::filesystem::path&) { ++writes; });
    auto& system = *store.CurrentGameStorage()->GetSystemStorage();
    // Day 27 still belongs to the first month, so nothing is written; day 28 opens the next one.
    system.SetDateCount(27);
    EXPECT_EQ(writes, 0);
    system.SetDateCount(28);
    EXPECT_EQ(writes, 2);  // the game state, then its summary, once
    const auto summary = store.FetchSaveDisplayData(SaveConstants::AutoSaveDataSlotNum);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->Index(), -1);
    EXPECT_EQ(summary->DateCount(), 28);
    // The 1000 money and 12 fans are what the test game starts with; the summary takes them from
    // the current game.
    EXPECT_EQ(summary->Money(), 1000);
    EXPECT_EQ(summary->FanCount(), 12);
}

TEST_F(SaveDataStoreTest, AFailingAutomaticSaveIsLoggedAndTheGameGoesOn) {
    SaveDataStore& store = MakeStore();
    store.InitializeAutoSaveManager();
    // The hook throws in place of a full disk. The exception must stop inside the automatic save:
    // if it came out of SetDateCount below, advancing the day would fail with it.
    Files().SetWriteFaultHookForTests([](const std::filesystem::path&) { throw std::runtime_error("disk full"); });
    platform::ScopedLogCapture log;
    store.CurrentGameStorage()->GetSystemStorage()->SetDateCount(28);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "disk full"));
}

TEST_F(SaveDataStoreTest, TheAutomaticSaveFollowsTheCalendarsMonthsAndSkipsAWriteStartedDuringOne) {
    // Most of these days sit on the two sides of a multiple of 28, where an error of one day would
    // show: 252 is 9 x 28 and 336 is 12 x 28. The index is year times 12 plus month, so it goes on
    // rising across a new year.
    for (int day : {0, 27, 28, 251, 252, 335, 336, 33180}) {
        EXPECT_EQ(AutoSaveManager::MonthIndexOf(day), GameDateUtils::GetYear(day) * 12 + GameDateUtils::GetMonth(day))
            << day;
    }

    SaveDataStore& store = MakeStore();
    auto system = store.CurrentGameStorage()->GetSystemStorage();
    int writes = 0;
    // A write that itself moves the calendar on into another month.
    AutoSaveManager manager(system, [&] {
        ++writes;
        // Changing the date here calls the manager again while it is still writing. Day 28 is
        // moved on to 56, and later 84 to 112; without a guard against a nested write each step
        // would start another.
        system->SetDateCount(system->CurrentDateCount().Value() + 28);
        return platform::WriteHandle();
    });
    system->SetDateCount(10);
    EXPECT_EQ(writes, 0);
    system->SetDateCount(28);
    EXPECT_EQ(writes, 1);  // the month it entered during the write started none of its own
    system->SetDateCount(84);
    EXPECT_EQ(writes, 2);
    manager.Dispose();
    // Day 200 is far beyond the 112 reached above, so only the disposal can explain that no third
    // write follows.
    system->SetDateCount(200);
    EXPECT_EQ(writes, 2);
}

TEST_F(SaveDataStoreTest, AWriteInterruptedOnTheWayLeavesTheSlotLoadable) {
    SaveDataStore& store = MakeStore();
    store.CurrentGameStorage()->GetSystemStorage()->SetDateCount(10);
    SaveSlot(5);
    store.CurrentGameStorage()->GetSystemStorage()->SetDateCount(99);

    // Cut short while the game state is written: the earlier save stays whole.
    Files().SetWriteFaultHookForTests([](const std::filesystem::path&) { throw std::runtime_error("power cut"); });
    // The exception comes with the first file, the state, so neither half of the slot changes and
    // day 10 can still be listed and loaded.
    EXPECT_THROW(SaveSlot(5), std::runtime_error);
    Files().SetWriteFaultHookForTests({});
    EXPECT_TRUE(store.HasSaveData());
    EXPECT_EQ(store.FetchSaveDisplayData(5)->DateCount(), 10);
    EXPECT_TRUE(Run(store.LoadGameStorage(5, {})));
    EXPECT_EQ(store.CurrentGameStorage()->GetSystemStorage()->CurrentDateCount().Value(), 10);

    // Cut short between the two files: the newer state with the earlier summary, still a whole slot,
    // listed as the state that loading gives.
    store.CurrentGameStorage()->GetSystemStorage()->SetDateCount(99);
    int writes = 0;
    Files().SetWriteFaultHookForTests([&writes](const std::filesystem::path&) {
        // The first write, the state of day 99, goes through and the second, the summary, fails.
        // The summary on disk still says 10, and the listing has to take the day from the state.
        if (++writes == 2) throw std::runtime_error("power cut");
    });
    EXPECT_THROW(SaveSlot(5), std::runtime_error);
    Files().SetWriteFaultHookForTests({});
    EXPECT_TRUE(store.HasSaveData());
    EXPECT_EQ(store.FetchSaveDisplayData(5)->DateCount(), 99);
    EXPECT_TRUE(Run(store.LoadGameStorage(5, {})));
    EXPECT_EQ(store.CurrentGameStorage()->GetSystemStorage()->CurrentDateCount().Value(), 99);
}

TEST_F(SaveDataStoreTest, AnUnlockManagerWatchesTheCurrentGameAndReplacesThePreviousOne) {
    SaveDataStore& store = MakeStore();
    store.CurrentGameStorage()->GetItemStorage()->AddItemCount(ItemName::Item_Fans, 88);
    store.InitializeUnlockManager({{GameAchievementName::GameAchievement01, "Title01"}});
    // The 88 fans added to the starting 12 make 100. Creating the manager already carries this
    // number into the ranking, before any further change to the items.
    EXPECT_EQ(store.CurrentGameStorage()->GetStreamerRankingStorage()->PlayerFanCount(), 100);
    bool completed = false;
    auto subscription = store.UnlockManager()->NotifyNextObjectiveObservable().Subscribe(
        [](platform::Unit) {}, {}, [&completed] { completed = true; });
    EXPECT_EQ(store.UnlockManager()->AchievementNameKeyMap().at(GameAchievementName::GameAchievement01), "Title01");
    // Making a second manager disposes the first, which completes its observable and so ends the
    // subscription above. The name map is the new manager's own, empty one.
    store.InitializeUnlockManager({});
    EXPECT_TRUE(completed);
    EXPECT_TRUE(store.UnlockManager()->AchievementNameKeyMap().empty());
}

TEST_F(SaveDataStoreTest, AStoreWithoutSaveFilesRefusesSlotWork) {
    // A store made without a repository has no place for slots and refuses with a logic_error
    // instead of reporting that there are no saves.
    SaveDataStore detached;
    EXPECT_THROW(detached.HasSaveData(), std::logic_error);
    EXPECT_THROW(detached.InitializeGameStorageData(), std::logic_error);
}

}  // namespace

TEST_F(SaveDataStoreTest, AWriteIsAnnouncedWithItsSlotBeforeTheFileIsWritten) {
    SaveDataStore& store = MakeStore();
    // Declared before the subscription, the list outlives it, as the callback writes into it.
    std::vector<std::pair<int, bool>> announced;  // slot, its state file already there
    auto subscription = store.OnBeforeSaveGameStorage().Subscribe([&](int slot) {
        announced.emplace_back(slot, Exists(SaveDataRepository::GameStorageDataPath(slot)));
    });
    store.SaveGameStorage(3, store.CurrentGameStorage());
    store.SaveGameStorage(SaveConstants::AutoSaveDataSlotNum, store.CurrentGameStorage());
    // False in both pairs means that the state file was not there yet when the slot was announced,
    // for a manual slot as for the automatic one.
    EXPECT_EQ(announced, (std::vector<std::pair<int, bool>>{{3, false}, {SaveConstants::AutoSaveDataSlotNum, false}}));
    EXPECT_TRUE(Exists(SaveDataRepository::GameStorageDataPath(3)));
}

TEST_F(SaveDataStoreTest, WithoutInstalledServicesTheWatchersAreRefusedClearly) {
    SaveDataStore& store = MakeStore();
    // The factory is set for the class, not for one store, and both watchers are made through it.
    // After a refusal the store holds no half-made watcher: both stay null.
    SaveDataStore::SetGameWatcherFactory(nullptr);
    EXPECT_THROW(store.InitializeUnlockManager({}), std::logic_error);
    EXPECT_THROW(store.InitializeAutoSaveManager(), std::logic_error);
    EXPECT_EQ(store.UnlockManager(), nullptr);
    EXPECT_EQ(store.AutoSaveManager(), nullptr);
}
