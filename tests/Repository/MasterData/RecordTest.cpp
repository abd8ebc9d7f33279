/*
 * Checks the behaviour of the master data records once they are built: derived values, copying and
 * conversion. Most records copy deeply through Clone, whereas copies of MapInfoData share one cell
 * dictionary, so the two kinds must not be treated alike. MapInfoData works out its bounds and
 * named positions from the cells it is given and rejects a name used twice. The last test covers
 * the sort order of stage script keys.
 */
#include <gtest/gtest.h>

#include "support/Game/GameTestFixture.h"
#include "Repository/MasterData/GameAchievementData.h"
#include "Repository/MasterData/MapInfoData.h"
#include "Repository/MasterData/MasterDataException.h"
#include "Repository/MasterData/ResidentActionRatioData.h"
#include "Repository/MasterData/SteamAchievement.h"
#include "Repository/MasterData/StreamerRankingConstants.h"
#include "Repository/Storage/Building.h"

namespace game {
namespace {

using platform::Vector3Int;
using test::MessageOf;

TEST(GameAchievementDataTest, BuildingRewardsAreParsedWithTheirLetterCase) {
    GameAchievementData data;
    data.GameAchievementClearRewardList = {{GameAchievementRewardCategory::Item_Money, "500"},
                                           {GameAchievementRewardCategory::Equipment, "Building_TV"},
                                           {GameAchievementRewardCategory::Equipment, "building_tv"},
                                           {GameAchievementRewardCategory::Equipment, "Building_TV"}};
    EXPECT_TRUE(data.IsBuildingRewardList());
    // Only Equipment rewards with an exactly written building name come through. building_tv is
    // dropped without an error, and Building_TV appears twice because duplicates are kept.
    EXPECT_EQ(data.GetBuildingRewardList(), (std::vector<BuildingName>{BuildingName::Building_TV, BuildingName::Building_TV}));

    data.GameAchievementClearRewardList = {{GameAchievementRewardCategory::Equipment, "Nothing"}};
    // Looks at the category alone, so it is true even when no name can be parsed. A caller must
    // still expect an empty list from GetBuildingRewardList.
    EXPECT_TRUE(data.IsBuildingRewardList());
    EXPECT_TRUE(data.GetBuildingRewardList().empty());

    data.GameAchievementClearRewardList = {{GameAchievementRewardCategory::Commission, ""}};
    EXPECT_FALSE(data.IsBuildingRewardList());
}

TEST(RecordCopyTest, ClonesNeverReachBackIntoTheOriginal) {
    GameAchievementData achievement;
    achievement.GameAchievementClearRewardList = {{GameAchievementRewardCategory::Commission, ""}};
    GameAchievementData achievementCopy = achievement.Clone();
    // Changes an element and not the length: a clone that shared its list with the original would
    // show the change in both.
    achievementCopy.GameAchievementClearRewardList[0].Value = "changed";
    EXPECT_EQ(achievement.GameAchievementClearRewardList[0].Value, "");

    // Also the records whose lists the original shared between copies.
    EquipmentAction action{BuildingName::Building_TV, {{StreamStatus::Status_Talk, 1}}, {{"Item_Mental", 2}}, MentalCostKey::None};
    EquipmentAction actionCopy = action.Clone();
    actionCopy.ActionRewardList[0].Value = 99;
    EXPECT_EQ(action.ActionRewardList[0].Value, 2);

    HyperChatRewardData reward{HyperChatType::Blue, {100, 200}, 1};
    HyperChatRewardData rewardCopy = reward.Clone();
    rewardCopy.MoneyAmounts[0] = 1;
    EXPECT_EQ(reward.MoneyAmounts[0], 100);
}

TEST(ResidentActionRatioDataTest, AreaLevelPicksItsColumn) {
    // Levels outside 0 to 3 take the nearest column: -1 reads the first ratio and 7 the last.
    const ResidentActionRatioData ratio{ResidentActionType::Walk, 1, 2, 3, 4};
    const std::pair<int, float> cases[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {7, 4}};
    for (const auto& [level, expected] : cases) EXPECT_EQ(ratio.GetRatioByAreaLevel(level), expected) << level;
}

TEST(StreamerRankingConstantsTest, ThumbnailKeyIsTheIdItself) {
    EXPECT_EQ(StreamerRankingConstants::GetThumbnailKey(""), "");
    EXPECT_EQ(StreamerRankingConstants::GetThumbnailKey("StreamerRyv"), "StreamerRyv");
    EXPECT_EQ(StreamerRankingConstants::MaxRank, 30);
}

// Stores each cell under its own position, so the key and CellInfoData::Position agree as
// MapInfoData's input.
CellInfoDictionary Cells(std::initializer_list<std::pair<Vector3Int, MapPositionName>> cells) {
    CellInfoDictionary dictionary;
    for (const auto& [position, name] : cells) {
        CellInfoData cell;
        cell.Position = position;
        cell.MapPositionName = name;
        dictionary.TryAdd(position, cell);
    }
    return dictionary;
}

// Minimum and maximum are taken per axis, so a corner need not be a cell: (0,5) and (5,0) give the
// corners (0,0) and (5,5).
TEST(MapInfoDataTest, BoundsTakeXAndYIndependently) {
    struct Case {
        CellInfoDictionary cells;
        Vector3Int min, max;
        int countX, countY;
        Vector3Int center;
    };
    // Counts include both ends: x from -3 to 0 is 4 and y from 2 to 7 is 6. The center is the
    // midpoint with its fraction cut toward zero, so -4.5 gives -4, where rounding down would give
    // -5. Without cells the bounds are (0,0), yet both counts are 1, so a count of 1 does not
    // prove that a cell exists.
    const Case cases[] = {
        {Cells({{{-3, 2}, MapPositionName::None}, {{0, 7}, MapPositionName::None}, {{-1, 4}, MapPositionName::None}}),
         {-3, 2}, {0, 7}, 4, 6, {-1, 4}},
        {Cells({{{0, 5}, MapPositionName::None}, {{5, 0}, MapPositionName::None}}), {0, 0}, {5, 5}, 6, 6, {2, 2}},
        {Cells({}), {0, 0}, {0, 0}, 1, 1, {0, 0}},
        {Cells({{{-5, -5}, MapPositionName::None}, {{-4, -2}, MapPositionName::None}}), {-5, -5}, {-4, -2}, 2, 4, {-4, -3}},
    };
    for (const Case& c : cases) {
        const MapInfoData map(c.cells);
        EXPECT_EQ(map.MinCellPos(), c.min);
        EXPECT_EQ(map.MaxCellPos(), c.max);
        EXPECT_EQ(map.CellCountX(), c.countX);
        EXPECT_EQ(map.CellCountY(), c.countY);
        EXPECT_EQ(map.CenterCellPos(), c.center);
    }
}

TEST(MapInfoDataTest, NamedPositionsAreUniqueWithinOneMap) {
    const MapInfoData map(Cells({{{1, 2}, MapPositionName::G1}, {{3, 4}, MapPositionName::S2_1}, {{5, 6}, MapPositionName::None}}));
    // Three cells but two names: None marks an unnamed cell and is left out, which is why it may
    // repeat within a map.
    EXPECT_EQ(map.MapPositionNameDictionary().size(), 2u);
    EXPECT_EQ(*map.MapPositionNameDictionary().Find(MapPositionName::S2_1), Vector3Int(3, 4));

    EXPECT_EQ(MessageOf<MasterDataException>([] {
                  MapInfoData(Cells({{{1, 2}, MapPositionName::G1}, {{3, 4}, MapPositionName::G1}}));
              }),
              "MapPositionNameが重複しています。MapPositionName: G1");
}

TEST(BuildingInfoDataTest, ToBuildingMakesANewBuildingWithoutResident) {
    const BuildingInfoData info{BuildingName::Building_House, Orientation::TL, true};
    const std::shared_ptr<Building> building = info.ToBuilding();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->BuildingName(), BuildingName::Building_House);
    EXPECT_EQ(building->BuildingDirection(), Orientation::TL);
    EXPECT_EQ(building->ResidentKey(), ResidentKey::Resident_None);
    // A second call gives another object. The first is still held by building, so its address
    // cannot have been reused.
    EXPECT_NE(info.ToBuilding(), building);
}

TEST(SteamAchievementTest, KeyAndProgressHaveGettersAndSetters) {
    SteamAchievement report(SteamAchievementKey::GameAchievement06, -1);
    EXPECT_EQ(report.SteamAchievementKey(), SteamAchievementKey::GameAchievement06);
    EXPECT_EQ(report.Progress(), -1);
    report.SetSteamAchievementKey(SteamAchievementKey::GameAchievement60);
    report.SetProgress(3);
    EXPECT_EQ(report.SteamAchievementKey(), SteamAchievementKey::GameAchievement60);
    EXPECT_EQ(report.Progress(), 3);
}

TEST(MapInfoDataTest, CopiesShareTheirCells) {
    const MapInfoData map(Cells({{{1, 2}, MapPositionName::G1}}));
    const MapInfoData copy = map;
    // Comparing addresses proves that the dictionary is shared, not merely equal. It also means
    // that a change made to it would show in both maps.
    EXPECT_EQ(&copy.CellInfoDataDictionary(), &map.CellInfoDataDictionary());
    // A default map still has a dictionary to refer to, so callers can read it without a null
    // check.
    EXPECT_EQ(MapInfoData().CellInfoDataDictionary().size(), 0u);
}

}  // namespace
}  // namespace game

#include <algorithm>

#include "Repository/MasterData/StageScriptKeyOrder.h"

namespace game {
namespace {

TEST(StageScriptKeyOrderTest, NumbersAfterTheLastUnderscoreSortNumerically) {
    // A key is split at its last underscore only if a number follows. Ep01_2 and Ep01_10 then
    // share the prefix Ep01 and sort as 2 before 10, after plain Ep01. Ep01_ and Ep01_x have no
    // number there and sort as whole text, while Ep01_Sub_1 sorts under Ep01_Sub.
    std::vector<std::string_view> keys = {"Ep01_10", "Ep01_2", "Ep01", "Ep01_x", "Ep01_", "Ep00_5", "Ep01_Sub_1"};
    std::stable_sort(keys.begin(), keys.end(), StageScriptKeyOrder::Less);
    EXPECT_EQ(keys, (std::vector<std::string_view>{"Ep00_5", "Ep01", "Ep01_2", "Ep01_10", "Ep01_", "Ep01_Sub_1", "Ep01_x"}));
    EXPECT_EQ(StageScriptKeyOrder::Split("Tutorial01_7").Number, 7);
    // The sign belongs to the number, so a minus after the underscore does not turn the tail into
    // text.
    EXPECT_EQ(StageScriptKeyOrder::Split("A_-3").Number, -3);
}

}  // namespace
}  // namespace game
