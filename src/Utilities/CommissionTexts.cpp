/*
 * Builds the strings and picks the icons that describe a commission's rewards, costs and bonus
 * condition. Master data names its subjects as text, so those names are first parsed into enum
 * members, then turned into localized names or icons, with the raw text or no icon as the last
 * resort. Numbers pass through the shared formatters, and the bonus sentence is put together by
 * filling a localized pattern with coloured parts. No state is kept, so the methods can be called
 * in any order.
 */
#include "Utilities/CommissionTexts.h"

#include "Utilities/StatusFigureText.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

#include "Localization/LocalizationHelper.h"
#include "Repository/Enums/EnumUtility.h"

namespace game {

namespace {


// Wraps the text in an opening and a closing colour tag, so the colour ends with this value and
// does not run into the rest of the sentence.
std::string Colored(std::string_view text) {
    std::string out(CommissionTexts::Cyan);
    out.append(text).append(CommissionTexts::EndColor);
    return out;
}

std::string SignedGain(std::int64_t value) { return SignedFigure(value); }
// A raise of the maximum always reads as one ("+0" too); a negative count keeps its own sign, once.
std::string RaiseText(std::int64_t value) { return value < 0 ? CommissionTexts::FormatN0(value) : "+" + CommissionTexts::FormatN0(value); }

// Looks the text up in the enum's own index. When no member matches, out keeps the value it had,
// so callers must test the result before they use it.
template <GameEnum E>
bool TryParseExact(std::string_view text, E& out) {
    if (auto value = EnumTraits<E>::Index().FindValue(text, false)) {
        out = static_cast<E>(*value);
        return true;
    }
    return false;
}

}  // namespace

std::string CommissionTexts::FormatN0(std::int64_t value) {
    const bool negative = value < 0;
    // From the unsigned magnitude, so the smallest value keeps its digits.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the number of digits still to come is a multiple of three: for
        // 1234567 that is before the 2 (six left) and before the 5 (three left). The i > 0 test
        // keeps 123456 from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

std::string CommissionTexts::FormatReal(float value) {
    std::array<char, 64> buffer{};
    // Without a format or precision argument, to_chars writes the shortest form that round-trips,
    // and it ignores the locale, so the decimal mark is a point everywhere.
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

// The product is rounded to float before it is rounded to a whole number, and that order is part
// of the result. With the default rounding mode, 5 x 1.5 = 7.5 gives 8, while 3 x 1.5 = 4.5 gives
// 4. The limits are checked in double, which holds both int bounds exactly, because casting an
// out-of-range value to int is undefined.
std::int32_t CommissionTexts::ScaledCount(std::int32_t count, float multiplier) {
    const float product = static_cast<float>(count) * multiplier;
    const double rounded = std::nearbyint(static_cast<double>(product));
    if (!(rounded >= static_cast<double>(INT_MIN))) return INT_MIN;  // also NaN
    if (rounded > static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<std::int32_t>(rounded);
}

// Works in one of two modes. If the text holds the numbered placeholder of at least one given
// value, only numbered placeholders are filled and capital letters stay; otherwise the marker
// letters are used. The values are views, so the strings behind them must live until the call
// returns.
std::string CommissionTexts::FillPositional(std::string_view text, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> fill(values);
    std::string out;
    bool braces = false;
    for (std::size_t i = 0; i < fill.size() && !braces; ++i) {
        braces = text.find("{" + std::to_string(i) + "}") != std::string_view::npos;
    }
    if (braces) {
        // One pass over the text, so a value holding a brace is never filled again.
        for (std::size_t at = 0; at < text.size();) {
            bool replaced = false;
            if (text[at] == '{') {
                const std::size_t close = text.find('}', at);
                // The distance from brace to brace is 2 for one character between them and 3 for
                // two, so "{0}" and "{12}" are candidates, while "{}" and longer runs are copied
                // as they stand.
                if (close != std::string_view::npos && close - at >= 2 && close - at <= 3) {
                    int index = -1;
                    auto digits = text.substr(at + 1, close - at - 1);
                    auto [ptr, err] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                    // The whole content must be a number and must have a value: with three values
                    // "{5}" stays in the text, and so does "{1a}". For "{{0}" the first brace
                    // fails here and is copied, then the scan reaches "{0}" and fills it.
                    if (err == std::errc() && ptr == digits.data() + digits.size() && index >= 0 &&
                        static_cast<std::size_t>(index) < fill.size()) {
                        out.append(fill[static_cast<std::size_t>(index)]);
                        at = close + 1;
                        replaced = true;
                    }
                }
            }
            if (!replaced) out.push_back(text[at++]);
        }
        return out;
    }
    constexpr std::array<char, 3> Markers{'X', 'Y', 'Z'};
    std::array<std::size_t, 3> positions{std::string_view::npos, std::string_view::npos, std::string_view::npos};
    // Positions are taken from the original text before anything is written, so an "X" inside a
    // filled value is not mistaken for a marker. Markers beyond the number of values keep npos,
    // which no index in the loop below equals, so fill[i] stays in range. In UTF-8 the bytes of
    // Japanese characters are all above the ASCII range and cannot match a marker.
    for (std::size_t i = 0; i < fill.size() && i < Markers.size(); ++i) positions[i] = text.find(Markers[i]);
    for (std::size_t at = 0; at < text.size(); ++at) {
        bool replaced = false;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            if (positions[i] == at) {
                out.append(fill[i]);
                replaced = true;
                break;
            }
        }
        if (!replaced) out.push_back(text[at]);
    }
    return out;
}

bool CommissionTexts::TryParseItemName(std::string_view text, ItemName& out) { return TryParseExact(text, out); }
bool CommissionTexts::TryParseStreamStatus(std::string_view text, StreamStatus& out) { return TryParseExact(text, out); }

// Items without a case of their own show their enum member name, untranslated. A new item needs a
// case here to get a localized name.
std::string CommissionTexts::ItemDisplayName(ItemName item) {
    switch (item) {
        case ItemName::Item_Money: return LocalizationHelper::UiText("資金");
        case ItemName::Item_Mental: return LocalizationHelper::UiText("メンタル");
        case ItemName::Item_Power: return LocalizationHelper::UiText("パワー");
        case ItemName::Item_Fans: return LocalizationHelper::UiText("ファン");
        default: return EnumUtility::ToString(item);
    }
}

std::string CommissionTexts::StatusDisplayName(StreamStatus status) {
    switch (status) {
        case StreamStatus::Status_Planning: return LocalizationHelper::UiText("企画");
        case StreamStatus::Status_Talk: return LocalizationHelper::UiText("トーク");
        case StreamStatus::Status_Voice: return LocalizationHelper::UiText("ボイス");
        case StreamStatus::Status_Gameplay: return LocalizationHelper::UiText("ゲーム");
        case StreamStatus::Status_All: return LocalizationHelper::UiText("全ステータス");
        default: return EnumUtility::ToString(status);
    }
}

std::string CommissionTexts::ItemDisplayName(std::string_view name) {
    ItemName item{};
    return TryParseItemName(name, item) ? ItemDisplayName(item) : std::string(name);
}

std::string CommissionTexts::RuviStatusName(std::string_view name) {
    StreamStatus status{};
    return TryParseStreamStatus(name, status) ? StatusDisplayName(status) : std::string(name);
}

// A Status reward's SubCategory is tried as a stream status first, then as an item name, and is
// shown as written if it is neither. The two mental categories have fixed names and do not read
// SubCategory at all.
std::string CommissionTexts::RewardNameText(const CommissionReward& reward) {
    switch (reward.Category) {
        case CommissionRewardCategory::Status: {
            StreamStatus status{};
            if (TryParseStreamStatus(reward.SubCategory, status)) return StatusDisplayName(status);
            return ItemDisplayName(std::string_view(reward.SubCategory));
        }
        case CommissionRewardCategory::Item: return ItemDisplayName(std::string_view(reward.SubCategory));
        case CommissionRewardCategory::FullMentalRecovery: return LocalizationHelper::UiText("メンタル");
        case CommissionRewardCategory::IncreaseMentalMax: return LocalizationHelper::UiText("メンタル最大値");
        default: return EnumUtility::ToString(reward.Category);
    }
}

// Shows the count before any bonus. A full recovery has no amount, so its Count is ignored and a
// fixed text stands in its place.
std::string CommissionTexts::InfoRewardValueText(const CommissionReward& reward) {
    switch (reward.Category) {
        case CommissionRewardCategory::Status:
        case CommissionRewardCategory::Item: return SignedGain(reward.Count);
        case CommissionRewardCategory::FullMentalRecovery: return LocalizationHelper::UiText("全回復");
        case CommissionRewardCategory::IncreaseMentalMax: return RaiseText(reward.Count);
        default: return FormatN0(reward.Count);
    }
}

// Same layout as InfoRewardValueText, but with the count scaled first: a Count of 5 with a
// multiplier of 1.5 is shown as 8 here and as 5 there. Scaling goes through ScaledCount so that
// rounding and limits are the same for both scaled kinds.
std::string CommissionTexts::CompletedRewardValueText(const CommissionReward& reward, float bonusMultiplier) {
    switch (reward.Category) {
        case CommissionRewardCategory::Status:
        case CommissionRewardCategory::Item: return SignedGain(ScaledCount(reward.Count, bonusMultiplier));
        case CommissionRewardCategory::FullMentalRecovery: return LocalizationHelper::UiText("全回復");
        case CommissionRewardCategory::IncreaseMentalMax: return RaiseText(ScaledCount(reward.Count, bonusMultiplier));
        default: return FormatN0(reward.Count);
    }
}

std::string CommissionTexts::FormatThreshold(std::int32_t value, ItemCategory) { return FormatN0(value); }

// The category decides how SubCategory is read: as a stream status, as an item name, or as plain
// text for the other categories. Each part is coloured before it is filled in, so the words of the
// pattern keep their normal colour. A threshold of 1000 and a multiplier of 1.5 appear as "1,000"
// and "x1.5".
std::string CommissionTexts::BonusConditionText(const CommissionBonusData& bonus) {
    std::string subject;
    if (bonus.ItemCategory == ItemCategory::StreamingScore) {
        subject = RuviStatusName(bonus.SubCategory);
    } else if (bonus.ItemCategory == ItemCategory::Item) {
        subject = ItemDisplayName(std::string_view(bonus.SubCategory));
    } else {
        subject = bonus.SubCategory;
    }
    const std::string threshold = Colored(FormatThreshold(bonus.ThresholdValue, bonus.ItemCategory));
    const std::string multiplier = Colored("x" + FormatReal(bonus.Multiplier));
    return FillPositional(LocalizationHelper::UiText("XがY以上のときZ"), {Colored(subject), threshold, multiplier});
}

// Value is the positive amount to pay; the minus sign is put in front here. 12000 reads "-12,000"
// for money and "-12000" for other items.
std::string CommissionTexts::CostValueText(const ItemValue& item) {
    if (item.ItemName == ItemName::Item_Money) return "-" + FormatN0(item.Value);
    return "-" + std::to_string(item.Value);
}

std::string CommissionTexts::MentalCostText(std::string_view rangeTitleKey) {
    return LocalizationHelper::UiText("メンタル") + " " + LocalizationHelper::GetString("StringMentalConsumptionTable", rangeTitleKey);
}

// Matches parts of the name, case-sensitively, so the name need not be an exact enum member. The
// tests run in order, and a name holding two of the words gets the icon of the earlier test.
CommissionIcon CommissionTexts::ItemIcon(std::string_view name) {
    if (name.empty()) return CommissionIcon::None;
    if (name.find("Money") != std::string_view::npos) return CommissionIcon::Money;
    if (name.find("Mental") != std::string_view::npos) return CommissionIcon::Mental;
    if (name.find("Power") != std::string_view::npos) return CommissionIcon::Power;
    if (name.find("Fan") != std::string_view::npos) return CommissionIcon::Fan;  // "Fans" too
    return CommissionIcon::None;
}

CommissionIcon CommissionTexts::StatusIcon(StreamStatus status) {
    switch (status) {
        case StreamStatus::Status_Talk: return CommissionIcon::Talk;
        case StreamStatus::Status_Voice: return CommissionIcon::Voice;
        case StreamStatus::Status_Gameplay: return CommissionIcon::Gameplay;
        // Planning, the all-status value and statuses without a case above share this icon.
        default: return CommissionIcon::Planning;
    }
}

CommissionIcon CommissionTexts::CategoryIcon(CommissionRewardCategory category, bool infoPanel) {
    switch (category) {
        case CommissionRewardCategory::Status: return infoPanel ? CommissionIcon::Planning : CommissionIcon::None;
        case CommissionRewardCategory::Item: return infoPanel ? CommissionIcon::Money : CommissionIcon::None;
        case CommissionRewardCategory::FullMentalRecovery:
        case CommissionRewardCategory::IncreaseMentalMax: return CommissionIcon::Mental;
        default: return CommissionIcon::None;
    }
}

CommissionIcon CommissionTexts::RewardIcon(const CommissionReward& reward, bool infoPanel) {
    switch (reward.Category) {
        // Follows the same order as RewardNameText, status before item, so that the icon and the
        // name of a reward describe the same subject.
        case CommissionRewardCategory::Status: {
            StreamStatus status{};
            if (TryParseStreamStatus(reward.SubCategory, status)) return StatusIcon(status);
            return ItemIcon(reward.SubCategory);
        }
        case CommissionRewardCategory::Item: return ItemIcon(reward.SubCategory);
        default: return CategoryIcon(reward.Category, infoPanel);
    }
}

// The paths are asset addresses, so they must change together with the asset files.
// CommissionIcon::None gives an empty string, which callers must handle as no picture.
std::string CommissionTexts::IconAddress(CommissionIcon icon) {
    constexpr std::string_view Items = "Assets/Project/UIParts/Common/Image/ItemIcon/";
    constexpr std::string_view Statuses = "Assets/Project/UIParts/Common/Image/StatusIcon/";
    const auto path = [](std::string_view folder, std::string_view file) { return std::string(folder).append(file); };
    switch (icon) {
        case CommissionIcon::Money: return path(Items, "Item_Money_icon.png");
        case CommissionIcon::Mental: return path(Items, "Item_Mental_icon.png");
        case CommissionIcon::Power: return path(Items, "Item_Power_icon.png");
        case CommissionIcon::Fan: return path(Items, "Item_Fans_icon.png");
        case CommissionIcon::Planning: return path(Statuses, "Status_Planning_icon.png");
        case CommissionIcon::Talk: return path(Statuses, "Status_Talk_icon.png");
        case CommissionIcon::Gameplay: return path(Statuses, "Status_Gameplay_icon.png");
        case CommissionIcon::Voice: return path(Statuses, "Status_Voice_icon.png");
        default: return {};
    }
}

}  // namespace game
