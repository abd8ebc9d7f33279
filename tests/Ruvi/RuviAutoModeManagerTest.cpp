/*
 * Runs Ruvi's auto mode frame by frame in a small furnished office and checks when she acts, which
 * equipment she picks and what switches the mode off. A test calls Begin with master data first,
 * then places furniture, then starts auto mode and ticks frames until her state changes. Times are
 * frame counts divided by 60, compared within 2.5 frames. The manager and her state carry over
 * between looped cases, so each case resets them or calls Begin again before it measures.
 */
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Manager/NoticeManager.h"
#include "RuviOfficeFixture.h"

namespace game::testing {
namespace {

using platform::Vector3Int;

class RuviAutoModeManagerTest : public RuviOfficeFixture {
protected:
    RuviAutoModeManager& Auto() { return RuviAutoModeManager::Instance(); }
    bool IsOn() { return Auto().IsAutoMode().Value(); }
    RuviActionState StateNow() { return Ruvi().CurrentState().Value(); }
    // Seconds of frames until she starts an action in auto mode, or -1.
    double SecondsToFirstAction() {
        // The limit of 1200 frames is 20 s, far beyond the 3 s wait, so a negative count means no
        // action is coming. 180 frames give 3.0.
        const int frames = FramesTo([&] { return StateNow() == RuviActionState::DoingEquipmentAction; }, 1200);
        return frames < 0 ? -1.0 : frames / 60.0;
    }
    // The equipment auto mode picks over many fresh starts, mental set to `mental` each time.
    std::set<BuildingName> Picks(int mental, int trials = 40) {
        std::set<BuildingName> picked;
        for (int i = 0; i < trials; ++i) {
            // Stopping and resetting makes each trial start idle with a new wait. Mental is set
            // before the start because the previous trial may have changed it.
            Auto().StopAutoMode();
            Ruvi().ResetState();
            Ruvi().ReinitializeSubscriptions();
            SetCount(ItemName::Item_Mental, mental);
            Auto().StartAutoMode();
            // One trial without an action ends the run, since each further one could cost another
            // 20 s of frames.
            if (SecondsToFirstAction() < 0) {
                ADD_FAILURE() << "no action started";
                break;
            }
            picked.insert(Ruvi().EquipmentActionTarget());
        }
        return picked;
    }
};

TEST_F(RuviAutoModeManagerTest, LowMentalPrefersWhatRestoresIt) {
    struct Case {
        const char* name;
        bool withBed;
        int mental;
        std::set<BuildingName> expected;
    };
    // The limit lies between 10 and 11: at 10 only the bed is picked, at 11 all three pieces turn
    // up. Without a bed, low mental falls back to whatever is there instead of leaving her idle.
    const std::vector<Case> cases{
        {"mental 10, a bed among others", true, 10, {Bed}},
        {"mental 1, a bed among others", true, 1, {Bed}},
        {"mental 11, every candidate", true, 11, {Desk, Bed, Tv}},
        {"mental 5, nothing restores it", false, 5, {Desk, Tv}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMasterData data = OfficeData();
        data.Equipment.push_back(EquipmentRow(Tv, 2, -1, EquipmentCharaAnimation::TV));
        // The TV touches mental too, but with -5. The cases at 10 and 1 therefore also check that
        // a negative reward does not count as restoring it.
        data.EquipmentActions.push_back(ActionRow(Tv, {{"Status_Talk", 1}, {"Item_Mental", -5}}));
        Begin(data);
        Place(Desk, {1, 1, 0});
        Place(Tv, {3, 1, 0});
        if (c.withBed) Place(Bed, {5, 1, 0});
        // A fixed seed repeats the same draws on each run; the 40 trials have to turn up the whole
        // expected set, and nothing else.
        platform::Random::Instance().Seed(11);
        EXPECT_EQ(Picks(c.mental), c.expected);
    }
}

TEST_F(RuviAutoModeManagerTest, TheFirstAttemptWaitsThreeSecondsOfWorldTime) {
    Begin(OfficeData());
    Place(Desk, {1, 1, 0});
    struct Case {
        const char* name;
        GameSpeed speed;
        bool stopTwoSeconds;
        double expected;
    };
    // The wait is 3 s of world time: high speed halves it to 1.5 s of frames, and 2 s of stopped
    // time in front make it 5.
    const std::vector<Case> cases{{"normal", GameSpeed::Normal, false, 3.0},
                                  {"high", GameSpeed::High, false, 1.5},
                                  {"normal, 2 s stopped first", GameSpeed::Normal, true, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Auto().StopAutoMode();
        Ruvi().ResetState();
        SetSpeed(c.speed);
        // Set before the start, so that in the stopped case the wait begins with world time
        // standing still.
        State().SetIsWorldTimeRunning(!c.stopTwoSeconds);
        Auto().StartAutoMode();
        if (c.stopTwoSeconds) {
            RunSeconds(2);
            EXPECT_EQ(StateNow(), RuviActionState::IdleAtOffice);
            State().SetIsWorldTimeRunning(true);
        }
        const double seconds = SecondsToFirstAction();
        // The helper counts only from the moment time runs again, so the 2 s already spent are
        // added back: 2 + 3 = 5.
        EXPECT_NEAR(seconds + (c.stopTwoSeconds ? 2.0 : 0.0), c.expected, 2.5 / 60.0);
    }
}

TEST_F(RuviAutoModeManagerTest, ItWaitsWhileSheIsBusyAndGoesOnAfterwards) {
    Begin(OfficeData());
    Place(Desk, {1, 1, 0});
    Auto().StartAutoMode();
    ASSERT_GT(SecondsToFirstAction(), 0);
    // The desk's 8 s, its beat, then 3 s idle before the next.
    const int frames = FramesTo([&] { return StateNow() == RuviActionState::IdleAtOffice; });
    EXPECT_NEAR(frames / 60.0, 8.5, 2.5 / 60.0);
    EXPECT_NEAR(SecondsToFirstAction(), 3.0, 2.5 / 60.0);

    // A break does not turn it off; she acts again once the rest is over.
    SetCount(ItemName::Item_Mental, 0);
    // With mental at 0, closing the break panel sends her to rest; auto mode has to stay on
    // without acting.
    Ruvi().OnMentalBreakPanelClosed();
    ASSERT_TRUE(Ruvi().IsResting());
    RunSeconds(10);
    EXPECT_TRUE(IsOn());
    EXPECT_TRUE(Ruvi().IsResting());
    NextDay();
    NextDay();
    // The two days must have ended her rest, or the wait measured next would not start from idle.
    ASSERT_EQ(StateNow(), RuviActionState::IdleAtOffice);
    EXPECT_NEAR(SecondsToFirstAction(), 3.0, 2.5 / 60.0);

    // A commission trip turns it off.
    Ruvi().StartMovingToCommission(BuildingName::Building_MaidCafe);
    EXPECT_FALSE(IsOn());
}

TEST_F(RuviAutoModeManagerTest, TurnedOffWhileWaitingItNeverActsAndARestartWaitsAfresh) {
    Begin(OfficeData());
    Place(Desk, {1, 1, 0});
    Auto().StartAutoMode();
    // Stopped half a second short of the 3 s. The 5 s that follow run well past the point where
    // the old wait would have ended.
    RunSeconds(2.5);
    Auto().StopAutoMode();
    RunSeconds(5);
    EXPECT_EQ(StateNow(), RuviActionState::IdleAtOffice);
    Auto().StartAutoMode();
    Auto().StartAutoMode();  // on already: the running loop stays the only one
    EXPECT_NEAR(SecondsToFirstAction(), 3.0, 2.5 / 60.0);
}

TEST_F(RuviAutoModeManagerTest, AnOfficeWithNothingUsableTurnsItOffWithANotice) {
    struct Case {
        const char* name;
        std::function<void(TestMasterData&)> edit;
        std::function<void()> furnish;
    };
    // Each case leaves the office without one usable piece, for a different reason. The edits
    // reach the desk by index 0 in both lists.
    const std::vector<Case> cases{
        {"no equipment", [](TestMasterData&) {}, [] {}},
        {"a zero duration", [](TestMasterData& d) { d.Equipment[0].ActionDurationDay = 0; },
         [this] { Place(Desk, {1, 1, 0}); }},
        {"only zero rewards", [](TestMasterData& d) { d.EquipmentActions[0].ActionRewardList = {{"Item_Money", 0}}; },
         [this] { Place(Desk, {1, 1, 0}); }},
        {"no action record", [](TestMasterData& d) { d.EquipmentActions.erase(d.EquipmentActions.begin()); },
         [this] { Place(Desk, {1, 1, 0}); }},
        {"used up", [](TestMasterData& d) { d.Equipment[0].ActionUsageMax = 1; },
         [this] {
             // Usage is counted on the placed building, so it can be consumed only after placing;
             // with a maximum of 1, one use leaves none.
             Place(Desk, {1, 1, 0});
             BuildingAt({1, 1, 0})->ConsumeActionUsage();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMasterData data = OfficeData();
        // Relies on the bed being the last entry of both lists, which leaves the desk in front for
        // the edits.
        data.Equipment.pop_back();  // no bed
        data.EquipmentActions.pop_back();
        // Master data is edited before Begin takes it, while furniture needs the begun game.
        c.edit(data);
        Begin(data);
        c.furnish();
        // Drops notices left by the previous case, so that the count of one below belongs to this
        // case.
        NoticeManager::Instance()->Clear();
        Auto().StartAutoMode();
        // Just past the 3 s wait, so exactly one attempt has been made.
        RunSeconds(3.2);
        EXPECT_FALSE(IsOn());
        EXPECT_EQ(StateNow(), RuviActionState::IdleAtOffice);
        const auto& notices = NoticeManager::Instance()->PendingNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].Message, "アクション可能な機材がありません");
        EXPECT_EQ(notices[0].Type, NoticeType::Info);
        EXPECT_FLOAT_EQ(notices[0].Duration, 3.0f);
        // Longer than another full wait: a loop still running would have reached a second attempt.
        RunSeconds(5);
        EXPECT_EQ(notices.size(), 1u);
    }
}

TEST_F(RuviAutoModeManagerTest, AnErrorEndsTheLoopAndTurnsItOff) {
    Begin(OfficeData());
    Place(Desk, {1, 1, 0});
    // Throws out of the state change itself, at the moment auto mode starts her action.
    auto sub = Ruvi().CurrentState().Subscribe([](RuviActionState state) {
        if (state == RuviActionState::DoingEquipmentAction) throw std::runtime_error("figure lost");
    });
    Auto().StartAutoMode();
    RunSeconds(3.5);
    EXPECT_FALSE(IsOn());
    // The throwing subscriber has to go before the restart, or the next action would fail in the
    // same way.
    sub.Dispose();
    // A fresh start runs again.
    Ruvi().ResetState();
    Auto().StartAutoMode();
    EXPECT_GT(SecondsToFirstAction(), 0);
    EXPECT_TRUE(IsOn());
}

}  // namespace
}  // namespace game::testing
