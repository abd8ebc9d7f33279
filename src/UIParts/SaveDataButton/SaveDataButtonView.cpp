/*
 * Fills a save slot's button and turns raw save values into the player's language. A screen passes
 * a slot number and an optional save: without one the empty state is shown, otherwise the stored
 * date is parsed and reformatted and the data state is shown. The two state objects are switched
 * together, so one is on while the other is off. Elements are held by weak references and looked
 * up at each write, so a missing or destroyed one is skipped. The formatting and parsing functions
 * are static and touch no view state.
 */
#include "UIParts/SaveDataButton/SaveDataButtonView.h"
#include "Utilities/CommissionTexts.h"

#include <cstdio>

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "Utilities/GameDateUtils.h"

namespace game {

using platform::RefOf;

namespace {

constexpr std::int32_t AutoSlot = -1;
// The in-game date's digits and unit words, as rich-text sizes.
constexpr std::int32_t GameTimeNumberSize = 48;
constexpr std::int32_t GameTimeUnitSize = 28;

void Write(const platform::WeakRef<platform::Text>& element, const std::string& text) {
    if (platform::Text* t = element.Get()) t->SetText(text);
}

// Activates the text's own object, which turning on the surrounding data state would not do.
void Show(const platform::WeakRef<platform::Text>& element) {
    if (platform::Text* t = element.Get()) t->GetGameObject().SetActive(true);
}

void SetActive(const platform::WeakRef<platform::GameObject>& object, bool active) {
    if (platform::GameObject* o = object.Get()) o->SetActive(active);
}

// Takes three integers to match the formats used here. Output beyond 31 characters is cut off, not
// overrun; a date such as "2026. 12. 31. " needs 14.
std::string Printf(const char* format, int a, int b, int c) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; ParseSaveDate checks that first. February
// 2024 gives 29, February 2026 gives 28.
int DaysIn(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// The twelve-hour clock: 0 and 12 read 12.
int TwelveHour(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

}  // namespace

void SaveDataButtonView::SetSlotNumberText(platform::Text* text) { _slotNumberText = RefOf(text); }
void SaveDataButtonView::SetSaveDateText(platform::Text* text) { _saveDateText = RefOf(text); }
void SaveDataButtonView::SetGameTimeText(platform::Text* text) { _gameTimeText = RefOf(text); }
void SaveDataButtonView::SetMoneyText(platform::Text* text) { _moneyText = RefOf(text); }
void SaveDataButtonView::SetFanCountText(platform::Text* text) { _fanCountText = RefOf(text); }
void SaveDataButtonView::SetEmptyStateObject(platform::GameObject* object) {
    _emptyStateObject = object ? object->Ref() : platform::WeakRef<platform::GameObject>();
}
void SaveDataButtonView::SetDataStateObject(platform::GameObject* object) {
    _dataStateObject = object ? object->Ref() : platform::WeakRef<platform::GameObject>();
}

void SaveDataButtonView::SetFromSaveDisplay(std::int32_t slotNumber, const std::optional<SaveDisplay>& saveDisplay) {
    if (!saveDisplay) {
        SetEmpty(slotNumber);
        return;
    }
    const std::string gameTime = FormatGameTime(saveDisplay->DateCount());
    const std::optional<std::tm> saved = ParseSaveDate(saveDisplay->SaveDate());
    // A date that does not parse is shown exactly as stored, so the slot still displays its save.
    const std::string saveDate = saved ? FormatSaveDate(*saved) : saveDisplay->SaveDate();
    SetData(slotNumber, saveDate, gameTime, saveDisplay->Money(), saveDisplay->FanCount());
}

void SaveDataButtonView::SetEmpty(std::int32_t slotNumber) {
    _slotNumber = slotNumber;
    Write(_slotNumberText, FormatSlotNumber(slotNumber));
    SetActive(_emptyStateObject, true);
    SetActive(_dataStateObject, false);
    // Resets the hidden texts too, so no values of an earlier save remain in them.
    ClearTexts();
}

void SaveDataButtonView::SetData(std::int32_t slotNumber, const std::string& saveDate, const std::string& gameTime,
                                 std::int64_t money, std::int32_t fanCount) {
    _slotNumber = slotNumber;
    Write(_slotNumberText, FormatSlotNumber(slotNumber));
    SetActive(_emptyStateObject, false);
    SetActive(_dataStateObject, true);
    Write(_saveDateText, saveDate);
    Write(_gameTimeText, gameTime);
    Write(_moneyText, FormatMoney(money));
    Write(_fanCountText, FormatFanCount(fanCount));
    for (const auto* element : {&_saveDateText, &_gameTimeText, &_moneyText, &_fanCountText}) Show(*element);
}

// Leaves the slot number alone, since an empty slot still shows it.
void SaveDataButtonView::ClearTexts() {
    for (const auto* element : {&_saveDateText, &_gameTimeText, &_moneyText, &_fanCountText}) Write(*element, NoValueText);
}

std::string SaveDataButtonView::AutoSlotText() { return LocalizationHelper::UiText("SaveSlot_Auto"); }

std::string SaveDataButtonView::FormatSlotNumber(std::int32_t slotNumber) {
    if (slotNumber == AutoSlot) return AutoSlotText();
    // At least two digits after the sign, so -2 reads "-02".
    char buffer[16];
    // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
    // bits. Its text, "-2147483648", is 11 characters and fits the buffer.
    const long long magnitude = slotNumber < 0 ? -static_cast<long long>(slotNumber) : slotNumber;
    std::snprintf(buffer, sizeof buffer, "%s%02lld", slotNumber < 0 ? "-" : "", magnitude);
    return buffer;
}

std::string SaveDataButtonView::FormatGameTime(std::int32_t dateCount) {
    return GameDateUtils::FormatFull(dateCount, GameTimeNumberSize, GameTimeUnitSize);
}

std::string SaveDataButtonView::FormatSaveDate(const std::tm& dateTime) {
    return FormatSaveDate(dateTime, LocalizationHelper::CurrentLocaleCode());
}

// Any code not tested here gets the Japanese form. For 14:05:09 on 7 March 2026, "en" gives
// "3/7/2026 2:05:09 PM", "zh-CN" "2026/3/7 14:05:09", "zh-TW" "2026/3/7 下午 02:05:09", "ko" "2026.
// 3. 7. 오후 2:05:09" and the fallback "2026/03/07 14:05:09".
std::string SaveDataButtonView::FormatSaveDate(const std::tm& t, const std::string& localeCode) {
    // std::tm counts years from 1900 and months from 0; ParseSaveDate applies the reverse shift.
    const int year = t.tm_year + 1900, month = t.tm_mon + 1, day = t.tm_mday;
    const int hour = t.tm_hour, minute = t.tm_min, second = t.tm_sec;
    const bool pm = hour >= 12;
    if (localeCode == "en")  // en-US
        return Printf("%d/%d/%d ", month, day, year) + Printf("%d:%02d:%02d", TwelveHour(hour), minute, second) +
               (pm ? " PM" : " AM");
    if (localeCode == "zh-CN") return Printf("%d/%d/%d ", year, month, day) + Printf("%d:%02d:%02d", hour, minute, second);
    if (localeCode == "zh-TW")
        return Printf("%d/%d/%d ", year, month, day) + (pm ? "下午 " : "上午 ") +
               Printf("%02d:%02d:%02d", TwelveHour(hour), minute, second);
    if (localeCode == "ko")  // ko-KR
        return Printf("%d. %d. %d. ", year, month, day) + (pm ? "오후 " : "오전 ") +
               Printf("%d:%02d:%02d", TwelveHour(hour), minute, second);
    // ja-JP
    return Printf("%d/%02d/%02d ", year, month, day) + Printf("%d:%02d:%02d", hour, minute, second);
}

std::optional<std::tm> SaveDataButtonView::ParseSaveDate(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    // The %n stores how many characters were read and does not count as a field, so a full match
    // returns 6. The widths are upper limits, so "2026/3/7 4:05:09" is accepted as well.
    if (std::sscanf(text.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &consumed) != 6)
        return std::nullopt;
    // Refuses text left over after the seconds, which sscanf alone would ignore.
    if (static_cast<std::size_t>(consumed) != text.size()) return std::nullopt;
    // The month tests must stand before DaysIn, as short-circuiting keeps a bad month from
    // indexing its table. "2026/02/29" is refused here.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return std::nullopt;
    // The negative tests matter because %2d also reads a sign, as in "-1".
    if (hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    // Weekday, day of the year and the daylight flag stay zero and are not worked out;
    // FormatSaveDate reads none of them.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

std::string SaveDataButtonView::GroupDigits(std::int64_t value) { return CommissionTexts::FormatN0(value); }

std::string SaveDataButtonView::FormatMoney(std::int64_t money) {
    const std::string amount = GroupDigits(money);
    // The amount goes in for "{0}", while the fan count's entry uses a bare "X". Each placeholder
    // must match the one written in its table entry.
    return LocalizationHelper::GetString("StringUITable", "XG", {{"{0}", amount}});
}

std::string SaveDataButtonView::FormatFanCount(std::int32_t fanCount) {
    const std::string count = GroupDigits(fanCount);
    return LocalizationHelper::GetString("StringUITable", "X人", {{"X", count}});
}

}  // namespace game
