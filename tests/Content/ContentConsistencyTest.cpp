// Content faults that parse cleanly but break the game: dangling names between tables, maps,
// tile sets and string tables (read from the shipped files directly), and category and name
// pairs that no rule can reach (read through the game's own master-data reader).
#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace game;
using namespace game::testing::content;

// The set drops duplicates, so it answers whether a name exists and not how often. A test that
// needs uniqueness has to count for itself, as the commission and named-position tests below do.
// The table is read again on each call, so take the result once, outside a loop.
std::set<std::string> Column(const std::string& table, size_t i) {
    std::set<std::string> out;
    for (const auto& r : ReadTable(table)) out.insert(Cell(r, i));
    return out;
}

// Gathers the keys alone, so a key whose text is empty still counts as present.
std::set<std::string> StringKeys(const std::string& table, const std::string& locale) {
    std::set<std::string> keys;
    const auto doc = ReadStringTable(table, locale);
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.insert(it.key());
    return keys;
}

// A map cell names what stands on it in column 3, and that may be a building or a piece of
// equipment, so both id columns are merged into one set before the lookup.
TEST(ContentConsistency, EveryBuildingOnAMapHasABuildingOrEquipmentRow) {
    auto known = Column("BuildingList", 0);
    for (auto& e : Column("EquipmentList", 0)) known.insert(e);
    for (const char* map : {"Map_World", "Map_Office"})
        for (const auto& r : ReadTable(map))
            if (!Cell(r, 3).empty()) {
                // EXPECT rather than ASSERT lets the loop go on, so one run lists the dangling
                // names of both maps together.
                EXPECT_TRUE(known.count(Cell(r, 3))) << map << ": " << Cell(r, 3);
            }
}

// Two rules are checked in one pass over ProjectList: the building in column 3 must appear in the
// same column of Map_World, and no two commissions may share it.
TEST(ContentConsistency, CommissionBuildingsStandOnAnchorCellsOfTheWorldMap) {
    std::set<std::string> anchored;
    for (const auto& r : ReadTable("Map_World")) anchored.insert(Cell(r, 3));
    std::set<std::string> seen;
    for (const auto& r : ReadTable("ProjectList")) {
        EXPECT_TRUE(anchored.count(Cell(r, 3))) << Cell(r, 0) << " on " << Cell(r, 3);
        // insert().second is false when the building is already in the set, so the first
        // commission on a building passes and the next one on it is reported.
        EXPECT_TRUE(seen.insert(Cell(r, 3)).second) << "two commissions on " << Cell(r, 3);
    }
}

TEST(ContentConsistency, ScriptLinesAndSoliloquiesNameExistingEpisodes) {
    // Column 0 of StoryList is the reference. Script lines point to it from column 1, soliloquies
    // from column 2 and map cells from column 6; only the map column is allowed to be empty.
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
    // Empty cells are skipped because most rules here concern named cells only; the tally keeps
    // the number of cells that carry each name.
    for (const auto& r : ReadTable("Map_World"))
        if (!Cell(r, 5).empty()) ++count[Cell(r, 5)];
    std::vector<std::string> expected;
    // Builds G1 to G9 and S1_1 to S9_5, which makes 9 + 45 = 54 names. Names on the map outside
    // this list are not judged.
    for (int g = 1; g <= 9; ++g) expected.push_back("G" + std::to_string(g));
    for (int s = 1; s <= 9; ++s)
        for (int k = 1; k <= 5; ++k) expected.push_back("S" + std::to_string(s) + "_" + std::to_string(k));
    // operator[] gives 0 for a name the map lacks, so a missing position fails as 0 and a doubled
    // one as 2.
    for (const auto& name : expected) EXPECT_EQ(count[name], 1) << name;
}

TEST(ContentConsistency, TileSetKeysNamedByRowsExistInTheTileSet) {
    std::set<std::string> keys;
    // Key is read with at(), which throws when an entry lacks it, so a malformed tile set fails
    // the test instead of being passed over.
    const auto doc = ReadJson(kAssets / "Project/Repository/Config/TileSetSO.json");
    for (const auto& ts : doc.at("_dataList")) keys.insert(ts.at("Key").get<std::string>());
    // Pairs a table with the zero-based column that holds its tile-set key, since that column
    // differs from table to table.
    struct Use { const char* table; size_t column; };
    for (Use u : {Use{"BuildingList", 4}, Use{"EquipmentList", 9}, Use{"Terrain", 1}})
        for (const auto& r : ReadTable(u.table))
            if (!Cell(r, u.column).empty()) {
                EXPECT_TRUE(keys.count(Cell(r, u.column))) << u.table << " " << Cell(r, 0);
            }
    // These keys are written out here because the loop above reaches only the keys that the three
    // table columns hold.
    for (const char* fixed : {"Building_LiveVenue_Active", "Building_LiveVenue_Disabled",
                              "Equipment_SimpleDesk_x1", "Equipment_SimpleDesk_chair_X1"})
        EXPECT_TRUE(keys.count(fixed)) << fixed;
}

TEST(ContentConsistency, StringKeysNamedByTablesExistInEveryLocale) {
    struct Use { const char* table; size_t column; const char* strings; };
    // Each entry reads: the cells of this zero-based column are keys of that string table. A table
    // comes up once per text column, so a new text column needs its own entry here to be covered.
    // Five columns of AdviceEventList share a single string table.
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
            // The keys are loaded once per locale and entry, ahead of the row loop, so the string
            // table is not read again for each row.
            auto keys = StringKeys(u.strings, locale);
            for (const auto& r : ReadTable(u.table))
                if (!Cell(r, u.column).empty()) {
                // An empty cell is taken as having no text and is skipped; a filled one must be a
                // key in the current locale.
                EXPECT_TRUE(keys.count(Cell(r, u.column))) << u.strings << "_" << locale << ": " << Cell(r, u.column);
            }
        }
    for (const auto& locale : kLocales) {
        // A streamer's description key is not held in a column but built from the id, as id +
        // "_description", so it cannot be an entry in the list above and is checked apart.
        auto descriptions = StringKeys("StringStreamerDescriptionTable", locale);
        for (const auto& id : Column("StreamerList", 0))
            EXPECT_TRUE(descriptions.count(id + "_description")) << locale << " " << id;
    }
}

// The stream set-up's power and the item's name are one word in each language.
TEST(ContentConsistency, PowerIsOneTermOnEveryScreen) {
    for (const auto& locale : kLocales) {
        const auto items = ReadStringTable("StringItemTable", locale);
        const auto setup = ReadStringTable("StringStreamSetupTable", locale);
        EXPECT_EQ(setup.at("Label_Power"), items.at("Item_Power_name")) << locale;
    }
}

TEST(ContentConsistency, EveryStringTableHasTheSameKeysInEveryLocale) {
    // Table names come from the directory entries, so a new string table is covered without a
    // change here.
    for (const auto& dir : fs::directory_iterator(kAssets / "Localization")) {
        const auto table = dir.path().filename().string();
        // Japanese is the reference. Comparing whole sets finds both a key that a locale lacks and
        // one that only that locale has.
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
        // Blank lines, lines starting with # and lines without an arrow are passed over without a
        // failure; the count at the end notices an alias that loses its arrow.
        if (line.empty() || line[0] == '#' || arrow == std::string::npos) continue;
        // The path starts after the two characters of the arrow. For "a => b.json" the arrow is at
        // 2, the rest from 4 is " b.json", and the next line drops the leading space. Anything
        // trailing stays part of the path.
        auto path = line.substr(arrow + 2);
        path.erase(0, path.find_first_not_of(' '));
        EXPECT_TRUE(fs::exists(kAssets / path)) << line;
        ++aliases;
    }
    // The count is exact, so adding or removing an alias means changing this number too.
    EXPECT_EQ(aliases, 36);  // the 35 data assets of the game store and the key-icon table
}

// ---- Category and name pairs -----------------------------------------------------------------
// A record names what it grants or reads by a category and a name beside it. The reader takes any
// text for the name, and the rules that use it quietly do nothing with a name outside the
// category's enumeration, so a mismatch is a reward never given or a bonus never reached.

const StaticDataStore* ShippedData() {
    // The data set is loaded on the first call and shared by the tests below. A failed load is
    // kept as null and not tried again: the load error is recorded only in the test that called
    // first, and later ones stop at their own null check. The static keeps ownership, so callers
    // must not delete the pointer.
    static const std::unique_ptr<StaticDataStore> data = []() -> std::unique_ptr<StaticDataStore> {
        try {
            return StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the shipped data set does not load: " << e.what();
            return nullptr;
        }
    }();
    return data.get();
}

// The rules address members by their exact identifier; None addresses nothing.
template <GameEnum E>
std::optional<E> Member(std::string_view text) {
    // The match is case-sensitive: "Item_Fans" finds its member of ItemName while "item_fans"
    // gives nullopt.
    const auto value = EnumTraits<E>::Index().FindValue(text, /*ignoreCase=*/false);
    if (!value || text == "None") return std::nullopt;
    return static_cast<E>(*value);
}

template <GameEnum E>
bool NamesMember(std::string_view text) {
    return Member<E>(text).has_value();
}

// The counterpart of NamesMember for fields that already hold an enum value instead of text. A
// number without an identifier is refused just like None.
template <GameEnum E>
bool IsMember(E value) {
    const std::string_view identifier = EnumUtility::ToIdentifier(value);
    return !identifier.empty() && identifier != "None";
}

// The Check functions return this for a pass and otherwise the end of a sentence, which the tests
// print beside the record's name.
const std::string kOk;
// Used where the category takes no name yet the record has one, which suggests that the category
// or the name is wrong.
const std::string kUnreadName = "carries a name its category does not read";

// The switch has no default label, so a compiler can warn when a new category is left out; until
// it gets a case, such a value reaches the last return and is reported.
std::string CheckCommissionReward(const CommissionReward& reward) {
    switch (reward.Category) {
        case CommissionRewardCategory::Status:
            return NamesMember<StreamStatus>(reward.SubCategory) ? kOk : "names no stream status";
        case CommissionRewardCategory::Item:
            return NamesMember<ItemName>(reward.SubCategory) ? kOk : "names no item";
        case CommissionRewardCategory::None:
        case CommissionRewardCategory::FullMentalRecovery:
        case CommissionRewardCategory::IncreaseMentalMax:
            return reward.SubCategory.empty() ? kOk : kUnreadName;
    }
    return "has a category that grants nothing";
}

// The name is judged first and the numbers after it, and only the first problem found is returned.
std::string CheckCommissionBonus(const CommissionBonusData& bonus) {
    switch (bonus.ItemCategory) {
        case ItemCategory::None:
            // Returns before the number checks, so a commission without a bonus may leave its
            // threshold and multiplier at 0.
            return bonus.SubCategory.empty() ? kOk : kUnreadName;
        case ItemCategory::StreamingScore:
            if (!NamesMember<StreamStatus>(bonus.SubCategory)) return "names no stream status";
            break;
        case ItemCategory::Item:
            if (!NamesMember<ItemName>(bonus.SubCategory)) return "names no item";
            break;
        case ItemCategory::Reward:
        default:
            return "reads a category whose value is always 0";
    }
    // The multiplier must be above 1: 1.5 passes, while exactly 1.0 would leave the reward as it
    // was and is refused.
    if (!bonus.IsBonus || bonus.Multiplier <= 1.0f) return "raises no reward";
    if (bonus.ThresholdValue <= 0) return "has no threshold, so it is never applied";
    return kOk;
}

std::string CheckAchievementReward(const GameAchievementClearReward& reward, const StaticDataStore& data) {
    using C = GameAchievementRewardCategory;
    const std::string& value = reward.Value;
    switch (reward.Category) {
        case C::None:
        case C::Area2Unlock:
        case C::Area3Unlock:
        case C::Area4Unlock:
            return value.empty() ? kOk : kUnreadName;
        case C::Commission:
            // An empty value is accepted here, unlike for equipment or policies; only a filled one
            // has to name a commission.
            return value.empty() || NamesMember<CommissionName>(value) ? kOk : "names no commission";
        case C::Equipment: {
            const auto building = Member<BuildingName>(value);
            // Being a member of BuildingName is not enough, because that enumeration also names
            // things that may have no equipment row. The && also keeps the optional from being
            // read when it is empty.
            return building && data.EquipmentDataDictionary().ContainsKey(*building) ? kOk : "names no equipment";
        }
        case C::Item_Money:
        case C::Item_Mental:
        case C::Item_Power:
        case C::Item_Fans:
        case C::ProjectCountAddition: {
            // The amount is stored as text, so it must parse as a 32-bit integer and then be above
            // zero; "0" parses but is refused.
            const auto amount = TextRules::TryParseInt32(value);
            return amount && *amount > 0 ? kOk : "is no positive whole amount";
        }
        case C::AdviceEventUnlock:
            // The stages are compared as plain text, so the spelling and case must match exactly.
            return value == "Early" || value == "Late" ? kOk : "names no advice stage";
        case C::StreamingPolicyUnlock:
            return NamesMember<StreamingPolicy>(value) ? kOk : "names no streaming policy";
    }
    return "has a category that grants nothing";
}

// Works on fields that are already enum values, and looks only at the one its category selects.
// Reward is judged like Item here, whereas a commission bonus refuses it.
std::string CheckSkillEffect(const SkillEffectData& effect) {
    switch (effect.Category) {
        case ItemCategory::None:
            return effect.Style == StreamStatus::None && effect.ItemName == ItemName::None ? kOk : kUnreadName;
        case ItemCategory::StreamingScore:
            return IsMember(effect.Style) ? kOk : "names no stream status";
        case ItemCategory::Item:
        case ItemCategory::Reward:
            return IsMember(effect.ItemName) ? kOk : "names no item";
    }
    return "has a category that changes nothing";
}

std::string CheckStoryCondition(const StoryData& story, const StaticDataStore& data) {
    using T = StoryUnlockCondition2Type;
    const std::string& param = story.Condition2Param;
    // Looked up ahead of the switch because two condition types need it. For the other types the
    // parameter is often no building, and the empty result is simply not used.
    const auto building = Member<BuildingName>(param);
    switch (story.Condition2Type) {
        case T::None:
        case T::StreamWithTrend:
            return param.empty() ? kOk : kUnreadName;
        case T::CommissionClear:
            return NamesMember<CommissionName>(param) ? kOk : "names no commission";
        case T::EquipmentSkill:
            return building && data.EquipmentSkillDataDictionary().ContainsKey(*building) ? kOk
                                                                                           : "names no equipment with a skill";
        case T::EquipmentAction:
            // Bed and Desk are accepted by name without an action row; other parameters must be a
            // building found in the action dictionary.
            return param == "Bed" || param == "Desk" ||
                           (building && data.EquipmentActionDataDictionary().ContainsKey(*building))
                       ? kOk
                       : "names no equipment with an action";
        case T::StreamWithPolicy:
            // A stream with the standard policy records no policy, so that condition is never met.
            if (param == EnumUtility::ToIdentifier(StreamingPolicy::Standard)) return "names the standard policy, which no stream records";
            return NamesMember<StreamingPolicy>(param) ? kOk : "names no streaming policy";
        case T::StreamingResultRank:
            return NamesMember<StreamingRank>(param) ? kOk : "names no rank";
    }
    return "has a condition type that is always met";
}

TEST(ContentConsistency, TheBonusRuleRefusesANameOutsideItsCategory) {
    struct Case {
        ItemCategory category;
        const char* name;
        bool fits;
    };
    const Case cases[] = {
        {ItemCategory::StreamingScore, "Status_Gameplay", true}, {ItemCategory::StreamingScore, "Status_All", true},
        {ItemCategory::Item, "Item_Fans", true},                 {ItemCategory::Item, "Status_Gameplay", false},
        {ItemCategory::StreamingScore, "Item_Fans", false},      {ItemCategory::Item, "item_fans", false},
        {ItemCategory::Item, "None", false},                     {ItemCategory::Reward, "Item_Fans", false},
    };
    for (const Case& c : cases) {
        // Threshold 100, multiplier 1.5 and the bonus flag set satisfy the number checks, so the
        // category and name alone decide each case.
        const CommissionBonusData bonus{c.category, c.name, 100, 1.5f, true};
        EXPECT_EQ(CheckCommissionBonus(bonus).empty(), c.fits) << c.name << ": " << CheckCommissionBonus(bonus);
    }
    EXPECT_EQ(CheckCommissionBonus({ItemCategory::None, "", 0, 0.0f, false}), kOk);
    EXPECT_EQ(CheckCommissionBonus({ItemCategory::None, "Item_Fans", 0, 0.0f, false}), kUnreadName);
    // Category and name fit here, so the refusal comes from the threshold of 0.
    EXPECT_NE(CheckCommissionBonus({ItemCategory::Item, "Item_Fans", 0, 1.5f, true}), kOk);
    // Item_Money is no stream status, so Status must refuse it; the next line gives a name to a
    // category that takes none.
    EXPECT_NE(CheckCommissionReward({CommissionRewardCategory::Status, "Item_Money", 10}), kOk);
    EXPECT_NE(CheckCommissionReward({CommissionRewardCategory::None, "Item_Money", 0}), kOk);
}

TEST(ContentConsistency, CommissionRewardsAndBonusesNameWhatTheirCategorySelects) {
    const StaticDataStore* data = ShippedData();
    // ASSERT ends the test here, since the loop below would otherwise dereference a null pointer.
    ASSERT_NE(data, nullptr);
    for (const auto& [building, commission] : data->CommissionDataDictionary()) {
        const std::string name = EnumUtility::ToString(commission.CommissionName);
        for (const CommissionReward& reward : commission.RewardList) {
            const std::string problem = CheckCommissionReward(reward);
            EXPECT_EQ(problem, kOk) << name << " reward " << EnumUtility::ToString(reward.Category) << " \""
                                    << reward.SubCategory << "\"";
        }
        // A commission has a list of rewards but a single bonus, which is therefore checked once,
        // outside the reward loop.
        const CommissionBonusData& bonus = commission.BonusData;
        EXPECT_EQ(CheckCommissionBonus(bonus), kOk)
            << name << " bonus " << EnumUtility::ToString(bonus.ItemCategory) << " \"" << bonus.SubCategory << "\"";
    }
}

TEST(ContentConsistency, AchievementRewardsNameWhatTheirCategorySelects) {
    const StaticDataStore* data = ShippedData();
    ASSERT_NE(data, nullptr);
    for (const auto& [key, achievement] : data->GameAchievementDataDictionary())
        for (const GameAchievementClearReward& reward : achievement.GameAchievementClearRewardList)
            EXPECT_EQ(CheckAchievementReward(reward, *data), kOk)
                << EnumUtility::ToString(key) << " reward " << EnumUtility::ToString(reward.Category) << " \""
                << reward.Value << "\"";
}

TEST(ContentConsistency, EquipmentSkillsAndActionRewardsNameWhatTheyChange) {
    const StaticDataStore* data = ShippedData();
    ASSERT_NE(data, nullptr);
    for (const auto& [building, skill] : data->EquipmentSkillDataDictionary())
        for (const SkillEffectData& effect : skill.SkillEffectDataList)
            EXPECT_EQ(CheckSkillEffect(effect), kOk)
                << EnumUtility::ToString(building) << " skill " << EnumUtility::ToString(effect.Category) << " "
                << EnumUtility::ToString(effect.Style) << " " << EnumUtility::ToString(effect.ItemName);
    // An action reward has no separate name field: its Category text is itself the name, and may
    // be either a stream status or an item.
    for (const auto& [building, action] : data->EquipmentActionDataDictionary())
        for (const EquipmentActionReward& reward : action.ActionRewardList)
            EXPECT_TRUE(NamesMember<StreamStatus>(reward.Category) || NamesMember<ItemName>(reward.Category))
                << EnumUtility::ToString(building) << " action reward \"" << reward.Category << "\"";
}

TEST(ContentConsistency, StoryConditionsNameWhatTheirTypeSelects) {
    const StaticDataStore* data = ShippedData();
    ASSERT_NE(data, nullptr);
    // The whole data set is passed along because the equipment conditions are checked against the
    // skill and action dictionaries, not just against the enumeration.
    for (const auto& [key, story] : data->StoryDataDictionary())
        EXPECT_EQ(CheckStoryCondition(story, *data), kOk)
            << EnumUtility::ToString(key) << " condition " << EnumUtility::ToString(story.Condition2Type) << " \""
            << story.Condition2Param << "\"";
}

}  // namespace
