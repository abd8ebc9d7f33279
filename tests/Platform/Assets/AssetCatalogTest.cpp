/*
 * Checks the way from asset folder to catalogue: how a key is derived from an address, how a scan
 * collects addresses from files and .addresses manifests, and how the entries become catalogue
 * text and a generated C++ table. Scans run on the shared fixture folder or on a fresh folder that
 * a test fills itself. A faulty folder makes the scan throw an AssetCatalogException listing the
 * faults, and the tests look for fragments in its message. The last test feeds corrupt text
 * straight to the parser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Platform/Assets/AssetCatalog.h"
#include "Platform/Assets/AssetCatalogBuilder.h"
#include "Platform/Assets/AssetCatalogException.h"
#include "Platform/Assets/AssetKeyRule.h"
#include "support/TestFolder.h"

using namespace game::platform;
using game::test::FreshTestFolder;
using game::test::ServicesFixtures;
using game::test::WriteWholeFile;

namespace {

// The key comes from the last path segment: characters other than ASCII letters, digits and
// underscores drop out and the first letter becomes upper case. Image and .asset endings vanish,
// csv becomes CSV, and the other endings here stay without their dot, so table.v2.csv gives
// Tablev2CSV. A stem with no usable character gives an empty key, which the scan reports as a
// fault.
TEST(AssetKeyRule, NamesFollowFromAddresses) {
    struct Case { const char* address; const char* key; };
    const Case cases[] = {
        {"Assets/Project/UI/Rank/rank_S_lg.png", "Rank_S_lg"},
        {"StringUITable_zh-CN", "StringUITable_zhCN"},
        {"AssetGameLogoTable_zh-TW", "AssetGameLogoTable_zhTW"},
        {"English (en)", "Englishen"},
        {"Chinese (Simplified) (zh-CN)", "ChineseSimplifiedzhCN"},
        {"Chinese (Traditional) (zh-TW)", "ChineseTraditionalzhTW"},
        {"Assets/Project/Repository/Params/BuildingList.csv", "BuildingListCSV"},
        {"Assets/Project/Repository/Params/Map_World.csv", "Map_WorldCSV"},
        {"Assets/Project/UIParts/VideoPanel/Video_Op.mp4", "Video_Opmp4"},
        {"Assets/Project/UIParts/TutorialGuide/Video_Tutorial01_Streaming_ja.mp4", "Video_Tutorial01_Streaming_jamp4"},
        {"Assets/Project/Localization/StringUITable/StringUITable Shared Data.asset", "StringUITableSharedData"},
        {"Assets/Project/Repository/DataList/BuildingDataListSO.asset", "BuildingDataListSO"},
        {"title_logo_en", "Title_logo_en"},
        {"Audio/SE/SE_Common_Decide", "SE_Common_Decide"},
        {"Audio/BGM/BGM_Streaming_Plan", "BGM_Streaming_Plan"},
        {"Assets/Project/Fonts/ja/NotoSansJP-Bold SDF.asset", "NotoSansJPBoldSDF"},
        {"Assets/Project/Art/Sky.PNG", "Sky"},
        {"Assets/Project/Art/photo.jpeg", "Photo"},
        {"Assets/Project/Scenes/Game.scene", "Gamescene"},
        {"Assets/Project/UIParts/Title/TitlePanel.prefab", "TitlePanelprefab"},
        {"Assets/Project/Data/table.v2.csv", "Tablev2CSV"},
        {"Assets/Project/Data/.hidden", "Hidden"},
        {"Assets/Project/Art/ルヴィ.png", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetKeyRule::KeyOf(c.address), c.key) << c.address;
}

std::map<std::string, AssetCatalogBuilder::Named> ByAddress(const std::vector<AssetCatalogBuilder::Named>& entries) {
    std::map<std::string, AssetCatalogBuilder::Named> out;
    for (const auto& n : entries) out.emplace(n.entry.address, n);
    return out;
}

// Files under Project get their path with Assets/ in front as address, Audio files their path
// without the ending, and localization tables their bare file name. The BuildingDataListSO address
// shows that an address can lead to a differently named file, and that the key still follows the
// address.
TEST(AssetCatalogBuilder, ScansTheFolderByTheAddressingConventions) {
    const auto entries = AssetCatalogBuilder::Scan(ServicesFixtures() / "assets");
    const auto byAddress = ByAddress(entries);
    struct Expect { const char* address; const char* path; const char* key; };
    const Expect expected[] = {
        {"Assets/Project/Repository/Params/Map_World.csv", "Project/Repository/Params/Map_World.csv", "Map_WorldCSV"},
        {"Assets/Project/UI/Rank/rank_S_lg.png", "Project/UI/Rank/rank_S_lg.png", "Rank_S_lg"},
        {"StringUITable_zh-CN", "Localization/StringUITable/StringUITable_zh-CN.json", "StringUITable_zhCN"},
        {"StringItemTable_en", "Localization/StringItemTable/StringItemTable_en.json", "StringItemTable_en"},
        {"Audio/SE/SE_Common_Decide", "Audio/SE/SE_Common_Decide.wav", "SE_Common_Decide"},
        {"Audio/BGM/BGM_Main", "Audio/BGM/BGM_Main.ogg", "BGM_Main"},
        {"English (en)", "", "Englishen"},
        {"Assets/Project/UIParts/ConfirmDialog/ConfirmDialog.prefab", "", "ConfirmDialogprefab"},
        {"Assets/Project/Repository/DataList/BuildingDataListSO.asset", "Project/Repository/Params/BuildingList.csv",
         "BuildingDataListSO"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.address);
        auto it = byAddress.find(e.address);
        ASSERT_NE(it, byAddress.end());
        EXPECT_EQ(it->second.entry.path, e.path);
        EXPECT_EQ(it->second.key, e.key);
    }
    // The manifest itself is no asset.
    for (const auto& n : entries) EXPECT_EQ(n.entry.path.find(".addresses"), std::string::npos);
    // Sorting by address keeps the result independent of the order in which directories are
    // walked.
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                               [](const auto& a, const auto& b) { return a.entry.address < b.entry.address; }));
}

// Equal sizes rule out lost or added lines; after that, looking up each scanned address is enough
// to show that the paths survive as well.
TEST(AssetCatalogBuilder, CatalogueTextReadsBackAsTheSameEntries) {
    const auto entries = AssetCatalogBuilder::Scan(ServicesFixtures() / "assets");
    const auto catalog = AssetCatalog::Parse(AssetCatalogBuilder::CatalogText(entries), "assets.catalog");
    ASSERT_EQ(catalog.Size(), entries.size());
    for (const auto& n : entries) {
        const auto* found = catalog.Find(n.entry.address);
        ASSERT_NE(found, nullptr) << n.entry.address;
        EXPECT_EQ(found->path, n.entry.path);
    }
}

// The header declares a constant with the address as its value, and the source pairs the key as
// text with that constant.
TEST(AssetCatalogBuilder, GeneratedTableHoldsEveryNameAsConstantAndInTheList) {
    const auto entries = AssetCatalogBuilder::Scan(ServicesFixtures() / "assets");
    const std::string header = AssetCatalogBuilder::TableHeader(entries);
    const std::string source = AssetCatalogBuilder::TableSource(entries);
    EXPECT_NE(header.find("static constexpr std::string_view Map_WorldCSV = \"Assets/Project/Repository/Params/Map_World.csv\";"),
              std::string::npos);
    EXPECT_NE(header.find("static constexpr std::string_view Englishen = \"English (en)\";"), std::string::npos);
    // The list refers to the constants themselves, so the two cannot disagree.
    EXPECT_NE(source.find("{\"StringUITable_zhCN\", AddressableAssetAddress::StringUITable_zhCN},"), std::string::npos);
}

class AssetCatalogFaults : public ::testing::Test {
protected:
    // GoogleTest creates a new fixture object per test, so this is set up anew each time.
    std::filesystem::path root = FreshTestFolder();

    // Returns the message of the expected exception. If the scan succeeds, ADD_FAILURE records
    // that without leaving the function, which FAIL could not do here because of the return value;
    // the empty string then makes the caller's fragment checks fail too.
    std::string FaultsOf() {
        try {
            AssetCatalogBuilder::Scan(root);
        } catch (const AssetCatalogException& e) {
            return e.what();
        }
        ADD_FAILURE() << "the scan accepted a faulty asset folder";
        return {};
    }
};

// The hyphen drops out and the first letter is raised, so rank-S and rankS both become RankS. The
// message has to name both addresses, since either file could be the one to rename.
TEST_F(AssetCatalogFaults, CollidingNamesFailNamingBothAssets) {
    WriteWholeFile(root / "Project/UI/rank-S.png", "x");
    WriteWholeFile(root / "Project/Other/rankS.png", "x");
    const std::string message = FaultsOf();
    EXPECT_NE(message.find("\"RankS\""), std::string::npos) << message;
    EXPECT_NE(message.find("Assets/Project/UI/rank-S.png"), std::string::npos) << message;
    EXPECT_NE(message.find("Assets/Project/Other/rankS.png"), std::string::npos) << message;
}

TEST_F(AssetCatalogFaults, EveryFaultIsListedWithItsSource) {
    WriteWholeFile(root / "Project/Art/ルヴィ.png", "x");                      // no name at all
    WriteWholeFile(root / "Project/Art/__init.png", "x");                     // a reserved C++ name
    WriteWholeFile(root / "Project/Art/AddressList.png", "x");                // the table's own member
    WriteWholeFile(root / "Localization/StringUITable/Other_en.json", "{}");  // wrong table prefix
    WriteWholeFile(root / "Audio/SE/Click.mp3", "x");                         // unknown sound type
    WriteWholeFile(root / "Project/a.addresses",
                   "Assets/Project/Art/AddressList.png\n=> Project/x\nAlias => ../outside.csv\nGhost => Project/none.csv\n");
    const std::string message = FaultsOf();
    for (const char* fragment : {"Assets/Project/Art/ルヴィ.png", "__init", "\"AddressList\"", "Other_en.json",
                                 "Click.mp3", "is already given by", "assets/Project/a.addresses:2: empty address",
                                 "assets/Project/a.addresses:3", "assets/Project/a.addresses:4: alias path \"Project/none.csv\" names no file"})
        EXPECT_NE(message.find(fragment), std::string::npos) << fragment << "\n" << message;
}

// A C++ identifier cannot begin with a digit, so the constant gets an underscore in front while
// key stays as derived from the file name.
TEST_F(AssetCatalogFaults, NameStartingWithADigitKeepsItsNameAndGetsAUsableConstant) {
    WriteWholeFile(root / "Project/Art/2D_Sky.png", "x");
    const auto entries = AssetCatalogBuilder::Scan(root);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "2D_Sky");
    EXPECT_EQ(entries[0].constant, "_2D_Sky");
}

TEST_F(AssetCatalogFaults, AnAliasLineCanNameItsAsset) {
    // Two Japanese stems reduce to the same name "01A_" when only their ASCII letters count.
    WriteWholeFile(root / "UI/Emotes/QuestionA.png", "x");
    WriteWholeFile(root / "UI/Emotes/QuestionBalloon.png", "x");
    WriteWholeFile(root / "UI/Emotes/Plain.png", "x");
    const std::string question = "Assets/Icons/01ハテナA/01ハテナA_ハテナだけ.png";
    const std::string balloon = "Assets/Icons/01ハテナA_ふきだし/01ハテナA_ふきだし.png";
    WriteWholeFile(root / "UI/Emotes/e.addresses", question + " => UI/Emotes/QuestionA.png\n" + balloon +
                                                       " => UI/Emotes/QuestionBalloon.png\n");
    EXPECT_NE(FaultsOf().find("name \"01A_\""), std::string::npos);

    // The same manifest now gives names after "as". The doubled spaces in the second line and the
    // one at its end must not become part of the path or the name.
    WriteWholeFile(root / "UI/Emotes/e.addresses", question + " => UI/Emotes/QuestionA.png as 01_QuestionA\n" +
                                                       balloon + " =>  UI/Emotes/QuestionBalloon.png  as Emote_Balloon \n" +
                                                       "plain-one => UI/Emotes/Plain.png\n");
    const auto entries = AssetCatalogBuilder::Scan(root);
    std::map<std::string, AssetCatalogBuilder::Named> byAddress;
    for (const auto& n : entries) byAddress.emplace(n.entry.address, n);
    // Three alias lines give three entries: the png files under UI/Emotes add none of their own.
    ASSERT_EQ(byAddress.size(), 3u);
    EXPECT_EQ(byAddress.at(question).key, "01_QuestionA");
    EXPECT_EQ(byAddress.at(question).constant, "_01_QuestionA");
    EXPECT_EQ(byAddress.at(question).entry.path, "UI/Emotes/QuestionA.png");
    EXPECT_EQ(byAddress.at(balloon).key, "Emote_Balloon");
    EXPECT_EQ(byAddress.at(balloon).entry.path, "UI/Emotes/QuestionBalloon.png");
    // A line without a name keeps the name its address gives.
    EXPECT_EQ(byAddress.at("plain-one").key, "Plainone");
    EXPECT_EQ(byAddress.at("plain-one").entry.path, "UI/Emotes/Plain.png");
}

TEST_F(AssetCatalogFaults, AnAliasNameIsCheckedLikeEveryOtherName) {
    WriteWholeFile(root / "UI/a.png", "x");
    WriteWholeFile(root / "UI/b.png", "x");
    WriteWholeFile(root / "UI/c.png", "x");
    WriteWholeFile(root / "UI/m.addresses",
                   "First => UI/a.png as Bad-Name\n"
                   "Second => UI/b.png as 1 2\n"
                   "Third => UI/c.png as ハテナ\n"
                   "Fourth => UI/a.png as __Reserved\n"
                   "Fifth => UI/b.png as Same\n"
                   "Sixth => UI/c.png as Same\n");
    const std::string message = FaultsOf();
    // Faults in the spelling of a name are located by manifest and line number; reserved and
    // colliding names are reported with the addresses concerned.
    for (const char* fragment : {"assets/UI/m.addresses:1: alias name \"Bad-Name\" must be ASCII letters, digits and '_' only",
                                 "assets/UI/m.addresses:2: alias name \"1 2\" must be",
                                 "assets/UI/m.addresses:3: alias name", "__Reserved\" of \"Fourth\" cannot be a C++ constant",
                                 "name \"Same\" of \"Sixth\" collides with \"Fifth\""})
        EXPECT_NE(message.find(fragment), std::string::npos) << fragment << "\n" << message;
}

// An absent folder counts as one without assets, whereas loading an absent catalogue file throws,
// as the last test checks.
TEST_F(AssetCatalogFaults, AMissingAssetFolderGivesAnEmptyCatalogue) {
    EXPECT_TRUE(AssetCatalogBuilder::Scan(root / "absent").empty());
}

TEST(AssetCatalog, CorruptCatalogueNamesFileAndLine) {
    struct Case { const char* text; const char* fragment; };
    const Case cases[] = {
        {"", "assets.catalog:1: empty file"},
        {"something else\n", "assets.catalog:1: not an asset catalogue"},
        {"ruvi-asset-catalog 1\nA\tProject/a.png\nA\tProject/b.png\n", "assets.catalog:3: address \"A\" appears twice"},
        {"# comment\nruvi-asset-catalog 1\n\nB\t../secret\n", "assets.catalog:4: path \"../secret\""},
        {"ruvi-asset-catalog 1\nC\t/etc/passwd\n", "assets.catalog:2: path"},
        {"ruvi-asset-catalog 1\n\tProject/a.png\n", "assets.catalog:2: empty address"},
        {"ruvi-asset-catalog 1\nD\tProject/a.png\textra\n", "assets.catalog:2: more than two fields"},
    };
    // ADD_FAILURE lets the loop go on, so one accepted text does not hide the cases after it.
    // Another exception type is not caught here and would fail the test.
    for (const auto& c : cases) {
        try {
            AssetCatalog::Parse(c.text, "assets.catalog");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AssetCatalogException& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(AssetCatalog::LoadFile(ServicesFixtures() / "no-such.catalog"), AssetCatalogException);
}

}  // namespace
