/*
 * Checks the day clock that turns frame seconds into a stored day count, and the conversion
 * between that count and a year, month, week and day. A model is built on the game's
 * SystemStorage, receives frame times through Update and moves the stored counter on, which the
 * tests read back through Count. The world-time flag in the state store decides whether the clock
 * runs, so the model and the store share one paused state. A day lasts 8 seconds at normal speed
 * and 4 at high speed, and the expected numbers rest on that.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "support/Game/GameTestFixture.h"
#include "GameFlow/CalendarModel.h"
#include "Manager/AutoSaveManager.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"

using namespace game;
using namespace game::testing;

namespace {

constexpr int Max = std::numeric_limits<int>::max();

class CalendarModelTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        Install(TestMasterData{});
        _game = StartNewGame();
        // The clock follows this flag; with it false, Update would pass no time and the day counts
        // below would stay put.
        State().SetIsWorldTimeRunning(true);
    }
    std::shared_ptr<SystemStorage> Storage() { return _game->GetSystemStorage(); }
    int Count() { return Storage()->CurrentDateCount().Value(); }

    std::shared_ptr<GameStorage> _game;
};

// Day 0 is the first day of month 4 in year 1, and a month has four weeks of seven days. For 319:
// 252 days reach year 2, 56 more reach month 3, and the last 11 are one week and four days, which
// gives week 2, day 5. The count -84 is three months before day 0, the first day of year 1.
TEST(GameDateTest, CountersAndDatesConvertBothWays) {
    struct Case {
        int count;
        GameDate date;
    };
    const std::vector<Case> cases{
        {0, {1, 4, 1, 1}},   {251, {1, 12, 4, 7}}, {252, {2, 1, 1, 1}},
        {-84, {1, 1, 1, 1}}, {319, {2, 3, 2, 5}},  {27, {1, 4, 4, 7}},
        {28, {1, 5, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(GameDate::FromDateCount(c.count), c.date);
        EXPECT_EQ(c.date.ToDateCount(), c.count);
    }
    // Negative counts take part because integer division in C++ rounds toward zero, which gives
    // wrong months and days below 0 unless it is allowed for.
    for (int n = -84; n < 2000; ++n) ASSERT_EQ(GameDate::FromDateCount(n).ToDateCount(), n);
    EXPECT_EQ(GameDate::FromDateCount(Max).ToDateCount(), Max);
}

TEST_F(CalendarModelTest, FramesTurnIntoDays) {
    struct Case {
        const char* name;
        bool fast;
        std::vector<float> frames;
        int days;
        float progress;
    };
    const std::vector<Case> cases{
        {"short frames stay in the day", false, {1.0f, 2.0f, 4.5f}, 0, 7.5f / 8.0f},
        {"exactly one day completes it", false, {8.0f}, 1, 0.0f},
        {"frames add up to a day", false, {3.0f, 3.0f, 3.0f}, 1, 1.0f / 8.0f},
        {"one long frame, normal speed", false, {17.0f}, 2, 1.0f / 8.0f},
        {"one long frame, high speed", true, {17.0f}, 4, 1.0f / 4.0f},
        {"high speed days last 4 s", true, {2.0f, 2.0f, 2.0f}, 1, 0.5f},
        {"a very long frame crosses many days", false, {8.0f * 400 + 4.0f}, 400, 0.5f},
        {"negative frame times count as 0", false, {5.0f, -3.0f, -100.0f, 3.0f}, 1, 0.0f},
        {"a frame time that is no number passes no time", false,
         {2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}, 0, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The day is set before the model is built, so a case starts at day 10 with no seconds
        // elapsed, whatever the case before it left.
        Storage()->SetDateCount(10);
        CalendarModel calendar(Storage());
        calendar.SetFastMode(c.fast);
        for (float dt : c.frames) calendar.Update(dt);
        EXPECT_EQ(Count(), 10 + c.days);
        EXPECT_EQ(calendar.CurrentDateCount().Value(), 10 + c.days);
        EXPECT_EQ(calendar.CurrentDate().Value(), GameDate::FromDateCount(10 + c.days));
        // The progress is what remains after whole days: 17 s at high speed are four days of 4 s
        // with 1 s over, so 1/4.
        EXPECT_FLOAT_EQ(calendar.DayProgressFraction(), c.progress);
    }
}

TEST_F(CalendarModelTest, SwitchingSpeedKeepsTheElapsedSeconds) {
    CalendarModel calendar(Storage());
    calendar.Update(6.0f);
    EXPECT_FLOAT_EQ(calendar.DayProgressFraction(), 0.75f);
    // The switch changes the length of the day and not the 6 s elapsed. The overfull day ends with
    // the next Update, not here.
    calendar.SetFastMode(true);
    EXPECT_FLOAT_EQ(calendar.CurrentDayDuration(), CalendarModel::FastDayDuration);
    EXPECT_FLOAT_EQ(calendar.DayProgressFraction(), 1.0f);  // 6 s of a 4 s day, shown as full
    calendar.Update(1.0f);
    EXPECT_EQ(Count(), 1);
    EXPECT_FLOAT_EQ(calendar.DayProgressFraction(), 0.75f);  // 2 s carried over plus this frame's 1 s
}

TEST_F(CalendarModelTest, StoppedWorldTimeStopsTheClockWhoeverStopsIt) {
    CalendarModel calendar(Storage());
    std::vector<bool> paused;
    // Subscribing reports the present value at once, which is the first false in the list at the
    // end.
    auto sub = calendar.IsPaused().Subscribe([&](bool p) { paused.push_back(p); });
    calendar.Update(3.0f);

    State().SetIsWorldTimeRunning(false);  // e.g. a panel that stops world time
    EXPECT_TRUE(calendar.IsPaused().Value());
    // These 100 s are dropped, not saved up: 3 s stay elapsed, and the 5 s after Resume complete
    // the day.
    calendar.Update(100.0f);
    EXPECT_EQ(Count(), 0);
    EXPECT_FLOAT_EQ(calendar.DayProgressFraction(), 3.0f / 8.0f);

    calendar.Resume();
    EXPECT_TRUE(State().IsWorldTimeRunning().Value());
    calendar.Update(5.0f);
    EXPECT_EQ(Count(), 1);

    calendar.Pause();
    EXPECT_FALSE(State().IsWorldTimeRunning().Value());
    calendar.Update(8.0f);
    EXPECT_EQ(Count(), 1);
    // The clock resumes through the store alone, without a call on the model.
    State().SetIsWorldTimeRunning(true);
    calendar.Update(8.0f);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(paused, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(CalendarModelTest, AModelMadeWhileTimeIsStoppedStartsPaused) {
    State().SetIsWorldTimeRunning(false);
    // No change of the flag follows the construction, so the model has to read its present value.
    CalendarModel calendar(Storage());
    EXPECT_TRUE(calendar.IsPaused().Value());
    calendar.Update(20.0f);
    EXPECT_EQ(Count(), 0);
}

TEST_F(CalendarModelTest, EachDayOfALongFrameRunsItsEventsInOrder) {
    // Day 27 is the last day of month 4; a frame of two days enters month 5 and then its second day.
    Storage()->SetDateCount(27);
    std::vector<std::string> events;
    // The order of subscription decides the order within a day: the save is set up first, then the
    // rest count-down, then the calendar, whose own observers follow it.
    AutoSaveManager autoSave(Storage(), [&] {
        events.push_back("save " + std::to_string(Count()));
        return platform::WriteHandle();
    });
    platform::CompositeDisposable subs;
    // Subscribed at load, like the rest count-down: runs after the save, before the calendar.
    subs.Add(Storage()->CurrentDateCount().AsObservable().Skip(1).Subscribe(
        [&](int n) { events.push_back("rest " + std::to_string(n)); }));
    CalendarModel calendar(Storage());
    subs.Add(calendar.CurrentDateCount().AsObservable().Skip(1).Subscribe(
        [&](int n) { events.push_back("count " + std::to_string(n)); }));
    subs.Add(calendar.CurrentDate().AsObservable().Skip(1).Subscribe([&](const GameDate& d) {
        events.push_back("date " + std::to_string(d.Month) + "/" + std::to_string(d.Week) + "/" +
                         std::to_string(d.Day));
    }));
    subs.Add(calendar.OnNewWeek().Subscribe([&](const GameDate& d) {
        events.push_back(d.Week == 1 ? "new month" : "new week");
    }));

    // 16.5 s are two days and half a second. Day 28 must reach its observers before day 29 is
    // counted, or they would miss the first of month 5.
    calendar.Update(16.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"save 28", "rest 28", "count 28", "date 5/1/1", "new month",
                                                "rest 29", "count 29", "date 5/1/2"}));
    events.clear();
    // 48 s and the half second left over make six more days, 30 to 35. No month begins among them,
    // so neither a new month nor a save is due.
    calendar.Update(8.0f * 6);  // through day 35, the first of week 2
    EXPECT_EQ(std::count(events.begin(), events.end(), "new week"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "new month"), 0);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("save"); }),
              0);
}

TEST_F(CalendarModelTest, TheDayCounterStopsAtItsLimit) {
    Storage()->SetDateCount(Max - 1);
    CalendarModel calendar(Storage());
    // 26 s hold three days, but there is room for one before the counter would overflow.
    calendar.Update(8.0f * 3 + 2.0f);
    EXPECT_EQ(Count(), Max);
    EXPECT_EQ(calendar.CurrentDateCount().Value(), Max);
    EXPECT_EQ(calendar.CurrentDate().Value(), GameDate::FromDateCount(Max));
    calendar.Update(1.0e30f);  // no endless loop once no day can pass
    EXPECT_EQ(Count(), Max);
    EXPECT_GE(calendar.DayProgressFraction(), 0.0f);
    EXPECT_LE(calendar.DayProgressFraction(), 1.0f);
}

TEST_F(CalendarModelTest, ADisposedModelNoLongerFollowsOrAdvances) {
    CalendarModel calendar(Storage());
    calendar.Update(4.0f);
    calendar.Dispose();
    // With 4 s already elapsed, these 8 s would complete a day if the model still ran.
    calendar.Update(8.0f);
    EXPECT_EQ(Count(), 0);
    Storage()->SetDateCount(50);
    State().SetIsWorldTimeRunning(false);
    // Dispose leaves the last values standing, day 0 and not paused, although the storage and the
    // store have moved on.
    EXPECT_EQ(calendar.CurrentDateCount().Value(), 0);
    EXPECT_FALSE(calendar.IsPaused().Value());
    calendar.Dispose();  // twice is harmless
}

TEST_F(CalendarModelTest, AFreshModelStartsTheDayFromZero) {
    {
        CalendarModel calendar(Storage());
        calendar.SetFastMode(true);
        // 3.95 s stop just short of a 4 s day. If the next model took these seconds over, its own
        // 7.9 s would pass a day.
        calendar.Update(7.9f / 2);
    }
    CalendarModel calendar(Storage());
    EXPECT_FALSE(calendar.IsFastMode().Value());
    EXPECT_FLOAT_EQ(calendar.DayProgressFraction(), 0.0f);
    calendar.Update(7.9f);
    EXPECT_EQ(Count(), 0);
}

}  // namespace
