/*
 * Tests the maps of a game and the equipment standing on them: which cells a large building
 * covers, what is saved and rebuilt, how uses wear equipment out and what happens when it breaks.
 * Tests that need records install master data first, because footprints, limits and world cells
 * come from it, and then either fill a bare Map or start a new game and use its storage. Covered
 * cells point to the anchor cell that owns the building and are derived again from it, so saved
 * cells and cells on the map are counted separately. Notices, auto mode, the text lookup and the
 * localization service are shared by the whole process, so tests clear or reset them where it
 * matters.
 */
#include "Platform/BuildPaths.h"
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "support/Game/GameTestFixture.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Log.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/MapStorage.h"
#include "Utilities/EquipmentBreakHelper.h"
#include "Utilities/EquipmentUsageConstants.h"
#include "World/MapController.h"
#include "World/WorldController.h"

using namespace game;
using namespace game::testing;
using platform::Vector3Int;

namespace {

constexpr auto Desk = BuildingName::Building_SimpleDesk;

// Builds an equipment record where a limit of -1 means unlimited. The title key is made from the
// enum's number, which lets tests predict the name in a notice; the tile set key has to match an
// installed tile set for the piece to have a footprint.
EquipmentData Equipment(BuildingName name, int skillMax, int actionMax, std::string tileSet = "") {
    EquipmentData e;
    e.BuildingName = name;
    e.TitleKey = "title_" + std::to_string(static_cast<int>(name));
    e.TileSetKey = std::move(tileSet);
    e.SkillUsageMax = skillMax;
    e.ActionUsageMax = actionMax;
    return e;
}

class MapTest : public GameTestFixture {};

TEST_F(MapTest, TwoByTwoFootprintLinksItsThreeCoveredCellsAndCreatesMissingOnes) {
    TestMasterData data;
    data.Equipment = {Equipment(Desk, -1, -1, "Desk2x2")};
    data.TileSets = {SquareTileSet("Desk2x2", 2)};
    Install(data);

    Map map;
    map.SetCell({5, 5, 0}, std::make_shared<Cell>(Vector3Int{5, 5, 0}, TerrainName::None,
                                                    std::make_shared<Building>(Desk, Orientation::BR, ResidentKey::Resident_None)));
    // One covered cell exists beforehand with an empty building of its own, and the other two are
    // missing, so linking has to handle both replacing and creating.
    map.SetCell({6, 5, 0}, std::make_shared<Cell>(Vector3Int{6, 5, 0}, TerrainName::None, std::make_shared<Building>()));
    // Cells() is the list that gets saved, while GetCell also finds cells that exist only on the
    // map. The size is taken before linking so that the two can be told apart afterwards.
    const std::size_t savedCells = map.Cells().size();
    map.RestoreMultiTileBuildingRelations();

    auto anchor = map.GetCell({5, 5, 0});
    // With the anchor at (5, 5), a 2x2 footprint covers these three cells as well.
    for (Vector3Int p : {Vector3Int{6, 5, 0}, Vector3Int{5, 6, 0}, Vector3Int{6, 6, 0}}) {
        auto cell = map.GetCell(p);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->ParentCell(), anchor);
        // A covered cell owns no building, not even (6, 5), which had an empty one. It reports the
        // anchor's building through its parent, so wear on the desk is seen from all four cells.
        EXPECT_EQ(cell->OwnBuilding(), nullptr);
        EXPECT_TRUE(cell->HasBuilding());
        EXPECT_EQ(cell->CurrentBuilding(), anchor->CurrentBuilding());
    }
    EXPECT_EQ(map.GetCell({5, 6, 0})->TerrainName(), TerrainName::None);
    // Covered cells are rebuilt on every load, never saved.
    EXPECT_EQ(map.Cells().size(), savedCells);
}

TEST_F(MapTest, OverlappingFootprintsKeepBothBuildingsAndLogTheOverlap) {
    TestMasterData data;
    data.Equipment = {Equipment(Desk, -1, -1, "Desk2x2")};
    data.TileSets = {SquareTileSet("Desk2x2", 2)};
    Install(data);

    Map map;
    // The footprint of (0, 0) reaches (1, 1), where the second desk stands. Linking that cell like
    // an ordinary covered one would erase a building the player had saved.
    for (Vector3Int p : {Vector3Int{0, 0, 0}, Vector3Int{1, 1, 0}}) {
        map.SetCell(p, std::make_shared<Cell>(p, TerrainName::None,
                                              std::make_shared<Building>(Desk, Orientation::BR, ResidentKey::Resident_None)));
    }
    platform::ScopedLogCapture log;
    map.RestoreMultiTileBuildingRelations();

    auto first = map.GetCell({0, 0, 0});
    auto second = map.GetCell({1, 1, 0});
    // The second desk stays its own parent and keeps its building, and the conflict is reported as
    // a warning instead.
    EXPECT_TRUE(second->IsParentCell());
    ASSERT_NE(second->OwnBuilding(), nullptr);
    EXPECT_EQ(second->OwnBuilding()->BuildingName(), Desk);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "overlaps"));
    EXPECT_EQ(map.GetCell({1, 0, 0})->ParentCell(), first);
    EXPECT_EQ(map.GetCell({0, 1, 0})->ParentCell(), first);
    // The second anchor lies under the first footprint: it links none of its own cells.
    for (Vector3Int p : {Vector3Int{2, 1, 0}, Vector3Int{1, 2, 0}, Vector3Int{2, 2, 0}}) {
        EXPECT_EQ(map.GetCell(p), nullptr) << p.x << "," << p.y;
    }
}

TEST_F(MapTest, ACellTwoFootprintsCoverGoesToTheLaterAnchor) {
    TestMasterData data;
    data.Equipment = {Equipment(Desk, -1, -1, "Desk2x2")};
    data.TileSets = {SquareTileSet("Desk2x2", 2)};
    Install(data);

    // Neither anchor lies under the other's footprint; both cover (1, 1).
    Map map;
    // The first desk covers (0, 1), (1, 1), (0, 2) and (1, 2), the second (1, 0), (2, 0), (1, 1)
    // and (2, 1). Unlike a cell holding an anchor, the shared cell (1, 1) has no building to lose,
    // so the later link simply replaces the earlier one and a warning is logged.
    for (Vector3Int p : {Vector3Int{0, 1, 0}, Vector3Int{1, 0, 0}}) {
        map.SetCell(p, std::make_shared<Cell>(p, TerrainName::None,
                                              std::make_shared<Building>(Desk, Orientation::BR, ResidentKey::Resident_None)));
    }
    platform::ScopedLogCapture log;
    map.RestoreMultiTileBuildingRelations();

    auto earlier = map.GetCell({0, 1, 0});
    auto later = map.GetCell({1, 0, 0});
    EXPECT_EQ(map.GetCell({1, 1, 0})->ParentCell(), later);
    // Losing the shared cell does not undo the rest of the earlier footprint.
    EXPECT_EQ(map.GetCell({0, 2, 0})->ParentCell(), earlier);
    EXPECT_EQ(map.GetCell({2, 1, 0})->ParentCell(), later);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "overlaps"));
}

TEST_F(MapTest, SingleTileAndUnknownBuildingsCreateNoLinks) {
    TestMasterData data;
    data.Equipment = {Equipment(Desk, -1, -1, "One")};
    data.TileSets = {SquareTileSet("One", 1)};
    Install(data);
    Map map;
    // The second building has no record in the installed data, so no footprint can be found for
    // it. That must be treated as a single tile and not as an error; the map keeps its two cells.
    for (auto [p, name] : {std::pair{Vector3Int{0, 0, 0}, Desk}, std::pair{Vector3Int{3, 0, 0}, BuildingName::Building_FountainPlaza}}) {
        map.SetCell(p, std::make_shared<Cell>(p, TerrainName::None,
                                              std::make_shared<Building>(name, Orientation::BR, ResidentKey::Resident_None)));
    }
    map.RestoreMultiTileBuildingRelations();
    EXPECT_EQ(map.CellsDictionary().size(), 2u);
}

TEST_F(MapTest, SetCellIsSavedWithTheMap) {
    Map map;
    map.SetCell({1, 2, 0}, std::make_shared<Cell>(Vector3Int{1, 2, 0}, TerrainName::Area01_Grass, nullptr));
    // Setting a position again has to replace its entry in the saved list. Appending would save
    // two cells for one position and leave it to the reader which one counts.
    map.SetCell({1, 2, 0}, std::make_shared<Cell>(Vector3Int{1, 2, 0}, TerrainName::Area02_Grass, nullptr));
    ASSERT_EQ(map.Cells().size(), 1u);
    EXPECT_EQ(map.Cells()[0].Cell->TerrainName(), TerrainName::Area02_Grass);
}

// One row of the usage table: the two limits, how often each kind of use happens, and the expected
// state. A limit of -1 is unlimited, and skillLeft is then -1 as well.
struct UsageCase {
    int skillMax;
    int actionMax;
    int skillUses;
    int actionUses;
    bool broken;
    int skillLeft;
};

class UsageTest : public GameTestFixture, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageTest, CountersAndBreakage) {
    const UsageCase c = GetParam();
    TestMasterData data;
    data.Equipment = {Equipment(Desk, c.skillMax, c.actionMax)};
    // The limits are read from the master data, so it has to be installed before the building is
    // made and used.
    Install(data);
    Building building(Desk, Orientation::BR, ResidentKey::Resident_None);
    for (int i = 0; i < c.skillUses; ++i) building.ConsumeSkillUsage();
    for (int i = 0; i < c.actionUses; ++i) building.ConsumeActionUsage();
    EXPECT_EQ(building.IsBroken(), c.broken);
    EXPECT_EQ(building.SkillUsageRemaining(), c.skillLeft);
}

// A piece breaks when each limited counter has reached 0. With limits 2 and 2, two skill uses and
// one action leave one action, so it still works; with 3 and -1, the unlimited counter does not
// hold the break back. Limits of 0 and 0 never count as broken, and a counter does not go below 0.
INSTANTIATE_TEST_SUITE_P(Table, UsageTest,
                         ::testing::Values(UsageCase{3, -1, 3, 0, true, 0},    // broken on the last skill
                                           UsageCase{3, -1, 4, 0, true, 0},    // stays at 0
                                           UsageCase{3, -1, 2, 0, false, 1},
                                           UsageCase{2, 2, 2, 1, false, 0},    // both limits: both must run out
                                           UsageCase{2, 2, 2, 2, true, 0},
                                           UsageCase{-1, -1, 5, 5, false, -1}, // unlimited never changes
                                           UsageCase{0, 0, 1, 1, false, 0}));

TEST_F(MapTest, UsageLimitsCloneAndRecordLookups) {
    TestMasterData data;
    data.Equipment = {Equipment(Desk, 5, -1)};
    Install(data);
    // One limited counter is enough for the desk not to be unlimited, although its action limit is
    // -1. A building without an equipment record counts as unlimited and reports -1.
    EXPECT_FALSE(EquipmentUsageConstants::IsUnlimitedUsage(Desk));
    EXPECT_TRUE(EquipmentUsageConstants::IsUnlimitedUsage(BuildingName::Building_FountainPlaza));
    EXPECT_EQ(EquipmentUsageConstants::GetMaxActionUsage(BuildingName::Building_FountainPlaza), -1);

    Building building(Desk, Orientation::TL, ResidentKey::Resident_None);
    for (int i = 0; i < 4; ++i) building.ConsumeSkillUsage();
    // The clone carries the wear along: 5 minus 4 uses leaves 1, where a building made afresh
    // would start at 5 again.
    EXPECT_EQ(building.Clone()->SkillUsageRemaining(), 1);
    ASSERT_TRUE(building.BuildingData().has_value());
    // The desk has no entry among the installed buildings, just an equipment record. The lookup
    // has to derive the building data from that, with the title key as its name key.
    EXPECT_EQ(building.BuildingData()->Category, BuildingCategory::Equipment);
    EXPECT_EQ(building.BuildingData()->NameKey, data.Equipment[0].TitleKey);
}

TEST_F(MapTest, BreakingPostsOneNoticeAndStopsAutoModeOnlyAfterAnAction) {
    TestMasterData data;
    data.Equipment = {Equipment(Desk, 1, -1)};
    Install(data);
    // The equipment table yields a name that itself begins with X, and other lookups return their
    // key, so the notice template is the key text with X as its placeholder. Replacing X
    // repeatedly would also hit the X in the inserted name.
    EquipmentBreakHelper::SetTextLookup([](std::string_view table, std::string_view key) {
        if (table == "StringEquipmentNameTable") return std::string("Xtreme Desk");
        return std::string(key);
    });
    RuviAutoModeManager::Instance().StartAutoMode(std::make_unique<platform::CancellationTokenSource>());
    // Breaking after streaming leaves auto mode running; the direct call below passes true and
    // stops it. The order matters, since the first check would mean nothing once auto mode is off.
    EquipmentBreakHelper::ProcessBrokenEquipmentsAfterStreaming({{Desk, {0, 0, 0}}, {Desk, {2, 0, 0}}});
    EXPECT_TRUE(RuviAutoModeManager::Instance().IsAutoMode().Value());
    EquipmentBreakHelper::BreakEquipment(Desk, {0, 0, 0}, true);
    EXPECT_FALSE(RuviAutoModeManager::Instance().IsAutoMode().Value());
    // An empty batch posts nothing. The three notices counted below are two from the first batch
    // and one from the direct call.
    EquipmentBreakHelper::ProcessBrokenEquipmentsAfterStreaming({});

    const auto& notices = NoticeManager::Instance()->PendingNotices();
    ASSERT_EQ(notices.size(), 3u);
    // The name's own "X" survives: the placeholder is filled in one pass.
    EXPECT_EQ(notices[0].Message, "Xtreme Deskが壊れました");
    EXPECT_EQ(notices[0].Type, NoticeType::EquipmentBreak);
    EXPECT_FLOAT_EQ(notices[0].Duration, 3.0f);
    // The lookup is shared by the process, so it is reset here; otherwise later tests would get
    // these texts.
    EquipmentBreakHelper::SetTextLookup(nullptr);
}

TEST_F(MapTest, TheBreakNoticeFillsItsPlaceholderOnceAndKeepsTheRestOfTheText) {
    TestMasterData data;
    data.Equipment = {Equipment(Desk, 1, -1)};
    Install(data);
    // {0} takes precedence: when it occurs, each occurrence is filled and capital X is ordinary
    // text, as in "X-Ray". Without it, just the first X is the placeholder, so the later ones in
    // "eXtra X" stay. A text with neither is shown unchanged.
    const struct {
        const char* text;
        const char* notice;
    } cases[] = {
        {"Xが壊れました", "Deskが壊れました"},         // the key itself, when the table lacks it
        {"{0} broke", "Desk broke"},
        {"X-Ray {0} broke", "X-Ray Desk broke"},    // a translation's own capital X stays
        {"{0} and {0}", "Desk and Desk"},
        {"X broke. eXtra X", "Desk broke. eXtra X"},
        {"no placeholder", "no placeholder"},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        // The lambda refers to the text of this pass, so it must not be called after the pass
        // ends. The next pass installs a new one before it breaks anything, and the reset after
        // the loop removes the last.
        EquipmentBreakHelper::SetTextLookup([&text](std::string_view table, std::string_view) {
            return table == "StringEquipmentNameTable" ? std::string("Desk") : text;
        });
        // Notices pile up in the shared manager, so they are cleared to let each case expect
        // exactly one at index 0.
        NoticeManager::Instance()->Clear();
        EquipmentBreakHelper::BreakEquipment(Desk, {0, 0, 0}, false);
        ASSERT_EQ(NoticeManager::Instance()->PendingNotices().size(), 1u) << c.text;
        EXPECT_EQ(NoticeManager::Instance()->PendingNotices()[0].Message, c.notice) << c.text;
    }
    EquipmentBreakHelper::SetTextLookup(nullptr);
}

TEST_F(MapTest, CellsSavedFarOutsideAnyMapAreDroppedOnRead) {
    TestMasterData data;
    data.Equipment = {Equipment(Desk, -1, -1, "Desk2x2")};
    data.TileSets = {SquareTileSet("Desk2x2", 2)};
    Install(data);
    // Makes a new desk for each call, so that no two cells share one building and its counters.
    const auto desk = [] { return std::make_shared<Building>(Desk, Orientation::BR, ResidentKey::Resident_None); };
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    Map saved;
    saved.SetCell({2, 2, 0}, std::make_shared<Cell>(Vector3Int{2, 2, 0}, TerrainName::None, desk()));
    // With x at the largest int, working out the 2x2 footprint would add 1 and overflow, which is
    // undefined for signed numbers. Such cells therefore have to be dropped before footprints are
    // linked.
    saved.SetCell({Max, 3, 0}, std::make_shared<Cell>(Vector3Int{Max, 3, 0}, TerrainName::None, desk()));
    saved.SetCell({4, Max - 1, 0}, std::make_shared<Cell>(Vector3Int{4, Max - 1, 0}, TerrainName::None, desk()));
    // The entry is in range but the cell it holds says otherwise.
    saved.SetCell({7, 7, 0}, std::make_shared<Cell>(Vector3Int{7, Min, 0}, TerrainName::None, desk()));
    // This cell has no building and ordinary x and y values, so it shows that the depth is checked
    // too and that the check is not limited to cells with a footprint.
    saved.SetCell({0, 0, Min}, std::make_shared<Cell>(Vector3Int{0, 0, Min}, TerrainName::None, nullptr));
    SaveJsonValue json = SaveJsonValue::object();
    // Writing does not filter, so all five cells reach the JSON and reading is the step that has
    // to drop four of them.
    saved.WriteJson(json);

    Map read;
    platform::ScopedLogCapture log;
    read.ReadJson(json);
    read.Initialize();
    // Linking comes after reading and setup, so only cells that passed the range check can spread
    // a footprint.
    read.RestoreMultiTileBuildingRelations();

    ASSERT_EQ(read.Cells().size(), 1u);
    EXPECT_EQ(read.Cells()[0].Position, (Vector3Int{2, 2, 0}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "outside"));
    // Only the sane desk and its footprint are on the map.
    EXPECT_EQ(read.CellsDictionary().size(), 4u);
    for (const auto& [position, cell] : read.CellsDictionary()) {
        EXPECT_LE(std::abs(position.x), 100);
        EXPECT_LE(std::abs(position.y), 100);
        EXPECT_EQ(position.z, 0);
    }
}

TEST_F(MapTest, ABatchRemovesEveryPieceAndRecalculatesTheBonusOnceAtTheEnd) {
    constexpr auto Bed = BuildingName::Building_SimpleFuton;
    constexpr auto Shelf = BuildingName::Building_Bookshelf;
    TestMasterData data;
    for (BuildingName name : {Desk, Bed, Shelf}) {
        data.Equipment.push_back(Equipment(name, 1, -1, "One"));
        // Each piece adds 10 to the talk bonus, so the three together give 30.
        data.EquipmentActions.push_back({name, {{StreamStatus::Status_Talk, 10}}, {}, MentalCostKey::None});
    }
    data.TileSets = {SquareTileSet("One", 1)};
    Install(data);
    auto storage = StartNewGame();
    auto& office = *storage->GetMapStorage()->GetOfficeMap();
    const std::vector<EquipmentBreakHelper::BrokenEquipment> broken = {{Desk, {0, 0, 0}}, {Bed, {2, 0, 0}}, {Shelf, {4, 0, 0}}};
    for (const auto& [name, p] : broken) {
        office.SetCell(p, std::make_shared<Cell>(p, TerrainName::None,
                                                 std::make_shared<Building>(name, Orientation::BR, ResidentKey::Resident_None)));
    }
    auto* world = platform::GameObject::Create("World")->AddComponent<WorldController>();
    // The bonus is brought to 30 before anyone listens. Without this call the list below would not
    // begin with the full bonus.
    world->RecalculateAndApplyEquipmentBonus();
    std::vector<int> bonuses;
    // Subscribing delivers the current value at once, which accounts for the 30 in the list.
    // Recalculating after each removed piece would give 30, 20, 10, 0; one recalculation at the
    // end gives 30, 0.
    auto sub = storage->GetItemStorage()->GetEquipmentBonusRP(StreamStatus::Status_Talk)->Subscribe(
        [&](int v) { bonuses.push_back(v); });

    EquipmentBreakHelper::SetTextLookup([](std::string_view, std::string_view key) { return std::string(key); });
    EquipmentBreakHelper::ProcessBrokenEquipmentsAfterStreaming(broken);
    EquipmentBreakHelper::SetTextLookup(nullptr);

    // The pieces are gone but their cells remain; GetCell would otherwise return null here.
    for (const auto& [name, p] : broken) EXPECT_FALSE(office.GetCell(p)->HasBuilding());
    EXPECT_EQ(bonuses, (std::vector<int>{30, 0}));  // no step per removed piece
    const auto& notices = NoticeManager::Instance()->PendingNotices();
    ASSERT_EQ(notices.size(), 3u);
    for (std::size_t i = 0; i < broken.size(); ++i) {
        // The lookup returns keys unchanged, so the name in each notice is its title key.
        // Comparing by index also shows that notices keep the order of the batch.
        EXPECT_EQ(notices[i].Message, "title_" + std::to_string(static_cast<int>(broken[i].first)) + "が壊れました");
    }
}

TEST_F(MapTest, BreakNoticeIsInTheSelectedLanguage) {
    TestMasterData data;
    EquipmentData desk = Equipment(Desk, 1, -1);
    // This key has to exist in the game's own text tables, because no lookup is installed here and
    // the name comes from the localization service.
    desk.TitleKey = "Building_SimpleDesk_name";
    data.Equipment = {desk};
    Install(data);
    auto& localization = platform::LocalizationService::Instance();
    // The tables have to be loaded before a locale is chosen and texts are asked for.
    localization.WaitForInitialization();
    for (auto [locale, text] : {std::pair{"en", "Simple Desk broke"}, std::pair{"zh-CN", "简约书桌坏掉了"},
                                std::pair{"ja", "シンプルなデスクが壊れました"}}) {
        // The locale changes between breaks without a restart, so both the sentence and the
        // equipment name must be looked up when the notice is made, not kept from an earlier one.
        localization.SetSelectedLocale(locale);
        NoticeManager::Instance()->Clear();
        EquipmentBreakHelper::BreakEquipment(Desk, {0, 0, 0}, false);
        ASSERT_EQ(NoticeManager::Instance()->PendingNotices().size(), 1u);
        EXPECT_EQ(NoticeManager::Instance()->PendingNotices()[0].Message, text) << locale;
    }
    // A fresh service for the tests after this one.
    platform::LocalizationService::Configure(std::filesystem::path(RUVI_ASSET_ROOT) / "Localization");
}

class MapStorageTest : public GameTestFixture {
protected:
    // Builds a master data cell on area 1 grass. The building is given by name alone, and None
    // makes a bare cell that another building can cover.
    static CellInfoData WorldCell(Vector3Int p, BuildingName building) {
        CellInfoData c;
        c.Position = p;
        c.TerrainName = TerrainName::Area01_Grass;
        c.BuildingInfoData.BuildingName = building;
        return c;
    }
};

TEST_F(MapStorageTest, ACoveredBuildingCountsOnceButIsListedOnEveryCell) {
    TestMasterData data;
    BuildingData cafe;
    cafe.BuildingName = BuildingName::Building_MaidCafe;
    data.Buildings = {cafe};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            data.WorldCells.push_back(WorldCell({x, y, 0}, x == 0 && y == 0 ? cafe.BuildingName : BuildingName::None));
    Install(data);
    auto storage = StartNewGame();
    auto& maps = *storage->GetMapStorage();
    auto anchor = maps.GetCell({0, 0, 0});
    // The world's map controller links the covered cells while it lays out the tiles.
    for (Vector3Int p : {Vector3Int{1, 0, 0}, Vector3Int{0, 1, 0}, Vector3Int{1, 1, 0}}) maps.GetCell(p)->SetParentCell(anchor);

    // Counting looks at cells that own the building, which gives 1, while the list takes each cell
    // that shows it, which gives 4. Adding up the list would count a large building once per tile.
    // The office is a separate map and adds nothing here.
    EXPECT_EQ(maps.GetBuildingCount(BuildingName::Building_MaidCafe), 1);
    EXPECT_EQ(maps.GetCellListForBuildingName(BuildingName::Building_MaidCafe).size(), 4u);
    EXPECT_EQ(maps.GetOfficeBuildingCount(BuildingName::Building_MaidCafe), 0);
}

TEST_F(MapStorageTest, EquipmentPlacedTwiceIsListedTwiceAndSetUpTwiceGivesTheSameMaps) {
    TestMasterData data;
    data.Equipment = {Equipment(Desk, 3, -1, "Desk2x2")};
    data.TileSets = {SquareTileSet("Desk2x2", 2)};
    data.WorldCells = {WorldCell({0, 0, 0}, BuildingName::Building_FountainPlaza), WorldCell({1, 0, 0}, BuildingName::None)};
    Install(data);
    auto storage = StartNewGame();
    auto& office = *storage->GetMapStorage()->GetOfficeMap();
    for (Vector3Int p : {Vector3Int{0, 0, 0}, Vector3Int{4, 0, 0}}) {
        office.SetCell(p, std::make_shared<Cell>(p, TerrainName::None,
                                                 std::make_shared<Building>(Desk, Orientation::BR, ResidentKey::Resident_None)));
    }
    // Setting up again after the desks are placed links their covered cells, which SetCell alone
    // does not do.
    storage->Initialize();
    auto& maps = *storage->GetMapStorage();
    // There is one entry per placed desk: two desks give the name twice, and the covered cells add
    // none.
    EXPECT_EQ(maps.GetEquipmentActionBuildingName(), (std::vector<BuildingName>{Desk, Desk}));
    EXPECT_EQ(maps.GetOfficeBuildingCount(Desk), 2);

    const auto world = SaveJson::Write(maps.GetMap());
    // The number of cells on the map is noted besides the JSON, since covered cells are not saved
    // and the JSON would not show them being lost or doubled.
    const auto officeCells = maps.GetOfficeMap()->CellsDictionary().size();
    const auto saved = SaveJson::Write(maps.GetOfficeMap());
    // Setup must be repeatable: running it on maps that are already linked has to change neither
    // the saved data nor the derived cells.
    storage->Initialize();
    EXPECT_EQ(SaveJson::Write(maps.GetMap()), world);
    EXPECT_EQ(SaveJson::Write(maps.GetOfficeMap()), saved);
    EXPECT_EQ(maps.GetOfficeMap()->CellsDictionary().size(), officeCells);
    // The cell (5, 1) is the far corner of the desk at (4, 0). The pointers are compared, so the
    // link must lead to the anchor cell now on the map and not to one from before the second
    // setup.
    EXPECT_EQ(maps.GetOfficeCell({5, 1, 0})->ParentCell(), maps.GetOfficeCell({4, 0, 0}));
}

TEST_F(MapStorageTest, AStorageWithoutOfficeMapAnswersNothing) {
    // The office map may be null. Queries then give null, 0 or an empty list instead of failing,
    // so callers need no check of their own.
    MapStorage maps(std::make_shared<Map>(), nullptr);
    EXPECT_EQ(maps.GetOfficeCell({0, 0, 0}), nullptr);
    EXPECT_EQ(maps.GetOfficeBuildingCount(Desk), 0);
    EXPECT_EQ(maps.GetBuildingCount(Desk), 0);
    EXPECT_TRUE(maps.GetEquipmentActionBuildingName().empty());
}

TEST(MapControllerTest, AreaNumberFromTerrain) {
    EXPECT_EQ(MapController::GetAreaNumberFromTerrain(TerrainName::Area01_Grass), 1);
    EXPECT_EQ(MapController::GetAreaNumberFromTerrain(TerrainName::Area02_Grass), 2);
    // Terrain that belongs to no area gives 0, which cannot be confused with a real area since
    // those here start at 1.
    EXPECT_EQ(MapController::GetAreaNumberFromTerrain(TerrainName::None), 0);
}

TEST_F(MapTest, WorldMapFollowsTheStoryProgressOfTheCurrentGame) {
    TestMasterData data;
    // Like WorldCell above, but with free choice of terrain and of the episode that makes the
    // building appear; None puts no such condition on it.
    auto cell = [](Vector3Int p, TerrainName t, BuildingName b, StoryEpisodeKey ep) {
        CellInfoData c;
        c.Position = p;
        c.TerrainName = t;
        c.BuildingInfoData.BuildingName = b;
        c.AppearEpisode = ep;
        return c;
    };
    data.WorldCells = {cell({0, 0, 0}, TerrainName::Area01_Grass, BuildingName::Building_DivaMuseum_None_Tower, StoryEpisodeKey::None),
                       cell({1, 0, 0}, TerrainName::Area02_Grass, BuildingName::Building_MaidCafe, StoryEpisodeKey::Ep03),
                       cell({2, 0, 0}, TerrainName::Area02_Soil, BuildingName::None, StoryEpisodeKey::None)};
    Install(data);
    auto storage = StartNewGame();
    auto& world = *storage->GetMapStorage()->GetMap();
    // The cafe waits for Ep03, which has not been read, so its cell exists without a building.
    EXPECT_FALSE(world.GetCell({1, 0, 0})->HasBuilding());
    EXPECT_EQ(world.GetCell({2, 0, 0})->TerrainName(), TerrainName::None);  // area 2 shows nothing yet
    EXPECT_EQ(world.GetCell({0, 0, 0})->CurrentBuilding()->BuildingName(), BuildingName::Building_DivaMuseum_None_Tower);

    // Marking episodes as read changes only the progress. The map follows when Initialize rebuilds
    // it below.
    storage->GetSystemStorage()->AddReadStoryName(StoryEpisodeKey::Ep03);
    storage->GetSystemStorage()->AddReadStoryName(StoryEpisodeKey::Ep20);
    storage->Initialize();
    // The map is fetched again instead of reusing the earlier reference, because setup may have
    // put a new map in its place.
    auto& rebuilt = *storage->GetMapStorage()->GetMap();
    EXPECT_TRUE(rebuilt.GetCell({1, 0, 0})->HasBuilding());
    EXPECT_EQ(rebuilt.GetCell({2, 0, 0})->TerrainName(), TerrainName::Area02_Soil);
    // The museum is replaced by its other variant, although the master data still names the first
    // one. What a cell shows therefore depends on the story as well as on its record.
    EXPECT_EQ(rebuilt.GetCell({0, 0, 0})->CurrentBuilding()->BuildingName(), BuildingName::Building_DivaMuseum_Has_Tower);
}

}  // namespace
