/*
 * Checks the rules that the game's stored state keeps: limits on counts, fallbacks for bad saved
 * values, what unlocks what, and when subscribers are told. Tests that depend on master data use
 * the StorageTest fixture and call Install before they build or initialize a storage; the others
 * construct their object directly. State is changed through the setters and read back through
 * getters or observable values, often by counting the calls a subscriber gets. Many tests carry
 * one object through a series of steps, so an expected number may depend on the lines before it.
 */
#include <cstdint>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "support/Game/GameTestFixture.h"
#include "GameFlow/CalendarModel.h"
#include "Manager/AutoSaveManager.h"
#include "Platform/Log.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/Setting.h"

using namespace game;
using namespace game::testing;

namespace {

class StorageTest : public GameTestFixture {};

TEST(ItemStorageTest, CapsFloorsAndFilledInItems) {
    // Just two items are passed in; the ones left out, such as the maximum of mental, are filled
    // in by the storage.
    ItemStorage items(std::vector<StoredItem>{{ItemName::Item_Money, 200'000'000}, {ItemName::Item_Mental, 95}},
                      std::nullopt);
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Money).Value(), 200'000'000);  // loaded as is
    // The cap is applied when a count is added to, not on loading: 200,000,000 + 1 is cut to
    // 99,999,999, so adding here lowers the amount.
    items.AddItemCount(ItemName::Item_Money, 1);
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Money).Value(), 99'999'999);
    // 95 + 10 would be 105, but the filled-in maximum of 100 holds it back.
    items.AddItemCount(ItemName::Item_Mental, 10);
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Mental).Value(), 100);  // under max mental
    // 100 - 130 would be -30; mental stops at 0.
    items.SubtractItemCount(ItemName::Item_Mental, 130);
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Mental).Value(), 0);
    items.SetItemCount(ItemName::Item_Power, 20);
    // Power has no floor at zero, unlike mental: 20 - 30 stays at -10.
    items.SubtractItemCount(ItemName::Item_Power, 30);
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Power).Value(), -10);
    // SetItemCount stores the value as given, so 500 stands although the maximum is 100. The limit
    // belongs to AddItemCount.
    items.SetItemCount(ItemName::Item_Mental, 500);
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Mental).Value(), 500);
    items.SetItemCount(ItemName::Item_Status, 2'147'483'000);
    // 2,147,483,000 + 2,000,000 is 2,149,483,000, more than an int can hold, so the result is held
    // at the int maximum.
    items.AddItemCount(ItemName::Item_Status, 2'000'000);  // 64-bit sum, no wrap-around
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Status).Value(), 2'147'483'647);

    // The saved list has a fixed order and includes items that were never passed in or set.
    // MaxMental stands at index 4 with its default of 100.
    const auto& saved = items.UpdateSerializedItemDataList();
    ASSERT_EQ(saved.size(), 6u);
    EXPECT_EQ(saved[0].ItemName(), ItemName::Item_Money);
    EXPECT_EQ(saved[1].ItemName(), ItemName::Item_Mental);
    EXPECT_EQ(saved[2].ItemName(), ItemName::Item_Power);
    EXPECT_EQ(saved[4].ItemName(), ItemName::Item_MaxMental);
    EXPECT_EQ(saved[4].Count(), 100);
}

TEST(ItemStorageTest, MaxMentalStatusesAndErrors) {
    ItemStorage items(std::vector<StoredItem>{{ItemName::Item_MaxMental, 1200}, {ItemName::Item_Mental, 900}},
                      std::vector<StoredRuviStatus>{{StreamStatus::Status_Talk, 9950}});
    // 900 + 2000 is cut to 999 even though the loaded maximum is 1200, so a large stored maximum
    // doesn't lift mental above 999.
    items.AddItemCount(ItemName::Item_Mental, 2000);
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Mental).Value(), 999);
    items.SetItemCount(ItemName::Item_MaxMental, 980);
    // 980 + 50 would be 1030; the maximum itself stops at 999 as well.
    items.IncreaseMaxMental(50);
    EXPECT_EQ(items.GetMaxMental(), 999);

    // Status_All spreads the amount over the single statuses. Talk goes from 9950 to its cap of
    // 9999, while Voice, absent from the loaded list, starts at 0 and gets the full 100.
    items.AddRuviStatusCount(StreamStatus::Status_All, 100);
    EXPECT_EQ(items.GetRuviStatusRP(StreamStatus::Status_Talk).Value(), 9999);
    EXPECT_EQ(items.GetRuviStatusRP(StreamStatus::Status_Voice).Value(), 100);
    // Neither value names a single status, so asking for its count throws. The message has to
    // match exactly, including the enumerator's name at the end.
    for (auto [status, name] : {std::pair{StreamStatus::Status_All, "Status_All"}, std::pair{StreamStatus::None, "None"}}) {
        try {
            (void)items.GetRuviStatusRP(status);
            // Without this line a call that returned normally would let the test pass.
            ADD_FAILURE() << "no error for " << name;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string("ステータスが見つかりません: ") + name);
        }
    }

    std::vector<int> totals;
    items.AddRuviStatusCount(StreamStatus::Status_Voice, 200);
    items.SetEquipmentBonus(StreamStatus::Status_Voice, 20);
    // Subscribing delivers the current total at once: status 300 (100 + 200) plus bonus 20 makes
    // 320. Setting the bonus to 30 replaces the 20, giving 330, and 10 more status gives 340. A
    // bonus that added up would show 350 as the second value.
    auto sub = items.GetTotalStatusObservable(StreamStatus::Status_Voice).Subscribe([&](int v) { totals.push_back(v); });
    items.SetEquipmentBonus(StreamStatus::Status_Voice, 30);
    items.AddRuviStatusCount(StreamStatus::Status_Voice, 10);
    EXPECT_EQ(totals, (std::vector<int>{320, 330, 340}));
}

// One row of the language table: the culture name, the UI culture name, and the language expected
// from the pair.
struct LanguageCase {
    const char* culture;
    const char* ui;
    Language expected;
};

class LanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTest, DetectsTheDefaultLanguage) {
    EXPECT_EQ(Setting::DetectLanguage(GetParam().culture, GetParam().ui), GetParam().expected);
}

// Japanese wins when either of the two names is Japanese. Chinese isn't matched by its "zh" prefix
// alone, as zh-Hant-TW gives English while zh-TW and zh-HK give zh_TW. Korean is never detected
// from ko-KR although Language has a ko value, and empty names fall back to English.
INSTANTIATE_TEST_SUITE_P(Table, LanguageTest,
                         ::testing::Values(LanguageCase{"zh-Hant-TW", "zh-Hant-TW", Language::en},
                                           LanguageCase{"zh-TW", "zh-TW", Language::zh_TW},
                                           LanguageCase{"zh-HK", "zh-HK", Language::zh_TW},
                                           LanguageCase{"zh-CHS", "zh-CN", Language::zh_CN},
                                           LanguageCase{"ko-KR", "ko-KR", Language::en},
                                           LanguageCase{"ja-JP", "en-US", Language::ja},
                                           LanguageCase{"en-US", "ja-JP", Language::ja},
                                           LanguageCase{"", "", Language::en}));

TEST(SettingTest, CopyTakesCurrentValuesAndReadingBringsValuesIntoRange) {
    Setting setting = Setting::CreateDefault("1.0", Language::ja);
    int notified = 0;
    // The one notice counted comes from subscribing. The default volume is already 100, so setting
    // 100 again is silent.
    auto sub = setting.CurrentMasterVolume().Subscribe([&](int) { ++notified; });
    setting.SetMasterVolume(100);
    EXPECT_EQ(notified, 1);  // same value: no news
    setting.SetBGMVolume(55);
    // The copy takes over the changed volume of 55, not the default the setting was created with.
    Setting copy(setting);
    EXPECT_EQ(copy.CurrentBGMVolume().Value(), 55);
    EXPECT_EQ(copy.Version(), "1.0");

    // Each entry is wrong in its own way: an old version, a volume out of range, a number that is
    // no Language, and text where a number belongs. The window size is left out entirely.
    const auto json = SaveJsonValue::parse(R"({"_version":"0.1","_bgmVolume":300,"_language":77,"_gameSpeed":"fast"})");
    Setting read = Setting::FromJson(json, Setting::CreateDefault("2.0", Language::ko), "2.0");
    // The version passed by the caller replaces the saved "0.1".
    EXPECT_EQ(read.Version(), "2.0");
    // A number out of range is brought to the nearest limit, 300 to 100, whereas the unknown
    // language 77 is dropped in favour of the default that was passed in.
    EXPECT_EQ(read.CurrentBGMVolume().Value(), 100);
    EXPECT_EQ(read.CurrentLanguage().Value(), Language::ko);
    EXPECT_EQ(read.CurrentGameSpeed().Value(), GameSpeed::Normal);
    EXPECT_EQ(read.CurrentWindowSize().Value(), WindowSize::Size_1600_900);
}

TEST_F(StorageTest, TrendDrawAvoidsTheCurrentCategoryWithASeededSource) {
    Install(TestMasterData{});
    std::mt19937 engine(1234);
    // The range function treats its upper bound as exclusive, while uniform_int_distribution
    // includes it, hence hi - 1. The fixed seed makes each run draw the same numbers.
    SystemStorage::SetRandomRange(
        [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(engine); });
    // With one unlocked category there is nothing else to draw, so the current trend may stay.
    SystemStorage only(0, false, false, {}, {}, 2.5f, 5.0f, {}, {}, 0,
                       std::vector<StreamingCategory>{StreamingCategory::Planning01});
    only.Initialize();
    EXPECT_EQ(only.TrendCategoryRP().Value(), StreamingCategory::Planning01);

    // With two categories, leaving out the current one leaves a single candidate, so the trend
    // must alternate whatever number is drawn. Twenty rounds make it very unlikely that a draw
    // which could repeat the current category would pass by luck.
    for (int round = 0; round < 20; ++round) {
        SystemStorage two(0, false, false, {}, {}, 2.5f, 5.0f, {}, {}, 0,
                          std::vector<StreamingCategory>{StreamingCategory::Planning01, StreamingCategory::Talk01});
        two.Initialize();
        EXPECT_EQ(two.TrendCategoryRP().Value(), StreamingCategory::Talk01);
        two.SetTrendCategory();
        EXPECT_EQ(two.TrendCategoryRP().Value(), StreamingCategory::Planning01);
    }
}

TEST_F(StorageTest, OfficeAreaAchievementsStoriesAndTutorials) {
    TestMasterData data;
    GameAchievementData deskReward;
    deskReward.GameAchievementName = GameAchievementName::GameAchievement01;
    // The reward names its building as text, which has to match the enumerator's name for the
    // unlock below to work.
    deskReward.GameAchievementClearRewardList = {{GameAchievementRewardCategory::Equipment, "Building_SimpleDesk"}};
    data.Achievements = {deskReward};
    Install(data);
    SystemStorage s;
    s.Initialize();

    // The steps share one storage. A lower level never takes an area back (2 after 3 leaves 3),
    // and 5 is ignored instead of being cut to 4, since the level stays at 3 until 4 is asked for.
    for (auto [level, expected] : {std::pair{3, 3}, std::pair{2, 3}, std::pair{5, 3}, std::pair{4, 4}, std::pair{0, 4}}) {
        s.UnlockOfficeArea(level);
        EXPECT_EQ(s.GetUnlockedOfficeAreaLevel(), expected) << "after " << level;
    }
    EXPECT_TRUE(s.IsUnlockedOfficeArea(4));

    s.AddReceivedRewardGameAchievement(GameAchievementName::GameAchievement01);  // never cleared: nothing
    EXPECT_TRUE(s.GetClearedGameAchievementList().empty());
    s.AddClearedGameAchievement(GameAchievementName::GameAchievement01);
    // Clearing the same achievement twice adds one entry, so the three calls leave a list of 2.
    s.AddClearedGameAchievement(GameAchievementName::GameAchievement01);
    s.AddClearedGameAchievement(GameAchievementName::GameAchievement02);  // no record: unlocks nothing
    EXPECT_EQ(s.GetClearedGameAchievementList().size(), 2u);
    EXPECT_EQ(s.UnreceivedRewardGameAchievementCount().Value(), 2);
    // Clearing isn't enough: the building unlocks when the reward is received.
    EXPECT_FALSE(s.IsUnlockedBuilding(BuildingName::Building_SimpleDesk));
    s.AddReceivedRewardGameAchievement(GameAchievementName::GameAchievement01);
    // An achievement without a master data record still counts as received, which brings the
    // number of open rewards down to 0.
    s.AddReceivedRewardGameAchievement(GameAchievementName::GameAchievement02);
    EXPECT_EQ(s.UnreceivedRewardGameAchievementCount().Value(), 0);
    EXPECT_TRUE(s.IsUnlockedBuilding(BuildingName::Building_SimpleDesk));
    EXPECT_FALSE(s.IsUnlockedBuilding(BuildingName::Building_MaidCafe));

    s.AddReadStoryName(StoryEpisodeKey::Ep01);
    // A story is unread while the most recently unlocked one is missing from the read list;
    // reading Ep02 settles it.
    s.SetRecentlyUnlockedStoryName(StoryEpisodeKey::Ep02);
    EXPECT_TRUE(s.HasUnreadStory().Value());
    s.AddReadStoryName(StoryEpisodeKey::Ep02);
    EXPECT_FALSE(s.HasUnreadStory().Value());

    s.SetTutorialProgress("Tutorial01", 3);
    EXPECT_EQ(s.GetTutorialProgress("Tutorial01"), 3);
    // Completing a tutorial also drops its saved progress, so the step goes from 3 back to 0.
    s.AddCompletedTutorial("Tutorial01");
    EXPECT_FALSE(s.IsTutorialInProgress("Tutorial01"));
    EXPECT_EQ(s.GetTutorialProgress("Tutorial01"), 0);
    EXPECT_TRUE(s.IsTutorialCompleted("Tutorial01"));

    // Camera states are kept per view type, so moving the office camera leaves the world camera at
    // its default.
    s.SetCameraState(CameraViewType::Office, 3, 4, -10, 6);
    EXPECT_EQ(s.GetCameraState(CameraViewType::Office).Position, (platform::Vector3{3, 4, -10}));
    EXPECT_EQ(s.GetCameraState(CameraViewType::World).Position, SystemStorage::DefaultWorldCameraPosition);
}

TEST_F(StorageTest, ALoadedEmptyCategoryListGetsTheDefaultsAndArchivesComeBackNewestFirst) {
    TestMasterData data;
    data.Categories = {{StreamingCategory::Planning01, "", StreamStatus::Status_Planning, StreamUnlockCategory::UnlockedByDefault},
                       {StreamingCategory::Game02, "", StreamStatus::Status_Gameplay, StreamUnlockCategory::UnlockedByAchievement},
                       {StreamingCategory::Talk01, "", StreamStatus::Status_Talk, StreamUnlockCategory::UnlockedByDefault}};
    Install(data);
    SystemStorage s;
    // The save holds the list but it is empty. Initialize then fills it from the categories marked
    // UnlockedByDefault, which leaves out Game02, so the master data has to be installed first.
    s.ReadJson(SaveJsonValue::parse(R"({"_unlockedStreamingCategory":[]})"));
    s.Initialize();
    EXPECT_EQ(s.UnlockedStreamingCategories(),
              (std::vector<StreamingCategory>{StreamingCategory::Planning01, StreamingCategory::Talk01}));

    int added = 0;
    // Unlike the observable values, this event sends nothing on subscribing: two archives give
    // exactly two calls.
    auto sub = s.StreamingArchiveAdded().Subscribe([&](platform::Unit) { ++added; });
    for (const char* title : {"older", "newer"}) {
        s.AddStreamingArchive({title, StreamingStyle::Talk, StreamingCategory::Talk01, StreamingPolicy::Standard,
                               StreamingRank::B, 1, 2, 3, 4, 5, 6, 7, StreamingArchiveStorageData::Epoch()});
    }
    EXPECT_EQ(added, 2);
    SystemStorage read;
    SaveJsonValue json = SaveJsonValue::object();
    s.WriteJson(json);
    read.ReadJson(json);
    read.Initialize();
    ASSERT_EQ(read.GetStreamingArchives().size(), 2u);
    // Archives are added as "older", then "newer", and come back from the JSON in reverse, so
    // index 0 is the latest.
    EXPECT_EQ(read.GetStreamingArchives()[0].Title(), "newer");
    EXPECT_EQ(read.GetStreamingArchives()[1].Title(), "older");
}

TEST_F(StorageTest, RankThresholds) {
    TestMasterData data;
    // Rank r needs (31 - r) * 1000 fans: 30,000 for rank 1, down to 1,000 for rank 30.
    for (int rank = 1; rank <= 30; ++rank) data.Ranking.push_back({rank, (31 - rank) * 1000, ""});
    Install(data);
    StreamerRankingStorage ranking;
    int notified = 0;
    auto sub = ranking.PlayerRank().Subscribe([&](int) { ++notified; });
    // A threshold counts as reached when it is met exactly, so 1000 fans give rank 30 and 999 give
    // 31, one below the table. 1500 stays at 30 because rank 29 needs 2000.
    for (auto [fans, rank] : {std::pair{999, 31}, std::pair{1000, 30}, std::pair{1500, 30}, std::pair{30000, 1},
                              std::pair{99999, 1}}) {
        ranking.UpdatePlayerFanCount(fans);
        EXPECT_EQ(ranking.PlayerRank().Value(), rank) << fans;
    }
    EXPECT_EQ(notified, 3);  // 31 at once, then 30, then 1
    // The list is a copy, so pushing a name into it doesn't give the storage an order.
    auto order = ranking.GetNpcRankingOrder();
    order.push_back("x");
    EXPECT_FALSE(ranking.HasNpcRankingOrder());
}

TEST(StateStoreTest, ResetAndNotifications) {
    StateStore state;
    int timeNotices = 0, modeNotices = 0, modeStarts = 0;
    auto a = state.IsWorldTimeRunning().Subscribe([&](bool) { ++timeNotices; });
    auto b = state.CurrentBuildingMode().Subscribe([&](BuildingMode) { ++modeNotices; });
    auto c = state.OnBuildingModeStarted().Subscribe([&](BuildingMode) { ++modeStarts; });
    state.SetIsWorldTimeRunning(false);
    state.SetIsWorldTimeRunning(false);
    state.SetBuildingMode(BuildingMode::View);
    // One notice on subscribing and one for the first change to false; the repeated false is
    // silent.
    EXPECT_EQ(timeNotices, 2);
    EXPECT_EQ(modeNotices, 1);
    // The mode was View already, so the value sends no new notice, but the started event fires for
    // the call itself. Code that must react to each start has to use the event.
    EXPECT_EQ(modeStarts, 1);
    state.SetSelectedBuildingName(BuildingName::Building_SimpleDesk);
    state.SetBuildingMode(BuildingMode::Build);
    // Initialize clears the selection, starts world time again and returns the mode to View,
    // undoing each change made above.
    state.Initialize();
    EXPECT_FALSE(state.SelectedBuildingName().Value().has_value());
    EXPECT_TRUE(state.IsWorldTimeRunning().Value());
    EXPECT_EQ(state.CurrentBuildingMode().Value(), BuildingMode::View);
}

TEST_F(StorageTest, InitialGameAndAutomaticSaveOnANewMonth) {
    Install(TestMasterData{});
    auto storage = StartNewGame();
    const auto& items = *storage->GetItemStorage();
    EXPECT_EQ(storage->GetSystemStorage()->CurrentDateCount().Value(), 0);
    EXPECT_EQ(items.GetMaxMental(), 100);  // not the table's 555
    EXPECT_EQ(items.GetItemCountRP(ItemName::Item_Money).Value(), 1000);
    EXPECT_EQ(items.GetRuviStatusRP(StreamStatus::Status_Gameplay).Value(), 4);

    int saves = 0;
    // The save callback throws on purpose: the error has to end up in the log and must not escape
    // through IncreaseDateCount, or the loop over the days would break off.
    AutoSaveManager autoSave(storage->GetSystemStorage(), [&]() -> platform::WriteHandle {
        ++saves;
        throw std::runtime_error("disk full");
    });
    platform::ScopedLogCapture log;
    // A month has 28 days, so the count going from 0 to 28 enters a new month once, on the last
    // step.
    for (int day = 0; day < 28; ++day) storage->GetSystemStorage()->IncreaseDateCount();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "disk full"));
    autoSave.Dispose();
    // These days cross into another month at 56, yet after Dispose no save is asked for.
    for (int day = 0; day < 28; ++day) storage->GetSystemStorage()->IncreaseDateCount();
    EXPECT_EQ(saves, 1);
}

TEST_F(StorageTest, ActionStateIsRestoredAsARest) {
    Install(TestMasterData{});
    auto storage = StartNewGame();
    auto& system = *storage->GetSystemStorage();
    // The stored state is a mental break with 0 days left. The manager turns it into Resting with
    // 2 days remaining, so a loaded game never resumes in the break itself.
    system.SetRuviActionState(static_cast<int>(RuviActionState::MentalBreak));
    system.SetRuviRestingDaysRemaining(0);
    system.SetRuviIsMentalBreakResting(true);
    auto& manager = RuviActionManager::Instance();
    EXPECT_EQ(manager.CurrentState().Value(), RuviActionState::Resting);
    EXPECT_EQ(manager.RestingDaysRemaining(), 2);
    manager.StartMovingToCommission(BuildingName::Building_MaidCafe);  // resting: refused
    EXPECT_EQ(manager.CurrentState().Value(), RuviActionState::Resting);
    manager.SaveStateToStorage();
    // Writing the restored state back clears the flag that was set to true above.
    EXPECT_FALSE(system.RuviIsMentalBreakResting());
}

TEST_F(StorageTest, SavedDayCountsAndCountersAreBroughtIntoRangeAndSaturate) {
    Install(TestMasterData{});
    constexpr int Max = std::numeric_limits<int>::max();
    // 1099511627776 is 2 to the 40th, whose low 32 bits are all zero. Plain narrowing to int would
    // turn it into 0, so expecting Max proves that the value is limited before it is converted.
    // Negative counts become 0, and so does a missing number of resting days.
    const struct {
        const char* json;
        int dateCount, restingDays;
    } cases[] = {
        {R"({"_currentDateCount":2147483647,"_completedStreamingCount":2147483647,)"
         R"("_completedCommissionCount":2147483647,"_completedEquipmentActionCount":2147483647})",
         Max, 0},
        {R"({"_currentDateCount":-2147483648,"_ruviRestingDaysRemaining":-3})", 0, 0},
        {R"({"_currentDateCount":1099511627776,"_ruviRestingDaysRemaining":1099511627776})", Max, Max},
        {R"({"_currentDateCount":-1099511627776,"_ruviRestingDaysRemaining":2})", 0, 2},
    };
    // Wraps the fragment as the system part of a save and leaves out the other parts, so loading
    // also has to cope with their absence.
    const auto read = [](const char* system) {
        auto storage = GameStorage::FromJson(SaveJsonValue::parse(std::string(R"({"_systemStorage":)") + system + "}"));
        storage->Initialize();
        return storage;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto storage = read(c.json);
        auto& system = *storage->GetSystemStorage();
        EXPECT_EQ(system.CurrentDateCount().Value(), c.dateCount);
        EXPECT_EQ(system.RuviRestingDaysRemaining(), c.restingDays);
        system.IncreaseDateCount();
        // The count stays at Max instead of wrapping round. The condition also keeps the test from
        // computing Max + 1, which would overflow.
        EXPECT_EQ(system.CurrentDateCount().Value(), c.dateCount == Max ? Max : c.dateCount + 1);
    }
    // The first case loads all three counters at Max, so one more increment has to leave each of
    // them there.
    auto storage = read(cases[0].json);
    auto& system = *storage->GetSystemStorage();
    system.IncrementStreamingCount();
    system.IncrementCommissionCount();
    system.IncrementEquipmentActionCount();
    EXPECT_EQ(system.CompletedStreamingCount().Value(), Max);
    EXPECT_EQ(system.CompletedCommissionCount().Value(), Max);
    EXPECT_EQ(system.CompletedEquipmentActionCount().Value(), Max);
}

TEST(AutoSaveManagerTest, TheMonthOfEveryDayCountIsComputedWithoutOverflow) {
    // Days 0 to 27 share month 16, day 28 starts 17, and day -1 falls in 15. For the largest int,
    // 2147483647 / 28 gives 76695844 whole months, and adding 16 makes 76695860.
    const struct {
        int dateCount, month;
    } cases[] = {
        {0, 16}, {27, 16}, {28, 17}, {-1, 15},
        {std::numeric_limits<int>::max(), 76695860}, {std::numeric_limits<int>::min(), -76695828},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AutoSaveManager::MonthIndexOf(c.dateCount), c.month) << c.dateCount;
        // The month the calendar shows for that day, at the ends of the count too.
        const GameDate date = GameDate::FromDateCount(c.dateCount);
        // The index is year * 12 + month, so day 0 with 16 is month 4 of year 1. Both sides must
        // agree, or automatic saves would not fall on the month change the calendar shows. The
        // year is widened to 64 bits before multiplying.
        EXPECT_EQ(AutoSaveManager::MonthIndexOf(c.dateCount), std::int64_t{date.Year} * 12 + date.Month) << c.dateCount;
    }
}

}  // namespace
