#pragma once

#include "Repository/MasterData/BuildingData.h"
#include "Repository/MasterData/CellInfoData.h"
#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Repository/MasterData/Csv/TableShape.h"
#include "Repository/MasterData/ProductionResourceRatioData.h"
#include "Repository/MasterData/ResidentActionRatioData.h"
#include "Repository/MasterData/ResidentCharaData.h"
#include "Repository/MasterData/ResidentProductionRatioData.h"
#include "Repository/MasterData/SoliloquyData.h"
#include "Repository/MasterData/TerrainData.h"

namespace game {

// Row builders of the building, terrain, map, resident, soliloquy and resident ratio tables.
class WorldTableLayout {
public:
    // The tables' shapes. None may be empty: the town and the office are drawn, walked and built
    // from them, and a resident, a line or a ratio missing changes the game without a word.
    static constexpr TableShape BuildingListShape = TableShape::UpTo("BuildingList", 4, 5);
    static constexpr TableShape TerrainShape = TableShape::UpTo("Terrain", 1, 2);
    static constexpr TableShape WorldMapShape = TableShape::Exactly("Map_World", 7);
    static constexpr TableShape OfficeMapShape = TableShape::Exactly("Map_Office", 7);
    static constexpr TableShape ResidentListShape = TableShape::Exactly("ResidentList", 3);
    static constexpr TableShape SoliloquyListShape = TableShape::Exactly("SoliloquyList", 5);
    static constexpr TableShape ResidentActionRatioShape = TableShape::Exactly("ResidentActionRatio", 5);
    static constexpr TableShape ResidentProductionRatioShape = TableShape::Exactly("ResidentProductionRatio", 2);
    // The type, then weight and amount pairs to the end of the row: at least one pair, never half of one.
    static constexpr TableShape ProductionResourceRatioShape{"ProductionResourceRatio", 3, TableShape::ToTheEnd, 2, false};

    static BuildingData CreateBuildingFromCsvRow(const CsvRow& row);
    static TerrainData CreateTerrainData(const CsvRow& row);
    static CellInfoData CreateCellInfoData(const CsvRow& row);
    static ResidentCharaData CreateResidentData(const CsvRow& row);
    static SoliloquyData CreateSoliloquyData(const CsvRow& row);
    static ResidentActionRatioData CreateResidentActionRatioData(const CsvRow& row);
    static ResidentProductionRatioData CreateResidentProductionRatioData(const CsvRow& row);
    static ProductionResourceRatioData CreateProductionResourceRatioData(const CsvRow& row);

    // The Japanese labels of the ratio tables; an unknown label gives the first member.
    static ResidentActionType ParseActionTypeLabel(std::string_view label);
    static ResidentProductionType ParseProductionTypeLabel(std::string_view label);
};

}  // namespace game
