// Every image and template the code and the tables address must be real: an image is a PNG file
// in assets/ (a missing one would be drawn as the labelled placeholder), a template is built by a
// registered builder. Sounds and movies are checked in their own suite.
#include "Platform/BuildPaths.h"
#include "Addressable/AddressableAssetAddressUtility.h"
#include "Platform/Assets/AssetCatalogBuilder.h"
#include "Platform/Assets/TemplateRegistry.h"
#include "Repository/Enums/AddressPath.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Enums/GameEnums.h"
#include "UIParts/Calendar/CalendarView.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/SplashPanel/SplashPanelTemplate.h"
#include "UIParts/StoryStagePanel/EmoteIconClip.h"
#include "UIParts/StoryStagePanel/EmoteIconClipAddress.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace game;
namespace fs = std::filesystem;

// Catalogue entries hold paths relative to this folder, so each file is opened as kAssets / path.
const fs::path kAssets = RUVI_ASSET_ROOT;

// The exceptions: building names that have no picture of their own.
const std::set<std::string> kBuildingsWithoutThumbnail = {
    "Building_Path",  // roads are laid, not chosen from the building list
};

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

// The size from the PNG header; none when the file is not a PNG.
std::optional<PngSize> ReadPngSize(const fs::path& file) {
    // A missing or too short file fails in the read below, so neither needs a check of its own.
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just to the end of the height: 8 for the signature, 4 for the chunk length, 4
    // for the chunk name, then 4 each for width and height.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!std::equal(std::begin(signature), std::end(signature), head)) return std::nullopt;
    // IHDR must be the first chunk of a PNG, which is why its name can be looked for at the fixed
    // offset 12.
    if (std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR") return std::nullopt;
    // PNG stores numbers with the highest byte first: 0, 0, 2, 0 is 2 * 256 = 512. Each byte is
    // widened before its shift, as moving it 24 places as a plain int could overflow.
    auto be = [&](int at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    return PngSize{be(16), be(20)};
}

// Holds the asset catalogue that the tests share, keyed by address, and the checks that lead from
// an address or an asset name to a real picture. The checks report a failure and return, so one
// run lists all the bad assets of a table.
class AssetFiles : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the asset folder is scanned a single time.
    // If two entries carried the same address, the later one would replace the earlier.
    static void SetUpTestSuite() {
        for (auto& named : platform::AssetCatalogBuilder::Scan(kAssets)) byAddress_[named.entry.address] = named.entry;
    }

    // The image behind an address, or a message saying why there is none.
    static std::optional<PngSize> Image(const std::string& address, std::string& why) {
        auto it = byAddress_.find(address);
        if (it == byAddress_.end()) {
            why = "not catalogued";
            return std::nullopt;
        }
        // A virtual entry has no file to open, so it gets its own message before the path is used.
        if (it->second.IsVirtual()) {
            why = "catalogued without a file (a placeholder)";
            return std::nullopt;
        }
        auto size = ReadPngSize(kAssets / it->second.path);
        if (!size || size->width == 0 || size->height == 0) why = "not a PNG: " + it->second.path;
        return size;
    }

    static void ExpectImage(const std::string& address, const std::string& context) {
        std::string why;
        // The condition is evaluated before the message is put together, so why is already filled
        // in when it is printed.
        EXPECT_TRUE(Image(address, why)) << context << ": " << address << " is " << why;
    }

    // Names composed at run time go through the asset-name table, as the game looks them up.
    static void ExpectNamedImage(const std::string& name, const std::string& context) {
        // The name is looked up first, so an unknown one is reported by name together with the row
        // it came from.
        if (!AddressableAssetAddressUtility::IsValueExist(name)) {
            ADD_FAILURE() << context << ": no asset is named " << name;
            return;
        }
        ExpectImage(std::string(AddressableAssetAddressUtility::GetValueByName(name)), context + " " + name);
    }

    static std::map<std::string, platform::AssetCatalogEntry> byAddress_;
};

std::map<std::string, platform::AssetCatalogEntry> AssetFiles::byAddress_;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    // This check does not stop the test, but parsing a file that could not be opened then throws,
    // which ends it as a failure.
    EXPECT_TRUE(in) << file;
    return nlohmann::json::parse(in);
}

// Rows of a shipped table as header name -> value (the shipped tables use no quotes).
std::vector<std::map<std::string, std::string>> ReadTable(const std::string& name) {
    std::ifstream in(kAssets / "Project/Repository/Params" / (name + ".csv"));
    EXPECT_TRUE(in) << name;
    // Takes the line by value because it cuts off the carriage return that Windows line ends leave
    // behind. The line "a,,b," gives four cells: a, empty, b, empty.
    auto split = [](std::string line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, ',')) cells.push_back(cell);
        // getline yields nothing after a final comma, so the empty last cell is added by hand.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        return cells;
    };
    std::string line;
    std::getline(in, line);
    const auto header = split(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        const auto cells = split(line);
        std::map<std::string, std::string> row;
        // A row shorter than the header is filled up with empty strings, so at() finds every
        // header column in every row. Cells beyond the header are dropped.
        for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : std::string();
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST_F(AssetFiles, NoCataloguedImageIsAPlaceholderAndEveryImageFileIsAPng) {
    for (const auto& [address, entry] : byAddress_) {
        // Both names are looked at, since an address need not end like the file behind it, and an
        // entry without a file can be known as an image only by its address.
        const bool image = address.ends_with(".png") || entry.path.ends_with(".png");
        if (!image) continue;
        if (entry.IsVirtual()) {
            ADD_FAILURE() << address << " has no art (it would be drawn as a placeholder)";
            continue;
        }
        EXPECT_TRUE(ReadPngSize(kAssets / entry.path)) << entry.path << " is not a PNG";
    }
}

TEST_F(AssetFiles, EveryTileOfTheTileSetIsOneCellWideAndGroundLiesFlat) {
    const auto tileSet = ReadJson(kAssets / "Project/Repository/Config/TileSetSO.json");
    // A tile used by several entries appears once, under the key of the entry read last.
    std::map<std::string, std::string> tiles;  // tile -> its entry's key
    for (const auto& entry : tileSet["_dataList"]) {
        // All four lists must be present in each entry, because reading a missing key from
        // constant JSON is not allowed. SingleTileInfo may be absent or null, so it is tested
        // first.
        for (const char* list : {"BRTileInfoList", "BLTileInfoList", "TLTileInfoList", "TRTileInfoList"})
            for (const auto& info : entry[list]) tiles[info["Tile"].get<std::string>()] = entry["Key"];
        if (entry.contains("SingleTileInfo") && entry["SingleTileInfo"].is_object())
            tiles[entry["SingleTileInfo"]["Tile"].get<std::string>()] = entry["Key"];
    }
    // An empty map would let the loop below pass without checking a single tile.
    ASSERT_FALSE(tiles.empty());
    // The first readable tile, in order of tile name, sets the width for the rest. If nearly every
    // tile fails here, that first one is the likely odd one out.
    std::optional<std::uint32_t> cellWidth;
    for (const auto& [tile, key] : tiles) {
        std::string why;
        auto size = Image(tile, why);
        if (!size) {
            ADD_FAILURE() << key << ": tile " << tile << " is " << why;
            continue;
        }
        // The map draws every tile one cell wide, so a tile of another width would be squeezed.
        if (!cellWidth) cellWidth = size->width;
        EXPECT_EQ(size->width, *cellWidth) << tile;
        // Ground, water, road and floor are the cell's diamond: twice as wide as tall.
        const bool ground = key.rfind("Terrain_", 0) == 0 || key == "Building_Path" || key == "Office_Floor" ||
                            key == "Office_Entrance";
        // For a width of 64, a ground tile must be exactly 32 high, while other tiles may rise
        // above their diamond and need at least 32.
        if (ground) EXPECT_EQ(size->width, 2 * size->height) << tile;
        else EXPECT_GE(size->height, size->width / 2) << tile << " is lower than its cell";
    }
    // Terrain names in the maps reach a tile-set entry, and so a ground tile.
    std::set<std::string> keys;
    // Gathers every key, including those of entries that list no tiles.
    for (const auto& entry : tileSet["_dataList"]) keys.insert(entry["Key"].get<std::string>());
    for (const auto& row : ReadTable("Terrain")) EXPECT_TRUE(keys.count(row.at("TileSetKey"))) << row.at("TerrainName");
}

TEST_F(AssetFiles, EveryBuildingAndPieceOfEquipmentHasItsThumbnail) {
    int seen = 0;
    // An enum cannot be walked directly, so each number from 1 to 999 is tried and the undefined
    // ones are skipped. A name with a value of 1000 or more would not be checked.
    for (std::int32_t v = 1; v < 1000; ++v) {
        const auto value = static_cast<BuildingName>(v);
        if (!EnumUtility::IsDefined(value)) continue;
        ++seen;
        const std::string name(EnumUtility::ToIdentifier(value));
        if (kBuildingsWithoutThumbnail.count(name)) continue;
        ExpectNamedImage(name + std::string(AddressPath::thumbnailAddressSuffix), "thumbnail");
    }
    // Guards against a loop that finds no defined names and so checks nothing.
    EXPECT_GT(seen, 0);
}

TEST_F(AssetFiles, EveryResidentHasAWholeSpriteSheet) {
    const auto layout = ReadJson(kAssets / "Project/Images/Residents/SheetLayout.json");
    const auto frameW = layout["frameWidth"].get<std::uint32_t>();
    const auto frameH = layout["frameHeight"].get<std::uint32_t>();
    const auto rows = static_cast<std::uint32_t>(layout["rows"].size());
    EXPECT_EQ(rows, 4u) << "one row per facing";
    for (const auto& row : ReadTable("ResidentList")) {
        const std::string& key = row.at("Key");
        // A resident without a column list of its own uses the default one. Only the number of
        // columns matters here, not what they hold.
        const auto& columns = layout["columns"].contains(key) ? layout["columns"][key] : layout["columns"]["default"];
        std::string why;
        auto size = Image("Assets/Project/Images/Residents/" + key + ".png", why);
        if (!size) {
            ADD_FAILURE() << key << " sprite sheet is " << why;
            continue;
        }
        // The sheet must be exactly filled by its frames: with 6 columns of 32 pixels and 4 rows
        // of 48 it would have to be 192 x 192.
        EXPECT_EQ(size->width, frameW * columns.size()) << key;
        EXPECT_EQ(size->height, frameH * rows) << key;
    }
}

TEST_F(AssetFiles, EveryPictureTheStoryScriptAsksForExists) {
    for (const auto& row : ReadTable("StoryScriptList")) {
        const std::string line = row.at("ScriptKey");
        for (const char* column : {"BackgroundKey", "StillKey"}) {
            const std::string& name = row.at(column);
            // An empty cell and the two None names mean that the line shows no such picture.
            if (name.empty() || name == "Background_None" || name == "Still_None") continue;
            ExpectNamedImage(name, line);
        }
        for (const char* side : {"Left", "Center", "Right"}) {
            const std::string chara = row.at(std::string(side) + "Chara");
            const std::string face = row.at(std::string(side) + "Face");
            // A side is checked only when it names both a character and a face. Chara_None and
            // Chara_SE are skipped because no face picture is expected for them.
            if (chara.empty() || chara == "Chara_None" || chara == "Chara_SE" || face.empty()) continue;
            // The face and the eyes-closed frame the blink shows between.
            ExpectNamedImage(chara + "_Face_" + face + "_image", line);
            ExpectNamedImage(chara + "_Face_" + face + "_image_2", line);
        }
    }
}

TEST_F(AssetFiles, EveryItemStatusAndCategoryHasItsIcon) {
    // Each kind names its table and the column that holds the start of the icon's name; the shared
    // icon suffix completes it.
    const struct {
        const char* table;
        const char* column;
    } kinds[] = {{"ItemList", "Key"}, {"StreamingStatusList", "Key"}, {"StreamingCategoryList", "Category"}};
    for (const auto& kind : kinds)
        for (const auto& row : ReadTable(kind.table))
            ExpectNamedImage(row.at(kind.column) + std::string(AddressPath::iconAddressSuffix), kind.table);
}

TEST_F(AssetFiles, EveryStreamerHasAThumbnail) {
    // The Id is itself the asset name here, with no suffix added.
    for (const auto& row : ReadTable("StreamerList")) ExpectNamedImage(row.at("Id"), "streamer");
}

TEST_F(AssetFiles, TheImagesTheScreensAddressExist) {
    // These are addresses already, so they go straight to the catalogue and not through the
    // asset-name table.
    std::vector<std::string> addresses(CalendarView::MoonImageAddresses.begin(), CalendarView::MoonImageAddresses.end());
    addresses.insert(addresses.end(), {SplashPanelTemplate::TeamLogo, SplashPanelTemplate::TitleLogo, "title_logo_en",
                                       "title_logo_ja"});
    // Six ranks in two sizes make twelve addresses. They are spelled out here, so a new rank has
    // to be added to this list to be checked.
    for (const char* rank : {"S", "A", "B", "C", "D", "E"}) {
        addresses.push_back(std::string("Assets/Project/UIParts/Common/Image/RankIcon/rank_") + rank + ".png");
        addresses.push_back(std::string("Assets/Project/UIParts/Common/Image/RankIcon/rank_") + rank + "_lg.png");
    }
    for (const char* style : {"game", "plan", "sing", "talk"})
        addresses.push_back(std::string("Assets/Project/UIParts/StreamingPanel/ruvi_") + style + "_sd.png");
    for (const auto& address : addresses) ExpectImage(address, "screen image");
}

TEST_F(AssetFiles, EveryEmoteIconShowsItsOwnPicture) {
    // A clip draws the picture at its own address with ".png"; each must be a real image, and the
    // icon's own one: two icons drawing the same file would look alike on the stage.
    for (const auto& [icon, clip] : EmoteIconClipAddress::ClipAddressMap()) {
        const std::string name(EnumUtility::ToIdentifier(icon));
        const EmoteIconClip played(clip);
        const std::string picture = played.Sprite();
        ExpectImage(picture, "emote " + name);
        // A picture missing from the catalogue has been reported just above, so only the path of a
        // known one is compared.
        if (auto it = byAddress_.find(picture); it != byAddress_.end()) {
            EXPECT_EQ(it->second.path, "UI/Emotes/" + name + ".png") << picture;
        }
        // And every picture the clip steps through.
        for (const std::string& frame : played.Frames()) {
            ExpectImage(frame, "emote " + name);
            if (auto it = byAddress_.find(frame); it != byAddress_.end()) {
                // The picture's address without its four characters ".png" is the stem its frames
                // share. With a picture Heart.png, the frame Heart_2.png leaves "_2.png", so its
                // file must be UI/Emotes/Heart_2.png if the icon is called Heart.
                EXPECT_EQ(it->second.path, "UI/Emotes/" + name + frame.substr(picture.size() - 4)) << frame;
            }
        }
    }
}

TEST_F(AssetFiles, EveryCataloguedTemplateHasABuilder) {
    // The builders must be registered before the loop, or Find would have nothing to answer with.
    CommonPanelTemplates::RegisterAll();
    for (const auto& [address, entry] : byAddress_) {
        // Only prefab addresses stand for templates; the catalogue's other entries need no
        // builder.
        if (!address.ends_with(".prefab")) continue;
        EXPECT_NE(platform::TemplateRegistry::Find(address), nullptr)
            << address << " is catalogued but nothing builds it";
    }
}

}  // namespace
