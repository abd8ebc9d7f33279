/*
 * Builds the display text for numbers and for the stream's style, category and policy. Number text
 * is made here; the enum names are looked up in localisation tables under the enum's own name plus
 * "_name". No state is kept between calls.
 */
#include "UIParts/StreamingSettingPanel/StreamingTextFormat.h"


#include "Localization/LocalizationHelper.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"

namespace game {

std::string StreamingTextFormat::FormatNumber(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    // Drops the sign so it is not counted as a digit; working on the text also avoids negating the
    // smallest 64-bit value, which would overflow.
    if (negative) digits.erase(0, 1);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

std::string StreamingTextFormat::FormatPersonCount(std::int64_t value) {
    const std::string number = FormatNumber(value);
    std::string text = LocalizationHelper::GetString("StringUITable", "X人");
    if (text.empty()) return number + "人";
    std::string out;
    for (char c : text) {
        // Going byte by byte is enough for UTF-8, where the byte of 'X' cannot occur inside a
        // multi-byte character.
        if (c == 'X') out += number;
        else out.push_back(c);
    }
    return out;
}

std::string StreamingTextFormat::StyleName(StreamingStyle style) {
    const StreamStatus status = SettingsPageView::ConvertStyleToStatus(style);
    if (status == StreamStatus::None) return "-";
    return LocalizationHelper::GetString("StringStreamingStatusNameTable", EnumUtility::ToString(status) + "_name");
}

std::string StreamingTextFormat::CategoryName(StreamingCategory category) {
    if (category == StreamingCategory::None) return "-";
    return LocalizationHelper::GetString("StringStreamingCategoryTable", EnumUtility::ToString(category) + "_name");
}

std::string StreamingTextFormat::PolicyName(StreamingPolicy policy) {
    return LocalizationHelper::GetString("StringStreamingPolicyTable", EnumUtility::ToString(policy) + "_name");
}

}  // namespace game
