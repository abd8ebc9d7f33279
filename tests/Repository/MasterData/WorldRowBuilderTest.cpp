/*
 * Checks how single CSV lines become building, terrain, map cell, resident, soliloquy and ratio
 * records. Each test passes a line through Row to a static builder of WorldTableLayout and
 * compares the result, or has MessageOf name the expected exception type and yield its text.
 * Strictness differs by column: an empty cell, a blank one, an unknown name and a missing column
 * can each end differently, and the tests pin those differences. No state is shared between them.
 */
#include <gtest/gtest.h>

#include "support/Game/GameTestFixture.h"
#include "Repository/MasterData/Csv/WorldTableLayout.h"
#include "Repository/MasterData/MasterDataException.h"

namespace game {
namespace {

using test::MessageOf;
using test::Row;
using L = WorldTableLayout;

// A line with one unreadable cell and the full text expected from the exception. The view is valid
// for the whole test because the lines are string literals.
struct ErrorCase {
    std::string_view line;
    std::string message;
};

TEST(BuildingRowTest, BuildsRecordsWithOrWithoutTileSet) {
    // The lower-case first cell still finds Building_Path, so building names match without regard
    // to case.
    const BuildingData full = L::CreateBuildingFromCsvRow(Row("building_path,Path_name,BasicFacility,Road,Building_Path"));
    EXPECT_EQ(full, (BuildingData{BuildingName::Building_Path, "Building_Path", "Path_name", BuildingCategory::BasicFacility,
                                  BuildingType::Road}));
    EXPECT_TRUE(full.HasTileSetKey());

    // The name may also be given as a number: 3 reads as Building_PlayerBase. Spaces around the
    // category are ignored, and the empty type cell gives None.
    const BuildingData fourCells = L::CreateBuildingFromCsvRow(Row("3,name, SpecialFacility ,"));
    EXPECT_EQ(fourCells.BuildingName, BuildingName::Building_PlayerBase);
    EXPECT_EQ(fourCells.Category, BuildingCategory::SpecialFacility);
    EXPECT_EQ(fourCells.BuildingType, BuildingType::None);
    EXPECT_FALSE(fourCells.HasTileSetKey());
    // A fifth cell that is present but empty counts as no tile set, the same as leaving the column
    // out.
    EXPECT_FALSE(L::CreateBuildingFromCsvRow(Row("3,name,SpecialFacility,,")).HasTileSetKey());
}

TEST(BuildingRowTest, FailsWithTheColumnsMessage) {
    const ErrorCase cases[] = {
        {"Building_Nope,n,BasicFacility,Road",
         "Building_Nope: BuildingNameが正しく読み込めませんでした。読み込んだ文字列: Building_Nope"},
        {"Building_Path,n,Shop,Road", "Shop: BuildingCategoryが正しく読み込めませんでした。"},
        // Only the empty type cell defaults; a blank one must name a type.
        {"Building_Path,n,BasicFacility, ", " : BuildingTypeが正しく読み込めませんでした。"},
        {"Building_Path,n,BasicFacility,Castle", "Castle: BuildingTypeが正しく読み込めませんでした。"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        // The exception text is compared whole, so a change to its wording or spacing in the
        // layout breaks these cases.
        EXPECT_EQ(MessageOf<MasterDataException>([&] { L::CreateBuildingFromCsvRow(Row(c.line)); }), c.message);
    }
    // The name is checked before the missing columns are reached.
    EXPECT_EQ(MessageOf<MasterDataException>([] { L::CreateBuildingFromCsvRow(Row("x")); }),
              "x: BuildingNameが正しく読み込めませんでした。読み込んだ文字列: x");
    // The type cell may be empty, but its column must exist: three cells raise the index exception
    // instead of giving None.
    MessageOf<MasterDataIndexException>([] { L::CreateBuildingFromCsvRow(Row("Building_Path,n,BasicFacility")); });
}

TEST(TerrainRowTest, ReadsNameAndOptionalTileSet) {
    EXPECT_EQ(L::CreateTerrainData(Row("Area01_Grass,Terrain_Grass")),
              (TerrainData{TerrainName::Area01_Grass, "Terrain_Grass"}));
    // The tile set column may be missing altogether and then reads as an empty string.
    EXPECT_EQ(L::CreateTerrainData(Row("office_floor")), (TerrainData{TerrainName::Office_Floor, ""}));
    EXPECT_EQ(MessageOf<MasterDataException>([] { L::CreateTerrainData(Row("Lava,x")); }),
              "Lava: TerrainNameが正しく読み込めませんでした。");
}

TEST(CellInfoRowTest, BlankCellsGiveTheirDefaults) {
    // Six cells with little in them. The unreadable x gives 0 for the first coordinate, the blank
    // and empty names give None, and the empty orientation gives BR. The seventh column, the
    // episode, is absent and gives None.
    const CellInfoData cell = L::CreateCellInfoData(Row("x,7, , ,,"));
    EXPECT_EQ(cell.Position, platform::Vector3Int(0, 7, 0));
    EXPECT_EQ(cell.TerrainName, TerrainName::None);
    EXPECT_EQ(cell.BuildingInfoData, (BuildingInfoData{BuildingName::None, Orientation::BR, false}));
    EXPECT_EQ(cell.MapPositionName, MapPositionName::None);
    EXPECT_EQ(cell.AppearEpisode, StoryEpisodeKey::None);

    // Coordinates may be negative, the third one stays 0, and the lower-case tl still reads as TL.
    const CellInfoData full = L::CreateCellInfoData(Row("-3,2,Area02_River,Building_House,tl,S1_1,Ep05"));
    EXPECT_EQ(full.Position, platform::Vector3Int(-3, 2, 0));
    EXPECT_EQ(full.TerrainName, TerrainName::Area02_River);
    EXPECT_EQ(full.BuildingInfoData, (BuildingInfoData{BuildingName::Building_House, Orientation::TL, false}));
    EXPECT_EQ(full.MapPositionName, MapPositionName::S1_1);
    EXPECT_EQ(full.AppearEpisode, StoryEpisodeKey::Ep05);
}

TEST(CellInfoRowTest, FailsWithTheColumnsMessage) {
    // Bad coordinates fall back to 0, but a name that is neither blank nor known throws. Each line
    // breaks a different column, so the message shows which one was read.
    const ErrorCase cases[] = {
        {"0,0,Lava,,,", "Lava: TerrainNameが正しく読み込めませんでした。"},
        {"0,0,,Castle,,", "Castle: BuildingNameが正しく読み込めませんでした。"},
        {"0,0,,,Up,", "Up: Orientationが正しく読み込めませんでした。"},
        {"0,0,,,,Z9", "Z9: MapPositionNameが正しく読み込めませんでした。"},
        {"0,0,,,,,Ep99", "Ep99: StoryEpisodeKeyが正しく読み込めませんでした。"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        EXPECT_EQ(MessageOf<MasterDataException>([&] { L::CreateCellInfoData(Row(c.line)); }), c.message);
    }
    // Five cells: the map position column must exist even when empty, and only the episode after
    // it may be left out.
    MessageOf<MasterDataIndexException>([] { L::CreateCellInfoData(Row("0,0,,,")); });
    // An empty line: the second column, read directly, is missing.
    MessageOf<MasterDataIndexException>([] { L::CreateCellInfoData(Row("")); });
}

TEST(ResidentRowTest, KeyAndTruthCellsAreStrict) {
    // Truth cells ignore case, so FALSE is accepted, and the next row shows that spaces around
    // them are ignored too.
    EXPECT_EQ(L::CreateResidentData(Row("Resident_Ruvi,true,FALSE")),
              (ResidentCharaData{ResidentKey::Resident_Ruvi, true, false}));
    // As with buildings, the key may be a number: 23 reads as Resident_Ravurada.
    EXPECT_EQ(L::CreateResidentData(Row("23, True ,false")).Key, ResidentKey::Resident_Ravurada);
    // Unlike building and terrain names, resident keys are case-sensitive, and a mismatch raises
    // the argument exception. The two lines below raise other types, for an unreadable truth cell
    // and for a missing one.
    MessageOf<MasterDataArgumentException>([] { L::CreateResidentData(Row("resident_ruvi,true,false")); });
    MessageOf<MasterDataFormatException>([] { L::CreateResidentData(Row("Resident_Ruvi,yes,false")); });
    MessageOf<MasterDataIndexException>([] { L::CreateResidentData(Row("Resident_Ruvi,true")); });
}

TEST(SoliloquyRowTest, ReadsKeysThenProbability) {
    // An empty resident cell means Resident_None, while the single space in the next check is an
    // error.
    EXPECT_EQ(L::CreateSoliloquyData(Row("Sol_1,,Ep02,5,Body")),
              (SoliloquyData{"Sol_1", ResidentKey::Resident_None, StoryEpisodeKey::Ep02, 5, "Body"}));
    EXPECT_EQ(MessageOf<MasterDataException>([] { L::CreateSoliloquyData(Row("Sol_1, ,Ep02,5,Body")); }),
              " : ResidentKeyが正しく読み込めませんでした。");
    // Both the episode and the probability are bad here. The episode's message wins, which fixes
    // the reading order; with a valid episode, the next check reaches the number and gets the
    // format exception.
    EXPECT_EQ(MessageOf<MasterDataException>([] { L::CreateSoliloquyData(Row("Sol_1,,Ep00,x,Body")); }),
              "Ep00: StoryEpisodeKey が正しく読み込めませんでした。");
    MessageOf<MasterDataFormatException>([] { L::CreateSoliloquyData(Row("Sol_1,,Ep02,often,Body")); });
}

TEST(RatioRowTest, LabelsFallBackAndPairsFormEntries) {
    // The Japanese label selects the action, and the unreadable x becomes 0 without disturbing its
    // neighbours.
    const ResidentActionRatioData walk = L::CreateResidentActionRatioData(Row("散歩,1.5,x,3,4"));
    EXPECT_EQ(walk, (ResidentActionRatioData{ResidentActionType::Walk, 1.5f, 0.0f, 3.0f, 4.0f}));
    EXPECT_EQ(L::CreateResidentActionRatioData(Row("建物に入る,1,1,1,1")).ActionType, ResidentActionType::EnterBuilding);

    EXPECT_EQ(L::CreateResidentProductionRatioData(Row("ボイス,0.25")),
              (ResidentProductionRatioData{ResidentProductionType::Voice, 0.25f}));
    // A label that names no production type gives Money instead of an error, so a typing mistake
    // in the table would pass unnoticed.
    EXPECT_EQ(L::CreateResidentProductionRatioData(Row("メンタル,1")).ProductionType, ResidentProductionType::Money);

    // After the label, cells are taken two at a time and a leftover one is dropped: five numbers
    // give two entries, six give three.
    const std::pair<std::string_view, std::size_t> entryCounts[] = {
        {"ファン", 0}, {"ファン,1", 0}, {"ファン,1,2", 1}, {"ファン,1,2,3,4,5", 2}, {"ファン,1,2,3,4,5,6", 3}};
    for (const auto& [line, count] : entryCounts) {
        EXPECT_EQ(L::CreateProductionResourceRatioData(Row(line)).Entries.size(), count) << line;
    }
    // Entries are counted by cells present, not by content, so the two empty cells at the end
    // still form an entry of 0 and 0.
    const ProductionResourceRatioData data = L::CreateProductionResourceRatioData(Row("トーク,0.5,100,,"));
    EXPECT_EQ(data.ProductionType, ResidentProductionType::Talk);
    EXPECT_EQ(data.Entries, (std::vector<ProductionResourceRatioEntry>{{0.5f, 100}, {0.0f, 0}}));
}

}  // namespace
}  // namespace game
