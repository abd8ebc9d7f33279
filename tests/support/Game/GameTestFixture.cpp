/*
 * Gives game tests a clean set of singletons, hand-written master data and save files in a folder
 * of their own. TestMasterData turns its plain tables into a static data store, which Install puts
 * into the game store with new save and state stores; StartNewGame then makes a game from it, and
 * Start does all of this with seeded random draws. For save tests, MakeStore puts a repository on
 * real files behind the save store, and SaveSlot writes the current game through it. Singletons
 * are reset before and after each test, so nothing carries over.
 */
#include "support/Game/GameTestFixture.h"

#include "Platform/BuildPaths.h"

#include <nlohmann/json.hpp>

#include "Bootstrap/GameSingletons.h"

namespace game::testing {

namespace {

// The row type is deduced from the table, so callers name only the list type. Each list is built
// with the same fixed name, "test".
template <typename ListSO, typename Row>
std::shared_ptr<ListSO> Rows(const std::vector<Row>& rows) {
    return std::make_shared<ListSO>("test", rows);
}

// Both default tables below walk this array, so each gets exactly one row per rank listed here.
constexpr StreamingRank Ranks[] = {StreamingRank::E, StreamingRank::D, StreamingRank::C,
                                   StreamingRank::B, StreamingRank::A, StreamingRank::S};

}  // namespace

std::vector<StreamingRankRewardConfigData> TestMasterData::DefaultStreamRewards() {
    std::vector<StreamingRankRewardConfigData> rows;
    for (StreamingRank rank : Ranks) {
        StreamingRankRewardConfigData row;
        row.Rank = rank;
        // Neutral values: multiplying or dividing by 1 leaves an amount as it is, so a test sees
        // its own numbers unless it sets other rows.
        row.RewardMultiplier = 1.0f;
        row.FanMultiplier = 1.0f;
        row.MoneyDivisor = 1;
        // Rises by 100 with the enum's value, so a rank with value 2 gets a threshold of 200 and
        // no two ranks share one.
        row.ViewerThreshold = static_cast<std::int32_t>(rank) * 100;
        rows.push_back(row);
    }
    return rows;
}

std::vector<HyperChatProbabilityData> TestMasterData::DefaultHyperChatProbabilities() {
    std::vector<HyperChatProbabilityData> rows;
    for (StreamingRank rank : Ranks) {
        HyperChatProbabilityData row;
        row.Rank = rank;
        // Only the blue weight is set here; the other fields keep the row's defaults.
        row.BlueWeight = 1;
        rows.push_back(row);
    }
    return rows;
}

// Works on copies of the building and cell tables, because TownBuildings adds to both. The master
// data itself stays unchanged, and building it twice does not double the added rows.
std::shared_ptr<StaticDataStore> TestMasterData::Build() const {
    std::vector<BuildingData> buildings = Buildings;
    std::vector<CellInfoData> worldCells = WorldCells;
    int x = 0;
    for (BuildingName name : TownBuildings) {
        BuildingData building;
        building.BuildingName = name;
        buildings.push_back(building);
        CellInfoData cell;
        // Every second cell along y = 0, so one cell stays free between neighbours: the third
        // building stands at (4,0,0). Nothing checks for a cell of WorldCells at the same place,
        // so use one way or the other for that row.
        cell.Position = {x++ * 2, 0, 0};
        cell.TerrainName = TerrainName::Area01_Grass;
        cell.BuildingInfoData.BuildingName = name;
        worldCells.push_back(cell);
    }

    StaticDataRepositoryAssets a;
    // From here each table goes into its asset as it is. A table left empty still gets a list
    // object, not a null pointer.
    a.TileSet = std::make_shared<TileSetSO>(TileSets);
    auto constants = std::make_shared<CommonConstantsSO>();
    constants->Data = Constants;
    a.CommonConstants = constants;
    a.BuildingDataList = Rows<BuildingDataListSO>(buildings);
    a.GameAchievementDataList = Rows<GameAchievementDataListSO>(Achievements);
    a.ItemDataList = Rows<ItemDataListSO>(Items);
    a.StreamStatusDataList = Rows<StreamStatusDataListSO>(Statuses);
    a.StoryDataList = Rows<StoryDataListSO>(Stories);
    a.ResidentCharaDataList = Rows<ResidentCharaDataListSO>(Residents);
    a.SoliloquyDataList = Rows<SoliloquyDataListSO>(Soliloquies);
    a.CommissionDataList = Rows<CommissionDataListSO>(Commissions);
    a.EquipmentDataList = Rows<EquipmentDataListSO>(Equipment);
    a.EquipmentMaxCountDataList = Rows<EquipmentMaxCountDataListSO>(EquipmentMaxCounts);
    a.EquipmentActionList = Rows<EquipmentActionListSO>(EquipmentActions);
    a.EquipmentSkillDataList = Rows<EquipmentSkillDataListSO>(EquipmentSkills);
    a.StreamingCategoryDataList = Rows<StreamingCategoryDataListSO>(Categories);
    // The avatars the shipped data names.
    a.FanCommentDataList = std::make_shared<FanCommentDataListSO>(
        DataListSO<FanCommentData>("test", FanComments),
        std::vector<std::string>{"FanIcon01", "FanIcon02", "FanIcon03", "FanIcon04"});
    a.StreamingPolicyDataList = Rows<StreamingPolicyDataListSO>(Policies);
    a.WorldCellInfoDataList = Rows<CellInfoDataListSO>(worldCells);
    a.OfficeCellInfoDataList = Rows<CellInfoDataListSO>(OfficeCells);
    a.StageScriptDataList = Rows<StageScriptDataListSO>(StageScripts);
    a.MentalConsumptionRangeDataList = Rows<MentalConsumptionRangeDataListSO>(MentalRanges);
    a.StreamerDataList = Rows<StreamerDataListSO>(Streamers);
    a.StreamerRankingDataList = Rows<StreamerRankingDataListSO>(Ranking);
    a.ResidentActionRatioDataList = Rows<ResidentActionRatioDataListSO>(ResidentActionRatios);
    a.ResidentProductionRatioDataList = Rows<ResidentProductionRatioDataListSO>(ResidentProductionRatios);
    a.ProductionResourceRatioDataList = Rows<ProductionResourceRatioDataListSO>(ProductionResourceRatios);
    a.StreamingRankCommentRatioDataList = Rows<StreamingRankCommentRatioDataListSO>(RankCommentRatios);
    a.StreamingRankRewardConfigDataList = Rows<StreamingRankRewardConfigDataListSO>(StreamRewards);
    a.StreamingResultCommentConfigDataList = Rows<StreamingResultCommentConfigDataListSO>(ResultCommentConfigs);
    a.HyperChatProbabilityDataList = Rows<HyperChatProbabilityDataListSO>(HyperChatProbabilities);
    a.HyperChatRewardDataList = Rows<HyperChatRewardDataListSO>(HyperChatRewards);
    a.FanCommentConfigDataList = Rows<FanCommentConfigDataListSO>(FanCommentConfigs);
    a.FanCommentIntervalDataList = Rows<FanCommentIntervalDataListSO>(FanCommentIntervals);
    a.AdviceEventDataList = Rows<AdviceEventDataListSO>(AdviceEvents);
    // The terrain text is captured by value, so the repository can still read it after this master
    // data is gone. The reader returns that text whatever name it is asked for.
    auto repository = std::make_shared<StaticDataRepository>(
        std::move(a), [terrain = TerrainTable](const std::string&) { return std::optional<std::string>(terrain); });
    return std::make_shared<StaticDataStore>(repository);
}

// Assigns both tables whole, so rows the base class may have put there are replaced and not added
// to.
CommissionMasterData::CommissionMasterData() {
    Items = {{ItemName::Item_Money, "", 12345}, {ItemName::Item_Mental, "", 100}, {ItemName::Item_Power, "", 0},
             {ItemName::Item_Fans, "", 1000}, {ItemName::Item_MaxMental, "", 100}};
    Statuses = {{StreamStatus::Status_Planning, "", 0}, {StreamStatus::Status_Talk, "", 0},
                {StreamStatus::Status_Voice, "", 0}, {StreamStatus::Status_Gameplay, "", 0}};
}

// A square footprint that is the same in all four orientations. Side 2 gives (0,0), (1,0), (0,1)
// and (1,1), row by row; side 0 gives empty lists.
TileSetData SquareTileSet(std::string key, int side) {
    TileSetData set;
    set.Key = std::move(key);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            StoreTileInfo tile;
            tile.Pos = {x, y, 0};
            set.BRTileInfoList.push_back(tile);
            set.BLTileInfoList.push_back(tile);
            set.TLTileInfoList.push_back(tile);
            set.TRTileInfoList.push_back(tile);
        }
    }
    return set;
}

// tm counts years from 1900 and months from 0, so month 2 is March. The weekday and the day of the
// year are not worked out and stay 0.
std::tm FixedLocalTime() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    return t;
}

// ---- the fixture ---------------------------------------------------------------------------------

void GameTestFixture::SetUp() {
    // The platform comes first, then the singletons are emptied of what an earlier test left, and
    // the services are installed into the clean state.
    PlatformFixture::SetUp();
    ResetGameSingletons(SingletonReset::All);
    InstallGameServices();
}

// The fixture drops its own references first, so that resetting the singletons can release the
// stores and the game. Detached tasks are destroyed last, after the second reset.
void GameTestFixture::TearDown() {
    _store.reset();
    _storage.reset();
    ResetGameSingletons(SingletonReset::All);
    PlatformFixture::TearDown();
    // Whatever the scene's teardown brought back to life goes too.
    ResetGameSingletons(SingletonReset::All);
    platform::DestroyDetachedTasks();
}

// Replaces all three stores together, so a game in progress and its state are lost. Call
// StartNewGame afterwards to have a current game again.
GameStore& GameTestFixture::Install(const TestMasterData& data) {
    GameStore* store = GameStore::Instance();
    store->SetStoresForTesting(data.Build(), std::make_shared<SaveDataStore>(), std::make_shared<StateStore>());
    return *store;
}

// Needs static data, as it dereferences the store's Static at once. The storage is made current
// before Initialize, so that anything looked up through the game store during that call finds this
// game.
std::shared_ptr<GameStorage> GameTestFixture::StartNewGame() {
    GameStore* store = GameStore::Instance();
    _storage = GameStorage::CreateInitial(*store->Static);
    store->Save->SetCurrentGameStorage(_storage);
    _storage->Initialize();
    return _storage;
}

// Begins with a full reset, so one test can call it repeatedly, for instance with the same seed to
// repeat a run of draws.
void GameTestFixture::Start(const TestMasterData& data, std::uint64_t seed) {
    ResetGameSingletons(SingletonReset::All);
    InstallGameServices();
    Install(data);
    StartNewGame();
    _random.Seed(seed);
    // Set before State is initialised, so draws made during that step are seeded as well. The
    // state is given a pointer to a member of this fixture, which outlives it because TearDown
    // resets the singletons.
    State().SetRandomSource(&_random);
    State().Initialize();
    RuviActionManager::Instance();  // follows this game's mental strength and days
}

// The buildings come in the order of the status map, so sort them before comparing if that order
// is not what the test is about.
std::vector<BuildingName> GameTestFixture::Waiting() {
    std::vector<BuildingName> waiting;
    for (const auto& [building, value] : State().PickCommissionStatusMap()) {
        if (value->Value() == CommissionStatus::Waiting) waiting.push_back(building);
    }
    return waiting;
}

// Made on first use and remembered, so the folder is emptied once per test and later calls keep
// what was written. It asks GoogleTest for the running test and therefore works only inside one.
const std::filesystem::path& GameTestFixture::Folder() const {
    if (!_folder) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would make nested folders:
        // Inst/Suite.Case/0 becomes Inst_Suite.Case_0.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        _folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "saves" / name;
        std::filesystem::remove_all(*_folder);
        std::filesystem::create_directories(*_folder);
    }
    return *_folder;
}

// One service for the whole test, created on first use. The repositories get this same object, so
// waiting on it covers the writes they start through it.
platform::SaveFileService& GameTestFixture::Files() const {
    if (!_files) _files = std::make_unique<platform::SaveFileService>(Folder());
    return *_files;
}

std::shared_ptr<SaveDataRepository> GameTestFixture::MakeRepository() {
    // Installs the fixture's default data only when there is none, since Install would also
    // replace the save and state stores of a test that has set up its own.
    if (!GameStore::Instance()->Static) Install(_data);
    // A fixed clock and language keep saved content the same on every machine and at every hour.
    return std::make_shared<SaveDataRepository>(GameStore::Instance()->Static.Shared(), Files(), FixedLocalTime,
                                                [] { return Language::ja; });
}

// Keeps the static data but brings in new save and state stores, so the current game is not
// carried over: call StartNewGame after this. A second call gives a new store over the same files,
// much like restarting the program.
SaveDataStore& GameTestFixture::MakeStore() {
    auto repository = MakeRepository();
    _store = std::make_shared<SaveDataStore>(repository);
    GameStore::Instance()->SetStoresForTesting(GameStore::Instance()->Static.Shared(), _store,
                                               std::make_shared<StateStore>());
    return *_store;
}

// Needs MakeStore and a current game before it, as both are dereferenced unchecked. The display
// data is taken from that same game, so the slot's summary agrees with its content.
void GameTestFixture::SaveSlot(int slot) {
    auto current = _store->CurrentGameStorage();
    _store->SaveGameStorage(slot, current);
    const auto& system = *current->GetSystemStorage();
    const auto& items = *current->GetItemStorage();
    const platform::WriteHandle written = _store->SaveSaveDisplayData(
        slot, _store->CreateDisplaySaveData(slot, system.CurrentDateCount().Value(), system.IsStoryClear().Value(),
                                            system.IsGameClear().Value(),
                                            items.GetItemCountRP(ItemName::Item_Money).Value(),
                                            items.GetItemCountRP(ItemName::Item_Fans).Value()));
    // Both files on the disk, or the write's error, as the save screen learns it.
    Files().WaitForWrites();
    // Looked at only after the wait, when the outcome is settled. Rethrowing lets a test expect
    // the original exception; a null handle counts as no error.
    if (written && written->Failed()) std::rethrow_exception(written->Error());
}

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string and no exception.
std::string GameTestFixture::ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the whole content, creating the parent folders if needed. The stream closes on return,
// so the bytes can be read straight away.
void GameTestFixture::WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Puts hand-written JSON where the game would load it, either compressed like a real save or as
// plain text.
void GameTestFixture::StoreJson(std::string_view key, const std::string& path, const std::string& json,
                                bool compressed) {
    Files().Save(key, compressed ? CompressionUtils::CompressJson(json) : json, path);
}

// The counterpart for compressed entries: loads, decompresses and parses. Text that is not valid
// JSON makes parse throw, which fails the test.
SaveJsonValue GameTestFixture::StoredJson(std::string_view key, const std::string& path) {
    return SaveJsonValue::parse(CompressionUtils::DecompressJson(Files().Load(key, path)));
}

}  // namespace game::testing
