#pragma once

#include <string_view>

#include "Repository/MasterData/CommissionData.h"
#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Repository/MasterData/Csv/TableShape.h"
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
    // The tables' shapes. None may be empty: without items, statuses, equipment, commissions or
    // achievements the game has nothing to count, build, offer or reward.
    static constexpr TableShape ItemListShape = TableShape::Exactly("ItemList", 3);
    static constexpr TableShape StreamingStatusListShape = TableShape::Exactly("StreamingStatusList", 3);
    static constexpr TableShape MentalConsumptionRangeListShape = TableShape::Exactly("MentalConsumptionRangeList", 4);
    static constexpr TableShape EquipmentListShape = TableShape::UpTo("EquipmentList", 9, 12);
    static constexpr TableShape EquipmentMaxCountListShape = TableShape::Exactly("EquipmentMaxCountList", 2);
    static constexpr TableShape EquipmentActionListShape = TableShape::UpTo("EquipmentActionList", 10, 11);
    static constexpr TableShape EquipmentSkillListShape = TableShape::Exactly("EquipmentSkillList", 10);
    static constexpr TableShape ProjectListShape = TableShape::Exactly("ProjectList", 24);
    static constexpr TableShape GameAchievementListShape = TableShape::UpTo("GameAchievementList", 7, 10);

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
