/*
 * Maps the columns of each stream table by fixed position onto one typed record per row, with no
 * state kept between calls. The enum that identifies a row usually goes through RequiredNamed,
 * which supplies a message naming the cell and the field, while most numbers carry their own
 * fallback in the call. The advice builder differs: it leans on the Safe readers and adds choices
 * for as long as the row is wide enough. Column order is the contract with the tables, so a new
 * column shifts each index after it.
 */
#include "Repository/MasterData/Csv/StreamTableLayout.h"

#include <algorithm>

#include "Repository/MasterData/Csv/CsvCellReader.h"

namespace game {

using C = CsvCellReader;

namespace {

// Reads one enum cell that has no fallback value. The message puts the cell text first, then the
// field: cell "Foo" with field "StreamStatus" starts "Foo: StreamStatus". The field is turned into
// a std::string because a string_view can't be joined to a string with +.
template <GameEnum E>
E RequiredNamed(const CsvRow& row, std::size_t index, std::string_view field) {
    const std::string& cell = C::Cell(row, index);
    return C::RequiredEnum<E>(cell, cell + ": " + std::string(field) + " が正しく読み込めませんでした。");
}

// Works for the rank tables because each of them keeps its rank in column 0.
StreamingRank ParseRank(const CsvRow& row) { return RequiredNamed<StreamingRank>(row, 0, "StreamingRank"); }

}  // namespace

StreamingCategoryData StreamTableLayout::CreateStreamingCategoryData(const CsvRow& row) {
    StreamingCategoryData data;
    data.Category = RequiredNamed<StreamingCategory>(row, 0, "StreamingCategory");
    data.NameKey = C::Cell(row, 1);
    data.Status = RequiredNamed<StreamStatus>(row, 2, "StreamStatus");
    data.UnlockCategory = RequiredNamed<StreamUnlockCategory>(row, 3, "StreamUnlockCategory");
    return data;
}

StreamingPolicyData StreamTableLayout::CreateStreamingPolicyData(const CsvRow& row) {
    StreamingPolicyData data;
    data.Policy = RequiredNamed<StreamingPolicy>(row, 0, "StreamingPolicy");
    // Column 1 is not read; the costs begin at column 2.
    const std::string& cost = C::Cell(row, 2);
    data.MentalCostKey = C::BlankOrEnum(cost, MentalCostKey::None, cost + ": MentalCostKey が正しく読み込めませんでした。");
    data.ConsumptionList.reserve(2);
    // Each item sits in the column before its amount, giving the pairs 3 and 4, then 5 and 6. Both
    // pairs are added even when the item is None, so a finished policy has exactly two entries, in
    // table order, and readers must expect None among them.
    for (std::size_t column : {3u, 5u}) {
        const std::string& item = C::Cell(row, column);
        data.ConsumptionList.push_back(
            {C::EmptyOrEnum(item, ItemName::None, item + ": ItemNameが正しく読み込めませんでした。"),
             C::ParseInt(C::Cell(row, column + 1), 0)});
    }
    // A fallback of 1 leaves a multiplied value unchanged, where 0 would wipe it out.
    data.MultiplyScoreRate = C::ParseFloat(C::Cell(row, 7), 1.0f);
    data.CommentRateMultiplier = C::ParseFloat(C::Cell(row, 8), 1.0f);
    data.UnlockCategory = RequiredNamed<StreamUnlockCategory>(row, 9, "StreamUnlockCategory");
    return data;
}

FanCommentData StreamTableLayout::CreateStreamingFanCommentData(const CsvRow& row) {
    FanCommentData data;
    data.CommentKey = C::Cell(row, 0);
    data.Emotion = RequiredNamed<CommentEmotion>(row, 1, "CommentEmotion(感情)");
    return data;
}

FanCommentConfigData StreamTableLayout::CreateFanCommentConfigData(const CsvRow& row) {
    FanCommentConfigData data;
    data.CommentType = C::Cell(row, 0);
    data.DisplayTime = C::ParseFloat(C::Cell(row, 1), 10.0f);
    data.Weight = C::ParseInt(C::Cell(row, 2), 0);
    data.BonusDurationComments = C::ParseInt(C::Cell(row, 3), 0);
    return data;
}

FanCommentIntervalData StreamTableLayout::CreateFanCommentIntervalData(const CsvRow& row) {
    FanCommentIntervalData data;
    data.ViewerCountMin = C::ParseInt(C::Cell(row, 0), 0);
    // When both cells fall back the range is 5 to 8. Otherwise the order of minimum and maximum is
    // whatever the table gives, as it is not checked here.
    data.MinInterval = C::ParseFloat(C::Cell(row, 1), 5.0f);
    data.MaxInterval = C::ParseFloat(C::Cell(row, 2), 8.0f);
    return data;
}

StreamingRankCommentRatioData StreamTableLayout::CreateStreamingRankCommentRatioData(const CsvRow& row) {
    StreamingRankCommentRatioData data;
    data.Rank = ParseRank(row);
    data.NegativeWeight = C::ParseInt(C::Cell(row, 1), 0);
    data.NeutralWeight = C::ParseInt(C::Cell(row, 2), 0);
    data.PositiveWeight = C::ParseInt(C::Cell(row, 3), 0);
    return data;
}

StreamingRankRewardConfigData StreamTableLayout::CreateStreamingRankRewardConfigData(const CsvRow& row) {
    StreamingRankRewardConfigData data;
    data.Rank = ParseRank(row);
    data.RewardMultiplier = C::ParseFloat(C::Cell(row, 1), 1.0f);
    // Raised to at least 1, so 0.5 becomes 1 and 1.5 stays. The order of the arguments matters:
    // with 1.0f first, a NaN also ends as 1, because the comparison with it is false.
    data.FanMultiplier = std::max(1.0f, C::ParseFloat(C::Cell(row, 2), 1.0f));
    const std::int32_t divisor = C::ParseInt(C::Cell(row, 3), 1);
    // Kept at 1 or more so that dividing by it can't be a division by zero: 0 and -5 both become
    // 1, 100 stays.
    data.MoneyDivisor = divisor > 1 ? divisor : 1;
    data.ViewerThreshold = std::max(0, C::ParseInt(C::Cell(row, 4), 0));
    return data;
}

StreamingResultCommentConfigData StreamTableLayout::CreateStreamingResultCommentConfigData(const CsvRow& row) {
    StreamingResultCommentConfigData data;
    data.Type = RequiredNamed<StreamingResultCommentType>(row, 0, "StreamingResultCommentType");
    // Unlike the type in column 0, rank and score category have fallbacks, E and None, so an
    // unknown name here does not stop the row.
    data.Rank = EnumUtility::ParseOr(C::Cell(row, 1), StreamingRank::E);
    data.ScoreCategory = EnumUtility::ParseOr(C::Cell(row, 2), StreamingScoreCategory::None);
    data.StartIndex = C::ParseInt(C::Cell(row, 3), 0);
    data.VariationCount = C::ParseInt(C::Cell(row, 4), 0);
    data.Threshold = C::ParseInt(C::Cell(row, 5), 0);
    return data;
}

HyperChatProbabilityData StreamTableLayout::CreateHyperChatProbabilityData(const CsvRow& row) {
    HyperChatProbabilityData data;
    data.Rank = ParseRank(row);
    data.BlueWeight = C::ParseInt(C::Cell(row, 1), 0);
    data.YellowWeight = C::ParseInt(C::Cell(row, 2), 0);
    data.RedWeight = C::ParseInt(C::Cell(row, 3), 0);
    return data;
}

HyperChatRewardData StreamTableLayout::CreateHyperChatRewardData(const CsvRow& row) {
    HyperChatRewardData data;
    data.Type = RequiredNamed<HyperChatType>(row, 0, "HyperChatType");
    data.BonusProbabilityWeight = C::ParseInt(C::Cell(row, 1), 0);
    // The amounts run from column 2 to the end of the row, so their number varies. A cell that
    // gives no integer is skipped and the list closes up: "100", "abc", "500" gives 100 and 500.
    // An amount's place in the list therefore need not match its column.
    for (std::size_t i = 2; i < row.size(); ++i) {
        if (auto amount = TextRules::TryParseInt32(TextRules::TrimBlanks(row[i]))) data.MoneyAmounts.push_back(*amount);
    }
    return data;
}

StreamerData StreamTableLayout::CreateStreamerData(const CsvRow& row) {
    StreamerData data;
    data.Id = C::Cell(row, 0);
    data.NameKey = C::Cell(row, 1);
    // Derived rather than read: the Id "abc" gives "abc_description", so renaming an Id also
    // changes the text key looked up for its description.
    data.DescriptionKey = data.Id + "_description";
    return data;
}

StreamerRankingStaticData StreamTableLayout::CreateStreamerRankingData(const CsvRow& row) {
    StreamerRankingStaticData data;
    data.Rank = C::ParseInt(C::Cell(row, 0), 0);
    data.FanThreshold = C::ParseInt(C::Cell(row, 1), 0);
    data.FixedStreamerId = C::SafeGetString(row, 2);
    return data;
}

AdviceEventData StreamTableLayout::CreateAdviceEventData(const CsvRow& row) {
    AdviceEventData data;
    data.Timing = C::SafeParseEnum(row, 0, AdviceEventTiming::EarlyToMiddle);
    data.ConditionType = C::SafeParseEnum(row, 1, AdviceEventConditionType::Normal);
    data.TargetStyle = C::SafeParseEnum(row, 2, StreamingStyle::None);
    data.ManagerTextKey = C::SafeGetString(row, 3);
    data.SuccessTextKeyEp1 = C::SafeGetString(row, 4);
    data.SuccessTextKeyEp13 = C::SafeGetString(row, 5);
    data.SuccessTextKeyEp17 = C::SafeGetString(row, 6);
    data.FailureTextKey = C::SafeGetString(row, 7);
    data.EffectDuration = C::SafeParseFloat(row, 8);
    data.TriggerTime = C::SafeParseFloat(row, 9);
    // A choice is eight columns; it exists only when the row reaches its last column.
    constexpr std::size_t kFirstChoice = 10;
    constexpr std::size_t kChoiceWidth = 8;
    for (std::size_t c = 0; c < 3; ++c) {
        const std::size_t s = kFirstChoice + c * kChoiceWidth;
        // The choices start at columns 10, 18 and 26 and need rows of at least 18, 26 and 34
        // cells. A row of 25 cells gives one choice, because the second would need column 25.
        // Stopping at the first short choice keeps the list free of gaps.
        if (row.size() <= s + kChoiceWidth - 1) break;
        AdviceChoiceData choice;
        // Direct indexing is within bounds because the width check above covers the whole choice.
        choice.ChoiceTextKey = row[s];
        choice.PowerCost = C::SafeParseInt(row, s + 1);
        choice.MentalCostKey = C::SafeParseEnum(row, s + 2, MentalCostKey::None);
        choice.MoneyCost = C::SafeParseInt(row, s + 3);
        choice.SuccessValue = C::SafeParseFloat(row, s + 4);
        choice.SuccessRate = C::SafeParseFloat(row, s + 5);
        choice.FailureValue = C::SafeParseFloat(row, s + 6);
        choice.FailureRate = C::SafeParseFloat(row, s + 7);
        data.Choices.push_back(std::move(choice));
    }
    return data;
}

}  // namespace game
