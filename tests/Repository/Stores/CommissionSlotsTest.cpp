/*
 * Checks how commission offers are drawn, started, run, paid out and given up, and how Ruvi's
 * rests and mental breaks affect them. A test first completes its master tables, usually from
 * Town(), then calls Start with them, and only then changes the game through State(), System(),
 * Items() and Ruvi(). Time moves through NextDay and trips through WalkTo or
 * StartRuviMoveToCommission. The results are read back from statuses, counters and subscribed
 * events. Tests of random draws repeat over many seeds or draws and compare the set of outcomes,
 * so they don't depend on one particular sequence.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Game/GameTestFixture.h"
#include "Platform/Log.h"

namespace game::testing {
namespace {

constexpr BuildingName Store = BuildingName::Building_ConvenienceStore;
constexpr BuildingName Cafe = BuildingName::Building_MaidCafe;
constexpr BuildingName Kitchen = BuildingName::Building_FullCourseKitchen;

// Builds one achievement whose rewards all add commission slots, one reward per string. The values
// stay text, so a test can pass something that is not a number. An empty list gives an achievement
// that can be cleared and received but opens no slot.
GameAchievementData Achievement(GameAchievementName name, std::vector<std::string> slotValues) {
    GameAchievementData data;
    data.GameAchievementName = name;
    for (auto& value : slotValues) {
        data.GameAchievementClearRewardList.push_back({GameAchievementRewardCategory::ProjectCountAddition, value});
    }
    return data;
}

// Three commission buildings in town, the convenience store first.
CommissionMasterData Town() {
    CommissionMasterData data;
    // Expected availability lists follow this order, Store, Cafe, Kitchen, and are compared as
    // vectors, so reordering the buildings breaks those comparisons.
    data.TownBuildings = {Store, Cafe, Kitchen};
    // The last argument is the length in days. Many tests change the cafe's row through
    // Commissions[1], so the cafe must stay second. The kitchen's single day lets a test finish
    // its commission with one NextDay.
    data.Commissions = {CommissionRow(Store, CommissionName::Commission01, 2),
                        CommissionRow(Cafe, CommissionName::Commission02, 3),
                        CommissionRow(Kitchen, CommissionName::Commission03, 1)};
    return data;
}

// The two helpers work as a pair around Start: AddSlots puts the reward into the tables before
// Start, and ReceiveSlots marks it as received afterwards. Without the second call the maximum
// stays at 1.
class CommissionSlotsTest : public GameTestFixture {
protected:
    // Raises the maximum by `extra` through one received achievement reward.
    static void AddSlots(CommissionMasterData& data, int extra) {
        // The reward is added to the base of one slot, so an extra of 1 gives a maximum of 2, and
        // an extra of 0 leaves it at 1.
        data.Achievements.push_back(Achievement(GameAchievementName::GameAchievement01, {std::to_string(extra)}));
    }
    void ReceiveSlots() {
        // Both marks are set because a cleared achievement whose reward has not been received
        // opens no slot.
        System().AddClearedGameAchievement(GameAchievementName::GameAchievement01);
        System().AddReceivedRewardGameAchievement(GameAchievementName::GameAchievement01);
    }
};

// ---- maximum and availability ------------------------------------------------------------------

TEST_F(CommissionSlotsTest, MaximumCountFollowsReceivedSlotRewards) {
    // One row per combination of cleared achievements. The tables are the same for every row, and
    // only the cleared and received marks differ.
    struct Case {
        const char* name;
        std::vector<std::pair<GameAchievementName, bool>> cleared;  // name, reward received
        int expected;
    };
    // The maximum is 1 plus the readable positive values. GameAchievement01 holds "2" and "x",
    // which gives 1 + 2 = 3. With all three received the result is still 3, whereas subtracting
    // the -3 would give 0.
    const std::vector<Case> cases = {
        {"nothing received", {}, 1},
        {"2 and an unreadable one", {{GameAchievementName::GameAchievement01, true}}, 3},
        {"0 opens none", {{GameAchievementName::GameAchievement02, true}}, 1},
        {"a negative count opens none", {{GameAchievementName::GameAchievement03, true}}, 1},
        {"cleared, not received", {{GameAchievementName::GameAchievement01, false}}, 1},
        {"no record", {{GameAchievementName::GameAchievement04, true}}, 1},
        {"all together",
         {{GameAchievementName::GameAchievement01, true}, {GameAchievementName::GameAchievement02, true},
          {GameAchievementName::GameAchievement03, true}},
         3},
    };
    for (const Case& c : cases) {
        CommissionMasterData data = Town();
        // GameAchievement04 is left out of the tables on purpose of the "no record" row: marking
        // it as received must neither fail nor add a slot.
        data.Achievements = {Achievement(GameAchievementName::GameAchievement01, {"2", "x"}),
                             Achievement(GameAchievementName::GameAchievement02, {"0"}),
                             Achievement(GameAchievementName::GameAchievement03, {" -3 "})};
        // Every row begins with its own Start, so slots opened by an earlier row don't count in
        // the next one. The row expecting 1 right after the row expecting 3 relies on this.
        Start(data);
        for (auto [name, received] : c.cleared) {
            System().AddClearedGameAchievement(name);
            if (received) System().AddReceivedRewardGameAchievement(name);
        }
        EXPECT_EQ(State().GetCurrentMaxCommissionCount(), c.expected) << c.name;
    }
}

TEST_F(CommissionSlotsTest, WithoutAGameTheMaximumIsOneAndNothingIsAvailable) {
    Start(Town());
    // The storage is removed only after Start, so the store is already set up when it loses its
    // game. The maximum then falls back to the base of 1 and not to 0.
    GameStore::Instance()->Save->SetCurrentGameStorage(nullptr);
    EXPECT_EQ(State().GetCurrentMaxCommissionCount(), 1);
    EXPECT_TRUE(State().GetAvailableCommissionBuildings().empty());
    // One slot is nominally open here, but there is no building to draw from. The draw has to end
    // quietly with no offer.
    State().SetAvailableCommissionList();
    EXPECT_TRUE(Waiting().empty());
}

TEST_F(CommissionSlotsTest, AvailabilityNeedsTheUnlockRewardAndAnAnchorInTown) {
    CommissionMasterData data = Town();
    // The cafe is now tied to GameAchievement05, which has no reward rows at all. What unlocks the
    // building is therefore the received mark, not the value of a reward.
    data.Commissions[1].UnlockKey = GameAchievementName::GameAchievement05;
    // Neither museum is in TownBuildings, so a commission row alone does not make a building
    // available.
    data.Commissions.push_back(CommissionRow(BuildingName::Building_DivaMuseum_None_Tower, CommissionName::Commission04, 1));
    data.Commissions.push_back(CommissionRow(BuildingName::Building_DivaMuseum_Has_Tower, CommissionName::Commission05, 1));
    data.Achievements = {Achievement(GameAchievementName::GameAchievement05, {})};
    Start(data);

    // The tower museum stands only as a covered cell whose anchor is not in town.
    auto anchor = std::make_shared<Cell>(platform::Vector3Int{40, 40, 0}, TerrainName::Area01_Grass,
                                         std::make_shared<Building>(BuildingName::Building_DivaMuseum_Has_Tower,
                                                                    Orientation::BR, ResidentKey::Resident_None));
    // Only this covered cell is put on the map. Its parent, the anchor carrying the tower museum,
    // is never passed to SetCell. A search that followed parent cells without checking that the
    // anchor itself stands in town would wrongly list the museum.
    auto covered = std::make_shared<Cell>(platform::Vector3Int{41, 40, 0}, TerrainName::Area01_Grass, nullptr);
    covered->SetParentCell(anchor);
    _storage->GetMapStorage()->GetMap()->SetCell({41, 40, 0}, covered);

    using V = std::vector<BuildingName>;
    EXPECT_EQ(State().GetAvailableCommissionBuildings(), (V{Store, Kitchen}));  // museums absent, cafe locked
    System().AddClearedGameAchievement(GameAchievementName::GameAchievement05);
    EXPECT_EQ(State().GetAvailableCommissionBuildings(), (V{Store, Kitchen}));  // cleared is not enough
    System().AddReceivedRewardGameAchievement(GameAchievementName::GameAchievement05);
    EXPECT_EQ(State().GetAvailableCommissionBuildings(), (V{Store, Cafe, Kitchen}));

    // The set is passed by address, so it needs a named object that lives through the call. Calls
    // without the argument exclude nothing.
    const CommissionSlots::BuildingSet exclude{Cafe};
    EXPECT_EQ(State().GetAvailableCommissionBuildings(&exclude), (V{Store, Kitchen}));
    // A building that already waits as an offer drops out of the available list, so it can't be
    // drawn a second time.
    State().UpdateCommissionStatus(Kitchen, CommissionStatus::Waiting);
    EXPECT_EQ(State().GetAvailableCommissionBuildings(), (V{Store, Cafe}));
}

// ---- offers ------------------------------------------------------------------------------------

TEST_F(CommissionSlotsTest, TheFirstTutorialOffersTheConvenienceStoreFirst) {
    // The number of offers is 1 + extraSlots. storeAlwaysOffered tells whether the store must be
    // among them under every seed or only under some.
    struct Case {
        const char* name;
        bool tutorialDone;
        int extraSlots;
        bool storeAlwaysOffered;
        std::size_t offers;
    };
    for (const Case& c : {Case{"tutorial, one slot", false, 0, true, 1}, Case{"tutorial, two slots", false, 1, true, 2},
                          Case{"after the tutorial", true, 0, false, 1}}) {
        std::set<BuildingName> seen;
        // A single seed could offer the store by chance. Twenty seeds show that it is forced
        // during the tutorial, and that the choice is open afterwards.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            CommissionMasterData data = Town();
            AddSlots(data, c.extraSlots);
            Start(data, seed);
            if (c.extraSlots) ReceiveSlots();
            if (c.tutorialDone) CompleteFirstTutorial();
            int added = 0;
            // The subscription is made after Start and before the draw, so it would count an
            // addition announced by SetAvailableCommissionList.
            auto sub = State().OnCommissionAdded().Subscribe([&](BuildingName) { ++added; });
            State().SetAvailableCommissionList();
            const auto waiting = Waiting();
            // A failed ASSERT leaves the whole test, not just this seed, so the message names the
            // case that was running.
            ASSERT_EQ(waiting.size(), c.offers) << c.name;
            if (c.storeAlwaysOffered) {
                EXPECT_EQ(StatusOf(Store), CommissionStatus::Waiting) << c.name;
            }
            EXPECT_EQ(added, 0) << c.name << ": the redraw is quiet";
            seen.insert(waiting.begin(), waiting.end());
        }
        // After the tutorial every building comes up under some seed.
        if (!c.storeAlwaysOffered) {
            // If the store were still forced with its single slot, the set would hold only the
            // store and its size would be 1.
            EXPECT_EQ(seen.size(), 3u) << c.name;
        }
    }
}

// The first tutorial is not completed here, so this is the state in which
// SetAvailableCommissionList forces the store. FillCommissionSlots draws freely even then, which
// is why all three buildings come up over the seeds.
TEST_F(CommissionSlotsTest, RefillsDoNotForceTheConvenienceStore) {
    std::set<BuildingName> seen;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Start(Town(), seed);
        std::vector<BuildingName> added;
        // The callback writes to `added` by reference. Being declared after it, `sub` is destroyed
        // first at the end of each round.
        auto sub = State().OnCommissionAdded().Subscribe([&](BuildingName b) { added.push_back(b); });
        // Unlike the full redraw, a refill announces each building it adds, and the announced list
        // must match what is now waiting.
        State().FillCommissionSlots();
        // This has to be an ASSERT because added[0] is read below, which would be out of range if
        // nothing had been added.
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(Waiting(), added);
        seen.insert(added[0]);
        State().FillCommissionSlots();  // full: nothing more
        EXPECT_EQ(added.size(), 1u);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(CommissionSlotsTest, ADrawNeverRepeatsABuildingNorWaitsForOneItCannotGet) {
    Start(Town());
    // Three are asked for, but the candidates hold one building three times. The draw returns it
    // once and stops, where a loop that waited for three different buildings would never end.
    const auto drawn = State().SelectAndActivateCommissions({Cafe, Cafe, Cafe}, 3, false);
    EXPECT_EQ(drawn, std::vector<BuildingName>{Cafe});
    // None is not a building and is skipped, so asking for five gives only two. They are compared
    // as a set because the order of a draw is not fixed.
    const auto all = State().SelectAndActivateCommissions({Store, Kitchen, BuildingName::None}, 5, false);
    EXPECT_EQ(std::set<BuildingName>(all.begin(), all.end()), (std::set<BuildingName>{Store, Kitchen}));
    // A negative count draws nothing, just like a count with nothing left to fill.
    EXPECT_TRUE(State().SelectAndActivateCommissions({Store}, -1, false).empty());
}

TEST_F(CommissionSlotsTest, RedrawKeepsARunningCommission) {
    CommissionMasterData data = Town();
    // With one extra slot the maximum is 2, which leaves room for one offer beside the running
    // commission.
    AddSlots(data, 1);
    Start(data);
    ReceiveSlots();
    CompleteFirstTutorial();
    // The cafe is made an offer directly, so the test does not depend on what a draw would pick.
    // WalkTo then turns the offer into a running commission.
    State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
    WalkTo(Cafe);
    ASSERT_EQ(StatusOf(Cafe), CommissionStatus::Executing);
    ASSERT_TRUE(State().IsCommission());

    // The redraw replaces the offers but must leave the executing building alone. The free count
    // is 2 - 1 = 1, so a draw that ignored the running commission would leave two offers.
    State().SetAvailableCommissionList();
    EXPECT_EQ(StatusOf(Cafe), CommissionStatus::Executing);
    EXPECT_TRUE(State().IsCommission());
    const auto waiting = Waiting();
    ASSERT_EQ(waiting.size(), 1u);  // two slots, one of them taken by the running commission
    EXPECT_NE(waiting[0], Cafe);
}

TEST_F(CommissionSlotsTest, MonthlyReshuffleKeepsTheRunningOneAndMayOfferTheWithdrawnOneAgain) {
    std::set<BuildingName> offered;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        CommissionMasterData data = Town();
        AddSlots(data, 1);
        Start(data, seed);
        ReceiveSlots();
        CompleteFirstTutorial();
        // All three statuses are set by hand, which gives every seed the same start: the store
        // runs, the cafe waits and the kitchen is free.
        State().UpdateCommissionStatus(Store, CommissionStatus::Executing);
        State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
        State().UpdateCommissionStatus(Kitchen, CommissionStatus::Unselected);
        ASSERT_EQ(Waiting(), std::vector<BuildingName>{Cafe});

        std::vector<BuildingName> added;
        auto sub = State().OnCommissionAdded().Subscribe([&](BuildingName b) { added.push_back(b); });
        // The cafe's offer is withdrawn before the draw, so it is a candidate again beside the
        // kitchen. The store runs and takes one of the two slots, so exactly one building is
        // drawn.
        State().ReshuffleWaitingCommissions();
        EXPECT_EQ(StatusOf(Store), CommissionStatus::Executing);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(Waiting(), added);
        offered.insert(added[0]);
    }
    // Finding only the kitchen here would mean that the withdrawn offer is kept out of the draw.
    // Finding the store would mean that a running commission was offered again.
    EXPECT_EQ(offered, (std::set<BuildingName>{Cafe, Kitchen}));
}

TEST_F(CommissionSlotsTest, MonthlyReshuffleForcesTheStoreEvenWithoutAFreeSlot) {
    Start(Town());
    // The only slot is taken by the kitchen, so 1 - 1 = 0 places are left to draw. During the
    // first tutorial the store is offered all the same, unlike in FillCommissionSlots, which does
    // not force it.
    State().UpdateCommissionStatus(Kitchen, CommissionStatus::Executing);
    State().ReshuffleWaitingCommissions();
    EXPECT_EQ(Waiting(), std::vector<BuildingName>{Store});
}

TEST_F(CommissionSlotsTest, StartingTheOnlyOfferDrawsAReplacementAtOnce) {
    Start(Town());
    CompleteFirstTutorial();
    State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
    // This only sends Ruvi on her way, yet the building already counts as executing. It is no
    // longer an offer, and a replacement is drawn during this same call.
    State().StartRuviMoveToCommission(Cafe);
    EXPECT_EQ(StatusOf(Cafe), CommissionStatus::Executing);
    EXPECT_TRUE(State().IsRuviMovingToCommission().Value());
    EXPECT_EQ(State().RuviCommissionTarget().Value(), Cafe);
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::MovingToCommission);
    const auto waiting = Waiting();
    // There is one slot, yet a running commission and an offer now stand side by side. Starting a
    // commission thus keeps an offer open even where the running one alone would fill the maximum.
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_NE(waiting[0], Cafe);
}

TEST_F(CommissionSlotsTest, ARefusedTripLeavesTheOfferAsItWas) {
    Start(Town());
    CompleteFirstTutorial();
    // The saved values must be written first, because RestoreStateFromStorage is what reads them
    // and puts Ruvi into the rest.
    System().SetRuviActionState(static_cast<int>(RuviActionState::Resting));
    System().SetRuviRestingDaysRemaining(2);
    Ruvi().RestoreStateFromStorage();
    ASSERT_TRUE(Ruvi().IsResting());
    State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);

    // The trip is refused because she is resting. The status, the moving flag and the target must
    // all look as if the call had not happened, or the offer would be stuck on a trip that nobody
    // makes.
    State().StartRuviMoveToCommission(Cafe);
    EXPECT_EQ(StatusOf(Cafe), CommissionStatus::Waiting);
    EXPECT_EQ(Waiting(), std::vector<BuildingName>{Cafe});  // no replacement beyond the one slot
    EXPECT_FALSE(State().IsRuviMovingToCommission().Value());
    EXPECT_EQ(State().RuviCommissionTarget().Value(), BuildingName::None);
    EXPECT_TRUE(Ruvi().IsResting());
}

// ---- the running commission ---------------------------------------------------------------------

TEST_F(CommissionSlotsTest, MentalCostPlanSpreadsTheDrawnTotalOverTheDays) {
    // A plan has days + 1 entries, and entry 0 is always 0. The cost entries start at index 1.
    struct Case {
        int total, days;
        std::vector<int> plan;
    };
    // The total is divided by the days, and the remainder goes one point each to the lowest
    // indexes. For 10 over 4 that is 2 with 2 left over, giving 3, 3, 2, 2. For 3 over 4 it is 0
    // with 3 left over, giving 1, 1, 1, 0. A total of 0 still yields a plan, one made of zeros.
    for (const Case& c : {Case{10, 4, {0, 3, 3, 2, 2}}, Case{8, 4, {0, 2, 2, 2, 2}}, Case{3, 4, {0, 1, 1, 1, 0}},
                          Case{7, 1, {0, 7}}, Case{0, 2, {0, 0, 0}}}) {
        CommissionMasterData data = Town();
        // Equal lower and upper ends fix the random total, so the spreading can be checked
        // exactly.
        data.MentalRanges = {{MentalCostKey::MentalCost_01, "", c.total, c.total}};
        Start(data);
        const auto plan = State().DistributeMentalCost(
            CommissionRow(Cafe, CommissionName::Commission02, c.days, MentalCostKey::MentalCost_01));
        // The optional must be checked before it is dereferenced on the next line, so a missing
        // plan ends the test here.
        ASSERT_TRUE(plan.has_value()) << c.total << "/" << c.days;
        EXPECT_EQ(*plan, c.plan) << c.total << "/" << c.days;
    }
    // No plan: no key, no range for the key, no days.
    CommissionMasterData data = Town();
    data.MentalRanges = {{MentalCostKey::MentalCost_01, "", 5, 5}};
    Start(data);
    EXPECT_FALSE(State().DistributeMentalCost(CommissionRow(Cafe, CommissionName::Commission02, 3)).has_value());
    EXPECT_FALSE(State()
                     .DistributeMentalCost(CommissionRow(Cafe, CommissionName::Commission02, 3, MentalCostKey::MentalCost_02))
                     .has_value());
    // With zero days there is nothing to spread the cost over. The answer is an empty optional and
    // not a plan holding only entry 0.
    EXPECT_FALSE(State()
                     .DistributeMentalCost(CommissionRow(Cafe, CommissionName::Commission02, 0, MentalCostKey::MentalCost_01))
                     .has_value());
}

TEST_F(CommissionSlotsTest, MentalCostTotalIsDrawnWithinTheRangeBothEndsIncluded) {
    CommissionMasterData data = Town();
    data.MentalRanges = {{MentalCostKey::MentalCost_01, "", 4, 6}};
    // Start is called once, outside the loop, so the 200 draws continue one random sequence.
    // Restarting with the same seed would repeat the same total.
    Start(data);
    std::set<int> totals;
    for (int i = 0; i < 200; ++i) {
        const auto plan =
            State().DistributeMentalCost(CommissionRow(Cafe, CommissionName::Commission02, 2, MentalCostKey::MentalCost_01));
        // The sum gives back the drawn total whatever the spread, for example 3 + 2 = 5 over two
        // days.
        int sum = 0;
        for (int cost : *plan) sum += cost;
        totals.insert(sum);
    }
    // Comparing the whole set checks two things at once: both ends, 4 and 6, do occur, and nothing
    // outside the range does.
    EXPECT_EQ(totals, (std::set<int>{4, 5, 6}));
}

TEST_F(CommissionSlotsTest, AFourDayCommissionCostsTwoTwoThreeThreeAndCompletesOnTheFourthDay) {
    CommissionMasterData data = Town();
    data.Commissions[1] = CommissionRow(Cafe, CommissionName::Commission02, 4, MentalCostKey::MentalCost_01);
    // The total is fixed at 10, the same as the 10-over-4 case of the plan test.
    data.MentalRanges = {{MentalCostKey::MentalCost_01, "", 10, 10}};
    Start(data);
    std::vector<BuildingName> started;
    std::vector<CommissionName> completed;
    auto a = State().OnCommissionStarted().Subscribe([&](BuildingName b) { started.push_back(b); });
    auto b = State().OnCommissionCompleted().Subscribe([&](const CommissionCompletedData& d) {
        completed.push_back(d.CommissionName);
    });
    State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
    WalkTo(Cafe);
    // Arriving starts the commission exactly once and ends the moving state, and none of the four
    // days has been used yet.
    EXPECT_EQ(started, std::vector<BuildingName>{Cafe});
    EXPECT_FALSE(State().IsRuviMovingToCommission().Value());
    EXPECT_EQ(State().Commission().RemainingDaysCount(), 4);

    std::vector<int> drops;
    for (int day = 1; day <= 4; ++day) {
        const int before = Mental();
        // Checked before every day change, so completion can only come from the fourth NextDay,
        // not from an earlier one.
        EXPECT_TRUE(completed.empty()) << day;
        NextDay();
        drops.push_back(before - Mental());
    }
    // The plan for 10 over 4 is {0, 3, 3, 2, 2}, but the costs come out as 2, 2, 3, 3. The plan is
    // indexed by the days remaining: the first day takes entry 4 and the last day takes entry 1.
    EXPECT_EQ(drops, (std::vector<int>{2, 2, 3, 3}));
    EXPECT_EQ(completed, std::vector<CommissionName>{CommissionName::Commission02});
    EXPECT_FALSE(State().IsCommission());
    EXPECT_EQ(State().Commission().CommissionName(), CommissionName::Commission02);  // the name stays
    // Completion does not put her back in the office at once. She is on the way until
    // ArriveAtOffice is called, and only then is the trip's target cleared.
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::ReturningToOffice);
    EXPECT_EQ(System().CompletedCommissionCount().Value(), 1);
    // The cleared commissions are looked up by the name as text, not by the enum value.
    EXPECT_TRUE(System().HasClearedCommission("Commission02"));

    // Back home, the trip's flags are gone.
    Ruvi().ArriveAtOffice();
    EXPECT_EQ(State().RuviCommissionTarget().Value(), BuildingName::None);
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
}

TEST_F(CommissionSlotsTest, DaysWithoutCostStillEndTheCommission) {
    // dayChanges is the number of NextDay calls after which the commission must be complete.
    struct Case {
        int days;
        int dayChanges;
    };
    // A commission of 0 days is not completed on arrival. It still needs one day change, the same
    // as a commission of one day.
    for (const Case& c : {Case{3, 3}, Case{0, 1}}) {
        CommissionMasterData data = Town();
        data.Commissions[1] = CommissionRow(Cafe, CommissionName::Commission02, c.days);
        Start(data);
        int completed = 0;
        auto sub = State().OnCommissionCompleted().Subscribe([&](const CommissionCompletedData&) { ++completed; });
        State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
        WalkTo(Cafe);
        // This runs one day fewer than needed, so the check after it sees the commission
        // unfinished and the next NextDay must end it. For 0 days it does not run at all.
        for (int day = 1; day < c.dayChanges; ++day) NextDay();
        EXPECT_EQ(completed, 0) << c.days;
        NextDay();
        EXPECT_EQ(completed, 1) << c.days;
        // The row has no mental cost key and so no plan. The days must still count down without
        // one, and mental stays at its starting 100.
        EXPECT_EQ(Mental(), 100) << c.days;
    }
}

TEST_F(CommissionSlotsTest, TheDaysObserversRunBeforeTheCommissionTakesItsDay) {
    CommissionMasterData data = Town();
    data.Commissions[1] = CommissionRow(Cafe, CommissionName::Commission02, 2);
    Start(data);
    State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
    WalkTo(Cafe);
    std::vector<int> seen;
    // Subscribing delivers the current date at once, and Skip(1) drops that value, so only real
    // day changes are recorded.
    auto sub = System().CurrentDateCount().AsObservable().Skip(1).Subscribe(
        [&](int) { seen.push_back(State().Commission().RemainingDaysCount()); });
    NextDay();
    NextDay();
    // An observer of the new date still sees the days left from before the change. If the
    // commission took its day first, the first entry would be 1 instead of 2.
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST_F(CommissionSlotsTest, CompletionFreesTheSlotAndRefillsIt) {
    Start(Town());
    CompleteFirstTutorial();
    State().UpdateCommissionStatus(Kitchen, CommissionStatus::Waiting);
    WalkTo(Kitchen);
    // The replacement was drawn when the kitchen's commission started, so it is already there
    // before the commission ends.
    const auto replacement = Waiting();
    ASSERT_EQ(replacement.size(), 1u);
    // The kitchen's row lasts one day, so this completes it. Its building becomes free again, but
    // the open offer is neither swapped nor joined by a second one.
    NextDay();
    EXPECT_EQ(StatusOf(Kitchen), CommissionStatus::Unselected);
    EXPECT_EQ(Waiting(), replacement);  // the replacement already fills the one slot
}

// ---- rewards and bonus --------------------------------------------------------------------------

TEST_F(CommissionSlotsTest, RewardsAreScaledAndRoundedHalfToEven) {
    // In each row either item or status is None, and the other one names the value to read after
    // the grant.
    struct Case {
        const char* name;
        CommissionReward reward;
        float multiplier;
        ItemName item;
        StreamStatus status;
        int expected;  // the item's or status's value afterwards
    };
    // The amount is multiplied first and then rounded, with halves going to the even number: 5 *
    // 1.5 = 7.5 becomes 8, while 3 * 1.5 = 4.5 becomes 4. Money starts at 12345, so a skipped
    // reward leaves exactly that. A status reward may name an item and then adds to the item. The
    // maximum of mental grows by 10 * 1.5 = 15, from 100 to 115.
    const std::vector<Case> cases = {
        {"7.5 rounds to 8", {CommissionRewardCategory::Item, "Item_Money", 5}, 1.5f, ItemName::Item_Money, StreamStatus::None, 12345 + 8},
        {"4.5 rounds to 4", {CommissionRewardCategory::Item, "Item_Money", 3}, 1.5f, ItemName::Item_Money, StreamStatus::None, 12345 + 4},
        {"status reward", {CommissionRewardCategory::Status, "Status_Voice", 10}, 2.0f, ItemName::None, StreamStatus::Status_Voice, 20},
        {"status all", {CommissionRewardCategory::Status, "Status_All", 7}, 1.0f, ItemName::None, StreamStatus::Status_Gameplay, 7},
        {"status names an item", {CommissionRewardCategory::Status, "Item_Power", 4}, 1.0f, ItemName::Item_Power, StreamStatus::None, 4},
        {"letter case matters", {CommissionRewardCategory::Item, "item_money", 5}, 1.0f, ItemName::Item_Money, StreamStatus::None, 12345},
        {"unknown name skipped", {CommissionRewardCategory::Status, "Status_Dance", 5}, 1.0f, ItemName::None, StreamStatus::Status_Talk, 0},
        {"None names nothing", {CommissionRewardCategory::Status, "None", 5}, 1.0f, ItemName::Item_Money, StreamStatus::None, 12345},
        {"full recovery ignores the multiplier", {CommissionRewardCategory::FullMentalRecovery, "", 0}, 3.0f, ItemName::Item_Mental, StreamStatus::None, 100},
        {"max mental", {CommissionRewardCategory::IncreaseMentalMax, "", 10}, 1.5f, ItemName::Item_MaxMental, StreamStatus::None, 115},
        {"no category", {CommissionRewardCategory::None, "Item_Money", 5}, 1.0f, ItemName::Item_Money, StreamStatus::None, 12345},
    };
    for (const Case& c : cases) {
        Start(Town());
        // Mental drops from 100 to 60, so the full recovery has something to restore and its row
        // can't pass without it.
        Items().SubtractItemCount(ItemName::Item_Mental, 40);
        CommissionSlots::GrantReward(c.reward, c.multiplier, Items());
        const int value = c.item != ItemName::None ? Items().GetItemCountRP(c.item).Value()
                                                   : Items().GetRuviStatusRP(c.status).Value();
        EXPECT_EQ(value, c.expected) << c.name;
    }
}

TEST_F(CommissionSlotsTest, MaximumMentalIsRaisedBeforeMentalIsAdded) {
    CommissionMasterData data = Town();
    // The mental reward stands before the raise of the maximum. Granted in list order, the 10
    // points would be cut off at the old maximum of 100.
    data.Commissions[1].RewardList = {{CommissionRewardCategory::Item, "Item_Mental", 10},
                                      {CommissionRewardCategory::IncreaseMentalMax, "", 20}};
    Start(data);
    // This leaves 95. With the maximum raised to 120 first, 95 + 10 = 105 fits. Raising the
    // maximum adds no mental by itself, or the result would be higher.
    Items().SubtractItemCount(ItemName::Item_Mental, 5);
    const auto rewards = State().GrantCommissionRewards(Cafe);
    EXPECT_EQ(Items().GetMaxMental(), 120);
    EXPECT_EQ(Mental(), 105);
    // Only the granting is reordered. The returned list keeps the order of the table.
    EXPECT_EQ(rewards, data.Commissions[1].RewardList);
    EXPECT_TRUE(State().GrantCommissionRewards(Kitchen).empty());  // no rewards: nothing granted
}

TEST_F(CommissionSlotsTest, BonusOnAllStatusesNeedsEveryOneAtTheThreshold) {
    struct Case {
        int planning, talk, voice, gameplay;
        float expected;
    };
    // The second row has 99 in one status and 300 in another. Their average lies well above 100,
    // but one status below the threshold is enough to lose the bonus.
    for (const Case& c : {Case{100, 100, 100, 100, 1.5f}, Case{100, 100, 99, 300, 1.0f}, Case{0, 0, 0, 0, 1.0f}}) {
        CommissionMasterData data = Town();
        // In order: the category, the name of the value to compare, the threshold, the multiplier,
        // and whether the row has a bonus at all.
        data.Commissions[1].BonusData = {ItemCategory::StreamingScore, "Status_All", 100, 1.5f, true};
        Start(data);
        Items().AddRuviStatusCount(StreamStatus::Status_Planning, c.planning);
        Items().AddRuviStatusCount(StreamStatus::Status_Talk, c.talk);
        Items().AddRuviStatusCount(StreamStatus::Status_Voice, c.voice);
        Items().AddRuviStatusCount(StreamStatus::Status_Gameplay, c.gameplay);
        EXPECT_FLOAT_EQ(State().CalculateCommissionBonusMultiplier(Cafe), c.expected) << c.voice;
    }
}

TEST_F(CommissionSlotsTest, BonusConditions) {
    struct Case {
        const char* name;
        CommissionBonusData bonus;
        float expected;
    };
    // The threshold is inclusive: the starting 12345 reaches 12345 but not 12346. Whatever can't
    // be judged, such as an unknown name, a threshold of 0 or another category, gives the neutral
    // 1.0, so the rewards are still paid unscaled.
    const std::vector<Case> cases = {
        {"money reached", {ItemCategory::Item, "Item_Money", 12345, 2.0f, true}, 2.0f},
        {"money short", {ItemCategory::Item, "Item_Money", 12346, 2.0f, true}, 1.0f},
        {"no bonus", {ItemCategory::Item, "Item_Money", 1, 2.0f, false}, 1.0f},
        {"threshold 0", {ItemCategory::Item, "Item_Money", 0, 2.0f, true}, 1.0f},
        {"unknown item", {ItemCategory::Item, "Item_Gold", 1, 2.0f, true}, 1.0f},
        {"status None", {ItemCategory::StreamingScore, "None", 1, 2.0f, true}, 1.0f},
        {"reward category", {ItemCategory::Reward, "Item_Money", 1, 2.0f, true}, 1.0f},
    };
    for (const Case& c : cases) {
        CommissionMasterData data = Town();
        data.Commissions[1].BonusData = c.bonus;
        Start(data);
        EXPECT_FLOAT_EQ(State().CalculateCommissionBonusMultiplier(Cafe), c.expected) << c.name;
    }
    // A building without a commission row also gets the neutral multiplier.
    EXPECT_FLOAT_EQ(State().CalculateCommissionBonusMultiplier(BuildingName::Building_TV), 1.0f);
}

TEST_F(CommissionSlotsTest, TheBonusIsTakenOnceAndGrantedReportedAndRecordedAlike) {
    struct Case {
        const char* name;
        int planningBefore;
        float multiplier;  // granted, reported and recorded
        int planningAfter;
    };
    // The reward itself would lift Planning over the threshold; the bonus follows the value before it.
    for (const Case& c : {Case{"below, lifted over by the reward", 95, 1.0f, 105}, Case{"already above", 100, 2.0f, 120}}) {
        CommissionMasterData data = Town();
        data.Commissions[1] = CommissionRow(Cafe, CommissionName::Commission02, 1, MentalCostKey::None,
                                            {{CommissionRewardCategory::Status, "Status_Planning", 10}});
        data.Commissions[1].BonusData = {ItemCategory::StreamingScore, "Status_Planning", 100, 2.0f, true};
        Start(data);
        Items().AddRuviStatusCount(StreamStatus::Status_Planning, c.planningBefore);
        std::vector<CommissionCompletedData> completed;
        auto sub = State().OnCommissionCompleted().Subscribe([&](const CommissionCompletedData& d) { completed.push_back(d); });
        State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
        WalkTo(Cafe);
        NextDay();
        ASSERT_EQ(completed.size(), 1u) << c.name;
        EXPECT_EQ(Items().GetRuviStatusRP(StreamStatus::Status_Planning).Value(), c.planningAfter) << c.name;
        EXPECT_FLOAT_EQ(completed[0].BonusMultiplier, c.multiplier) << c.name;
        // The applied flag and the recorded achievement must both follow the multiplier that was
        // actually paid.
        EXPECT_EQ(completed[0].IsBonusApplied(), c.multiplier > 1.0f) << c.name;
        EXPECT_EQ(System().HasAchievedCommissionBonus().Value(), c.multiplier > 1.0f) << c.name;
        EXPECT_EQ(completed[0].Rewards.size(), 1u);
    }
}

// ---- cancellation and faults --------------------------------------------------------------------

TEST_F(CommissionSlotsTest, AMentalBreakOnTheWayCancelsTheCommissionWhenItsPanelCloses) {
    Start(Town());
    CompleteFirstTutorial();
    State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
    // StartRuviMoveToCommission is used instead of WalkTo because the break has to come before she
    // arrives.
    State().StartRuviMoveToCommission(Cafe);
    int breaks = 0;
    auto sub = Ruvi().OnMentalBreak().Subscribe([&](platform::Unit) { ++breaks; });
    // Far more is taken than the 100 she has, and the break is still raised only once.
    Items().SubtractItemCount(ItemName::Item_Mental, 500);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::MentalBreak);
    EXPECT_EQ(Ruvi().StateBeforeMentalBreak(), RuviActionState::MovingToCommission);
    EXPECT_EQ(Ruvi().LastDeductedMoney(), 1234);
    EXPECT_EQ(Ruvi().LastDeductedFans(), 100);
    EXPECT_EQ(StatusOf(Cafe), CommissionStatus::Executing);  // nothing is cancelled yet

    Ruvi().CancelCommissionDueToMentalBreak();
    // The check is "not executing" rather than "unselected", because the freed building is a
    // candidate again and may be the one drawn as the new offer.
    EXPECT_NE(StatusOf(Cafe), CommissionStatus::Executing);
    EXPECT_FALSE(State().IsCommission());
    EXPECT_FALSE(State().IsRuviMovingToCommission().Value());
    EXPECT_EQ(State().RuviCommissionTarget().Value(), BuildingName::None);
    EXPECT_EQ(Waiting().size(), 1u);  // the freed slot holds one offer
}

TEST_F(CommissionSlotsTest, ABreakOnTheLastDayStillCompletesTheCommission) {
    CommissionMasterData data = Town();
    data.Commissions[1] = CommissionRow(Cafe, CommissionName::Commission02, 1, MentalCostKey::MentalCost_01,
                                        {{CommissionRewardCategory::Item, "Item_Power", 3}});
    // One day at a cost of 200 gives the plan {0, 200}, more than the mental she has, so the day
    // that completes the commission also breaks her.
    data.MentalRanges = {{MentalCostKey::MentalCost_01, "", 200, 200}};
    Start(data);
    CompleteFirstTutorial();
    State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
    WalkTo(Cafe);
    int completed = 0;
    auto sub = State().OnCommissionCompleted().Subscribe([&](const CommissionCompletedData&) { ++completed; });
    NextDay();
    // The break wins over the usual ReturningToOffice after a completion, while the reward is
    // still paid and the completion is announced once.
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::MentalBreak);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Power).Value(), 3);

    // Closing the panel later frees nothing: the slot was already given back and may be on offer again.
    const auto offers = Waiting();
    Ruvi().CancelCommissionDueToMentalBreak();
    EXPECT_EQ(Waiting(), offers);
}

TEST_F(CommissionSlotsTest, AStreamGivesUpTheCommission) {
    // The commission is executing both on the way and on site, and a stream must give it up in
    // either state.
    for (bool arrived : {false, true}) {
        Start(Town());
        CompleteFirstTutorial();
        State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
        if (arrived) {
            WalkTo(Cafe);
        } else {
            State().StartRuviMoveToCommission(Cafe);
        }
        ASSERT_EQ(StatusOf(Cafe), CommissionStatus::Executing);
        Ruvi().StartStreaming();
        EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::Streaming) << arrived;
        EXPECT_EQ(Ruvi().TargetBuilding().Value(), BuildingName::None) << arrived;
        // As after a break, the cafe may be drawn again for the freed slot, so only the executing
        // status is ruled out.
        EXPECT_NE(StatusOf(Cafe), CommissionStatus::Executing) << arrived;
        EXPECT_FALSE(State().IsCommission()) << arrived;
        EXPECT_EQ(State().RuviCommissionTarget().Value(), BuildingName::None) << arrived;
        NextDay();  // nothing runs any more
        EXPECT_EQ(System().CompletedCommissionCount().Value(), 0) << arrived;
        Ruvi().EndStreaming();
        // The end of the stream leads to idle at the office, not back to the commission she gave
        // up.
        EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
    }
}

TEST_F(CommissionSlotsTest, ABuildingTheTablesLackStartsNothingAndSendsHerHome) {
    Start(Town());
    int started = 0;
    auto sub = State().OnCommissionStarted().Subscribe([&](BuildingName) { ++started; });
    // A building without a row is turned down with false, and the store is left with no running
    // commission.
    EXPECT_FALSE(State().SetCommissionData(BuildingName::Building_TV));
    EXPECT_FALSE(State().IsCommission());

    // The capture has to exist before the trip, since the warning is written during it.
    platform::ScopedLogCapture log;
    State().UpdateCommissionStatus(BuildingName::Building_TV, CommissionStatus::Waiting);
    // The trip itself is allowed, and the missing row only shows on arrival. She must then be sent
    // back, or she would stay at a building where no commission runs and no day could end it.
    WalkTo(BuildingName::Building_TV);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(State().IsCommission());
    EXPECT_NE(StatusOf(BuildingName::Building_TV), CommissionStatus::Executing);
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::ReturningToOffice);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Building_TV"));
    EXPECT_EQ(State().CalculateCommissionBonusMultiplier(BuildingName::Building_TV), 1.0f);
    EXPECT_TRUE(State().GrantCommissionRewards(BuildingName::Building_TV).empty());
}

// ---- the store's reset and the rest after a break -------------------------------------------------

TEST_F(CommissionSlotsTest, ReturningToTheTitleRebuildsEverySlot) {
    Start(Town());
    State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
    WalkTo(Cafe);
    // The status property handed out before the reset is held across Initialize, as a subscriber
    // of the old game would hold it.
    auto status = State().GetCommissionStatusRP(Cafe);
    ASSERT_TRUE(status.has_value());
    State().Initialize();
    // Three entries, one per row of Town(), show that the old entries are replaced and not added
    // to. All of them are unselected, so Initialize itself draws no offers.
    EXPECT_EQ(State().PickCommissionStatusMap().size(), 3u);
    for (BuildingName b : {Store, Cafe, Kitchen}) EXPECT_EQ(StatusOf(b), CommissionStatus::Unselected);
    EXPECT_FALSE(State().IsCommission());
    EXPECT_FALSE(State().IsRuviMovingToCommission().Value());
}

TEST_F(CommissionSlotsTest, ARestCountsDownWithTheDaysAndRestoresMental) {
    Start(Town());
    System().SetRuviActionState(static_cast<int>(RuviActionState::Resting));
    System().SetRuviRestingDaysRemaining(2);
    Ruvi().RestoreStateFromStorage();
    // This comes after the restore because mental reaching zero outside a rest would raise a
    // break. It also makes the recovery visible from 0.
    Items().SubtractItemCount(ItemName::Item_Mental, 100);  // no new break while resting
    EXPECT_TRUE(Ruvi().IsResting());
    int ended = 0;
    auto sub = Ruvi().OnRestEnded().Subscribe([&](platform::Unit) { ++ended; });
    NextDay();
    // Each of the two days brings back 50, so mental is full at the moment the rest ends.
    EXPECT_EQ(Mental(), 50);
    EXPECT_EQ(Ruvi().RestingDaysRemaining(), 1);
    // The remaining days are written back to the saved data each day, so a game loaded during the
    // rest goes on with the right number.
    EXPECT_EQ(System().RuviRestingDaysRemaining(), 1);
    NextDay();
    EXPECT_EQ(Mental(), 100);
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
    EXPECT_TRUE(Ruvi().IsWakingFromRest());
    EXPECT_EQ(ended, 1);
}

TEST_F(CommissionSlotsTest, TheSavedActionStateResumesAsARestOrIdle) {
    struct Case {
        const char* name;
        int savedState, savedDays;
        bool mentalBreakResting;
        RuviActionState state;
        // The days expected after the restore. The marker stands for Ruvi's full resting period,
        // which can be read only once the game has started.
        int days;  // -1: the resting period
    };
    const int period = -1;
    // A break comes back as a rest. Saved days count only when they are positive, otherwise the
    // full period is used. An equipment action resumes as a rest only with the break flag, and
    // then for the full period, ignoring its saved 5 days. A stream becomes idle even with that
    // flag, and so do a commission and an unknown number such as 99.
    const Case cases[] = {
        {"break with days left", static_cast<int>(RuviActionState::MentalBreak), 3, false, RuviActionState::Resting, 3},
        {"break without days", static_cast<int>(RuviActionState::MentalBreak), 0, false, RuviActionState::Resting, period},
        {"rest with days left", static_cast<int>(RuviActionState::Resting), 1, false, RuviActionState::Resting, 1},
        {"rest without days", static_cast<int>(RuviActionState::Resting), 0, false, RuviActionState::Resting, period},
        {"rest with negative days", static_cast<int>(RuviActionState::Resting), -4, false, RuviActionState::Resting, period},
        {"equipment action after a break", static_cast<int>(RuviActionState::DoingEquipmentAction), 5, true,
         RuviActionState::Resting, period},
        {"equipment action", static_cast<int>(RuviActionState::DoingEquipmentAction), 5, false,
         RuviActionState::IdleAtOffice, 0},
        {"on a commission", static_cast<int>(RuviActionState::DoingCommission), 2, false, RuviActionState::IdleAtOffice, 0},
        {"streaming", static_cast<int>(RuviActionState::Streaming), 0, true, RuviActionState::IdleAtOffice, 0},
        {"no such state", 99, 3, false, RuviActionState::IdleAtOffice, 0},
    };
    for (const Case& c : cases) {
        Start(Town());
        // All three saved values must be in place before the restore, which decides from them
        // together.
        System().SetRuviActionState(c.savedState);
        System().SetRuviRestingDaysRemaining(c.savedDays);
        System().SetRuviIsMentalBreakResting(c.mentalBreakResting);
        Ruvi().RestoreStateFromStorage();
        EXPECT_EQ(Ruvi().CurrentState().Value(), c.state) << c.name;
        EXPECT_EQ(Ruvi().RestingDaysRemaining(), c.days == period ? Ruvi().RestingPeriodDays() : c.days) << c.name;
        // The saved flag only helps to choose the state. It must not remain set afterwards,
        // whichever state was chosen.
        EXPECT_FALSE(Ruvi().IsMentalBreakResting()) << c.name;
        EXPECT_EQ(Ruvi().TargetBuilding().Value(), BuildingName::None) << c.name;
    }
}

TEST_F(CommissionSlotsTest, ARestRestoredWithoutDaysStillEnds) {
    Start(Town());
    System().SetRuviActionState(static_cast<int>(RuviActionState::Resting));
    System().SetRuviRestingDaysRemaining(0);
    Ruvi().RestoreStateFromStorage();
    // The saved 0 is turned into a full period by the restore, so it takes this many day changes
    // to reach idle. A rest that kept the 0 might have no day left on which to end.
    for (int day = 0; day < Ruvi().RestingPeriodDays(); ++day) NextDay();
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
}

TEST_F(CommissionSlotsTest, ABreakDuringAStreamWaitsForTheStreamToEnd) {
    Start(Town());
    Ruvi().StartStreaming();
    int breaks = 0;
    auto sub = Ruvi().OnMentalBreak().Subscribe([&](platform::Unit) { ++breaks; });
    // Mental reaches zero during the stream. The break is held back instead of interrupting it, so
    // nothing is raised yet.
    Items().SubtractItemCount(ItemName::Item_Mental, 100);
    EXPECT_EQ(breaks, 0);
    Ruvi().EndStreaming();
    // The held break is raised here, after the stream has ended.
    Ruvi().CheckPendingMentalBreak();
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::MentalBreak);
    // A second check must not raise the same break again, as it has already been dealt with.
    Ruvi().CheckPendingMentalBreak();
    EXPECT_EQ(breaks, 1);
}

TEST_F(CommissionSlotsTest, WithNobodyToMakeTheTripTheOfferStaysOpen) {
    Start(Town());
    CompleteFirstTutorial();
    // This is set on the class, not on the store object, and it comes after Start so that the game
    // is otherwise complete.
    CommissionSlots::SetTripHandlerSource(nullptr);
    State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
    // With no handler nobody can accept the trip, so this ends like a refusal: the offer still
    // waits and nothing is marked as moving.
    State().StartRuviMoveToCommission(Cafe);
    EXPECT_EQ(StatusOf(Cafe), CommissionStatus::Waiting);
    EXPECT_FALSE(State().IsRuviMovingToCommission().Value());
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
}

}  // namespace
}  // namespace game::testing
