#pragma once

#include "Repository/MasterData/BuildingData.h"
#include "Repository/MasterData/CellInfoData.h"
#include "Repository/MasterData/Csv/CsvTableReader.h"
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
