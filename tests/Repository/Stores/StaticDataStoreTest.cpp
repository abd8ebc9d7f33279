/*
 * Checks how text tables become a StaticDataStore: what a good data set yields, which faults end
 * the load and with what message, and which gaps are filled with fallbacks. Most tests take the
 * data set from DataSetWith, replace single tables by address, and pass it to
 * StaticDataLoader::BuildStore, which parses, keys and checks it in one go. The others stop
 * halfway, at ParseAssets or a StaticDataRepository, to swap prepared assets, choose the text or
 * downloaded source, or read one table alone. The read-only tests share one store built once for
 * their suite, while the load tests build their own.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <fstream>

#include "support/Game/GameTestFixture.h"
#include "Repository/MasterData/MasterDataException.h"
#include "Repository/Stores/StaticDataAssetAddress.h"
#include "Repository/Stores/StaticDataLoader.h"

namespace game {
namespace {

using platform::Vector3Int;
using test::DataSetWith;
using test::MessageOf;

// Gives an owning string, so the result can serve as the address in a DataSetWith override and be
// joined into an expected message.
std::string Address(std::string_view name) { return std::string(StaticDataAssetAddress::Of(name)); }

// The store is built once per suite because its tests only read it. A test that needs other data
// has to build its own store instead.
class StaticDataStoreTest : public ::testing::Test {
protected:
    // release() passes ownership to the raw static pointer, so from here on TearDownTestSuite is
    // what frees the store.
    static void SetUpTestSuite() { _store = StaticDataLoader::BuildStore(DataSetWith()).release(); }
    static void TearDownTestSuite() {
        delete _store;
        // Cleared so that no dangling pointer outlives the suite. If the suite runs again in the
        // same process, SetUpTestSuite fills it anew.
        _store = nullptr;
    }
    // Valid only between suite set-up and tear-down, since the pointer is not checked. The pointer
    // itself is private, so test bodies, which are derived classes, reach the store only through
    // this const reference.
    static const StaticDataStore& Store() { return *_store; }

private:
    static const StaticDataStore* _store;
};

const StaticDataStore* StaticDataStoreTest::_store = nullptr;

// The sizes mirror the rows of the unmodified DataSetWith(). A row added to or removed from that
// shared data must be matched here.
TEST_F(StaticDataStoreTest, HoldsEveryTableOfTheDataSet) {
    const StaticDataStore& s = Store();
    EXPECT_EQ(s.BuildingDataDictionary().size(), 5u);
    EXPECT_EQ(s.GameAchievementDataDictionary().size(), 2u);
    EXPECT_EQ(s.ItemDataDictionary().size(), 5u);
    EXPECT_EQ(s.StreamStatusDataDictionary().size(), 4u);
    EXPECT_EQ(s.StreamingCategoryDataDictionary().size(), 3u);
    EXPECT_EQ(s.StreamingPolicyDataDictionary().size(), 2u);
    EXPECT_EQ(s.StoryDataDictionary().size(), 3u);
    EXPECT_EQ(s.ResidentCharaDataDictionary().size(), 3u);
    EXPECT_EQ(s.SoliloquyDataDictionary().size(), 2u);
    EXPECT_EQ(s.StoryScriptDataDictionary().size(), 2u);
    EXPECT_EQ(s.EquipmentDataDictionary().size(), 2u);
    EXPECT_EQ(s.EquipmentMaxCountDataDictionary().size(), 2u);
    EXPECT_EQ(s.EquipmentActionDataDictionary().size(), 2u);
    EXPECT_EQ(s.EquipmentSkillDataDictionary().size(), 1u);
    EXPECT_EQ(s.CommissionDataDictionary().size(), 2u);
    EXPECT_EQ(s.MentalConsumptionRangeDataDictionary().size(), 3u);
    EXPECT_EQ(s.StreamerDataDictionary().size(), 2u);
    EXPECT_EQ(s.StreamerRankingDataDictionary().size(), 2u);
    EXPECT_EQ(s.ProductionResourceRatioDictionary().size(), 2u);
    EXPECT_EQ(s.TerrainDataDictionary().size(), 5u);
    EXPECT_EQ(s.AdviceEventDataList().size(), 1u);
    EXPECT_EQ(s.ResidentActionRatioList().size(), 3u);
    EXPECT_EQ(s.ResidentProductionRatioList().size(), 2u);
    EXPECT_EQ(s.FanCommentDataList().size(), 3u);
    EXPECT_EQ(s.StreamingRankCommentRatioDataList().size(), 2u);
    EXPECT_EQ(s.StreamingRankRewardConfigDataList().size(), 6u);
    EXPECT_EQ(s.StreamingResultCommentConfigDataList().size(), 2u);
    EXPECT_EQ(s.HyperChatProbabilityDataList().size(), 2u);
    EXPECT_EQ(s.HyperChatRewardDataList().size(), 2u);
    EXPECT_EQ(s.FanCommentConfigDataList().size(), 2u);
    EXPECT_EQ(s.FanCommentIntervalDataList().size(), 2u);
    // An ASSERT, because the next line dereferences the tile set and would crash on null instead
    // of reporting.
    ASSERT_TRUE(s.TileSetSO());
    EXPECT_EQ(s.TileSetSO()->DataList().size(), 5u);
    EXPECT_TRUE(s.FanIconSprites().has_value());
    EXPECT_EQ(s.CommonConstants().MentalBreakRestingPeriodDays, 3);
}

TEST_F(StaticDataStoreTest, KeysRecordsAndKeepsTableOrder) {
    const StaticDataStore& s = Store();
    // Iterating the dictionary has to give the buildings in the order of their rows, so callers
    // may show them in table order without sorting.
    std::vector<BuildingName> order;
    for (const auto& [name, data] : s.BuildingDataDictionary()) order.push_back(name);
    EXPECT_EQ(order, (std::vector<BuildingName>{BuildingName::Building_Path, BuildingName::Building_PlayerBase,
                                                BuildingName::Building_House, BuildingName::Building_Forest,
                                                BuildingName::Building_SimpleDesk}));
    // Commissions are keyed by the building that offers them.
    EXPECT_EQ(s.CommissionDataDictionary().Find(BuildingName::Building_House)->CommissionName, CommissionName::Commission01);
    // Find returns a pointer, null for a key without a row, as the Building_Cactus check below
    // shows. The dereferences here therefore rely on keys known to be in the data set.
    EXPECT_EQ(s.StreamerRankingDataDictionary().Find(1)->FixedStreamerId, "Streamer01");
    EXPECT_EQ(s.StoryScriptDataDictionary().Find("Ep01_1")->LeftChara.EmoteIcon, EmoteIcon::_60_AngerSmoke);
    EXPECT_EQ(s.ProductionResourceRatioDictionary().Find(ResidentProductionType::Money)->Entries.size(), 3u);
    // Lists have no key: the index is the position of the row, so 2 is the third comment.
    EXPECT_EQ(s.FanCommentDataList()[2].Emotion, CommentEmotion::Negative);
    EXPECT_EQ(s.BuildingDataDictionary().Find(BuildingName::Building_Cactus), nullptr);
}

TEST_F(StaticDataStoreTest, MapsHaveBoundsAndNamedPositions) {
    const MapInfoData world = Store().WorldMapInfoData();
    EXPECT_EQ(world.MinCellPos(), Vector3Int(-2, 0, 0));
    EXPECT_EQ(world.MaxCellPos(), Vector3Int(0, 3, 0));
    // Halfway between the corners with the fraction dropped: x is (-2 + 0) / 2 = -1, y is (0 + 3)
    // / 2 = 1.5 and gives 1.
    EXPECT_EQ(world.CenterCellPos(), Vector3Int(-1, 1, 0));
    EXPECT_EQ(*world.MapPositionNameDictionary().Find(MapPositionName::G1), Vector3Int(-2, 0, 0));
    // This cell sits exactly on MaxCellPos, so the upper bound is inclusive: a loop over the map
    // has to run to <= max.
    EXPECT_EQ(world.CellInfoDataDictionary().Find({0, 3, 0})->AppearEpisode, StoryEpisodeKey::Ep02);
    // G1 once in each map is allowed.
    const MapInfoData office = Store().OfficeMapInfoData();
    EXPECT_EQ(*office.MapPositionNameDictionary().Find(MapPositionName::G1), Vector3Int(0, 0, 0));
    EXPECT_EQ(office.CellInfoDataDictionary().size(), 3u);
}

TEST_F(StaticDataStoreTest, ReadsHandOutCopies) {
    BuildingData building = *Store().BuildingDataDictionary().Find(BuildingName::Building_House);
    building.NameKey = "changed";
    EXPECT_EQ(Store().BuildingDataDictionary().Find(BuildingName::Building_House)->NameKey, "Building_House_name");

    CommissionData commission = *Store().CommissionDataDictionary().TryGetValue(BuildingName::Building_House);
    // Emptying the copy's list must leave three rewards in the store. Had the records shared one
    // list, the count below would be 0.
    commission.RewardList.clear();
    EXPECT_EQ(Store().CommissionDataDictionary().Find(BuildingName::Building_House)->RewardList.size(), 3u);
}

TEST(StaticDataStoreLoadTest, DuplicateKeysFailTheLoad) {
    // The commission names differ and only the building repeats. As the building is the key, the
    // second row collides, and the message names Building_House rather than a commission. The
    // leading "h" stands in the header line, which is not read as data.
    const std::string commissions =
        "h\n"
        "Commission01,T,3,Building_House,,,0,,0,,,,0,,,0,,,0,,,0,0,C\n"
        "Commission02,T,3,Building_House,,,0,,0,,,,0,,,0,,,0,,,0,0,C\n";
    EXPECT_EQ(MessageOf<MasterDataArgumentException>([&] {
                  StaticDataLoader::BuildStore(DataSetWith({{Address("CommissionDataListSO"), commissions}}));
              }),
              "An item with the same key has already been added to CommissionData. Key: Building_House");

    // Each table repeats its own kind of key: script id, soliloquy id, building, cell position,
    // rank. The 39 commas pad a script row to 41 cells (2 filled, 39 empty), so it is the repeated
    // key that fails and not the row's length. In the building table the second key is written as
    // the number 1, which must be read as Building_Path for the two to collide.
    const std::pair<std::string, std::string> duplicates[] = {
        {"StageScriptDataListSO", "h\nEp01_1,Ep01" + std::string(39, ',') + "\nEp01_1,Ep02" + std::string(39, ',') + "\n"},
        {"SoliloquyDataListSO", "h\nS1,,Ep01,1,B\nS1,,Ep02,1,B\n"},
        {"BuildingDataListSO", "h\nBuilding_Path,n,BasicFacility,Road,\n1,n,BasicFacility,Road,\n"},
        {"OfficeCellInfoDataListSO", "h\n0,0,,,,,\n0,0,,,,,\n"},
        {"StreamerRankingDataListSO", "h\n1,5,\n1,6,\n"},
    };
    for (const auto& [asset, text] : duplicates) {
        SCOPED_TRACE(asset);
        EXPECT_THROW(StaticDataLoader::BuildStore(DataSetWith({{Address(asset), text}})), MasterDataArgumentException);
    }
    // The cells (0,0) and (1,0) differ, so the position key is fine; it is the name G1, used twice
    // within one map, that ends the load. The expected text says that the MapPositionName is
    // duplicated.
    EXPECT_EQ(MessageOf<MasterDataException>([] {
                  StaticDataLoader::BuildStore(
                      DataSetWith({{Address("OfficeCellInfoDataListSO"), "h\n0,0,,,,G1,\n1,0,,,,G1,\n"}}));
              }),
              "MapPositionNameが重複しています。MapPositionName: G1");
}

TEST(StaticDataStoreLoadTest, StreamTablesThatAStreamCannotRunOnFailTheLoadNamingTheirRow) {
    // One row for each rank from E to S, complete by itself; a case below appends a second C row
    // to make that rank the only fault.
    const std::string rewards = "h\nE,1,1,10,0\nD,1,1,8,500\nC,1,1,6,1000\nB,1,1,4,2000\nA,1,1,3,3500\nS,1,1,2,5000\n";
    // A row with one choice: 10 leading cells and 8 for the choice make 18. Two choices give 26
    // and three give 34, the lengths the error message further down lists.
    const std::string advice = "h\nMiddleToLate,AfterEp01,None,Advice01_manager,s,,,f,10,30,c1,0,None,0,1.5,1,1,0\n";
    // With only E and S present, D, C, B and A are all missing, yet the message names D, the
    // lowest of them. For hyper chats the rows need not cover each rank: what counts is a row at
    // E, and the passing load at the end of this test has that one row alone.
    const std::pair<std::pair<const char*, std::string>, const char*> faults[] = {
        // A rank without its reward row, and a rank with two.
        {{"StreamingRankRewardConfigDataListSO", "h\nE,1,1,10,0\nS,1,1,2,5000\n"},
         "StreamingRankRewardConfigData: ランク D の行が 0 行あります (各ランクに 1 行が必要です)"},
        {{"StreamingRankRewardConfigDataListSO", rewards + "C,2,2,2,1500\n"},
         "StreamingRankRewardConfigData: ランク C の行が 2 行あります (各ランクに 1 行が必要です)"},
        // Hyper chats from rank C up only: ranks E and D would have no tier to draw.
        {{"HyperChatProbabilityDataListSO", "h\nC,10,0,0\nS,50,30,20\n"},
         "HyperChatProbabilityData: ランク E 以下の行がありません"},
    };
    for (const auto& [table, message] : faults) {
        SCOPED_TRACE(table.first);
        // The init-capture gives the lambda a real reference, since before C++20 a structured
        // binding cannot be captured by name.
        EXPECT_EQ(MessageOf<MasterDataException>([&table = table] {
                      StaticDataLoader::BuildStore(DataSetWith({{Address(table.first), table.second}}));
                  }),
                  message);
    }
    // An advice event without choices is a row too short for its table, named with its file.
    EXPECT_EQ(MessageOf<MasterDataException>([&] {
                  StaticDataLoader::BuildStore(DataSetWith(
                      {{Address("AdviceEventDataListSO"), advice + "EarlyToMiddle,Normal,Talk,Advice02_manager,s,,,f,10,30\n"}}));
              }),
              "AdviceEventList (" + StaticDataRepository::TableFile(Address("AdviceEventDataListSO")) +
                  "): row 2 (line 3) has 10 cells where the table's rows have 18, 26 or 34");
    // Rows in any order, one per rank, and hyper chats from E up: the load goes through.
    EXPECT_NO_THROW(StaticDataLoader::BuildStore(DataSetWith(
        {{Address("StreamingRankRewardConfigDataListSO"), "h\nS,1,1,2,5000\nA,1,1,3,3500\nB,1,1,4,2000\nC,1,1,6,1000\nD,1,1,8,500\nE,1,1,10,0\n"},
         {Address("HyperChatProbabilityDataListSO"), "h\nE,1,0,0\n"},
         {Address("AdviceEventDataListSO"), advice}})));
}

// Unlike the keyed tables above, terrain accepts a repeated key. The third row spells it in lower
// case and still meets Area01_Grass, so three rows leave two entries.
TEST(StaticDataStoreLoadTest, TerrainRepeatsAreReplacedByTheLaterRow) {
    const auto store = StaticDataLoader::BuildStore(
        DataSetWith({{std::string(StaticDataRepository::TerrainAddress), "h\nArea01_Grass,First\nArea01_Soil,S\narea01_grass,Second\n"}}));
    EXPECT_EQ(store->TerrainDataDictionary().size(), 2u);
    EXPECT_EQ(store->TerrainDataDictionary().Find(TerrainName::Area01_Grass)->TileSetKey, "Second");
    // The replaced entry keeps its first position: Grass still comes before Soil although its
    // surviving values come from the last row.
    EXPECT_EQ(store->TerrainDataDictionary().begin()->first, TerrainName::Area01_Grass);
}

TEST(StaticDataStoreLoadTest, MissingAssetsAndListsFail) {
    // An override of std::nullopt takes the asset out of the data set altogether, which is
    // different from a table that is present but faulty.
    EXPECT_THROW(StaticDataLoader::BuildStore(DataSetWith({{Address("BuildingDataListSO"), std::nullopt}})),
                 MasterDataFileNotFoundException);
    EXPECT_THROW(StaticDataLoader::BuildStore(DataSetWith({{std::string(StaticDataRepository::TerrainAddress), std::nullopt}})),
                 MasterDataFileNotFoundException);
    // A faulty row anywhere ends the whole load.
    EXPECT_THROW(StaticDataLoader::BuildStore(DataSetWith({{Address("ItemDataListSO"), "h\nItem_Gold,n,1\n"}})),
                 MasterDataException);

    StaticDataRepositoryAssets assets = StaticDataLoader::ParseAssets(DataSetWith());
    auto withoutLists = assets;
    // These two assets exist but hold no list. With the third argument true that is accepted and
    // the store shows an empty list; the building asset below, made without that argument, makes
    // the store's constructor throw.
    withoutLists.FanCommentConfigDataList = std::make_shared<const FanCommentConfigDataListSO>("FanCommentConfigDataListSO",
                                                                                              std::nullopt, true);
    withoutLists.FanCommentIntervalDataList = std::make_shared<const FanCommentIntervalDataListSO>(
        "FanCommentIntervalDataListSO", std::nullopt, true);
    const StaticDataStore tolerant(std::make_shared<const StaticDataRepository>(withoutLists, DataSetWith()));
    EXPECT_TRUE(tolerant.FanCommentConfigDataList().empty());
    EXPECT_TRUE(tolerant.FanCommentIntervalDataList().empty());

    // The two empty comment lists stay in place, and they were just shown to load, so the failure
    // can only come from the building list.
    withoutLists.BuildingDataList = std::make_shared<const BuildingDataListSO>("BuildingDataListSO", std::nullopt);
    EXPECT_EQ(MessageOf<MasterDataException>(
                  [&] { StaticDataStore(std::make_shared<const StaticDataRepository>(withoutLists, DataSetWith())); }),
              "BuildingDataListSO: the data asset holds no list");
    // A missing asset pointer has to surface as a MasterDataException too, not as a null
    // dereference.
    withoutLists.BuildingDataList = nullptr;
    EXPECT_THROW(StaticDataStore(std::make_shared<const StaticDataRepository>(withoutLists, DataSetWith())),
                 MasterDataException);
}

TEST(StaticDataStoreLoadTest, TextTablesGiveTheSameRecordsAsThePreparedAssets) {
    // The repository gets both forms of the same data: the parsed assets and the text source. One
    // repository can thus feed both stores, and any difference comes from the reading path alone.
    auto repository = std::make_shared<const StaticDataRepository>(StaticDataLoader::ParseAssets(DataSetWith()), DataSetWith());
    const StaticDataStore prepared(repository);
    // isCSV makes the store read the text tables instead of the prepared assets;
    // isDownloaded=false keeps it on the supplied text source rather than on a download folder.
    const StaticDataStore fromText(repository, /*isCSV=*/true, /*isDownloaded=*/false);
    EXPECT_EQ(prepared.BuildingDataDictionary(), fromText.BuildingDataDictionary());
    EXPECT_EQ(prepared.StoryScriptDataDictionary(), fromText.StoryScriptDataDictionary());
    EXPECT_EQ(prepared.AdviceEventDataList(), fromText.AdviceEventDataList());
    EXPECT_EQ(prepared.CommonConstants(), fromText.CommonConstants());
}

// Compares pointers, not contents: the repository must return the very objects it was given, each
// from its own getter.
TEST(StaticDataRepositoryTest, HandsOutTheAssetsItHolds) {
    const StaticDataRepositoryAssets assets = StaticDataLoader::ParseAssets(DataSetWith());
    const StaticDataRepository repository(assets, DataSetWith());
    EXPECT_EQ(repository.TileSetSO(), assets.TileSet);
    EXPECT_EQ(repository.FanCommentDataListSO(), assets.FanCommentDataList);
    EXPECT_EQ(repository.StreamingRankCommentRatioDataListSO(), assets.StreamingRankCommentRatioDataList);
    EXPECT_EQ(repository.StreamingRankRewardConfigDataListSO(), assets.StreamingRankRewardConfigDataList);
    EXPECT_EQ(repository.StreamingResultCommentConfigDataListSO(), assets.StreamingResultCommentConfigDataList);
    EXPECT_EQ(repository.HyperChatProbabilityDataListSO(), assets.HyperChatProbabilityDataList);
    EXPECT_EQ(repository.HyperChatRewardDataListSO(), assets.HyperChatRewardDataList);
    EXPECT_EQ(repository.FanCommentConfigDataListSO(), assets.FanCommentConfigDataList);
    EXPECT_EQ(repository.FanCommentIntervalDataListSO(), assets.FanCommentIntervalDataList);
    // Two null pointers would also compare equal, so this shows that the tile set comparison above
    // had a real object behind it.
    EXPECT_NE(repository.TileSetSO(), nullptr);
}

// Lays out a download root on disk with one table inside DebugParams and one file beside that
// folder, which no address may reach.
class DownloadedTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "masterdata-downloaded";
        // Clears what an earlier run left behind; remove_all does not fail when the folder is
        // absent.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "DebugParams");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(_root / "DebugParams" / "Terrain.csv") << "h\nOffice_Floor,Downloaded\n";
        std::ofstream(_root / "secret.csv") << "h\nOffice_Floor,Outside\n";
    }
    std::filesystem::path _root;
};

TEST_F(DownloadedTableTest, ReadsOnlyPlainFileNamesInsideDebugParams) {
    // Without prepared assets, and with a text source that has a terrain table of its own, the
    // single "Downloaded" row can only come from the file under _root.
    const StaticDataRepository repository({}, DataSetWith(), _root);
    const auto terrain = repository.FetchTerrainDataList(/*isDownloaded=*/true);
    // An ASSERT, since the next line indexes the first row.
    ASSERT_EQ(terrain.size(), 1u);
    EXPECT_EQ(terrain[0].TileSetKey, "Downloaded");

    // Only the part after the last slash is kept: the folders of the address are dropped and
    // Nothing.csv is looked up directly in DebugParams.
    const std::string missing = MessageOf<MasterDataFileNotFoundException>(
        [&] { repository.LoadCSV("Assets/Project/Repository/Params/Nothing.csv", true); });
    EXPECT_EQ(missing, "File not found at " + (_root / "DebugParams" / "Nothing.csv").string());

    // What follows the last slash is, in turn, a parent folder, a path with a backslash, a name
    // that starts with two dots, and twice nothing at all. Each must throw, even "..secret.csv",
    // which is a single name without a separator.
    for (const char* address : {"Assets/..", "Assets/Params/..\\secret.csv", "Assets/Params/..secret.csv", "Assets/", ""}) {
        SCOPED_TRACE(address);
        EXPECT_THROW(repository.LoadCSV(address, true), MasterDataException);
    }
}

TEST(CommonConstantsTableTest, FallbacksOfTheKeyValueTable) {
    // Mixes good rows with an unreadable camera Z, a fractional camera size, a cost that is no
    // number and a repeated key, so that one parse shows most fallbacks.
    const std::string full =
        "Key,Value\nNormalInterval,8\nHighSpeedInterval,4\nNormalInhabitantMaxSpeed,1.5\nNormalInhabitantMinSpeed,0.5\n"
        "HighInhabitantMaxSpeed,3\nHighInhabitantMinSpeed,1\nInitCameraX,1\nInitCameraY,2\nInitCameraZ,abc\n"
        "InitCameraSize,5.5\nDeleteBuildingCost,x\nMoveBuildingCost,50\nMaxSayingSoliloquySecond,3\n"
        "SoliloquyPercentPerWalk,20\nMoveBuildingCost,60\n";
    const CommonConstants c = StaticDataRepository::ReadCommonConstants(CsvTableReader::Parse(full));
    // X and Y come from the table; "abc" cannot be read, so Z falls back to -10 rather than 0.
    EXPECT_EQ(c.InitCameraPosition, platform::Vector3(1, 2, -10));
    EXPECT_EQ(c.InitCameraSize, 0.0f);  // a whole number in this table
    EXPECT_EQ(c.DeleteBuildingCost, 0);
    EXPECT_EQ(c.MoveBuildingCost, 60);  // the later row wins
    EXPECT_EQ(c.NormalInhabitantMaxSpeed, 1.5f);
    // The key is absent from this table, so 2 is the default. The check below gets the same 2 when
    // the key is there with an unreadable value.
    EXPECT_EQ(c.MentalBreakRestingPeriodDays, 2);

    EXPECT_EQ(StaticDataRepository::ReadCommonConstants(CsvTableReader::Parse(full + "MentalBreakRestingPeriodDays,x\n"))
                  .MentalBreakRestingPeriodDays,
              2);
    // Appending works as an override because the later row wins: 5 replaces 5.5 and, being a whole
    // number, is read.
    EXPECT_EQ(StaticDataRepository::ReadCommonConstants(CsvTableReader::Parse(full + "InitCameraSize,5\n")).InitCameraSize,
              5.0f);

    std::string withoutMove = full;
    // Removes both MoveBuildingCost rows, as one left over would still supply the key. Each pass
    // erases from the key to its newline inclusive: for "MoveBuildingCost,50" the newline is 19
    // characters on, so 20 go. This relies on the key starting its line and on each row ending in
    // a newline.
    for (std::size_t at; (at = withoutMove.find("MoveBuildingCost")) != std::string::npos;) {
        withoutMove.erase(at, withoutMove.find('\n', at) - at + 1);
    }
    // A missing MoveBuildingCost is an error, whereas a missing MentalBreakRestingPeriodDays gets
    // a default.
    EXPECT_THROW(StaticDataRepository::ReadCommonConstants(CsvTableReader::Parse(withoutMove)), MasterDataKeyNotFoundException);
    // "Lonely" has a key cell but no value cell, and that ends the read even though no constant
    // has that name.
    EXPECT_THROW(StaticDataRepository::ReadCommonConstants(CsvTableReader::Parse(full + "Lonely\n")), MasterDataIndexException);
}

}  // namespace
}  // namespace game
