/*
 * Builds the records of the world and resident tables from single rows, column by column, without
 * shared state. Cells differ in how strict they are: some must name an enum member, some accept a
 * missing value and give a neutral member, and numbers either have a fallback or are read
 * strictly. The ratio tables identify their rows by Japanese labels instead of enum identifiers,
 * and the two label parsers translate these. For a new column, pick the reader by whether a bad
 * cell should stop the load.
 */
#include "Repository/MasterData/Csv/WorldTableLayout.h"

#include "Repository/MasterData/Csv/CsvCellReader.h"

namespace game {

using C = CsvCellReader;

BuildingData WorldTableLayout::CreateBuildingFromCsvRow(const CsvRow& row) {
    BuildingData data;
    const std::string& name = C::Cell(row, 0);
    data.BuildingName = C::RequiredEnum<BuildingName>(
        name, name + ": BuildingNameが正しく読み込めませんでした。読み込んだ文字列: " + name);
    data.NameKey = C::Cell(row, 1);
    const std::string& category = C::Cell(row, 2);
    data.Category = C::RequiredEnum<BuildingCategory>(category, category + ": BuildingCategoryが正しく読み込めませんでした。");
    const std::string& type = C::Cell(row, 3);
    // The type is optional where name and category are not: it has None to fall back on.
    data.BuildingType = C::EmptyOrEnum(type, BuildingType::None, type + ": BuildingTypeが正しく読み込めませんでした。");
    data.TileSetKey = C::SafeGetString(row, 4);
    return data;
}

TerrainData WorldTableLayout::CreateTerrainData(const CsvRow& row) {
    TerrainData data;
    const std::string& name = C::Cell(row, 0);
    data.TerrainName = C::RequiredEnum<TerrainName>(name, name + ": TerrainNameが正しく読み込めませんでした。");
    data.TileSetKey = C::SafeGetString(row, 1);
    return data;
}

CellInfoData WorldTableLayout::CreateCellInfoData(const CsvRow& row) {
    CellInfoData data;
    // The table holds only two coordinates; the third is fixed at 0.
    data.Position = {C::ParseInt(C::Cell(row, 0), 0), C::ParseInt(C::Cell(row, 1), 0), 0};
    const std::string& terrain = C::Cell(row, 2);
    data.TerrainName = C::BlankOrEnum(terrain, TerrainName::None, terrain + ": TerrainNameが正しく読み込めませんでした。");
    const std::string& building = C::Cell(row, 3);
    data.BuildingInfoData.BuildingName =
        C::BlankOrEnum(building, BuildingName::None, building + ": BuildingNameが正しく読み込めませんでした。");
    const std::string& direction = C::Cell(row, 4);
    // A cell without a direction gives BR, so a placed building has a definite orientation.
    data.BuildingInfoData.BuildingDirection =
        C::BlankOrEnum(direction, Orientation::BR, direction + ": Orientationが正しく読み込めませんでした。");
    // No column feeds this; each cell starts out unconnected.
    data.BuildingInfoData.IsPathConnected = false;
    const std::string& position = C::Cell(row, 5);
    data.MapPositionName =
        C::BlankOrEnum(position, MapPositionName::None, position + ": MapPositionNameが正しく読み込めませんでした。");
    // Read with SafeGetString, unlike the columns before it, so a row that ends at column 5 still
    // loads and gets episode None.
    const std::string episode = C::SafeGetString(row, 6);
    data.AppearEpisode =
        C::BlankOrEnum(episode, StoryEpisodeKey::None, episode + ": StoryEpisodeKeyが正しく読み込めませんでした。");
    return data;
}

ResidentCharaData WorldTableLayout::CreateResidentData(const CsvRow& row) {
    ResidentCharaData data;
    // Strict readers with no fallback value: the key and both flags must be present and readable.
    data.Key = C::StrictEnum<ResidentKey>(C::Cell(row, 0));
    data.IsUnique = C::ParseBoolStrict(C::Cell(row, 1));
    data.IsVeteran = C::ParseBoolStrict(C::Cell(row, 2));
    return data;
}

SoliloquyData WorldTableLayout::CreateSoliloquyData(const CsvRow& row) {
    SoliloquyData data;
    data.Key = C::Cell(row, 0);
    const std::string& resident = C::Cell(row, 1);
    data.ResidentKey =
        C::EmptyOrEnum(resident, ResidentKey::Resident_None, resident + ": ResidentKeyが正しく読み込めませんでした。");
    const std::string& episode = C::Cell(row, 2);
    data.UnlockEpisodeKey =
        C::RequiredEnum<StoryEpisodeKey>(episode, episode + ": StoryEpisodeKey が正しく読み込めませんでした。");
    data.Probability = C::ParseIntStrict(C::Cell(row, 3));
    data.BodyKey = C::Cell(row, 4);
    return data;
}

// The whole label must match, and nothing is trimmed here: "生産" with a trailing space is not
// Production but Walk. A misspelt label can't be told apart from a real "歩行" row afterwards.
ResidentActionType WorldTableLayout::ParseActionTypeLabel(std::string_view label) {
    if (label == "歩行") return ResidentActionType::Walk;
    if (label == "独り言") return ResidentActionType::Soliloquy;
    if (label == "生産") return ResidentActionType::Production;
    if (label == "立ち止まり") return ResidentActionType::LookAround;
    if (label == "建物に入る") return ResidentActionType::EnterBuilding;
    return ResidentActionType::Walk;
}

// Used by both production tables, so a label means the same type in each. An unknown one silently
// counts as Money, which can leave two Money rows in a table.
ResidentProductionType WorldTableLayout::ParseProductionTypeLabel(std::string_view label) {
    if (label == "お金") return ResidentProductionType::Money;
    if (label == "パワー") return ResidentProductionType::Power;
    if (label == "企画") return ResidentProductionType::Planning;
    if (label == "トーク") return ResidentProductionType::Talk;
    if (label == "ゲーム") return ResidentProductionType::Game;
    if (label == "ボイス") return ResidentProductionType::Voice;
    if (label == "ファン") return ResidentProductionType::Fan;
    return ResidentProductionType::Money;
}

ResidentActionRatioData WorldTableLayout::CreateResidentActionRatioData(const CsvRow& row) {
    ResidentActionRatioData data;
    data.ActionType = ParseActionTypeLabel(C::Cell(row, 0));
    data.Area01Ratio = C::ParseFloat(C::Cell(row, 1), 0.0f);
    data.Area02Ratio = C::ParseFloat(C::Cell(row, 2), 0.0f);
    data.Area03Ratio = C::ParseFloat(C::Cell(row, 3), 0.0f);
    data.Area04Ratio = C::ParseFloat(C::Cell(row, 4), 0.0f);
    return data;
}

ResidentProductionRatioData WorldTableLayout::CreateResidentProductionRatioData(const CsvRow& row) {
    ResidentProductionRatioData data;
    data.ProductionType = ParseProductionTypeLabel(C::Cell(row, 0));
    data.Ratio = C::ParseFloat(C::Cell(row, 1), 0.0f);
    return data;
}

ProductionResourceRatioData WorldTableLayout::CreateProductionResourceRatioData(const CsvRow& row) {
    ProductionResourceRatioData data;
    // After the label come pairs of weight and amount. A row of six cells holds two full pairs, in
    // columns 1 to 4, and its last cell is left over. A row with just the label gives an empty
    // list.
    data.ProductionType = ParseProductionTypeLabel(C::Cell(row, 0));
    // A last weight without its amount is ignored.
    for (std::size_t i = 1; i + 1 < row.size(); i += 2) {
        // A pair is added even when its cells fall back, so an entry can have weight 0 and amount
        // 0.
        data.Entries.push_back({C::ParseFloat(row[i], 0.0f), C::ParseInt(row[i + 1], 0)});
    }
    return data;
}

}  // namespace game
