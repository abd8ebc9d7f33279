/*
 * Turns rows of the economy tables into records, one function per table, with columns addressed by
 * fixed position. Inserting or moving a column therefore means renumbering the reads here. Columns
 * read through Cell must exist, or the load ends with an index error; those read through the Safe
 * readers or behind a length test may be left off the end of a row. Enum cells also accept a whole
 * number, whether or not a member has that value.
 */
#include "Repository/MasterData/Csv/EconomyTableLayout.h"

#include "Repository/MasterData/Csv/CsvCellReader.h"

namespace game {

using C = CsvCellReader;

namespace {

// The equipment, action, skill and commission tables share this message.
BuildingName ParseBuildingName(const CsvRow& row, std::size_t index) {
    // The cell must name a building; an empty one ends the load too, as there is no fallback.
    const std::string& cell = C::Cell(row, index);
    return C::RequiredEnum<BuildingName>(cell, "BuildingName が正しく読み込めませんでした。読み込んだ文字列: " + cell);
}

// Only a truly empty cell gives the fallback. A cell of spaces is trimmed to nothing by the
// parser, names no member and ends the load. The field name serves the error message alone.
template <GameEnum E>
E EmptyOrEnumNamed(const CsvRow& row, std::size_t index, E fallback, std::string_view field) {
    const std::string& cell = C::Cell(row, index);
    return C::EmptyOrEnum(cell, fallback, std::string(field) + " が正しく読み込めませんでした。読み込んだ文字列: " + cell);
}

// Differs from EmptyOrEnumNamed in that a cell of spaces also gives the fallback. A misspelled
// name still ends the load in both.
template <GameEnum E>
E BlankOrEnumNamed(const CsvRow& row, std::size_t index, E fallback, std::string_view field) {
    const std::string& cell = C::Cell(row, index);
    return C::BlankOrEnum(cell, fallback, std::string(field) + " が正しく読み込めませんでした。読み込んだ文字列: " + cell);
}

}  // namespace

ItemData EconomyTableLayout::CreateItem(const CsvRow& row) {
    ItemData data;
    const std::string& key = C::Cell(row, 0);
    data.Key = C::RequiredEnum<ItemName>(key, key + ": ItemNameが正しく読み込めませんでした。");
    data.NameKey = C::Cell(row, 1);
    // Parsed strictly: an empty or malformed count ends the load instead of becoming 0.
    data.InitCount = C::ParseIntStrict(C::Cell(row, 2));
    return data;
}

StreamStatusData EconomyTableLayout::CreateStreamStatus(const CsvRow& row) {
    StreamStatusData data;
    const std::string& key = C::Cell(row, 0);
    data.Key = C::RequiredEnum<StreamStatus>(key, key + ": StreamStatus が正しく読み込めませんでした。");
    data.NameKey = C::Cell(row, 1);
    data.InitCount = C::ParseIntStrict(C::Cell(row, 2));
    return data;
}

MentalConsumptionRangeData EconomyTableLayout::CreateMentalConsumptionRangeData(const CsvRow& row) {
    MentalConsumptionRangeData data;
    const std::string& key = C::Cell(row, 0);
    data.MentalCostKey = C::RequiredEnum<MentalCostKey>(key, key + ": MentalCostKey が正しく読み込めませんでした。");
    data.TitleKey = C::Cell(row, 1);
    // Unlike the item and status counts, an unparsable bound becomes 0. The two bounds are read
    // independently and not compared.
    data.MinConsumption = C::ParseInt(C::Cell(row, 2), 0);
    data.MaxConsumption = C::ParseInt(C::Cell(row, 3), 0);
    return data;
}

// Columns 0 to 8 are required and 9 to 11 optional, so a row of nine cells still loads, with an
// empty TileSetKey and both usage limits at -1.
EquipmentData EconomyTableLayout::CreateEquipmentDataFromCsvRow(const CsvRow& row) {
    EquipmentData data;
    data.BuildingName = ParseBuildingName(row, 0);
    data.TitleKey = C::Cell(row, 1);
    data.DescriptionKey = C::Cell(row, 2);
    data.CharaAnimation = EmptyOrEnumNamed(row, 3, EquipmentCharaAnimation::None, "EquipmentCharaAnimation");
    data.IsDisplayPanel = C::ParseBool(C::Cell(row, 4));
    data.IsRelocate = C::ParseBool(C::Cell(row, 5));
    data.IsRemove = C::ParseBool(C::Cell(row, 6));
    data.ConstructionCost = C::ParseInt(C::Cell(row, 7), 0);
    data.ActionDurationDay = C::ParseInt(C::Cell(row, 8), 0);
    data.TileSetKey = C::SafeGetString(row, 9);
    // -1: no limit.
    data.SkillUsageMax = row.size() > 10 ? C::ParseInt(row[10], -1) : -1;
    data.ActionUsageMax = row.size() > 11 ? C::ParseInt(row[11], -1) : -1;
    return data;
}

EquipmentMaxCountData EconomyTableLayout::CreateEquipmentMaxCountData(const CsvRow& row) {
    EquipmentMaxCountData data;
    data.BuildingName = ParseBuildingName(row, 0);
    data.MaximumCount = C::ParseInt(C::Cell(row, 1), 0);
    return data;
}

// Column 0 is the building, 1 to 4 the install effects, 5 to 9 the action rewards and 10 the
// mental cost. The order of the two constant arrays is the column order, so array and table must
// change together.
EquipmentAction EconomyTableLayout::CreateEquipmentActionFromCSVRow(const CsvRow& row) {
    static constexpr StreamStatus kEffectStyles[] = {StreamStatus::Status_Planning, StreamStatus::Status_Talk,
                                                     StreamStatus::Status_Voice, StreamStatus::Status_Gameplay};
    static constexpr std::string_view kRewardCategories[] = {"Status_Planning", "Status_Talk", "Status_Voice",
                                                             "Status_Gameplay", "Item_Mental"};
    EquipmentAction action;
    action.BuildingName = ParseBuildingName(row, 0);
    action.InstallEffectList.reserve(4);
    for (std::size_t i = 0; i < 4; ++i) {
        // With i = 3 this reads column 4 as Status_Gameplay. Zero amounts are kept, so the list
        // has four entries for every row.
        action.InstallEffectList.push_back({kEffectStyles[i], C::ParseInt(C::Cell(row, 1 + i), 0)});
    }
    action.ActionRewardList.reserve(5);
    for (std::size_t i = 0; i < 5; ++i) {
        // With i = 4 this reads column 9 as Item_Mental, the one category here that is not a
        // stream status.
        action.ActionRewardList.push_back({std::string(kRewardCategories[i]), C::ParseInt(C::Cell(row, 5 + i), 0)});
    }
    // The lenient reader makes a missing or misspelled key None, where the building name in column
    // 0 would end the load.
    action.MentalCostKey = C::SafeParseEnum(row, 10, MentalCostKey::None);
    return action;
}

// Maps the skill table's own words to item members before trying member names. The three words
// must match exactly, letter case and blanks included, while member names ignore both. Text that
// matches nothing gives None without an error.
ItemName EconomyTableLayout::ParseSkillRewardItemName(std::string_view cell) {
    if (cell.empty()) return ItemName::None;
    if (cell == "StreamingState") return ItemName::Item_Status;
    if (cell == "Fan") return ItemName::Item_Fans;
    if (cell == "Money") return ItemName::Item_Money;
    return EnumUtility::ParseOr(cell, ItemName::None);
}

// One row yields one condition and exactly one effect. Columns 0 to 9 must all exist, though the
// enum cells after the building may be empty.
EquipmentSkillData EconomyTableLayout::CreateEquipmentSkillDataFromCSVRow(const CsvRow& row) {
    EquipmentSkillData data;
    data.BuildingName = ParseBuildingName(row, 0);
    data.Condition.ActivationTiming = EmptyOrEnumNamed(row, 1, SkillActivationTiming::None, "SkillActivationTiming");
    data.Condition.ConditionType = EmptyOrEnumNamed(row, 2, SkillConditionType::None, "SkillConditionType");
    data.Condition.ConditionTargetStatus = EmptyOrEnumNamed(row, 3, StreamStatus::None, "ConditionTargetStatus");
    data.Condition.ConditionThreshold = C::ParseInt(C::Cell(row, 4), 0);
    SkillEffectData effect;
    effect.Category = EmptyOrEnumNamed(row, 5, ItemCategory::None, "ItemCategory");
    effect.Style = EmptyOrEnumNamed(row, 6, StreamStatus::None, "StreamStatus");
    effect.ItemName = ParseSkillRewardItemName(C::Cell(row, 7));
    effect.ValueType = EmptyOrEnumNamed(row, 8, EffectValueType::None, "EffectValueType");
    effect.Value = C::ParseFloat(C::Cell(row, 9), 0.0f);
    data.SkillEffectDataList.push_back(effect);
    return data;
}

// Reads 24 columns, all required, so a row without the last comment column is an index error even
// if its other cells are filled. Enum cells after the two names may be blank.
CommissionData EconomyTableLayout::CreateCommissionDataFromCSVRow(const CsvRow& row) {
    CommissionData data;
    const std::string& name = C::Cell(row, 0);
    data.CommissionName =
        C::RequiredEnum<CommissionName>(name, "CommissionName が正しく読み込めませんでした。読み込んだ文字列: " + name);
    data.TitleKey = C::Cell(row, 1);
    data.RequireDateCount = C::ParseInt(C::Cell(row, 2), 0);
    data.BuildingName = ParseBuildingName(row, 3);
    data.UnlockKey = BlankOrEnumNamed(row, 4, GameAchievementName::Invalid, "GameAchievementName");
    data.ConsumeItemList.reserve(2);
    // Item and count sit side by side: columns 5 and 6, then 7 and 8. A blank item is still added
    // as None, so the list has two entries and readers must expect None among them.
    for (std::size_t column : {5u, 7u}) {
        ItemName item = BlankOrEnumNamed(row, column, ItemName::None, "ItemName");
        data.ConsumeItemList.push_back({item, C::ParseInt(C::Cell(row, column + 1), 0)});
    }
    data.MentalCostKey = BlankOrEnumNamed(row, 9, MentalCostKey::None, "MentalCostKey");
    data.RewardList.reserve(3);
    // Each reward takes three columns, category, subcategory and count: 10 to 12, 13 to 15 and 16
    // to 18. Blank rewards are kept as None. SubCategory stays raw text, so a wrong name in it is
    // not noticed here.
    for (std::size_t column : {10u, 13u, 16u}) {
        CommissionReward reward;
        reward.Category = BlankOrEnumNamed(row, column, CommissionRewardCategory::None, "CommissionRewardCategory");
        reward.SubCategory = C::Cell(row, column + 1);
        reward.Count = C::ParseInt(C::Cell(row, column + 2), 0);
        data.RewardList.push_back(std::move(reward));
    }
    data.BonusData.ItemCategory = BlankOrEnumNamed(row, 19, ItemCategory::None, "ItemCategory");
    data.BonusData.SubCategory = C::Cell(row, 20);
    data.BonusData.ThresholdValue = C::ParseInt(C::Cell(row, 21), 0);
    data.BonusData.Multiplier = C::ParseFloat(C::Cell(row, 22), 0.0f);
    // Both parts are needed: a multiplier of 1.5 with a blank category gives false, and so does a
    // category whose multiplier is empty and thus 0.
    data.BonusData.IsBonus = data.BonusData.Multiplier > 0.0f && data.BonusData.ItemCategory != ItemCategory::None;
    data.CommentKey = C::Cell(row, 23);
    return data;
}

// Builds three rewards, each a category and a text cell. The first category is required, the
// second may be blank but its columns must exist, and the third may be absent altogether, so the
// shortest accepted row has seven cells.
GameAchievementData EconomyTableLayout::CreateGameAchievementData(const CsvRow& row) {
    GameAchievementData data;
    data.GameAchievementName =
        C::RequiredEnum<GameAchievementName>(C::Cell(row, 0), "GameAchievementNameが正しく読み込めませんでした。");
    data.TitleKey = C::Cell(row, 1);
    data.DescriptionKey = C::Cell(row, 2);

    const std::string& first = C::Cell(row, 3);
    const auto message = [](const std::string& cell) {
        return cell + ": GameAchievementRewardCategoryが正しく読み込めませんでした。";
    };
    data.GameAchievementClearRewardList.reserve(3);
    data.GameAchievementClearRewardList.push_back(
        {C::RequiredEnum<GameAchievementRewardCategory>(first, message(first)), C::Cell(row, 4)});
    const std::string& second = C::Cell(row, 5);
    data.GameAchievementClearRewardList.push_back(
        {C::BlankOrEnum(second, GameAchievementRewardCategory::None, message(second)), C::Cell(row, 6)});
    // A missing column reads as empty, which BlankOrEnum turns into None; the list keeps its three
    // entries.
    const std::string third = C::SafeGetString(row, 7);
    data.GameAchievementClearRewardList.push_back(
        {C::BlankOrEnum(third, GameAchievementRewardCategory::None, message(third)), C::SafeGetString(row, 8)});
    // A missing, empty or unparsable cell counts as not linked.
    data.IsSteamLinked = row.size() > 9 && C::ParseBool(row[9]);
    return data;
}

}  // namespace game
