#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/CommissionBonusData.h"
#include "Repository/MasterData/CommissionReward.h"
#include "Repository/MasterData/ItemValue.h"

namespace game {

// Which of a commission panel's eight icons a line shows; each view maps it to its own picture.
enum class CommissionIcon { None, Money, Mental, Power, Fan, Planning, Talk, Gameplay, Voice };

// The texts and icons the two commission panels show for master-data entries: rewards, consume
// items and the bonus condition. Display names come from "StringUITable", whose keys are the
// Japanese source texts.
class CommissionTexts {
public:
    static constexpr std::string_view Cyan = "<color=#00FFFF>";
    static constexpr std::string_view EndColor = "</color>";

    // Group separators, no decimals: 1234567 → "1,234,567".
    static std::string FormatN0(std::int64_t value);
    // The shortest text that reads back as the same single-precision value: 1.5 → "1.5", 2 → "2".
    static std::string FormatReal(float value);
    // Count x multiplier in single precision, halves to even: what the state store grants.
    static std::int32_t ScaledCount(std::int32_t count, float multiplier);
    // Fills "{0}", "{1}", "{2}" positionally; a text without them (a key shown as its own fallback)
    // gets the first "X", "Y" and "Z" filled instead. Never throws, and a value is never filled twice.
    static std::string FillPositional(std::string_view text, std::initializer_list<std::string_view> values);

    static std::string ItemDisplayName(ItemName item);
    static std::string StatusDisplayName(StreamStatus status);
    // Text overloads: a name that is no member (exact, case-sensitive) is shown unchanged.
    static std::string ItemDisplayName(std::string_view name);
    static std::string RuviStatusName(std::string_view name);

    static std::string RewardNameText(const CommissionReward& reward);
    // The base counts of the info panel.
    static std::string InfoRewardValueText(const CommissionReward& reward);
    // The granted amounts of the completion panel.
    static std::string CompletedRewardValueText(const CommissionReward& reward, float bonusMultiplier);
    static std::string FormatThreshold(std::int32_t value, ItemCategory category);
    static std::string BonusConditionText(const CommissionBonusData& bonus);
    // A consume item's line: "-{0}", money with group separators.
    static std::string CostValueText(const ItemValue& item);
    // The mental line: the "メンタル" text, one space, the range's title.
    static std::string MentalCostText(std::string_view rangeTitleKey);

    // Icon choice. By substring of an item name; none for an empty name.
    static CommissionIcon ItemIcon(std::string_view name);
    static CommissionIcon StatusIcon(StreamStatus status);
    // By category alone; only the info panel gives Status and Item icons of their own.
    static CommissionIcon CategoryIcon(CommissionRewardCategory category, bool infoPanel);
    static CommissionIcon RewardIcon(const CommissionReward& reward, bool infoPanel);
    // The picture of an icon; empty for none.
    static std::string IconAddress(CommissionIcon icon);

    // Exact, case-sensitive member names.
    static bool TryParseItemName(std::string_view text, ItemName& out);
    static bool TryParseStreamStatus(std::string_view text, StreamStatus& out);
};

}  // namespace game
