/*
 * Pins the calendar arithmetic and label markup of GameDateUtils and the direction mapping of
 * AnimationHelper, mostly with tables of inputs and expected results. The calendar has 7-day
 * weeks, 4-week months and 12-month years, so 28 days to a month and 336 to a year, and day 0
 * falls in April of year 1. Labels are built from those same numbers in the order and with the
 * unit words of a language, which is passed in or taken from the current one.
 */
#include "Utilities/AnimationHelper.h"
#include "Utilities/GameDateUtils.h"

#include <gtest/gtest.h>

#include <limits>

using namespace game;

namespace {

TEST(GameDateUtils, DayCountsMapOntoTheCalendar) {
    struct Case {
        int dateCount, year, month, week, dayOfWeek;
    };
    // Counting starts three months into the year, so 84 days are added before dividing by 336. Day
    // 251 gives 335, the last day of year 1, and day 252 gives 336, the first of year 2. Day 33180
    // gives 33264 = 99 * 336, the start of year 100.
    const Case cases[] = {
        {0, 1, 4, 1, 1},     {6, 1, 4, 1, 7},      {7, 1, 4, 2, 1},      {27, 1, 4, 4, 7},
        {28, 1, 5, 1, 1},    {251, 1, 12, 4, 7},   {252, 2, 1, 1, 1},    {587, 2, 12, 4, 7},
        {588, 3, 1, 1, 1},   {33180, 100, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dateCount);
        EXPECT_EQ(GameDateUtils::GetYear(c.dateCount), c.year);
        EXPECT_EQ(GameDateUtils::GetMonth(c.dateCount), c.month);
        EXPECT_EQ(GameDateUtils::GetWeek(c.dateCount), c.week);
        EXPECT_EQ(GameDateUtils::GetDayOfWeek(c.dateCount), c.dayOfWeek);
    }
}

TEST(GameDateUtils, EveryDayCountGivesItsCalendarWithoutOverflow) {
    struct Case {
        int dateCount, year, month, week, dayOfWeek;
    };
    // Adding 84 to the first count does not fit in an int, while the second is the largest count
    // where it does. The first sum is 2147483731, or 6391320 years and 211 days; 211 is 7 months
    // and 15 days, hence month 8, week 3, day 2.
    const Case cases[] = {
        {std::numeric_limits<int>::max(), 6391321, 8, 3, 2},
        {std::numeric_limits<int>::max() - 84, 6391321, 5, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dateCount);
        EXPECT_EQ(GameDateUtils::GetYear(c.dateCount), c.year);
        EXPECT_EQ(GameDateUtils::GetMonth(c.dateCount), c.month);
        EXPECT_EQ(GameDateUtils::GetWeek(c.dateCount), c.week);
        EXPECT_EQ(GameDateUtils::GetDayOfWeek(c.dateCount), c.dayOfWeek);
    }
    // Here the sum is negative and the division truncates toward zero: -2147483564 / 336 gives
    // -6391320, and adding 1 gives the year. Rounding down would end one year lower.
    EXPECT_EQ(GameDateUtils::GetYear(std::numeric_limits<int>::min()), -6391319);
    EXPECT_EQ(GameDateUtils::FormatYearOnly(std::numeric_limits<int>::max(), 20, 16, Language::ja),
              "<size=20>6391321</size> <size=16>年</size>");
}

TEST(GameDateUtils, LabelsFollowEachLanguagesPattern) {
    struct Case {
        const char* name;
        // Filled in while the table is built, so the loop below only compares strings.
        std::string actual;
        std::string expected;
    };
    // The first size goes to the numbers and the second to the unit words. Year and month are
    // padded to two digits, the week is not, and a longer year is not cut. The month-week labels
    // dim each unit word and then restore full opacity, so that the next number is not dimmed as
    // well. For the English month-week case, 28 * 8 + 14 = 238; with the 84 added that is 322, or
    // 11 months and 14 days: month 12, week 3.
    const Case cases[] = {
        {"full ja", GameDateUtils::FormatFull(0, 48, 28, Language::ja),
         "<size=48>01</size> <size=28>年</size> <size=48>04</size> <size=28>月</size> <size=48>1</size> "
         "<size=28>週</size>"},
        {"full en", GameDateUtils::FormatFull(0, 48, 28, Language::en),
         "<size=28>Y</size> <size=48>01</size> <size=28>M</size> <size=48>04</size> <size=28>W</size> "
         "<size=48>1</size>"},
        {"full zh-CN", GameDateUtils::FormatFull(0, 60, 36, Language::zh_CN),
         "<size=60>01</size> <size=36>年</size> <size=60>04</size> <size=36>月</size> <size=36>第</size> "
         "<size=60>1</size> <size=36>周</size>"},
        {"full zh-TW", GameDateUtils::FormatFull(0, 60, 36, Language::zh_TW),
         "<size=60>01</size> <size=36>年</size> <size=60>04</size> <size=36>月</size> <size=36>第</size> "
         "<size=60>1</size> <size=36>週</size>"},
        {"full ko", GameDateUtils::FormatFull(0, 48, 28, Language::ko),
         "<size=48>01</size> <size=28>년</size> <size=48>04</size> <size=28>월</size> <size=48>1</size> "
         "<size=28>주</size>"},
        {"full unknown language falls back to ja", GameDateUtils::FormatFull(0, 48, 28, static_cast<Language>(42)),
         GameDateUtils::FormatFull(0, 48, 28, Language::ja)},
        {"year en", GameDateUtils::FormatYearOnly(0, 20, 16, Language::en), "<size=16>Y</size> <size=20>01</size>"},
        {"year ko", GameDateUtils::FormatYearOnly(0, 20, 16, Language::ko), "<size=20>01</size> <size=16>년</size>"},
        {"year zh-TW", GameDateUtils::FormatYearOnly(0, 20, 16, Language::zh_TW), "<size=20>01</size> <size=16>年</size>"},
        {"year of three digits", GameDateUtils::FormatYearOnly(33180, 20, 16, Language::ja),
         "<size=20>100</size> <size=16>年</size>"},
        {"month-week ko", GameDateUtils::FormatMonthWeekOnly(0, 28, 20, Language::ko),
         "<size=28>04</size> <alpha=#99><size=20>월</size><alpha=#FF> <size=28>1</size> "
         "<alpha=#99><size=20>주</size><alpha=#FF>"},
        {"month-week en", GameDateUtils::FormatMonthWeekOnly(28 * 8 + 14, 28, 20, Language::en),
         "<alpha=#99><size=20>M</size><alpha=#FF> <size=28>12</size> <alpha=#99><size=20>W</size><alpha=#FF> "
         "<size=28>3</size>"},
        {"month-week zh-CN", GameDateUtils::FormatMonthWeekOnly(0, 28, 20, Language::zh_CN),
         "<size=28>04</size> <alpha=#99><size=20>月</size><alpha=#FF> <alpha=#99><size=20>第</size><alpha=#FF> "
         "<size=28>1</size> <alpha=#99><size=20>周</size><alpha=#FF>"},
        {"month-week ja", GameDateUtils::FormatMonthWeekOnly(0, 28, 20, Language::ja),
         "<size=28>04</size> <alpha=#99><size=20>月</size><alpha=#FF> <size=28>1</size> "
         "<alpha=#99><size=20>週</size><alpha=#FF>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(GameDateUtils, LabelsAreJapaneseUntilTheSettingsExist) {
    // Holds only while nothing in the same test process has left settings with another language
    // behind.
    EXPECT_EQ(GameDateUtils::GetCurrentLanguage(), Language::ja);
    EXPECT_EQ(GameDateUtils::FormatFull(0, 48, 28), GameDateUtils::FormatFull(0, 48, 28, Language::ja));
}

TEST(AnimationHelper, FacingTableAndBlendValues) {
    using platform::Vector3;
    struct Case {
        Vector3 v;
        UnitDirection expected;
    };
    // Diagonals are ties between two axes, and their results are fixed here: (1, 1) goes with +x,
    // (-1, 1) with +y, (-1, -1) with -x and (1, -1) with -y. A zero vector gives BottomRight, as
    // (0, -1) does.
    const Case cases[] = {
        {{0, 0}, UnitDirection::BottomRight}, {{1, 0}, UnitDirection::TopRight},  {{0, 1}, UnitDirection::TopLeft},
        {{-1, 0}, UnitDirection::BottomLeft}, {{0, -1}, UnitDirection::BottomRight}, {{1, 1}, UnitDirection::TopRight},
        {{-1, 1}, UnitDirection::TopLeft},    {{-1, -1}, UnitDirection::BottomLeft}, {{1, -1}, UnitDirection::BottomRight},
    };
    for (const auto& c : cases) EXPECT_EQ(AnimationHelper::GetDirectionFromVector(c.v), c.expected) << c.v.x << "," << c.v.y;
    // The direction is that of target minus start, here (-1, 0). With the arguments swapped it
    // would be TopRight.
    EXPECT_EQ(AnimationHelper::UpdateDirection({2, 2}, {1, 2}), UnitDirection::BottomLeft);
    EXPECT_FLOAT_EQ(AnimationHelper::SetAnimationDirection(UnitDirection::BottomLeft), 0.3f);
    EXPECT_FLOAT_EQ(AnimationHelper::SetAnimationDirection(UnitDirection::BottomRight), 0.0f);
    EXPECT_FLOAT_EQ(AnimationHelper::SetAnimationDirection(UnitDirection::TopLeft), 0.6f);
    EXPECT_FLOAT_EQ(AnimationHelper::SetAnimationDirection(UnitDirection::TopRight), 1.0f);
    // A value outside the enumeration gets the same blend value as BottomRight.
    EXPECT_FLOAT_EQ(AnimationHelper::SetAnimationDirection(static_cast<UnitDirection>(9)), 0.0f);
}

}  // namespace
