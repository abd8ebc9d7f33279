// Content faults that parse cleanly but break the game: dangling names between tables, maps,
// tile sets and string tables. Reads the shipped files directly.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Row = std::vector<std::string>;

const fs::path kAssets = RUVI_ASSET_ROOT;
const fs::path kParams = kAssets / "Project/Repository/Params";
const std::vector<std::string> kLocales = {"ja", "en", "ko", "zh-CN", "zh-TW"};

// The shipped tables use no quotes, so a plain split is enough here.
std::vector<Row> ReadTable(const std::string& name) {
    std::ifstream in(kParams / (name + ".csv"));
    EXPECT_TRUE(in) << name;
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Row row;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) row.push_back(cell);
        if (!line.empty() && line.back() == ',') row.emplace_back();
        rows.push_back(row);
    }
    return rows;
}

std::string Cell(const Row& row, size_t i) { return i < row.size() ? row[i] : std::string(); }

std::set<std::string> Column(const std::string& table, size_t i) {
    std::set<std::string> out;
    for (const auto& r : ReadTable(table)) out.insert(Cell(r, i));
    return out;
}

nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    EXPECT_TRUE(in) << p;
    return nlohmann::json::parse(in);
}

std::set<std::string> StringKeys(const std::string& table, const std::string& locale) {
    std::set<std::string> keys;
    const auto doc = ReadJson(kAssets / "Localization" / table / (table + "_" + locale + ".json"));
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.insert(it.key());
    return keys;
}

TEST(ContentConsistency, EveryBuildingOnAMapHasABuildingOrEquipmentRow) {
    auto known = Column("BuildingList", 0);
    for (auto& e : Column("EquipmentList", 0)) known.insert(e);
    for (const char* map : {"Map_World", "Map_Office"})
        for (const auto& r : ReadTable(map))
            if (!Cell(r, 3).empty()) {
                EXPECT_TRUE(known.count(Cell(r, 3))) << map << ": " << Cell(r, 3);
            }
}

TEST(ContentConsistency, CommissionBuildingsStandOnAnchorCellsOfTheWorldMap) {
    std::set<std::string> anchored;
    for (const auto& r : ReadTable("Map_World")) anchored.insert(Cell(r, 3));
    std::set<std::string> seen;
    for (const auto& r : ReadTable("ProjectList")) {
        EXPECT_TRUE(anchored.count(Cell(r, 3))) << Cell(r, 0) << " on " << Cell(r, 3);
        EXPECT_TRUE(seen.insert(Cell(r, 3)).second) << "two commissions on " << Cell(r, 3);
    }
}

TEST(ContentConsistency, ScriptLinesAndSoliloquiesNameExistingEpisodes) {
    auto episodes = Column("StoryList", 0);
    for (const auto& r : ReadTable("StoryScriptList")) EXPECT_TRUE(episodes.count(Cell(r, 1))) << Cell(r, 0);
    for (const auto& r : ReadTable("SoliloquyList")) EXPECT_TRUE(episodes.count(Cell(r, 2))) << Cell(r, 0);
    for (const char* map : {"Map_World", "Map_Office"})
        for (const auto& r : ReadTable(map))
            if (!Cell(r, 6).empty()) {
                EXPECT_TRUE(episodes.count(Cell(r, 6))) << map << " " << Cell(r, 6);
            }
}

TEST(ContentConsistency, NamedPositionsExistOnceOnTheWorldMap) {
    std::map<std::string, int> count;
    for (const auto& r : ReadTable("Map_World"))
        if (!Cell(r, 5).empty()) ++count[Cell(r, 5)];
    std::vector<std::string> expected;
    for (int g = 1; g <= 9; ++g) expected.push_back("G" + std::to_string(g));
    for (int s = 1; s <= 9; ++s)
        for (int k = 1; k <= 5; ++k) expected.push_back("S" + std::to_string(s) + "_" + std::to_string(k));
    for (const auto& name : expected) EXPECT_EQ(count[name], 1) << name;
}

TEST(ContentConsistency, TileSetKeysNamedByRowsExistInTheTileSet) {
    std::set<std::string> keys;
    const auto doc = ReadJson(kAssets / "Project/Repository/Config/TileSetSO.json");
    for (const auto& ts : doc.at("_dataList")) keys.insert(ts.at("Key").get<std::string>());
    struct Use { const char* table; size_t column; };
    for (Use u : {Use{"BuildingList", 4}, Use{"EquipmentList", 9}, Use{"Terrain", 1}})
        for (const auto& r : ReadTable(u.table))
            if (!Cell(r, u.column).empty()) {
                EXPECT_TRUE(keys.count(Cell(r, u.column))) << u.table << " " << Cell(r, 0);
            }
    for (const char* fixed : {"Building_LiveVenue_Active", "Building_LiveVenue_Disabled",
                              "Equipment_SimpleDesk_x1", "Equipment_SimpleDesk_chair_X1"})
        EXPECT_TRUE(keys.count(fixed)) << fixed;
}

TEST(ContentConsistency, StringKeysNamedByTablesExistInEveryLocale) {
    struct Use { const char* table; size_t column; const char* strings; };
    const std::vector<Use> uses = {
        {"BuildingList", 1, "StringBuildingNameTable"}, {"ItemList", 1, "StringItemTable"},
        {"StreamingStatusList", 1, "StringStreamingStatusNameTable"},
        {"MentalConsumptionRangeList", 1, "StringMentalConsumptionTable"},
        {"EquipmentList", 1, "StringEquipmentNameTable"}, {"EquipmentList", 2, "StringEquipmentDescriptionTable"},
        {"ProjectList", 1, "StringProjectTitleTable"}, {"ProjectList", 23, "StringRuviCameraCommentTable"},
        {"GameAchievementList", 1, "StringGameAchievementTitleTable"},
        {"GameAchievementList", 2, "StringGameAchievementDescriptionTable"},
        {"StreamingCategoryList", 1, "StringStreamingCategoryTable"},
        {"StreamingPolicyList", 1, "StringStreamingPolicyTable"},
        {"StreamingFanCommentList", 0, "StringStreamingFanCommentTable"},
        {"StreamerList", 1, "StringStreamerNameTable"}, {"SoliloquyList", 4, "StringSoliloquyTable"},
        {"StoryList", 2, "StringStoryTitleTable"}, {"StoryList", 3, "StringStoryOverviewTable"},
        {"StoryList", 4, "StringStoryReleaseConditionTable"}, {"StoryScriptList", 0, "StringStoryScriptTable"},
        {"AdviceEventList", 3, "StringAdviceEventTable"}, {"AdviceEventList", 4, "StringAdviceEventTable"},
        {"AdviceEventList", 7, "StringAdviceEventTable"}, {"AdviceEventList", 10, "StringAdviceEventTable"},
        {"AdviceEventList", 18, "StringAdviceEventTable"},
    };
    for (const auto& locale : kLocales)
        for (const auto& u : uses) {
            auto keys = StringKeys(u.strings, locale);
            for (const auto& r : ReadTable(u.table))
                if (!Cell(r, u.column).empty()) {
                EXPECT_TRUE(keys.count(Cell(r, u.column))) << u.strings << "_" << locale << ": " << Cell(r, u.column);
            }
        }
    for (const auto& locale : kLocales) {
        auto descriptions = StringKeys("StringStreamerDescriptionTable", locale);
        for (const auto& id : Column("StreamerList", 0))
            EXPECT_TRUE(descriptions.count(id + "_description")) << locale << " " << id;
    }
}

TEST(ContentConsistency, EveryStringTableHasTheSameKeysInEveryLocale) {
    for (const auto& dir : fs::directory_iterator(kAssets / "Localization")) {
        const auto table = dir.path().filename().string();
        const auto reference = StringKeys(table, "ja");
        for (const auto& locale : kLocales) EXPECT_EQ(StringKeys(table, locale), reference) << table << " " << locale;
    }
}

TEST(ContentConsistency, DataAssetAliasesPointAtExistingFiles) {
    std::ifstream in(kAssets / "Project/Repository/data.addresses");
    ASSERT_TRUE(in);
    std::string line;
    int aliases = 0;
    while (std::getline(in, line)) {
        auto arrow = line.find("=>");
        if (line.empty() || line[0] == '#' || arrow == std::string::npos) continue;
        auto path = line.substr(arrow + 2);
        path.erase(0, path.find_first_not_of(' '));
        EXPECT_TRUE(fs::exists(kAssets / path)) << line;
        ++aliases;
    }
    EXPECT_EQ(aliases, 36);  // the 35 data assets of the game store and the key-icon table
}

}  // namespace
