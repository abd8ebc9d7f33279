/*
 * A compile-time catalogue that ties each start-up data asset's name to its address, its waiting
 * group and the file with its content. The rows of All stand in load order with rising group
 * numbers: 8 rows in group 1, 7 in group 2 and 20 in group 3. Of searches these rows by name. The
 * key icon list has its address and source as separate constants and no row, so neither a walk
 * over All nor Of finds it.
 */
#pragma once

#include <array>
#include <string_view>

namespace game {

// Addresses of the data assets the start-up loads, in load order, with the group each is awaited in.
// Prepared tables are the rows of their comma-separated table; the others are JSON documents.
struct StaticDataAssetAddress {
    // One row of the catalogue. The views point at string literals, which live as long as the
    // program, so a copied entry or address stays valid.
    struct Entry {
        std::string_view Name;
        std::string_view Address;
        // Rows of one group stand next to each other in All; put a new row among those of its
        // group to keep the numbers rising.
        int Group;
        // The file below assets/ that holds the asset's content (the catalogue aliases the address to it).
        std::string_view Source;
    };

    // These addresses are written out in full because they lie outside the DataList folder that
    // the macro below prefixes. Inside this struct the name BuildConfigSO means this address and
    // hides the configuration type of the same name in the namespace.
    static constexpr std::string_view BuildConfigSO = "Assets/Project/Repository/Data/Config/BuildConfigSO";
    static constexpr std::string_view TileSetSO = "Assets/TileAssetsPackage/Data/TileSetSO";
    static constexpr std::string_view KeyIconDataListSO = "Assets/Project/Repository/Data/Config/KeyIconDataListSO";

// Adjacent string literals are joined by the compiler, so the argument has to be a literal and not
// a variable or a string_view. For example, RUVI_DATA_LIST("ItemDataListSO") becomes
// "Assets/Project/Repository/Data/DataList/ItemDataListSO". The macro is undefined after the
// table, so it does not reach the files that include this header.
#define RUVI_DATA_LIST(name) "Assets/Project/Repository/Data/DataList/" name
    // The size has to change with the list: a row too many does not compile, while a row too few
    // leaves a blank entry with group 0 at the end. A source file's name can't be derived from the
    // asset's name, as CommissionDataListSO reads ProjectList.csv, so each row spells it out.
    static constexpr std::array<Entry, 35> All = {{
        {"BuildConfigSO", BuildConfigSO, 1, "Project/Repository/Config/BuildConfigSO.json"},
        {"TileSetSO", TileSetSO, 1, "Project/Repository/Config/TileSetSO.json"},
        {"CommonConstantsSO", RUVI_DATA_LIST("CommonConstantsSO"), 1, "Project/Repository/Params/CommonConstants.csv"},
        {"BuildingDataListSO", RUVI_DATA_LIST("BuildingDataListSO"), 1, "Project/Repository/Params/BuildingList.csv"},
        {"GameAchievementDataListSO", RUVI_DATA_LIST("GameAchievementDataListSO"), 1, "Project/Repository/Params/GameAchievementList.csv"},
        {"ItemDataListSO", RUVI_DATA_LIST("ItemDataListSO"), 1, "Project/Repository/Params/ItemList.csv"},
        {"StreamStatusDataListSO", RUVI_DATA_LIST("StreamStatusDataListSO"), 1, "Project/Repository/Params/StreamingStatusList.csv"},
        {"MentalConsumptionRangeDataListSO", RUVI_DATA_LIST("MentalConsumptionRangeDataListSO"), 1, "Project/Repository/Params/MentalConsumptionRangeList.csv"},
        {"StoryDataListSO", RUVI_DATA_LIST("StoryDataListSO"), 2, "Project/Repository/Params/StoryList.csv"},
        {"ResidentCharaDataListSO", RUVI_DATA_LIST("ResidentCharaDataListSO"), 2, "Project/Repository/Params/ResidentList.csv"},
        {"SoliloquyDataListSO", RUVI_DATA_LIST("SoliloquyDataListSO"), 2, "Project/Repository/Params/SoliloquyList.csv"},
        {"CommissionDataListSO", RUVI_DATA_LIST("CommissionDataListSO"), 2, "Project/Repository/Params/ProjectList.csv"},
        {"EquipmentDataListSO", RUVI_DATA_LIST("EquipmentDataListSO"), 2, "Project/Repository/Params/EquipmentList.csv"},
        {"EquipmentMaxCountDataListSO", RUVI_DATA_LIST("EquipmentMaxCountDataListSO"), 2, "Project/Repository/Params/EquipmentMaxCountList.csv"},
        {"EquipmentActionListSO", RUVI_DATA_LIST("EquipmentActionListSO"), 2, "Project/Repository/Params/EquipmentActionList.csv"},
        {"EquipmentSkillDataListSO", RUVI_DATA_LIST("EquipmentSkillDataListSO"), 3, "Project/Repository/Params/EquipmentSkillList.csv"},
        {"StreamingCategoryDataListSO", RUVI_DATA_LIST("StreamingCategoryDataListSO"), 3, "Project/Repository/Params/StreamingCategoryList.csv"},
        {"FanCommentDataListSO", RUVI_DATA_LIST("FanCommentDataListSO"), 3, "Project/Repository/Params/StreamingFanCommentList.csv"},
        {"StreamingPolicyDataListSO", RUVI_DATA_LIST("StreamingPolicyDataListSO"), 3, "Project/Repository/Params/StreamingPolicyList.csv"},
        {"WorldCellInfoDataListSO", RUVI_DATA_LIST("WorldCellInfoDataListSO"), 3, "Project/Repository/Params/Map_World.csv"},
        {"OfficeCellInfoDataListSO", RUVI_DATA_LIST("OfficeCellInfoDataListSO"), 3, "Project/Repository/Params/Map_Office.csv"},
        {"StageScriptDataListSO", RUVI_DATA_LIST("StageScriptDataListSO"), 3, "Project/Repository/Params/StoryScriptList.csv"},
        {"StreamerDataListSO", RUVI_DATA_LIST("StreamerDataListSO"), 3, "Project/Repository/Params/StreamerList.csv"},
        {"StreamerRankingDataListSO", RUVI_DATA_LIST("StreamerRankingDataListSO"), 3, "Project/Repository/Params/StreamerRankingList.csv"},
        {"ResidentActionRatioDataListSO", RUVI_DATA_LIST("ResidentActionRatioDataListSO"), 3, "Project/Repository/Params/ResidentActionRatio.csv"},
        {"ResidentProductionRatioDataListSO", RUVI_DATA_LIST("ResidentProductionRatioDataListSO"), 3, "Project/Repository/Params/ResidentProductionRatio.csv"},
        {"ProductionResourceRatioDataListSO", RUVI_DATA_LIST("ProductionResourceRatioDataListSO"), 3, "Project/Repository/Params/ProductionResourceRatio.csv"},
        {"StreamingRankCommentRatioDataListSO", RUVI_DATA_LIST("StreamingRankCommentRatioDataListSO"), 3, "Project/Repository/Params/StreamingRankCommentRatio.csv"},
        {"StreamingRankRewardConfigDataListSO", RUVI_DATA_LIST("StreamingRankRewardConfigDataListSO"), 3, "Project/Repository/Params/StreamingRankRewardConfig.csv"},
        {"StreamingResultCommentConfigDataListSO", RUVI_DATA_LIST("StreamingResultCommentConfigDataListSO"), 3, "Project/Repository/Params/StreamingResultCommentConfig.csv"},
        {"HyperChatProbabilityDataListSO", RUVI_DATA_LIST("HyperChatProbabilityDataListSO"), 3, "Project/Repository/Params/HyperChatProbabilityConfig.csv"},
        {"HyperChatRewardDataListSO", RUVI_DATA_LIST("HyperChatRewardDataListSO"), 3, "Project/Repository/Params/HyperChatRewardConfig.csv"},
        {"FanCommentConfigDataListSO", RUVI_DATA_LIST("FanCommentConfigDataListSO"), 3, "Project/Repository/Params/FanCommentConfig.csv"},
        {"FanCommentIntervalDataListSO", RUVI_DATA_LIST("FanCommentIntervalDataListSO"), 3, "Project/Repository/Params/FanCommentIntervalConfig.csv"},
        {"AdviceEventDataListSO", RUVI_DATA_LIST("AdviceEventDataListSO"), 3, "Project/Repository/Params/AdviceEventList.csv"},
    }};
#undef RUVI_DATA_LIST

    // Has the same form as Entry::Source, a path below assets/, and stands alone because this
    // asset has no row in All.
    static constexpr std::string_view KeyIconDataListSOSource = "Project/Repository/Config/KeyIconDataListSO.json";

    // The address of a data asset by its name; empty when there is none.
    static constexpr std::string_view Of(std::string_view name) {
        // Compares whole names, case included, and the first match wins. Of("TileSetSO") stops at
        // the second row, while Of("KeyIconDataListSO") runs through all 35 and finds nothing.
        for (const Entry& entry : All) {
            if (entry.Name == name) return entry.Address;
        }
        // An unknown name raises no error, so callers have to test the result with empty() before
        // loading from it.
        return {};
    }
};

}  // namespace game
