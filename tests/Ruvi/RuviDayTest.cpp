#include <memory>
#include <vector>

#include "GameFlow/CalendarModel.h"
#include "RuviOfficeFixture.h"
#include "Repository/Storage/SystemStorage.h"

namespace game::testing {
namespace {

// Her day as the main screen runs it: each frame the loop ticks and the calendar takes the frame's
// time; the player's speed sets both the day length and her action's pace.
class RuviDayTest : public RuviOfficeFixture {
protected:
    void SetUp() override {
        RuviOfficeFixture::SetUp();
        Begin(OfficeData());
        Place(Desk, {1, 1, 0});
        calendar = std::make_unique<CalendarModel>(_storage->GetSystemStorage(), State());
        _sub = Ruvi().OnEquipmentActionCompleted().Subscribe([this](BuildingName) { ++completed; });
    }
    void TearDown() override {
        _sub.Dispose();
        calendar.reset();
        RuviOfficeFixture::TearDown();
    }
    void MainFrames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            platform::FrameLoop::Instance().Tick(Step);
            calendar->Update(Step);
        }
    }
    int Day() { return System().CurrentDateCount().Value(); }

    std::unique_ptr<CalendarModel> calendar;
    int completed = 0;
    platform::Subscription _sub;
};

TEST_F(RuviDayTest, DaysAndActionsKeepPaceAtBothSpeedsAndStopTogether) {
    struct Case {
        const char* name;
        bool high;
        double actionEnds;  // seconds of frames
        double dayLength;
    };
    for (const Case& c : {Case{"normal", false, 8.5, 8.0}, Case{"high", true, 4.5, 4.0}}) {
        SCOPED_TRACE(c.name);
        Ruvi().ResetState();
        Ruvi().ReinitializeSubscriptions();
        completed = 0;
        // A fresh clock, as each entry into the main screen makes.
        calendar = std::make_unique<CalendarModel>(_storage->GetSystemStorage(), State());
        SetSpeed(c.high ? GameSpeed::High : GameSpeed::Normal);
        calendar->SetFastMode(c.high);
        const int start = Day();
        StartDesk();

        // Stopped for 3 s at the start: neither the day nor the action moves.
        calendar->Pause();
        MainFrames(3.0);
        EXPECT_EQ(Day(), start);
        EXPECT_FLOAT_EQ(calendar->DayProgressFraction(), 0.0f);
        EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::DoingEquipmentAction);
        calendar->Resume();

        MainFrames(c.actionEnds - 0.1);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(Day(), start + 1);
        MainFrames(0.2);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);

        // Half way into the twelfth day: eleven have passed.
        MainFrames(c.dayLength * 10.5 - (c.actionEnds + 0.1 - c.dayLength));
        EXPECT_EQ(Day(), start + 11);
    }
}

}  // namespace
}  // namespace game::testing
