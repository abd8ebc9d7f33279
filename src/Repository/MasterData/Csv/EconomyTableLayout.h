#pragma once

#include <string_view>

#include "Repository/MasterData/CommissionData.h"
#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Repository/MasterData/EquipmentAction.h"
#include "Repository/MasterData/EquipmentData.h"
#include "Repository/MasterData/EquipmentMaxCountData.h"
#include "Repository/MasterData/EquipmentSkillData.h"
#include "Repository/MasterData/GameAchievementData.h"
#include "Repository/MasterData/ItemData.h"
#include "Repository/MasterData/MentalConsumptionRangeData.h"
#include "Repository/MasterData/StreamStatusData.h"

namespace game {

// Row builders of the item, status, mental range, equipment, commission and achievement tables.
class EconomyTableLayout {
public:
    static ItemData CreateItem(const CsvRow& row);
    static StreamStatusData CreateStreamStatus(const CsvRow& row);
    static MentalConsumptionRangeData CreateMentalConsumptionRangeData(const CsvRow& row);
    static EquipmentData CreateEquipmentDataFromCsvRow(const CsvRow& row);
    static EquipmentMaxCountData CreateEquipmentMaxCountData(const CsvRow& row);
    static EquipmentAction CreateEquipmentActionFromCSVRow(const CsvRow& row);
    static EquipmentSkillData CreateEquipmentSkillDataFromCSVRow(const CsvRow& row);
    static CommissionData CreateCommissionDataFromCSVRow(const CsvRow& row);
    static GameAchievementData CreateGameAchievementData(const CsvRow& row);

    // "StreamingState", "Fan" and "Money" (exact letter case) name items in the skill table;
    // any other text is an item identifier, and one naming no item gives None.
    static ItemName ParseSkillRewardItemName(std::string_view cell);
};

}  // namespace game
