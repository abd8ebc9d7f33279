/*
 * Checks how the builders in EconomyTableLayout turn one table row into a typed record. Cells are
 * read by position, so the tests fix which column feeds which field, how many columns a row needs
 * at least and which trailing ones may be absent. A bad cell is either replaced by a default or
 * reported by an exception, and this differs from column to column and from table to table. Most
 * tests feed a literal line through Row into a builder, then compare the record or the error text.
 */
#include <gtest/gtest.h>

#include "support/Game/GameTestFixture.h"
#include "Repository/MasterData/Csv/EconomyTableLayout.h"
#include "Repository/MasterData/MasterDataException.h"

namespace game {
namespace {

using test::MessageOf;
using test::Row;
using L = EconomyTableLayout;

struct ErrorCase {
    // Takes any builder through a lambda that drops its result, so builders with different record
    // types fit in one table.
    std::function<void(const CsvRow&)> build;
    std::string_view line;
    std::string message;
};

// Each line spoils a single cell, so the message shows which column was rejected. Some messages
// begin with the cell text and others end with it; the comparison is exact, so both forms are
// fixed.
TEST(EconomyRowTest, FailuresNameTheFirstFaultyColumn) {
    const auto item = [](const CsvRow& r) { L::CreateItem(r); };
    const auto status = [](const CsvRow& r) { L::CreateStreamStatus(r); };
    const auto range = [](const CsvRow& r) { L::CreateMentalConsumptionRangeData(r); };
    const auto equipment = [](const CsvRow& r) { L::CreateEquipmentDataFromCsvRow(r); };
    const auto maxCount = [](const CsvRow& r) { L::CreateEquipmentMaxCountData(r); };
    const auto action = [](const CsvRow& r) { L::CreateEquipmentActionFromCSVRow(r); };
    const auto skill = [](const CsvRow& r) { L::CreateEquipmentSkillDataFromCSVRow(r); };
    const auto achievement = [](const CsvRow& r) { L::CreateGameAchievementData(r); };
    const std::string building = "BuildingName が正しく読み込めませんでした。読み込んだ文字列: ";
    // Cell text is quoted untrimmed, as the blank building name shows. For achievements the first
    // reward category must not be empty, but the second and third may be; the last two cases put
    // Gold in cells 5 and 7, where those categories sit.
    const ErrorCase cases[] = {
        {item, "Gold,n,1", "Gold: ItemNameが正しく読み込めませんでした。"},
        {status, "Status_Dance,n,1", "Status_Dance: StreamStatus が正しく読み込めませんでした。"},
        {range, "MentalCost_99,t,1,2", "MentalCost_99: MentalCostKey が正しく読み込めませんでした。"},
        {equipment, "Desk,t,d,,true,true,true,1,1", building + "Desk"},
        {equipment, "Building_TV,t,d,Dance,true,true,true,1,1",
         "EquipmentCharaAnimation が正しく読み込めませんでした。読み込んだ文字列: Dance"},
        {maxCount, "TV,1", building + "TV"},
        {action, " ,1,1,1,1,1,1,1,1,1", building + " "},
        {skill, "Building_TV,Late,,,0,,,,,0", "SkillActivationTiming が正しく読み込めませんでした。読み込んだ文字列: Late"},
        {skill, "Building_TV,,Always,,0,,,,,0", "SkillConditionType が正しく読み込めませんでした。読み込んだ文字列: Always"},
        {skill, "Building_TV,,,Dance,0,,,,,0", "ConditionTargetStatus が正しく読み込めませんでした。読み込んだ文字列: Dance"},
        {skill, "Building_TV,,,,0,Gold,,,,0", "ItemCategory が正しく読み込めませんでした。読み込んだ文字列: Gold"},
        {skill, "Building_TV,,,,0,,Dance,,,0", "StreamStatus が正しく読み込めませんでした。読み込んだ文字列: Dance"},
        {skill, "Building_TV,,,,0,,,,Twice,0", "EffectValueType が正しく読み込めませんでした。読み込んだ文字列: Twice"},
        {achievement, "GameAchievement99,t,d,Commission,,,", "GameAchievementNameが正しく読み込めませんでした。"},
        {achievement, "GameAchievement01,t,d,,,,", ": GameAchievementRewardCategoryが正しく読み込めませんでした。"},
        {achievement, "GameAchievement01,t,d,Commission,,Gold,",
         "Gold: GameAchievementRewardCategoryが正しく読み込めませんでした。"},
        {achievement, "GameAchievement01,t,d,Commission,,,,Gold",
         "Gold: GameAchievementRewardCategoryが正しく読み込めませんでした。"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        EXPECT_EQ(MessageOf<MasterDataException>([&] { c.build(Row(c.line)); }), c.message);
    }
    // These four care about the kind of exception, not its text. A count that is no number is a
    // format error for items, though equipment rows read such a cell as 0.
    MessageOf<MasterDataFormatException>([] { L::CreateItem(Row("Item_Money,n,lots")); });
    // Eight cells, one short of the nine an equipment row needs. The two lines below are also one
    // short: nine of ten for an action, six of seven for an achievement.
    MessageOf<MasterDataIndexException>([] { L::CreateEquipmentDataFromCsvRow(Row("Building_TV,t,d,,true,true,true,1")); });
    MessageOf<MasterDataIndexException>([] { L::CreateEquipmentActionFromCSVRow(Row("Building_TV,1,1,1,1,1,1,1,1")); });
    MessageOf<MasterDataIndexException>([] { L::CreateGameAchievementData(Row("GameAchievement01,t,d,Commission,,")); });
}

TEST(EquipmentRowTest, OptionalColumnsAndLenientCells) {
    // Nine cells are the minimum. The cells yes and empty both read as false and 12x reads as 0,
    // without an error. The absent last three columns give an empty tile set key and -1 for both
    // usage limits.
    const EquipmentData nine = L::CreateEquipmentDataFromCsvRow(Row("Building_TV,t,d,,TRUE,yes,,12x,3"));
    EXPECT_EQ(nine, (EquipmentData{BuildingName::Building_TV, "", "t", "d", EquipmentCharaAnimation::None, true, false,
                                   false, 0, 3, -1, -1}));
    EXPECT_FALSE(nine.HasTileSetKey());

    // The cells after the two numbers are tile set key, skill limit and action limit. Here the key
    // is empty, the skill limit is 3 and the action limit is absent, so it stays -1. The animation
    // name tv matches in spite of its case.
    const EquipmentData eleven = L::CreateEquipmentDataFromCsvRow(Row("Building_TV,t,d,tv,true,true,true,1,1,,3"));
    EXPECT_EQ(eleven.CharaAnimation, EquipmentCharaAnimation::TV);
    EXPECT_EQ(eleven.SkillUsageMax, 3);
    EXPECT_EQ(eleven.ActionUsageMax, -1);
    // An unreadable limit becomes -1, not 0 as in the two number columns before it, so a bad cell
    // acts like an absent one.
    EXPECT_EQ(L::CreateEquipmentDataFromCsvRow(Row("Building_TV,t,d,,,,,0,0,K,x,7")).SkillUsageMax, -1);
    EXPECT_EQ(L::CreateEquipmentDataFromCsvRow(Row("Building_TV,t,d,,,,,0,0,K,x,7")).ActionUsageMax, 7);
}

TEST(EquipmentActionRowTest, FixedEffectAndRewardColumns) {
    // The target of each number comes from its position alone. Cells 1 to 4 fill the install
    // effects and 5 to 9 the rewards, so the 5 is for Status_Planning and the -9 for Item_Mental.
    // The x becomes 0, and zero rewards keep their place in the list.
    const EquipmentAction action = L::CreateEquipmentActionFromCSVRow(Row("Building_TV,1,2,3,4,5,0,x,8,-9,MentalCost_02"));
    EXPECT_EQ(action.InstallEffectList,
              (std::vector<RhuviStatusValue>{{StreamStatus::Status_Planning, 1},
                                             {StreamStatus::Status_Talk, 2},
                                             {StreamStatus::Status_Voice, 3},
                                             {StreamStatus::Status_Gameplay, 4}}));
    EXPECT_EQ(action.ActionRewardList, (std::vector<EquipmentActionReward>{{"Status_Planning", 5},
                                                                            {"Status_Talk", 0},
                                                                            {"Status_Voice", 0},
                                                                            {"Status_Gameplay", 8},
                                                                            {"Item_Mental", -9}}));
    EXPECT_EQ(action.MentalCostKey, MentalCostKey::MentalCost_02);
    // Unlike the commission table, an unknown cost names no error here.
    EXPECT_EQ(L::CreateEquipmentActionFromCSVRow(Row("Building_TV,0,0,0,0,0,0,0,0,0,Huge")).MentalCostKey,
              MentalCostKey::None);
    // Ten cells are enough: the cost column at the end may be left out.
    EXPECT_EQ(L::CreateEquipmentActionFromCSVRow(Row("Building_TV,0,0,0,0,0,0,0,0,0")).MentalCostKey, MentalCostKey::None);
}

// Fan, Money and StreamingState are special words matched with exact case, so fan gives None.
// Other text is parsed as an ItemName, where case does not matter and a number counts as a value:
// item_fans gives Item_Fans and 2 gives Item_Power. Unknown text gives None, not an error.
TEST(EquipmentSkillRowTest, SpecialItemWordsKeepTheirCase) {
    const std::pair<std::string_view, ItemName> cases[] = {
        {"Fan", ItemName::Item_Fans},     {"fan", ItemName::None},           {"item_fans", ItemName::Item_Fans},
        {"Money", ItemName::Item_Money},  {"StreamingState", ItemName::Item_Status}, {"", ItemName::None},
        {"Gold", ItemName::None},         {"2", ItemName::Item_Power},
    };
    for (const auto& [cell, item] : cases) EXPECT_EQ(L::ParseSkillRewardItemName(cell), item) << cell;

    // Cells 1 to 4 form the condition and cells 5 to 9 the single effect. The empty status cell
    // between Item and Fan becomes StreamStatus::None.
    const EquipmentSkillData skill =
        L::CreateEquipmentSkillDataFromCSVRow(Row("Building_TV,Middle,StatusOver,Status_Talk,50,Item,,Fan,Multiplier,1.5"));
    EXPECT_EQ(skill.Condition, (SkillConditionData{SkillActivationTiming::Middle, SkillConditionType::StatusOver,
                                                   StreamStatus::Status_Talk, 50}));
    EXPECT_EQ(skill.SkillEffectDataList, (std::vector<SkillEffectData>{{ItemCategory::Item, StreamStatus::None,
                                                                        ItemName::Item_Fans, EffectValueType::Multiplier,
                                                                        1.5f}}));
}

TEST(CommissionRowTest, FixedListsBonusAndErrors) {
    // The 24 cells are five leading fields, two item pairs, the mental cost, three reward triples,
    // four bonus cells and the comment key. The two literals join into one line, so the comma at
    // the end of the first is needed.
    const CommissionData c = L::CreateCommissionDataFromCSVRow(
        Row("Commission03,T,4,Building_House, ,Item_Money,100,,0,MentalCost_01,Status,Status_Talk,5,,,0,,,0,"
            "Item,Item_Fans,1000,1.5,Comment"));
    EXPECT_EQ(c.CommissionName, CommissionName::Commission03);
    EXPECT_EQ(c.BuildingName, BuildingName::Building_House);
    // A blank unlock cell means no condition and gives Invalid; unknown text in the same cell is
    // an error, as the case Ach below shows.
    EXPECT_EQ(c.UnlockKey, GameAchievementName::Invalid);
    // Both lists keep their full length. An unused slot stays as None with 0, so an index always
    // means the same columns.
    EXPECT_EQ(c.ConsumeItemList, (std::vector<ItemValue>{{ItemName::Item_Money, 100}, {ItemName::None, 0}}));
    ASSERT_EQ(c.RewardList.size(), 3u);
    EXPECT_EQ(c.RewardList[0], (CommissionReward{CommissionRewardCategory::Status, "Status_Talk", 5}));
    EXPECT_EQ(c.RewardList[2], (CommissionReward{CommissionRewardCategory::None, "", 0}));
    EXPECT_EQ(c.BonusData, (CommissionBonusData{ItemCategory::Item, "Item_Fans", 1000, 1.5f, true}));
    EXPECT_EQ(c.CommentKey, "Comment");

    // The factor 1.5 does not make a bonus by itself: with category None and amount 0, IsBonus
    // stays false.
    const CommissionData noBonus = L::CreateCommissionDataFromCSVRow(
        Row("Commission03,T,4,Building_House,GameAchievement02,,0,,0,,,,0,,,0,,,0,None,,0,1.5,C"));
    EXPECT_EQ(noBonus.UnlockKey, GameAchievementName::GameAchievement02);
    EXPECT_FALSE(noBonus.BonusData.IsBonus);

    const std::string prefix = " が正しく読み込めませんでした。読み込んだ文字列: ";
    // The cases go through the columns from left to right. Gold as an item sits in the second pair
    // and Fame in the third reward, so the later slots are checked as strictly as the first.
    // Unlike in skill rows, unknown words here are errors.
    const std::pair<std::string_view, std::string> errors[] = {
        {"Commission12,T,4,Building_House,,,0,,0,,,,0,,,0,,,0,,,0,0,C", "CommissionName" + prefix + "Commission12"},
        {"Commission01,T,4,House,,,0,,0,,,,0,,,0,,,0,,,0,0,C", "BuildingName" + prefix + "House"},
        {"Commission01,T,4,Building_House,Ach,,0,,0,,,,0,,,0,,,0,,,0,0,C", "GameAchievementName" + prefix + "Ach"},
        {"Commission01,T,4,Building_House,,,0,Gold,0,,,,0,,,0,,,0,,,0,0,C", "ItemName" + prefix + "Gold"},
        {"Commission01,T,4,Building_House,,,0,,0,Huge,,,0,,,0,,,0,,,0,0,C", "MentalCostKey" + prefix + "Huge"},
        {"Commission01,T,4,Building_House,,,0,,0,,,,0,,,0,Fame,,0,,,0,0,C", "CommissionRewardCategory" + prefix + "Fame"},
        {"Commission01,T,4,Building_House,,,0,,0,,,,0,,,0,,,0,Gold,,0,0,C", "ItemCategory" + prefix + "Gold"},
    };
    for (const auto& error : errors) {
        const CsvRow row = Row(error.first);
        EXPECT_EQ(MessageOf<MasterDataException>([&] { L::CreateCommissionDataFromCSVRow(row); }), error.second)
            << error.first;
    }
    // Has 23 cells; only the comment key is absent, and that column is required.
    MessageOf<MasterDataIndexException>(
        [] { L::CreateCommissionDataFromCSVRow(Row("Commission01,T,4,Building_House,,,0,,0,,,,0,,,0,,,0,,,0,0")); });
}

TEST(AchievementRowTest, ThreeRewardsAlwaysAndOptionalLink) {
    // Seven cells carry two category and value pairs. The absent third pair is still added as None
    // with empty text, so readers can rely on three rewards.
    const GameAchievementData seven = L::CreateGameAchievementData(Row("GameAchievement01,T,D,Item_Money,500,Equipment,Building_TV"));
    EXPECT_EQ(seven.GameAchievementClearRewardList,
              (std::vector<GameAchievementClearReward>{{GameAchievementRewardCategory::Item_Money, "500"},
                                                       {GameAchievementRewardCategory::Equipment, "Building_TV"},
                                                       {GameAchievementRewardCategory::None, ""}}));
    EXPECT_FALSE(seven.IsSteamLinked);
    // The link flag is cell 9, after the three pairs. Blanks around true are ignored, and yes
    // counts as false without an error.
    EXPECT_TRUE(L::CreateGameAchievementData(Row("GameAchievement01,T,D,Commission,,,,,, true ")).IsSteamLinked);
    EXPECT_FALSE(L::CreateGameAchievementData(Row("GameAchievement01,T,D,Commission,,,,,,yes")).IsSteamLinked);
}

}  // namespace
}  // namespace game
