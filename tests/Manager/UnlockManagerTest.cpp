/*
 * Runs the unlock manager over the fixture's item and system storages and checks that episodes,
 * ranks and achievements follow the game's counters. A test changes a counter in storage, the
 * manager reacts within that same call, and the test reads the outcome from the system storage,
 * the manager's queries and the pending notices. Build comes first in most tests, because it
 * installs the story table, starts the game and creates the manager. The claiming tests put a
 * panel model over the same storages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Manager/NoticeManager.h"
#include "Manager/UnlockManager.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/StreamingArchiveStorageData.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "support/Game/GameTestFixture.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelModel.h"

namespace game::testing {
namespace {

using E = StoryEpisodeKey;
using T = StoryUnlockCondition2Type;

// Without the optional arguments a row asks for no fans and has no second condition, so a test
// spells out just the conditions it is about.
StoryData Story(E key, int num, int fans = 0, T type = T::None, std::string param = {}) {
    StoryData row;
    row.StoryEpisodeKey = key;
    row.Num = num;
    row.RequiredFans = fans;
    row.Condition2Type = type;
    row.Condition2Param = std::move(param);
    return row;
}

// Turns the number used in the tests into the enum value one below it, so A(21) is value 20.
GameAchievementName A(int number) { return static_cast<GameAchievementName>(number - 1); }

class UnlockManagerTest : public GameTestFixture {
protected:
    // The order matters: the story table goes in before the game starts, and the manager comes
    // last because it takes the storages and the installed dictionary. The assignment destroys a
    // previous manager after its replacement exists, so a loop that builds repeatedly resets
    // unlock itself, or the old manager would live on into the next game.
    void Build(std::vector<StoryData> stories, std::map<GameAchievementName, std::string> titles = {}) {
        _data.Stories = std::move(stories);
        Install(_data);
        StartNewGame();
        Items().SetItemCount(ItemName::Item_Fans, 0);
        unlock = std::make_unique<UnlockManager>(_storage->GetItemStorage(), _storage->GetSystemStorage(), nullptr,
                                                 std::move(titles), GameStore::Instance()->Static->StoryDataDictionary());
        unlock->NotifyNextObjectiveObservable().Subscribe([this](platform::Unit) { ++refreshes; }).AddTo(group);
    }
    std::vector<NoticeType> NoticeTypes() {
        std::vector<NoticeType> types;
        for (const auto& n : NoticeManager::Instance()->PendingNotices()) types.push_back(n.Type);
        return types;
    }
    std::vector<GameAchievementName> Cleared() {
        std::vector<GameAchievementName> names;
        for (const auto& record : System().GetClearedGameAchievementList()) names.push_back(record.GameAchievementName);
        return names;
    }
    void Archive(StreamingRank rank) {
        System().AddStreamingArchive(StreamingArchiveStorageData("t", StreamingStyle::Talk, StreamingCategory::None,
                                                                 StreamingPolicy{}, rank, 0, 0, 0, 0, 0, 0, 0, {}));
    }

    std::unique_ptr<UnlockManager> unlock;
    platform::CompositeDisposable group;
    int refreshes = 0;
};

// Takes four episodes through one game, adding one missing condition at a time. Condition 1 is the
// fan count, condition 2 the typed one with its parameter, and condition 3 that the preceding
// episode has been read.
TEST_F(UnlockManagerTest, AnEpisodeUnlocksWhenItsFansItsPredecessorAndItsSecondConditionAllHold) {
    Build({Story(E::Ep01, 1), Story(E::Ep02, 2, 10), Story(E::Ep03, 3, 0, T::EquipmentAction, "Bed"),
           Story(E::Ep04, 4, 0, T::StreamingResultRank, "B")});
    EXPECT_TRUE(unlock->IsUnlockedStory(E::Ep01));  // the first has no condition
    EXPECT_FALSE(unlock->HasCondition3(E::Ep01));
    EXPECT_TRUE(unlock->HasCondition3(E::Ep02));
    EXPECT_EQ(unlock->GetNextEpisodeKey(), E::Ep01);

    System().AddReadStoryName(E::Ep01);
    EXPECT_EQ(unlock->GetNextEpisodeKey(), E::Ep02);
    EXPECT_FALSE(unlock->IsUnlockedStory(E::Ep02));
    EXPECT_FALSE(unlock->IsCondition1Met(E::Ep02));
    EXPECT_TRUE(unlock->IsCondition3Met(E::Ep02));
    EXPECT_TRUE(NoticeTypes().empty());

    // 0 + 10 reaches the required 10, so the threshold is inclusive. The predecessor is already
    // read and there is no second condition, which lets this call alone unlock and announce the
    // episode.
    Items().AddItemCount(ItemName::Item_Fans, 10);
    EXPECT_TRUE(unlock->IsUnlockedStory(E::Ep02));
    EXPECT_EQ(NoticeTypes(), std::vector<NoticeType>{NoticeType::StoryUnlock});
    EXPECT_TRUE(System().IsNoticeUnlockedStoryName(E::Ep02));
    EXPECT_TRUE(System().HasUnreadStory().Value());

    // Fans falling again lock it in the list, but it is never announced twice.
    Items().SubtractItemCount(ItemName::Item_Fans, 5);
    EXPECT_FALSE(unlock->IsUnlockedStory(E::Ep02));
    Items().AddItemCount(ItemName::Item_Fans, 5);
    EXPECT_EQ(NoticeTypes().size(), 1u);

    // "Bed" is any of the three beds; a tutorial episode read does not move the next episode.
    System().AddReadStoryName(E::Ep02);
    System().AddReadStoryName(E::Tutorial01);
    EXPECT_EQ(unlock->GetNextEpisodeKey(), E::Ep03);
    EXPECT_FALSE(unlock->IsCondition2Met(E::Ep03));
    System().AddPerformedEquipmentAction("Building_CyberBed");
    EXPECT_TRUE(unlock->IsUnlockedStory(E::Ep03));

    // Rank "B" is met by an archived stream of B or better.
    System().AddReadStoryName(E::Ep03);
    // C lies below the required B and leaves the condition open; S lies above it and closes it.
    // With Ep03 read, that also marks Ep04 as announced.
    Archive(StreamingRank::C);
    EXPECT_FALSE(unlock->IsCondition2Met(E::Ep04));
    Archive(StreamingRank::S);
    EXPECT_TRUE(unlock->IsCondition2Met(E::Ep04));
    EXPECT_TRUE(System().IsNoticeUnlockedStoryName(E::Ep04));
    EXPECT_GT(refreshes, 0);

    System().AddReadStoryName(E::Ep04);
    EXPECT_EQ(unlock->GetNextEpisodeKey(), E::None);
}

TEST_F(UnlockManagerTest, SecondConditionsByType) {
    struct Case {
        T type;
        std::string param;
        std::function<void(SystemStorage&)> meet;
    };
    // The equipment action is matched by kind: param Desk is met by the action of
    // Building_LuxuryDesk.
    const std::vector<Case> cases{
        {T::CommissionClear, "Commission03", [](SystemStorage& s) { s.AddClearedCommission("Commission03"); }},
        {T::EquipmentSkill, "Building_SimpleDesk", [](SystemStorage& s) { s.AddActivatedEquipmentSkill("Building_SimpleDesk"); }},
        {T::EquipmentAction, "Desk", [](SystemStorage& s) { s.AddPerformedEquipmentAction("Building_LuxuryDesk"); }},
        {T::StreamWithPolicy, "Policy01", [](SystemStorage& s) { s.AddUsedStreamingPolicy("Policy01"); }},
        {T::StreamWithTrend, "", [](SystemStorage& s) { s.SetStreamedWithTrendStyle(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        Build({Story(E::Ep01, 1), Story(E::Ep02, 2, 0, c.type, c.param)});
        // Reading Ep01 fulfils the predecessor condition and the row asks for 0 fans, so the lock
        // checked next can come from the second condition alone.
        System().AddReadStoryName(E::Ep01);
        EXPECT_FALSE(unlock->IsUnlockedStory(E::Ep02));
        c.meet(System());
        EXPECT_TRUE(unlock->IsUnlockedStory(E::Ep02));
        EXPECT_TRUE(System().IsNoticeUnlockedStoryName(E::Ep02));
        unlock.reset();
        // NoticeManager is a singleton, so pending notices would otherwise carry over into the
        // next case.
        NoticeManager::Instance()->ClearAllNotices();
    }
}

// A single row has no predecessor, so all three conditions count as met. Once that row is read, no
// next episode remains and the key is None.
TEST_F(UnlockManagerTest, AStoryTableOfOneEpisodeHasNoConditions) {
    Build({Story(E::Ep01, 1)});
    EXPECT_TRUE(unlock->IsCondition1Met(E::Ep01));
    EXPECT_TRUE(unlock->IsCondition2Met(E::Ep01));
    EXPECT_TRUE(unlock->IsCondition3Met(E::Ep01));
    EXPECT_EQ(unlock->GetStoryCondition(E::Ep01), 0);
    EXPECT_EQ(unlock->GetStoryCondition2Type(E::Ep01), T::None);
    EXPECT_EQ(unlock->GetStoryCondition2Param(E::Ep01), "");
    System().AddReadStoryName(E::Ep01);
    EXPECT_EQ(unlock->GetNextEpisodeKey(), E::None);
}

// The lower bounds 100, 300, 500, 700 and 900 belong to the higher rank: 299 is still D and 300 is
// C. Values below 100 give E, negative ones included.
TEST_F(UnlockManagerTest, RanksByThreshold) {
    const std::pair<int, StreamingRank> cases[] = {{-5, StreamingRank::E}, {0, StreamingRank::E}, {99, StreamingRank::E},
                                                   {100, StreamingRank::D}, {299, StreamingRank::D}, {300, StreamingRank::C},
                                                   {500, StreamingRank::B}, {700, StreamingRank::A}, {899, StreamingRank::A},
                                                   {900, StreamingRank::S}};
    for (const auto& [value, rank] : cases) EXPECT_EQ(UnlockManager::CalculateRank(value), rank) << value;
}

TEST_F(UnlockManagerTest, AchievementsAreReachedByTheirCountersOnceEachWithANotice) {
    Build({Story(E::Ep01, 1)}, {{A(21), "Title21"}, {A(22), "Title22"}, {A(23), "Title23"}, {A(24), "Title24"}, {A(25), "Title25"}});
    // A status total jumping from 1 to 750 reaches D, C, B and A of planning in that order.
    Items().AddRuviStatusCount(StreamStatus::Status_Planning, 749);
    // 1 + 749 = 750 passes 100, 300, 500 and 700 but not 900, hence four achievements, each with
    // one notice.
    EXPECT_EQ(Cleared(), (std::vector<GameAchievementName>{A(21), A(22), A(23), A(24)}));
    EXPECT_EQ(NoticeTypes(), std::vector<NoticeType>(4, NoticeType::Achievement));
    EXPECT_NE(NoticeManager::Instance()->PendingNotices()[0].Message.find("Title21"), std::string::npos);
    Items().AddRuviStatusCount(StreamStatus::Status_Planning, 150);
    EXPECT_EQ(Cleared().back(), A(25));

    // Commissions 0 -> 6 in one step: 41, 42 and 43 together; a bonus flag reaches 46.
    for (int i = 0; i < 6; ++i) System().IncrementCommissionCount();
    const auto cleared = Cleared();
    for (int n : {41, 42, 43}) EXPECT_NE(std::find(cleared.begin(), cleared.end(), A(n)), cleared.end()) << n;
    EXPECT_EQ(std::find(cleared.begin(), cleared.end(), A(44)), cleared.end());
    System().SetCommissionBonusAchieved();
    EXPECT_TRUE(System().IsClearedGameAchievement(A(46)));

    // Nine equipment actions are not enough; the tenth is.
    for (int i = 0; i < 9; ++i) System().IncrementEquipmentActionCount();
    EXPECT_FALSE(System().IsClearedGameAchievement(A(58)));
    System().IncrementEquipmentActionCount();
    EXPECT_TRUE(System().IsClearedGameAchievement(A(58)));

    // Reading Ep01 reaches the first; a bonus episode reaches nothing.
    System().AddReadStoryName(E::Ep01);
    EXPECT_TRUE(System().IsClearedGameAchievement(A(1)));
    const std::size_t before = Cleared().size();
    System().AddReadStoryName(E::Ep21);
    EXPECT_EQ(Cleared().size(), before);
    // Achievements without a title key are still recorded, without a notice.
    EXPECT_EQ(NoticeTypes().size(), 5u);
}

// Build is not used, since it would create the manager before the counters move. Here twelve
// commissions are counted while no manager exists, so the constructor has to compare the stored
// totals with the thresholds itself.
TEST_F(UnlockManagerTest, ASlotLoadedWithCountersCatchesUpAtOnce) {
    _data.Stories = {Story(E::Ep01, 1)};
    Install(_data);
    StartNewGame();
    for (int i = 0; i < 12; ++i) System().IncrementCommissionCount();
    UnlockManager late(_storage->GetItemStorage(), _storage->GetSystemStorage(), nullptr, {},
                       GameStore::Instance()->Static->StoryDataDictionary());
    for (int n : {41, 42, 43, 44}) EXPECT_TRUE(System().IsClearedGameAchievement(A(n))) << n;
    EXPECT_FALSE(System().IsClearedGameAchievement(A(45)));
}

// ---- claiming ----

class AchievementClaimTest : public UnlockManagerTest {
protected:
    GameAchievementData Row(int number, std::vector<GameAchievementClearReward> rewards) {
        GameAchievementData data;
        data.GameAchievementName = A(number);
        data.TitleKey = "Title" + std::to_string(number);
        data.GameAchievementClearRewardList = std::move(rewards);
        return data;
    }
    // Works on the fixture's own storages, so a claim shows up in System() and Items(). The game
    // state is passed as a plain pointer and stays owned by GameStore.
    std::unique_ptr<GameAchievementPanelModel> Model(std::vector<GameAchievementData> rows) {
        return std::make_unique<GameAchievementPanelModel>(_storage->GetSystemStorage(), _storage->GetItemStorage(),
                                                           GameStore::Instance()->State.get(), std::move(rows));
    }
    int Money() { return Items().GetItemCountRP(ItemName::Item_Money).Value(); }
};

TEST_F(AchievementClaimTest, ARewardIsGrantedOnceAndOnlyForAReachedAchievement) {
    Build({Story(E::Ep01, 1)});
    auto model = Model({Row(2, {{GameAchievementRewardCategory::Item_Money, "500"},
                                {GameAchievementRewardCategory::Area3Unlock, ""}})});
    const int money = Money();
    EXPECT_FALSE(model->ClaimRewards(A(2)));  // not reached yet
    EXPECT_EQ(Money(), money);
    EXPECT_EQ((*model->AchievementDataList().Value())[0].Status, AchievementStatus::Locked);

    // Marks the achievement directly in storage in place of a counter; the model is refreshed
    // before its rows are read, so that Status shows Completed.
    System().AddClearedGameAchievement(A(2));
    model->RefreshAchievementDataList();
    EXPECT_EQ((*model->AchievementDataList().Value())[0].Status, AchievementStatus::Completed);
    EXPECT_EQ(System().UnreceivedRewardGameAchievementCount().Value(), 1);
    // One claim pays both rewards of the row: 500 money and office area 3. The row turns Claimed
    // without another refresh call from the test.
    EXPECT_TRUE(model->ClaimRewards(A(2)));
    EXPECT_EQ(Money(), money + 500);
    EXPECT_TRUE(System().IsUnlockedOfficeArea(3));
    EXPECT_EQ((*model->AchievementDataList().Value())[0].Status, AchievementStatus::Claimed);
    EXPECT_EQ(System().UnreceivedRewardGameAchievementCount().Value(), 0);

    EXPECT_FALSE(model->ClaimRewards(A(2)));
    // Handing the claimed row straight to ProcessAchievementRewards must pay nothing either, so
    // the protection against double payment cannot rest on the result of ClaimRewards alone.
    model->ProcessAchievementRewards((*model->AchievementDataList().Value())[0].Data);
    EXPECT_EQ(Money(), money + 500);
}

// Zero, a negative number and text such as "lots" add no money, yet ClaimRewards returns true and
// the reward is marked as received, so the achievement does not stay open for claiming.
TEST_F(AchievementClaimTest, AnItemRewardThatIsNoPositiveNumberGivesNothingButIsStillClaimed) {
    for (const char* value : {"0", "-20", "lots", ""}) {
        SCOPED_TRACE(value);
        Build({Story(E::Ep01, 1)});
        auto model = Model({Row(3, {{GameAchievementRewardCategory::Item_Money, value}})});
        System().AddClearedGameAchievement(A(3));
        const int money = Money();
        EXPECT_TRUE(model->ClaimRewards(A(3)));
        EXPECT_EQ(Money(), money);
        EXPECT_TRUE(System().IsReceivedRewardGameAchievement(A(3)));
        // Ends this manager before the next pass installs data and starts a new game.
        unlock.reset();
    }
}

TEST_F(AchievementClaimTest, TheFilterAndCountersFollowTheStatuses) {
    Build({Story(E::Ep01, 1)});
    auto model = Model({Row(2, {}), Row(3, {}), Row(4, {})});
    System().AddClearedGameAchievement(A(3));
    System().AddClearedGameAchievement(A(4));
    System().AddReceivedRewardGameAchievement(A(4));
    model->RefreshAchievementDataList();
    const std::pair<AchievementStatus, std::vector<GameAchievementName>> cases[] = {
        {AchievementStatus::None, {A(2), A(3), A(4)}},
        {AchievementStatus::Locked, {A(2)}},
        {AchievementStatus::Completed, {A(3)}},
        {AchievementStatus::Claimed, {A(4)}},
    };
    for (const auto& [filter, names] : cases) {
        // Despite its name this narrows the visible list: None shows all three rows, another
        // status just its own.
        model->SortAchievementDataList(filter);
        std::vector<GameAchievementName> shown;
        for (const auto& row : *model->AchievementDataList().Value()) shown.push_back(row.Data.GameAchievementName);
        EXPECT_EQ(shown, names) << static_cast<int>(filter);
    }
    // The last filter left one visible row, yet the counters and the total still cover all three,
    // so they do not depend on the filter.
    EXPECT_EQ(model->GetCounterValue(AchievementStatus::Locked), 1);
    EXPECT_EQ(model->GetCounterValue(AchievementStatus::Completed), 1);
    EXPECT_EQ(model->GetCounterValue(AchievementStatus::Claimed), 1);
    EXPECT_EQ(model->GetTotalAchievementCount(), 3);
}

}  // namespace
}  // namespace game::testing
