/*
 * Checks how a character sheet layout, a JSON description of frames, facings and pose columns,
 * turns into pixel rectangles and world measures. Three tests parse the small layout built here,
 * either whole or with one field spoiled, and compare exact numbers or error texts. The other two
 * go through the shared sheet, which is read by way of the asset store and then kept. A reset
 * therefore has to come before a read that should see the store as it is now configured.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Assets/AssetCatalog.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Log.h"
#include "Wander/CharacterSheet.h"

namespace game {
namespace {

// Builds a new value on each call, so a test may spoil its copy freely. The order of the lists
// matters: a facing's index in rows gives the vertical place and a pose's index in its column list
// the horizontal one. With frames of 10 by 20, column 3 in row 1 starts at x 30, y 20.
nlohmann::json SmallLayout() {
    return nlohmann::json::parse(R"({
        "frameWidth": 10, "frameHeight": 20, "footY": 15, "worldWidth": 0.5, "worldHeight": 2.0,
        "rows": ["BottomLeft", "BottomRight", "TopLeft", "TopRight"],
        "columns": {
            "default": ["Idle_0", "Walk_0", "Walk_1"],
            "Resident_Ruvi": ["Idle_0", "Walk_0", "Walk_1", "Walk_2", "Sleep_0", "Working_0", "Working_1"]
        }
    })");
}

// Expected cells are the column index times 10 and the row index times 20. For Ruvi, Working_1 has
// index 6 and TopRight index 3, which gives x 60 and y 60.
TEST(CharacterSheetTest, CellsFollowFacingRowsAndPoseColumns) {
    const CharacterSheet sheet = CharacterSheet::Parse(SmallLayout());
    struct Case {
        const char* key;
        UnitDirection facing;
        const char* column;
        platform::RectI cell;
    };
    // A fallback changes only the column. An unknown or empty pose gives x 0, while y still
    // follows the facing, so TopRight stays at 60.
    const Case cases[] = {
        {"Resident_Ruvi", UnitDirection::BottomLeft, "Idle_0", {0, 0, 10, 20}},
        {"Resident_Ruvi", UnitDirection::BottomRight, "Walk_2", {30, 20, 10, 20}},
        {"Resident_Ruvi", UnitDirection::TopRight, "Working_1", {60, 60, 10, 20}},
        {"Resident_Ruvi", UnitDirection::TopLeft, "Sleep_0", {40, 40, 10, 20}},
        // A resident without a list of their own uses the default columns.
        {"Resident_Emigrant", UnitDirection::TopLeft, "Walk_1", {20, 40, 10, 20}},
        // A pose the character lacks shows her standing.
        {"Resident_Emigrant", UnitDirection::TopRight, "Sleep_0", {0, 60, 10, 20}},
        {"Resident_Ruvi", UnitDirection::BottomRight, "Cheer_0", {0, 20, 10, 20}},
        {"Resident_Ruvi", UnitDirection::BottomRight, "", {0, 20, 10, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sheet.Cell(c.key, c.facing, c.column), c.cell) << c.key << " " << c.column;
    }
    // Cell answers for a missing pose too, so HasColumn is what tells a real pose from the
    // standing fallback.
    EXPECT_TRUE(sheet.HasColumn("Resident_Ruvi", "Sleep_0"));
    EXPECT_FALSE(sheet.HasColumn("Resident_Emigrant", "Sleep_0"));
}

// Frames are counted per animation in the list that applies to the resident: Ruvi's own list has
// Walk_0 to Walk_2 and gives 3, while the emigrant gets the default list and gives 2. An animation
// without columns counts as 0.
TEST(CharacterSheetTest, FrameCountsAndWorldMeasures) {
    const CharacterSheet sheet = CharacterSheet::Parse(SmallLayout());
    EXPECT_EQ(sheet.FrameCount("Resident_Ruvi", "Walk"), 3);
    EXPECT_EQ(sheet.FrameCount("Resident_Emigrant", "Walk"), 2);
    EXPECT_EQ(sheet.FrameCount("Resident_Ruvi", "Working"), 2);
    EXPECT_EQ(sheet.FrameCount("Resident_Emigrant", "Working"), 0);
    // "Walk_" prefix alone is not an animation of its own.
    EXPECT_EQ(sheet.FrameCount("Resident_Ruvi", "Wal"), 0);
    EXPECT_FLOAT_EQ(sheet.WorldSize().x, 0.5f);
    EXPECT_FLOAT_EQ(sheet.WorldSize().y, 2.0f);
    // Feet 5 of 20 pixels above the bottom of a frame 2 units high.
    EXPECT_FLOAT_EQ(sheet.FootOffset(), 0.5f);
    EXPECT_EQ(CharacterSheet::ImageAddress("Resident_Ruvi"), "Assets/Project/Images/Residents/Resident_Ruvi.png");
}

// Each row spoils one field of an otherwise good layout and names a piece of text the error must
// contain, so a refusal for some other reason does not pass.
TEST(CharacterSheetTest, DamagedLayoutsFailNamingTheFault) {
    struct Case {
        const char* name;
        nlohmann::json::json_pointer field;
        nlohmann::json value;  // null removes the field
        const char* message;
    };
    using Pointer = nlohmann::json::json_pointer;
    // The values sit close to the limits where they can: the frame is 20 high, so a footY of 21 is
    // the first whole number beyond it.
    const Case cases[] = {
        {"no frame width", Pointer("/frameWidth"), nullptr, "frameWidth"},
        {"zero frame height", Pointer("/frameHeight"), 0, "frameHeight"},
        {"text frame width", Pointer("/frameWidth"), "ten", "frameWidth"},
        {"feet below the frame", Pointer("/footY"), 21, "footY"},
        {"negative world size", Pointer("/worldWidth"), -1.0, "worldWidth"},
        {"a facing missing", Pointer("/rows"), nlohmann::json::array({"BottomLeft", "BottomRight", "TopLeft"}),
         "TopRight"},
        {"rows not a list", Pointer("/rows"), "BottomLeft", "rows"},
        {"no default columns", Pointer("/columns/default"), nullptr, "default"},
        {"a list without Idle_0", Pointer("/columns/Resident_Ruvi"), nlohmann::json::array({"Walk_0"}), "Idle_0"},
        {"a column named twice", Pointer("/columns/default"), nlohmann::json::array({"Idle_0", "Idle_0"}), "twice"},
        {"a column not a name", Pointer("/columns/default"), nlohmann::json::array({"Idle_0", 3}), "not a name"},
        {"columns not an object", Pointer("/columns"), nlohmann::json::array(), "columns"},
    };
    for (const Case& c : cases) {
        // Starting from a new layout each turn keeps the faults apart; otherwise the first one
        // would hide those after it.
        nlohmann::json layout = SmallLayout();
        // A pointer cannot erase what it points to, so the parent is looked up and the last part
        // of the path is removed from it.
        if (c.value.is_null()) layout.at(c.field.parent_pointer()).erase(c.field.back());
        else layout[c.field] = c.value;
        try {
            (void)CharacterSheet::Parse(layout);
            // Reached only if Parse did not throw. ADD_FAILURE records the failure and lets the
            // remaining cases run, whereas an exception of another type would leave the loop and
            // end the test.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const CharacterSheetException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
    EXPECT_THROW((void)CharacterSheet::Parse(nlohmann::json::array()), CharacterSheetException);
}

// Reads the layout through the configured asset store instead of the small one, so renaming or
// dropping one of these pose columns in the data fails here.
TEST(CharacterSheetTest, TheShippedLayoutHoldsHerPosesOnEveryFacing) {
    CharacterSheet::ResetShared();
    const auto sheet = CharacterSheet::Shared();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(CharacterSheet::Shared(), sheet) << "the layout is read once";
    for (const char* column : {"Idle_0", "Walk_3", "Sleep_0", "Working_1", "Reading_1", "Watching01_1",
                               "PlayingThePiano_1", "Gaming01_1"}) {
        EXPECT_TRUE(sheet->HasColumn("Resident_Ruvi", column)) << column;
    }
    EXPECT_EQ(sheet->FrameCount("Resident_Ruvi", "Walk"), 4);
    // The row is checked against the cell's own height, so the test holds for any frame size as
    // long as TopRight stays the fourth row.
    const platform::RectI idle = sheet->Cell("Resident_Ruvi", UnitDirection::TopRight, "Idle_0");
    EXPECT_EQ(idle.x, 0);
    EXPECT_EQ(idle.y, 3 * idle.height);
    EXPECT_GT(sheet->FootOffset(), 0.0f);
    EXPECT_LT(sheet->FootOffset(), sheet->WorldSize().y);
}

// Goes through three failures: an address the catalogue lacks, a file cut off in the middle of its
// JSON, and valid JSON with a frame width of zero. Each must give a null sheet and an error in the
// log.
TEST(CharacterSheetTest, AMissingOrDamagedLayoutLeavesNoSheetAndSaysWhy) {
    const auto folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "sheet_broken_store";
    std::filesystem::create_directories(folder);
    const std::string address(CharacterSheet::LayoutAddress);
    // The streams here are temporaries, closed at the end of their statement, so the files are
    // complete on disk before the store reads them.
    std::ofstream(folder / "none.catalog") << platform::AssetCatalog::Write({});
    std::ofstream(folder / "text.catalog") << platform::AssetCatalog::Write({{address, "text.json"}});
    std::ofstream(folder / "text.json") << "{\"frameWidth\": ";
    std::ofstream(folder / "zero.catalog") << platform::AssetCatalog::Write({{address, "zero.json"}});
    {
        nlohmann::json zero = SmallLayout();
        zero["frameWidth"] = 0;
        std::ofstream(folder / "zero.json") << zero.dump();
    }
    struct Case {
        const char* catalogue;
        const char* said;
    };
    for (const Case& c : {Case{"none.catalog", "SheetLayout.json"}, Case{"text.catalog", "SheetLayout.json"},
                          Case{"zero.catalog", "frameWidth"}}) {
        platform::AssetStore::Configure(folder / c.catalogue, folder);
        // Without this reset the outcome kept from an earlier read could be returned and the newly
        // configured catalogue would go untested.
        CharacterSheet::ResetShared();
        // Made anew for each case, so a message logged for an earlier catalogue cannot satisfy the
        // check for this one.
        platform::ScopedLogCapture log;
        EXPECT_EQ(CharacterSheet::Shared(), nullptr) << c.catalogue;
        // Asked again on purpose: a failed load must keep answering null on later calls.
        EXPECT_EQ(CharacterSheet::Shared(), nullptr) << c.catalogue;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.said)) << c.catalogue;
        const auto& assets = platform::AssetStore::Instance();
        EXPECT_EQ(assets.LiveHandleCount(), 0u) << c.catalogue << ": the layout's handle is given back";
    }
    // The store and the shared sheet outlive this test, so both are put back to the shipped data
    // for whatever runs next in the process.
    platform::AssetStore::Configure(RUVI_ASSET_CATALOG, RUVI_ASSET_ROOT);
    CharacterSheet::ResetShared();
    EXPECT_NE(CharacterSheet::Shared(), nullptr);
}

}  // namespace
}  // namespace game
