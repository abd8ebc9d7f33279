#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The game's calendar: a day count (0 on a new game's first day) to year, month and week, and the
// localised rich-text date labels of the calendar, the save slots and the clear screen.
class GameDateUtils {
public:
    static constexpr std::int32_t DaysPerWeek = 7;
    static constexpr std::int32_t WeeksPerMonth = 4;
    static constexpr std::int32_t MonthsPerYear = 12;
    static constexpr std::int32_t DaysPerMonth = DaysPerWeek * WeeksPerMonth;
    static constexpr std::int32_t DaysPerYear = DaysPerMonth * MonthsPerYear;
    // A new game starts at the beginning of the fourth month of year 1.
    static constexpr std::int32_t StartMonthOffset = 3;
    static constexpr std::int32_t TotalStartDayOffset = StartMonthOffset * DaysPerMonth;

    static std::int32_t GetYear(std::int32_t dateCount);
    static std::int32_t GetMonth(std::int32_t dateCount);
    static std::int32_t GetWeek(std::int32_t dateCount);
    static std::int32_t GetDayOfWeek(std::int32_t dateCount);

    // The player's language, Japanese until the settings exist.
    static Language GetCurrentLanguage();

    static std::string FormatFull(std::int32_t dateCount, std::int32_t numberSize, std::int32_t unitSize);
    static std::string FormatYearOnly(std::int32_t dateCount, std::int32_t numberSize, std::int32_t unitSize);
    static std::string FormatMonthWeekOnly(std::int32_t dateCount, std::int32_t numberSize, std::int32_t unitSize);

    static std::string FormatFull(std::int32_t dateCount, std::int32_t numberSize, std::int32_t unitSize, Language language);
    static std::string FormatYearOnly(std::int32_t dateCount, std::int32_t numberSize, std::int32_t unitSize,
                                      Language language);
    static std::string FormatMonthWeekOnly(std::int32_t dateCount, std::int32_t numberSize, std::int32_t unitSize,
                                           Language language);
};

}  // namespace game
