/*
 * Guards the numbers and identifiers of the enums, which saves and tables both depend on. Saves
 * hold the plain number, so a changed value would give old data another meaning. Tables hold
 * identifiers, which EnumUtility looks up through the entries of EnumTraits, and these may differ
 * from the C++ enumerator names. The tests cover both directions, text to value and value to text,
 * together with the extremes and numbers that have no entry.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/SaveJson.h"
#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {
namespace {

// A number inside a name is not the stored value: GameAchievement60 is 59 and _60_AngerSmoke is
// 13. Inserting or reordering enumerators would shift such values, and these checks would then
// fail.
TEST(EnumTest, StoredValuesKeepTheirGapsAndExtremes) {
    EXPECT_EQ(static_cast<std::int32_t>(ItemName::None), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(static_cast<std::int32_t>(GameAchievementName::Invalid), -1);
    EXPECT_EQ(static_cast<std::int32_t>(MapName::Invalid), -1);
    EXPECT_EQ(static_cast<std::int32_t>(GameAchievementName::GameAchievement60), 59);
    EXPECT_EQ(static_cast<std::int32_t>(BuildingName::Building_SolvanesMonitor), 85);
    EXPECT_EQ(static_cast<std::int32_t>(TerrainName::Area04_LightBlue), 20);
    EXPECT_EQ(static_cast<std::int32_t>(TerrainName::Area01_LiveFloor03), 33);
    EXPECT_EQ(static_cast<std::int32_t>(MapPositionName::S2_1), 15);
    EXPECT_EQ(static_cast<std::int32_t>(MapPositionName::S9_5), 54);
    EXPECT_EQ(static_cast<std::int32_t>(StreamingCategory::Game09), 27);
    EXPECT_EQ(static_cast<std::int32_t>(MentalCostKey::MentalCost_Advice_06), 11);
    EXPECT_EQ(static_cast<std::int32_t>(EmoteIcon::_60_AngerSmoke), 13);
    EXPECT_EQ(static_cast<std::int32_t>(EmoteIcon::_56_PanicBubble), 26);
    EXPECT_EQ(static_cast<std::int32_t>(BuildingMode::Removal), 6);
    EXPECT_EQ(static_cast<std::int32_t>(StreamingPhase::Late), 4);
    EXPECT_EQ(static_cast<std::int32_t>(CameraViewType::Office), 1);
    // The entry table must grow with the enum. BuildingName reaches 85 above and so needs 86
    // entries when counted from 0.
    EXPECT_EQ(EnumTraits<BuildingName>::Entries().size(), 86u);
    EXPECT_EQ(EnumTraits<TerrainName>::Entries().size(), 34u);
    EXPECT_EQ(EnumTraits<MapPositionName>::Entries().size(), 55u);
    EXPECT_EQ(EnumTraits<EmoteIcon>::Entries().size(), 63u);
}

// Goes through real text, not just a JSON value in memory: write, dump, compare with the decimal
// number, parse, read back. It must return void because ASSERT_TRUE leaves the function with a
// plain return.
template <typename E>
void ExpectSavedAs(E value, std::int64_t stored) {
    const std::string text = SaveJson::Write(value).dump();
    EXPECT_EQ(text, std::to_string(stored));
    // Starts as zero. None of the values passed in is zero, so a read that reports success but
    // stores nothing is caught by the last comparison.
    E back{};
    ASSERT_TRUE(SaveJson::TryRead(SaveJsonValue::parse(text), back)) << text;
    EXPECT_EQ(back, value) << text;
}

TEST(EnumTest, ExtremeValuesRoundTripThroughASave) {
    ExpectSavedAs(ItemName::None, 2147483647);
    ExpectSavedAs(GameAchievementName::Invalid, -1);
    ExpectSavedAs(MapName::Invalid, -1);
    ExpectSavedAs(StoryEpisodeKey::None, 45);
}

// Scoped enums compare by their underlying value, so this fixes the numeric order of the groups,
// not an order of names.
TEST(EnumTest, EpisodesOrderBeforeTutorialsAndNoneLast) {
    EXPECT_LT(StoryEpisodeKey::Ep25, StoryEpisodeKey::Tutorial01);
    EXPECT_LT(StoryEpisodeKey::Tutorial20, StoryEpisodeKey::None);
}

struct ParseCase {
    std::string_view text;
    // Kept as a number because accepted input such as 200 has no enumerator to compare with.
    std::optional<std::int32_t> value;
};

TEST(EnumTest, ParsesIdentifiersIgnoringCaseAndBlanksAndNumbersAsValues) {
    // Numbers are not checked against the entries: 200 and -7 are accepted though BuildingName has
    // no such entry. 99999999999 fails because it does not fit 32 bits, and 3a is neither a number
    // nor an identifier.
    const ParseCase cases[] = {
        {"Building_Path", 1},      {"building_path", 1},  {"  BUILDING_PATH\t", 1}, {"3", 3},
        {" 3 ", 3},                {"200", 200},           {"-7", -7},               {"Building_Pat", std::nullopt},
        {"", std::nullopt},        {"   ", std::nullopt},  {"3a", std::nullopt},     {"99999999999", std::nullopt},
        {"Building Path", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        auto parsed = EnumUtility::TryParse<BuildingName>(c.text);
        // Must be fatal: with parsed set but no expected value, the dereference of c.value below
        // would be undefined.
        ASSERT_EQ(parsed.has_value(), c.value.has_value());
        if (parsed) {
            EXPECT_EQ(static_cast<std::int32_t>(*parsed), *c.value);
        }
    }
}

TEST(EnumTest, StrictParseKeepsLetterCase) {
    EXPECT_EQ(EnumUtility::TryParse<ResidentKey>("Resident_Ruvi", false), ResidentKey::Resident_Ruvi);
    EXPECT_EQ(EnumUtility::TryParse<ResidentKey>("resident_ruvi", false), std::nullopt);
    // The strict flag concerns letters only; a number is still taken as a value.
    EXPECT_EQ(EnumUtility::TryParse<ResidentKey>("24", false), ResidentKey::Resident_Ruvi);
}

TEST(EnumTest, JapaneseIdentifiersOfCommentEmotion) {
    EXPECT_EQ(EnumUtility::TryParse<CommentEmotion>("ポジティブ"), CommentEmotion::Positive);
    EXPECT_EQ(EnumUtility::TryParse<CommentEmotion>("ニュートラル"), CommentEmotion::Neutral);
    EXPECT_EQ(EnumUtility::TryParse<CommentEmotion>("ネガティブ"), CommentEmotion::Negative);
    // The C++ names are not identifiers of the tables.
    EXPECT_EQ(EnumUtility::TryParse<CommentEmotion>("Positive"), std::nullopt);
    EXPECT_EQ(EnumUtility::ToString(CommentEmotion::Neutral), "ニュートラル");
}

// The same achievement is 1 in the store enum and 5 in the game enum, so a cast between them would
// pick another key. The identifier is the only link, and an achievement without a store
// counterpart, such as GameAchievement02, gives nullopt.
TEST(EnumTest, StoreKeysMatchAchievementsByIdentifierNotValue) {
    EXPECT_EQ(static_cast<int>(SteamAchievementKey::GameAchievement06), 1);
    EXPECT_EQ(static_cast<int>(GameAchievementName::GameAchievement06), 5);
    const auto key = EnumUtility::TryParse<SteamAchievementKey>(
        EnumUtility::ToIdentifier(GameAchievementName::GameAchievement06));
    EXPECT_EQ(key, SteamAchievementKey::GameAchievement06);
    EXPECT_EQ(EnumUtility::TryParse<SteamAchievementKey>(EnumUtility::ToIdentifier(GameAchievementName::GameAchievement02)),
              std::nullopt);
}

TEST(EnumTest, ToStringGivesIdentifierOrNumber) {
    EXPECT_EQ(EnumUtility::ToString(ItemName::None), "None");
    // A value without an entry is printed as its number, which TryParse can read back.
    EXPECT_EQ(EnumUtility::ToString(static_cast<BuildingName>(500)), "500");
    EXPECT_EQ(EnumUtility::ToString(Language::zh_CN), "zh_CN");
    EXPECT_TRUE(EnumUtility::IsDefined(GameAchievementName::Invalid));
    EXPECT_FALSE(EnumUtility::IsDefined(static_cast<GameAchievementName>(60)));
}

TEST(EnumTest, EveryIdentifierRoundTrips) {
    // Also catches two identifiers that differ only in letter case, since the lookup ignores case
    // and could return only one of their values.
    for (const EnumEntry& entry : EnumTraits<EmoteIcon>::Entries()) {
        EXPECT_EQ(EnumUtility::TryParse<EmoteIcon>(entry.Identifier), static_cast<EmoteIcon>(entry.Value)) << entry.Identifier;
    }
    // Goes from value to identifier, so two entries with the same value would fail here.
    for (const EnumEntry& entry : EnumTraits<BuildingName>::Entries()) {
        EXPECT_EQ(EnumUtility::ToIdentifier(static_cast<BuildingName>(entry.Value)), entry.Identifier);
    }
}

}  // namespace
}  // namespace game
