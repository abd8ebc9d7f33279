/*
 * Checks the state machine that drives Ruvi: equipment actions, commission trips, streams, mental
 * breaks and the rest that follows. Tests change state through her methods or by setting item
 * counts, advance frames or days, and compare the resulting state, the stored counts and the
 * events that were raised. An action moves from idle through its timed count and a short beat to
 * its rewards and completion, and most of the cases cut in somewhere along that path. A break
 * starts when mental reaches 0 and turns into a rest once its panel is closed. The later tests
 * replace the game storage or load a save slot, after which ResetState and
 * ReinitializeSubscriptions tie her to the current game.
 */
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Manager/NoticeManager.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Repository/Storage/SystemStorage.h"
#include "Ruvi/IRuviMover.h"
#include "RuviOfficeFixture.h"

namespace game::testing {
namespace {

using platform::Vector3Int;


// Starts each test with a game in progress, a desk at (1, 1) and listeners that record what she
// announces. Tests that need other master data call Begin again and place their own equipment.
class RuviActionManagerTest : public RuviOfficeFixture {
protected:
    void SetUp() override {
        RuviOfficeFixture::SetUp();
        Begin(OfficeData());
        Place(Desk, {1, 1, 0});
        // These subscriptions are on her own events, not on the game's storage, so they go on
        // recording after a test calls Begin a second time.
        _subs.Add(Ruvi().OnEquipmentActionCompleted().Subscribe([this](BuildingName b) { completed.push_back(b); }));
        _subs.Add(Ruvi().OnEquipmentActionRewardsForPopup().Subscribe(
            [this](const std::vector<ResidentProductionResult>& r) { popups.push_back(r); }));
        _subs.Add(Ruvi().OnMentalBreak().Subscribe([this](platform::Unit) { ++breaks; }));
    }
    void TearDown() override {
        // The callbacks write to members of this fixture, so they are cut off before the base
        // class takes the game down.
        _subs.Dispose();
        RuviOfficeFixture::TearDown();
    }
    RuviActionState StateNow() { return Ruvi().CurrentState().Value(); }

    // Buildings in the order their actions completed. Tests that run several cases clear it
    // between them, since many wait for it to become non-empty.
    std::vector<BuildingName> completed;
    // One inner list for each popup event, so its size tells how often rewards were announced.
    std::vector<std::vector<ResidentProductionResult>> popups;
    int breaks = 0;
    platform::CompositeDisposable _subs;
};

// ---- timing ------------------------------------------------------------------------------------

TEST_F(RuviActionManagerTest, AnActionLastsItsWorldTimeAtEitherSpeedPlusAFixedBeat) {
    // The expected time is length divided by the speed factor, plus time spent stopped during the
    // count, plus a beat of 0.5 s that does not scale. High speed halves the count: 8 / 2 + 0.5 =
    // 4.5. Stopped for 3 s at second 2, it takes 4 + 3 + 0.5 = 7.5.
    struct Case {
        const char* name;
        GameSpeed speed;
        float length;
        double stopAfter;    // seconds into the action when world time stops (negative: never)
        double stoppedFor;   // seconds it stays stopped
        double expected;     // seconds from start to the completion
    };
    const std::vector<Case> cases{
        {"normal", GameSpeed::Normal, 8, -1, 0, 8.5},
        {"high", GameSpeed::High, 8, -1, 0, 4.5},
        {"normal, stopped 2 s halfway", GameSpeed::Normal, 8, 4, 2, 10.5},
        {"high, stopped 3 s halfway", GameSpeed::High, 8, 2, 3, 7.5},
        // Stopped once the count is done: the beat before the rewards still runs.
        {"high, stopped during the beat", GameSpeed::High, 8, 4.1, 60, 4.5},
        {"no length at all", GameSpeed::Normal, 0, -1, 0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completed.clear();
        // A case can finish with world time still stopped, as the one stopped for 60 s does, so it
        // is switched on again before the next action.
        State().SetIsWorldTimeRunning(true);
        SetSpeed(c.speed);
        StartDesk({1, 1, 0}, c.length);
        ASSERT_EQ(StateNow(), RuviActionState::DoingEquipmentAction);
        int frames = 0;
        bool stopped = false;
        // The limit of 5000 frames is about 83 s. That is longer than the 64.5 s the beat case
        // would take if the beat waited for world time, so such an error appears as a wrong
        // duration.
        while (completed.empty() && frames < 5000) {
            const double t = frames / 60.0;
            if (c.stopAfter >= 0 && !stopped && t >= c.stopAfter) {
                State().SetIsWorldTimeRunning(false);
                stopped = true;
            }
            // Runs again on each later frame of the case, which changes nothing because the flag
            // is already on.
            if (stopped && t >= c.stopAfter + c.stoppedFor) State().SetIsWorldTimeRunning(true);
            Frames(1, Step);
            ++frames;
        }
        // The margin of two and a half frames, about 0.04 s, allows for the frame on which the
        // start and the end are noticed.
        EXPECT_NEAR(frames / 60.0, c.expected, 2.5 / 60.0);
        EXPECT_EQ(completed, std::vector<BuildingName>{Desk});
        EXPECT_EQ(StateNow(), RuviActionState::IdleAtOffice);
    }
}

// ---- the completion ------------------------------------------------------------------------------

TEST_F(RuviActionManagerTest, ACompletedActionPaysItsRewardsCountsAndClearsItself) {
    TestMasterData data = OfficeData();
    // The row is replaced before Begin so that the game starts with it. Its entries mix rewards
    // that pay out with ones that must be skipped, and a skipped entry must not stop those after
    // it: the last one still pays.
    data.EquipmentActions[0] = ActionRow(Desk, {{"Item_Money", 50},
                                                {"Status_Talk", 3},
                                                {"Item_MaxMental", 5},   // applied, no popup
                                                {"Item_Fans", 0},        // nothing
                                                {"Item_Power", -4},      // nothing
                                                {"NoSuchThing", 9},      // nothing, no error
                                                {"item_money", 7},       // not the exact name: nothing
                                                {"Status_Gameplay", 2}});
    Begin(data);
    Place(Desk, {1, 1, 0});
    // Talk and power are read beforehand and compared relatively, while money and maximum mental
    // are checked against the starting 1000 and 100.
    const int talk = Items().GetRuviStatusRP(StreamStatus::Status_Talk).Value();
    const int power = Count(ItemName::Item_Power);
    // The equipment faces TL but the interaction point faces BL. The two directions are kept
    // apart: the animation follows the point, and EquipmentActionDirection stays with the
    // equipment.
    Ruvi().StartEquipmentAction(Desk, {1, 1, 0}, 2.0f, EquipmentCharaAnimation::Desk, Orientation::TL,
                                InteractionPoint{"p", {0.5f, 0.25f, 0.0f}, "Sit", Orientation::BL, 2});
    EXPECT_EQ(Ruvi().EquipmentActionTarget(), Desk);
    EXPECT_EQ(Ruvi().EquipmentAnimationKey(), std::optional<std::string>("Sit"));
    EXPECT_EQ(Ruvi().EquipmentAnimationDirection(), Orientation::BL);
    EXPECT_EQ(Ruvi().EquipmentSortingLayer(), 2);
    EXPECT_EQ(Ruvi().GetCurrentCommentKey(), std::optional<std::string>("RuviCameraComment12"));

    // FramesTo hands back the number of frames it took, and a negative result is treated as the
    // condition not having been met.
    ASSERT_GE(FramesTo([&] { return !completed.empty(); }), 0);
    EXPECT_EQ(Count(ItemName::Item_Money), 1050);
    EXPECT_EQ(Items().GetRuviStatusRP(StreamStatus::Status_Talk).Value(), talk + 3);
    EXPECT_EQ(Count(ItemName::Item_MaxMental), 105);
    EXPECT_EQ(Count(ItemName::Item_Power), power);
    ASSERT_EQ(popups.size(), 1u);
    // The popup lists rewards in the order of the master row, leaving out the maximum mental that
    // was applied and the entries that gave nothing.
    EXPECT_EQ(popups[0], (std::vector<ResidentProductionResult>{{ResidentProductionType::Money, 50},
                                                                 {ResidentProductionType::Talk, 3},
                                                                 {ResidentProductionType::Game, 2}}));
    EXPECT_EQ(System().CompletedEquipmentActionCount().Value(), 1);
    EXPECT_TRUE(System().PerformedEquipmentActionsRP().Contains("Building_SimpleDesk"));
    EXPECT_EQ(StateNow(), RuviActionState::IdleAtOffice);
    // Cleared, except the equipment's facing.
    EXPECT_EQ(Ruvi().EquipmentActionTarget(), BuildingName::None);
    EXPECT_EQ(Ruvi().EquipmentAnimationKey(), std::nullopt);
    EXPECT_EQ(Ruvi().EquipmentSortingLayer(), 1);
    EXPECT_EQ(Ruvi().EquipmentActionDirection(), Orientation::TL);
    EXPECT_EQ(Ruvi().GetCurrentCommentKey(), std::optional<std::string>("RuviCameraComment19"));
}

TEST_F(RuviActionManagerTest, EachActionUsesTheEquipmentUpAndTheLastUseBreaksIt) {
    TestMasterData data = OfficeData();
    // Two uses in all: the first action leaves 1 and has no side effects, and the second uses up
    // the last one.
    data.Equipment[0] = EquipmentRow(Desk, 1, 2);
    Begin(data);
    Place(Desk, {1, 1, 0});
    // Auto mode is switched on just to see it go off again. It must survive the first action and
    // end with the one that breaks the desk.
    RuviAutoModeManager::Instance().StartAutoMode();
    StartDesk({1, 1, 0}, 1.0f);
    ASSERT_GE(FramesTo([&] { return completed.size() == 1; }), 0);
    EXPECT_EQ(BuildingAt({1, 1, 0})->ActionUsageRemaining(), 1);
    EXPECT_TRUE(RuviAutoModeManager::Instance().IsAutoMode().Value());
    EXPECT_TRUE(NoticeManager::Instance()->PendingNotices().empty());

    StartDesk({1, 1, 0}, 1.0f);
    ASSERT_GE(FramesTo([&] { return completed.size() == 2; }), 0);
    EXPECT_FALSE(RuviAutoModeManager::Instance().IsAutoMode().Value());
    // Exactly one notice is expected, so the break is reported once and the earlier use not at
    // all.
    ASSERT_EQ(NoticeManager::Instance()->PendingNotices().size(), 1u);
    EXPECT_EQ(NoticeManager::Instance()->PendingNotices()[0].Type, NoticeType::EquipmentBreak);
}

// ---- what refuses, interrupts or ends an action -----------------------------------------------------

TEST_F(RuviActionManagerTest, AnActionStartsOnlyFromIdleAtTheOffice) {
    // Written to storage for the resting case, which enters that state by restoring it.
    System().SetRuviActionState(static_cast<int>(RuviActionState::Resting));
    System().SetRuviRestingDaysRemaining(2);
    struct Case {
        const char* name;
        std::function<void()> enter;
        RuviActionState state;
    };
    const std::vector<Case> cases{
        {"moving to a commission", [&] { Ruvi().StartMovingToCommission(BuildingName::Building_MaidCafe); },
         RuviActionState::MovingToCommission},
        {"streaming", [&] { Ruvi().StartStreaming(); }, RuviActionState::Streaming},
        {"resting", [&] { Ruvi().RestoreStateFromStorage(); }, RuviActionState::Resting},
        {"acting already", [&] { StartDesk(); }, RuviActionState::DoingEquipmentAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ruvi().ResetState();
        c.enter();
        ASSERT_EQ(StateNow(), c.state);
        // When she is acting already, this is the desk. The refused bed must not replace it, so
        // the target is compared as well as the state.
        const BuildingName before = Ruvi().EquipmentActionTarget();
        Ruvi().StartEquipmentAction(Bed, {4, 4, 0}, 1.0f, EquipmentCharaAnimation::Bed, Orientation::TR, std::nullopt);
        EXPECT_EQ(StateNow(), c.state);
        EXPECT_EQ(Ruvi().EquipmentActionTarget(), before);
    }
}

TEST_F(RuviActionManagerTest, AnInterruptedActionGivesNothingEvenDuringItsLastBeat) {
    struct Case {
        const char* name;
        std::function<void()> interrupt;
        RuviActionState state;
    };
    const std::vector<Case> cases{
        {"a stream", [&] { Ruvi().StartStreaming(); }, RuviActionState::Streaming},
        {"a commission trip", [&] { Ruvi().StartMovingToCommission(BuildingName::Building_MaidCafe); },
         RuviActionState::MovingToCommission},
        {"a new game", [&] { Ruvi().ResetState(); }, RuviActionState::IdleAtOffice},
    };
    // Halfway through the count, and after it, while the completion waits its beat.
    for (double at : {4.0, 8.2}) {
        // Two moments times three interruptions gives six runs. The count lasts 8 s and the beat
        // runs to 8.5, so 8.2 falls where the count is done but nothing has been paid.
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at));
            Ruvi().ResetState();
            Ruvi().ReinitializeSubscriptions();
            // The recording mover never reports an arrival, so a commission trip stays in
            // MovingToCommission for the whole wait below.
            Ruvi().SetMover(std::make_shared<RecordingMover>());
            completed.clear();
            popups.clear();
            SetCount(ItemName::Item_Money, 1000);
            StartDesk();
            RunSeconds(at);
            ASSERT_EQ(StateNow(), RuviActionState::DoingEquipmentAction);
            c.interrupt();
            EXPECT_EQ(StateNow(), c.state);
            EXPECT_EQ(Ruvi().EquipmentActionTarget(), BuildingName::None);
            // At most 4.5 s of the action were left, so 10 s is long enough for a completion that
            // was not cancelled to show itself.
            RunSeconds(10);
            EXPECT_TRUE(completed.empty());
            EXPECT_TRUE(popups.empty());
            EXPECT_EQ(Count(ItemName::Item_Money), 1000);
            EXPECT_EQ(System().CompletedEquipmentActionCount().Value(), 0);
        }
    }
}

TEST_F(RuviActionManagerTest, ABreakRaisedByTheActionsOwnCostCallsTheActionOff) {
    TestMasterData data = OfficeData();
    // Both ends of the range are 80, so the cost does not vary between runs, and it is enough to
    // bring mental down to 0.
    data.MentalRanges = {{MentalCostKey::MentalCost_01, "", 80, 80}};
    data.EquipmentActions[0] = ActionRow(Desk, {{"Item_Money", 50}}, MentalCostKey::MentalCost_01);
    Begin(data);
    Place(Desk, {1, 1, 0});
    StartDesk({1, 1, 0}, 1.0f);
    // Runs past the 1 s count and the 0.5 s beat, so a completion that had survived the break
    // would have been recorded.
    RunSeconds(3);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(StateNow(), RuviActionState::MentalBreak);
    // The action was already under way when its cost was taken, which is why it is the state
    // remembered here.
    EXPECT_EQ(Ruvi().StateBeforeMentalBreak(), RuviActionState::DoingEquipmentAction);
    EXPECT_EQ(Count(ItemName::Item_Mental), 0);
    // A tenth taken, no reward given, no completion.
    EXPECT_EQ(Count(ItemName::Item_Money), 900);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(System().CompletedEquipmentActionCount().Value(), 0);
}

TEST_F(RuviActionManagerTest, AnErrorWhileRewardingLeavesHerIdleAndFreeToActAgain) {
    bool fail = true;
    // Throws from inside the popup event, which is raised while rewards are handed out and before
    // the completion. That is why completed stays empty although the action's time has passed.
    _subs.Add(Ruvi().OnEquipmentActionRewardsForPopup().Subscribe([&](const auto&) {
        if (fail) throw std::runtime_error("popup layer gone");
    }));
    StartDesk({1, 1, 0}, 1.0f);
    RunSeconds(3);
    EXPECT_EQ(StateNow(), RuviActionState::IdleAtOffice);
    EXPECT_EQ(Ruvi().EquipmentActionTarget(), BuildingName::None);
    EXPECT_TRUE(completed.empty());

    // The listener stays subscribed but no longer throws, so the second run shows that the failed
    // one left nothing behind that blocks a new action.
    fail = false;
    StartDesk({1, 1, 0}, 1.0f);
    ASSERT_EQ(StateNow(), RuviActionState::DoingEquipmentAction);
    RunSeconds(3);
    EXPECT_EQ(completed, std::vector<BuildingName>{Desk});
}

// ---- commission trips through the mover ----------------------------------------------------------


TEST_F(RuviActionManagerTest, TripsGoThroughTheMoverAndTheHeadlessOneArrivesAtTheNextFrame) {
    // Stands in for a walking character: it notes each request and never arrives, so state changes
    // here come from the calls alone.
    auto mover = std::make_shared<RecordingMover>();
    Ruvi().SetMover(mover);
    StartDesk({2, 3, 0});
    Ruvi().StartMovingToCommission(BuildingName::Building_MaidCafe);
    Ruvi().StartStreaming();
    // One request for each step, in order: to the desk, off to the commission, and a stop when the
    // stream begins.
    EXPECT_EQ(mover->calls, (std::vector<std::string>{"equipment 2,3", "commission", "stop"}));
    Frames(3, Step);
    EXPECT_EQ(StateNow(), RuviActionState::Streaming);  // the recording mover never arrives

    // With no mover set, the built-in headless one takes over, and it arrives a frame later
    // instead of at once. Hence arrivals is still empty right after the trip starts.
    Ruvi().SetMover(nullptr);
    Ruvi().EndStreaming();
    std::vector<BuildingName> arrivals;
    int home = 0;
    _subs.Add(Ruvi().OnArrivedAtCommission().Subscribe([&](BuildingName b) { arrivals.push_back(b); }));
    _subs.Add(Ruvi().OnArrivedAtOffice().Subscribe([&](platform::Unit) { ++home; }));
    Ruvi().StartMovingToCommission(BuildingName::Building_MaidCafe);
    EXPECT_EQ(StateNow(), RuviActionState::MovingToCommission);
    EXPECT_TRUE(arrivals.empty());
    Frames(1, Step);
    EXPECT_EQ(arrivals, std::vector<BuildingName>{BuildingName::Building_MaidCafe});
    // No commission waits there, so she heads straight home, and is there a frame later.
    EXPECT_EQ(StateNow(), RuviActionState::ReturningToOffice);
    Frames(1, Step);
    EXPECT_EQ(StateNow(), RuviActionState::IdleAtOffice);
    EXPECT_EQ(home, 1);

    // A trip called off before the frame never arrives.
    Ruvi().StartMovingToCommission(BuildingName::Building_MaidCafe);
    // Starting and ending the stream within one frame replaces the trip before its arrival is due.
    // Two frames are then enough for a late arrival to show.
    Ruvi().StartStreaming();
    Ruvi().EndStreaming();
    Frames(2, Step);
    EXPECT_EQ(StateNow(), RuviActionState::IdleAtOffice);
}

// ---- mental break and rest -------------------------------------------------------------------------

TEST_F(RuviActionManagerTest, ABreakTakesAWholeTenthOfMoneyAndFans) {
    // The deduction is a tenth rounded down: 12345 gives 1234 and leaves 11111, while 9 gives 0. A
    // negative holding loses nothing, so -50 stays -50 rather than moving by 5.
    struct Case {
        int held, deducted, left;
    };
    const std::vector<Case> cases{{12345, 1234, 11111}, {19, 1, 18},  {10, 1, 9},        {9, 0, 9},
                                  {0, 0, 0},            {-50, 0, -50}, {99999999, 9999999, 90000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        Ruvi().ResetState();
        Ruvi().ReinitializeSubscriptions();
        // The case before ended with mental at 0. Raising it first makes the later 0 a real fall,
        // and money and fans are set in between so that the break finds them in place.
        SetCount(ItemName::Item_Mental, 50);
        SetCount(ItemName::Item_Money, c.held);
        SetCount(ItemName::Item_Fans, c.held);
        SetCount(ItemName::Item_Mental, 0);
        ASSERT_EQ(StateNow(), RuviActionState::MentalBreak);
        EXPECT_EQ(Ruvi().MoneyBeforeMentalBreak(), c.held);
        EXPECT_EQ(Ruvi().LastDeductedMoney(), c.deducted);
        EXPECT_EQ(Count(ItemName::Item_Money), c.left);
        EXPECT_EQ(Ruvi().FansBeforeMentalBreak(), c.held);
        EXPECT_EQ(Ruvi().LastDeductedFans(), c.deducted);
        EXPECT_EQ(Count(ItemName::Item_Fans), c.left);
    }
}

TEST_F(RuviActionManagerTest, WithoutABedTheRestCountsDownDayByDay) {
    // Each day restores the maximum divided by the period, rounded up and capped at the maximum.
    // With 3 days, 100 / 3 becomes 34, giving 34, 68 and then 100 rather than 102.
    struct Case {
        int period;
        std::vector<int> mentalEachDay;  // after each new day
    };
    // Maximum mental 100; a period of 0 or less is read as one day.
    const std::vector<Case> cases{{2, {50, 100}}, {3, {34, 68, 100}}, {0, {100}}, {-4, {100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        TestMasterData data = OfficeData();
        data.Constants.MentalBreakRestingPeriodDays = c.period;
        Begin(data);
        int ended = 0;
        auto sub = Ruvi().OnRestEnded().Subscribe([&](platform::Unit) { ++ended; });
        SetCount(ItemName::Item_Mental, 0);
        ASSERT_EQ(StateNow(), RuviActionState::MentalBreak);
        // A leftover of 7 would shift each day's figure. Closing the panel sets it to 0, so the
        // count up starts from nothing.
        SetCount(ItemName::Item_Mental, 7);  // the panel empties it
        Ruvi().OnMentalBreakPanelClosed();
        ASSERT_EQ(StateNow(), RuviActionState::Resting);
        EXPECT_EQ(Count(ItemName::Item_Mental), 0);
        const int days = static_cast<int>(c.mentalEachDay.size());
        EXPECT_EQ(Ruvi().RestingDaysRemaining(), days);
        // The remaining days are kept in storage too, so that a saved game can continue the rest.
        EXPECT_EQ(System().RuviRestingDaysRemaining(), days);
        for (int day = 0; day < days; ++day) {
            // Checked before each day passes, so the rest may not end early. It ends on the last
            // day and not on the one after.
            EXPECT_EQ(ended, 0);
            NextDay();
            EXPECT_EQ(Count(ItemName::Item_Mental), c.mentalEachDay[day]) << "day " << day + 1;
        }
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(StateNow(), RuviActionState::IdleAtOffice);
        EXPECT_TRUE(Ruvi().IsWakingFromRest());
        EXPECT_EQ(System().RuviActionState(), static_cast<int>(RuviActionState::IdleAtOffice));
        // One more day with her idle must not announce the end a second time.
        NextDay();
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(RuviActionManagerTest, WithABedSheSleepsThereFirstAndTheBedGivesNothing) {
    // A placed bed changes the path after the panel closes: she first acts at it, flagged as
    // resting from a break, and the counted days begin when that is done.
    Place(Bed, {5, 2, 0}, Orientation::TL);
    SetCount(ItemName::Item_Mental, 0);
    Ruvi().OnMentalBreakPanelClosed();
    EXPECT_EQ(StateNow(), RuviActionState::DoingEquipmentAction);
    EXPECT_TRUE(Ruvi().IsMentalBreakResting());
    EXPECT_EQ(Ruvi().EquipmentActionTarget(), Bed);
    EXPECT_EQ(Ruvi().EquipmentActionPosition(), (Vector3Int{5, 2, 0}));
    EXPECT_EQ(Ruvi().EquipmentActionDirection(), Orientation::TL);
    EXPECT_EQ(Ruvi().GetCurrentCommentKey(), std::optional<std::string>("RuviCameraComment13"));
    // A game saved now resumes as a whole rest.
    EXPECT_EQ(System().RuviIsMentalBreakResting(), true);

    // The bed's 4 s and the beat.
    const int frames = FramesTo([&] { return !completed.empty(); });
    // 4 s of sleep plus the 0.5 s beat gives 4.5 s, the same timing as an ordinary action.
    EXPECT_NEAR(frames / 60.0, 4.5, 2.5 / 60.0);
    EXPECT_EQ(completed, std::vector<BuildingName>{Bed});
    EXPECT_EQ(StateNow(), RuviActionState::Resting);
    // The flag covers only the time in bed. From here on the Resting state and its two days carry
    // the rest.
    EXPECT_FALSE(Ruvi().IsMentalBreakResting());
    EXPECT_EQ(Ruvi().RestingDaysRemaining(), 2);
    EXPECT_EQ(Count(ItemName::Item_Mental), 0);  // the bed's own reward is not given
    EXPECT_TRUE(popups.empty());
    // The sleep counts as a completed action even though it pays nothing and raises no popup.
    EXPECT_EQ(System().CompletedEquipmentActionCount().Value(), 1);
    EXPECT_EQ(System().RuviActionState(), static_cast<int>(RuviActionState::Resting));
}

TEST_F(RuviActionManagerTest, ABreakDuringAStreamWaitsForItsEndAndLapsesIfMentalCameBack) {
    // The first pass leaves mental at 0 until the stream ends and expects one break. The second
    // raises it to 20 in time and expects none.
    for (bool recovered : {false, true}) {
        SCOPED_TRACE(recovered);
        Ruvi().ResetState();
        Ruvi().ReinitializeSubscriptions();
        breaks = 0;
        SetCount(ItemName::Item_Mental, 30);
        Ruvi().StartStreaming();
        SetCount(ItemName::Item_Mental, 0);
        // Reaching 0 while she streams changes neither the state nor the break count; the break is
        // held back.
        EXPECT_EQ(StateNow(), RuviActionState::Streaming);
        EXPECT_EQ(breaks, 0);
        if (recovered) SetCount(ItemName::Item_Mental, 20);
        Ruvi().EndStreaming();
        Ruvi().CheckPendingMentalBreak();
        EXPECT_EQ(breaks, recovered ? 0 : 1);
        EXPECT_EQ(StateNow(), recovered ? RuviActionState::IdleAtOffice : RuviActionState::MentalBreak);
        // Raised once only.
        Ruvi().CheckPendingMentalBreak();
        EXPECT_EQ(breaks, recovered ? 0 : 1);
    }
}

// ---- saving and following the current game ------------------------------------------------------------

TEST_F(RuviActionManagerTest, ASavedStateComesBackAsARestOrIdle) {
    // Only rests survive a load. Other states come back as idle with no days left, even when the
    // stored flag or days say otherwise, as in the streaming case.
    struct Case {
        RuviActionState saved;
        bool bedRest;
        int days;
        RuviActionState restored;
        int restoredDays;
    };
    // With no days stored, an unfinished bed rest or break gets the full period of 2, while a
    // stored 1 is kept. The number 42 matches no expected state and falls back to idle.
    const std::vector<Case> cases{
        {RuviActionState::DoingEquipmentAction, true, 0, RuviActionState::Resting, 2},
        {RuviActionState::DoingEquipmentAction, false, 0, RuviActionState::IdleAtOffice, 0},
        {RuviActionState::MentalBreak, false, 0, RuviActionState::Resting, 2},
        {RuviActionState::MentalBreak, false, 1, RuviActionState::Resting, 1},
        {RuviActionState::Resting, false, 1, RuviActionState::Resting, 1},
        {RuviActionState::MovingToCommission, false, 0, RuviActionState::IdleAtOffice, 0},
        {RuviActionState::Streaming, true, 3, RuviActionState::IdleAtOffice, 0},
        {static_cast<RuviActionState>(42), false, 0, RuviActionState::IdleAtOffice, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.saved));
        System().SetRuviActionState(static_cast<int>(c.saved));
        System().SetRuviIsMentalBreakResting(c.bedRest);
        System().SetRuviRestingDaysRemaining(c.days);
        // The reset comes after the values are stored and before they are read, so it must clear
        // her own state without touching what is in storage.
        Ruvi().ResetState();
        Ruvi().RestoreStateFromStorage();
        EXPECT_EQ(StateNow(), c.restored);
        EXPECT_EQ(Ruvi().RestingDaysRemaining(), c.restoredDays);
        EXPECT_FALSE(Ruvi().IsMentalBreakResting());
    }
}

TEST_F(RuviActionManagerTest, EachNewGameIsFollowedInsteadOfTheOneBefore) {
    // Kept so that the earlier game can still be changed after the new one has begun.
    const auto first = _storage;
    const auto second = StartNewGame();
    ASSERT_NE(first, second);
    Ruvi().ResetState();
    // This is the call that moves her listeners to the new game's storages; the changes to both
    // games below show which one she follows.
    Ruvi().ReinitializeSubscriptions();

    // The earlier game's storages no longer move her.
    first->GetItemStorage()->SetItemCount(ItemName::Item_Mental, 0);
    EXPECT_EQ(StateNow(), RuviActionState::IdleAtOffice);
    // The new game's mental at 0 breaks her, and its days count her rest down.
    second->GetItemStorage()->SetItemCount(ItemName::Item_Mental, 0);
    EXPECT_EQ(StateNow(), RuviActionState::MentalBreak);
    Ruvi().OnMentalBreakPanelClosed();
    ASSERT_EQ(Ruvi().RestingDaysRemaining(), 2);
    // A day passing in the old game must not shorten the rest she is taking in the new one.
    first->GetSystemStorage()->IncreaseDateCount();
    EXPECT_EQ(Ruvi().RestingDaysRemaining(), 2);
    second->GetSystemStorage()->IncreaseDateCount();
    EXPECT_EQ(Ruvi().RestingDaysRemaining(), 1);
    // The countdown is written to the new game's storage as well as to her own state.
    EXPECT_EQ(second->GetSystemStorage()->RuviRestingDaysRemaining(), 1);
}


// A slot written while she does something, then continued as the loading state does.
class RuviSavedGameTest : public RuviOfficeFixture {
protected:
    void SetUp() override {
        RuviOfficeFixture::SetUp();
        _data = OfficeData();
        Install(_data);
        // The game comes from a save store here, since these tests write it to a slot and load it
        // back.
        SaveDataStore& store = MakeStore();
        store.InitializeGameStorageData();
        _storage = store.CurrentGameStorage();
        Place(Desk, {1, 1, 0});
        Place(Bed, {4, 4, 0});
        Ruvi().ResetState();
        Ruvi().ReinitializeSubscriptions();
    }
    // Saves, changes her live state, loads the slot and sets her up from it. If the load fails,
    // the assertion leaves only this helper, and the test calling it goes on.
    void SaveAndContinue() {
        SaveSlot(4);
        Ruvi().StartStreaming();  // whatever she does meanwhile is not in the slot
        ASSERT_TRUE(Run(_store->LoadGameStorage(4, {})));
        // Loading makes another storage current, so the fixture's pointer has to follow or its
        // helpers would go on using the old game.
        _storage = _store->CurrentGameStorage();
        Ruvi().ResetState();
        // Restoring has to come after the reset, which would otherwise wipe the state just read
        // back.
        Ruvi().RestoreStateFromStorage();
        Ruvi().ReinitializeSubscriptions();
    }
};

TEST_F(RuviSavedGameTest, ABedRestContinuesAsAWholeRestAndAnActionAsIdle) {
    Items().SetItemCount(ItemName::Item_Mental, 0);
    // There is a bed, so closing the panel sends her to it. The save is made while she is acting
    // with the resting flag on.
    Ruvi().OnMentalBreakPanelClosed();
    ASSERT_TRUE(Ruvi().IsMentalBreakResting());
    SaveAndContinue();
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::Resting);
    EXPECT_EQ(Ruvi().RestingDaysRemaining(), 2);
    // The continued game's days end the rest.
    NextDay();
    // Two days match the two restored above. Reaching 100 shows that the rest paid out in full
    // although the sleep was cut short by the save.
    NextDay();
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
    EXPECT_EQ(Mental(), 100);

    // The same state is saved as before but without the resting flag, so it comes back as idle
    // with no days to wait.
    StartDesk();
    SaveAndContinue();
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
    EXPECT_EQ(Ruvi().RestingDaysRemaining(), 0);
}

}  // namespace
}  // namespace game::testing
