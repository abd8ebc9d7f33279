/*
 * Turns a running day count into calendar parts and into rich-text labels. The count is first
 * shifted by 84 days, then split with whole-number division into years of 336 days, months of 28
 * and weeks of 7, with results counted from 1. The label functions without a language argument
 * fetch the player's language and pass on to the overloads that take one. Those overloads choose
 * word order and unit words by language, with n as the font size of the numbers and u as that of
 * the unit words.
 */
#include "Utilities/GameDateUtils.h"

#include <fmt/format.h>

#include "Repository/Storage/Setting.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

namespace {

// The day count moved to the calendar's start, in 64 bits: the offset must not overflow even the
// largest count. Every result below then fits in 32 bits again.
std::int64_t CalendarDay(std::int32_t dateCount) {
    // The widening cast must come before the addition, or the sum would be computed in 32 bits.
    // Counts below -84 give a negative calendar day, for which the divisions below no longer yield
    // parts that start at 1.
    return static_cast<std::int64_t>(dateCount) + GameDateUtils::TotalStartDayOffset;
}

}  // namespace

std::int32_t GameDateUtils::GetYear(std::int32_t dateCount) {
    // Day 0 is calendar day 84, and 84 / 336 + 1 gives year 1. Day 252 is calendar day 336, the
    // first day of year 2.
    return static_cast<std::int32_t>(CalendarDay(dateCount) / DaysPerYear + 1);
}

std::int32_t GameDateUtils::GetMonth(std::int32_t dateCount) {
    // The remainder within the year picks the month: day 0 gives 84 / 28 + 1 = 4, and day 252
    // gives month 1 again.
    return static_cast<std::int32_t>((CalendarDay(dateCount) % DaysPerYear) / DaysPerMonth + 1);
}

std::int32_t GameDateUtils::GetWeek(std::int32_t dateCount) {
    // Week within the month, 1 to 4. Day 10 is calendar day 94; 94 % 28 = 10, and 10 / 7 + 1 = 2.
    return static_cast<std::int32_t>(((CalendarDay(dateCount) % DaysPerYear) % DaysPerMonth) / DaysPerWeek + 1);
}

std::int32_t GameDateUtils::GetDayOfWeek(std::int32_t dateCount) {
    // Months and years are whole numbers of weeks, so the weekday needs no reduction by year or
    // month first. Day 10 gives 94 % 7 + 1 = 4.
    return static_cast<std::int32_t>(CalendarDay(dateCount) % DaysPerWeek + 1);
}

Language GameDateUtils::GetCurrentLanguage() {
    const SaveDataStore* save = StoreAccess::Save();
    // Labels can be requested before a save or its settings exist, so both pointers are checked
    // before the value is read.
    if (!save || !save->Setting()) return Language::ja;
    return save->Setting()->CurrentLanguage().Value();
}

std::string GameDateUtils::FormatFull(std::int32_t dateCount, std::int32_t n, std::int32_t u) {
    return FormatFull(dateCount, n, u, GetCurrentLanguage());
}

std::string GameDateUtils::FormatYearOnly(std::int32_t dateCount, std::int32_t n, std::int32_t u) {
    return FormatYearOnly(dateCount, n, u, GetCurrentLanguage());
}

std::string GameDateUtils::FormatMonthWeekOnly(std::int32_t dateCount, std::int32_t n, std::int32_t u) {
    return FormatMonthWeekOnly(dateCount, n, u, GetCurrentLanguage());
}

std::string GameDateUtils::FormatFull(std::int32_t dateCount, std::int32_t n, std::int32_t u, Language language) {
    const auto y = GetYear(dateCount);
    const auto m = GetMonth(dateCount);
    const auto w = GetWeek(dateCount);
    switch (language) {
        case Language::en:
            // English puts the unit before its number, so u and n swap places in the argument
            // list. The placeholders are positional: a change to the text must keep the arguments
            // in step.
            return fmt::format("<size={0}>Y</size> <size={1}>{2:02}</size> <size={3}>M</size> <size={4}>{5:02}</size> "
                               "<size={6}>W</size> <size={7}>{8}</size>",
                               u, n, y, u, n, m, u, n, w);
        case Language::zh_CN:
        case Language::zh_TW:
            // Chinese has an extra word before the week number, so it takes eleven arguments; the
            // two scripts differ only in the last one. Year and month are padded to two digits,
            // the week is not.
            return fmt::format("<size={0}>{1:02}</size> <size={2}>年</size> <size={3}>{4:02}</size> <size={5}>月</size> "
                               "<size={6}>第</size> <size={7}>{8}</size> <size={9}>{10}</size>",
                               n, y, u, n, m, u, u, n, w, u, language == Language::zh_CN ? "周" : "週");
        case Language::ko:
            return fmt::format("<size={0}>{1:02}</size> <size={2}>년</size> <size={3}>{4:02}</size> <size={5}>월</size> "
                               "<size={6}>{7}</size> <size={8}>주</size>",
                               n, y, u, n, m, u, n, w, u);
        default:
            // Japanese, and the form for a language without a case of its own. Day 0 with sizes 30
            // and 20 writes 01, 04 and 1 at size 30 and the unit words at size 20.
            return fmt::format("<size={0}>{1:02}</size> <size={2}>年</size> <size={3}>{4:02}</size> <size={5}>月</size> "
                               "<size={6}>{7}</size> <size={8}>週</size>",
                               n, y, u, n, m, u, n, w, u);
    }
}

std::string GameDateUtils::FormatYearOnly(std::int32_t dateCount, std::int32_t n, std::int32_t u, Language language) {
    const auto y = GetYear(dateCount);
    switch (language) {
        case Language::en: return fmt::format("<size={0}>Y</size> <size={1}>{2:02}</size>", u, n, y);
        case Language::ko: return fmt::format("<size={0}>{1:02}</size> <size={2}>년</size>", n, y, u);
        // Japanese and both Chinese scripts share the same year sign, so they need no separate
        // case here.
        default: return fmt::format("<size={0}>{1:02}</size> <size={2}>年</size>", n, y, u);
    }
}

std::string GameDateUtils::FormatMonthWeekOnly(std::int32_t dateCount, std::int32_t n, std::int32_t u,
                                               Language language) {
    // Unit words are dimmed between these two tags.
    constexpr const char* D = "<alpha=#99>";
    // Restores full opacity. It follows each unit word directly, so the numbers stay undimmed.
    constexpr const char* F = "<alpha=#FF>";
    const auto m = GetMonth(dateCount);
    const auto w = GetWeek(dateCount);
    switch (language) {
        case Language::en:
            return fmt::format("{0}<size={1}>M</size>{2} <size={3}>{4:02}</size> {5}<size={6}>W</size>{7} "
                               "<size={8}>{9}</size>",
                               D, u, F, n, m, D, u, F, n, w);
        case Language::zh_CN:
        case Language::zh_TW:
            // The script-dependent week word is passed last, as argument 13, while argument 12 is
            // the tag that closes the dimming; hence 13 stands before 12 in the text.
            return fmt::format("<size={0}>{1:02}</size> {2}<size={3}>月</size>{4} {5}<size={6}>第</size>{7} "
                               "<size={8}>{9}</size> {10}<size={11}>{13}</size>{12}",
                               n, m, D, u, F, D, u, F, n, w, D, u, F, language == Language::zh_CN ? "周" : "週");
        case Language::ko:
            return fmt::format("<size={0}>{1:02}</size> {2}<size={3}>월</size>{4} <size={5}>{6}</size> "
                               "{7}<size={8}>주</size>{9}",
                               n, m, D, u, F, n, w, D, u, F);
        default:
            return fmt::format("<size={0}>{1:02}</size> {2}<size={3}>月</size>{4} <size={5}>{6}</size> "
                               "{7}<size={8}>週</size>{9}",
                               n, m, D, u, F, n, w, D, u, F);
    }
}

}  // namespace game
