/*
 * Gives every prepared table a name of its own on top of the shared DataListSO template. The
 * aliases are not new types: each is just DataListSO of one record type, so constructing, reading
 * through FromCsv and copying through CloneData all work as the template defines them. Only the
 * fan comments get a real class, because they hold image addresses beside the records. A new table
 * normally needs just its record header and one more alias; a derived class is worthwhile only
 * when there is data that doesn't fit in the rows.
 */
#pragma once

#include <string>
#include <vector>

#include "Repository/MasterData/AdviceEventData.h"
#include "Repository/MasterData/BuildingData.h"
#include "Repository/MasterData/CellInfoData.h"
#include "Repository/MasterData/CommissionData.h"
#include "Repository/MasterData/DataList/DataListSO.h"
#include "Repository/MasterData/EquipmentAction.h"
#include "Repository/MasterData/EquipmentData.h"
#include "Repository/MasterData/EquipmentMaxCountData.h"
#include "Repository/MasterData/EquipmentSkillData.h"
#include "Repository/MasterData/FanCommentConfigData.h"
#include "Repository/MasterData/FanCommentData.h"
#include "Repository/MasterData/FanCommentIntervalData.h"
#include "Repository/MasterData/GameAchievementData.h"
#include "Repository/MasterData/HyperChatProbabilityData.h"
#include "Repository/MasterData/HyperChatRewardData.h"
#include "Repository/MasterData/ItemData.h"
#include "Repository/MasterData/MentalConsumptionRangeData.h"
#include "Repository/MasterData/ProductionResourceRatioData.h"
#include "Repository/MasterData/ResidentActionRatioData.h"
#include "Repository/MasterData/ResidentCharaData.h"
#include "Repository/MasterData/ResidentProductionRatioData.h"
#include "Repository/MasterData/SoliloquyData.h"
#include "Repository/MasterData/StageScriptData.h"
#include "Repository/MasterData/StoryData.h"
#include "Repository/MasterData/StreamStatusData.h"
#include "Repository/MasterData/StreamerData.h"
#include "Repository/MasterData/StreamerRankingStaticData.h"
#include "Repository/MasterData/StreamingCategoryData.h"
#include "Repository/MasterData/StreamingPolicyData.h"
#include "Repository/MasterData/StreamingRankCommentRatioData.h"
#include "Repository/MasterData/StreamingRankRewardConfigData.h"
#include "Repository/MasterData/StreamingResultCommentConfigData.h"

namespace game {

// The prepared table assets by the names the start-up loads them under.
using BuildingDataListSO = DataListSO<BuildingData>;
using GameAchievementDataListSO = DataListSO<GameAchievementData>;
using ItemDataListSO = DataListSO<ItemData>;
using StreamStatusDataListSO = DataListSO<StreamStatusData>;
using StoryDataListSO = DataListSO<StoryData>;
using ResidentCharaDataListSO = DataListSO<ResidentCharaData>;
using SoliloquyDataListSO = DataListSO<SoliloquyData>;
using CommissionDataListSO = DataListSO<CommissionData>;
using EquipmentDataListSO = DataListSO<EquipmentData>;
using EquipmentMaxCountDataListSO = DataListSO<EquipmentMaxCountData>;
using EquipmentActionListSO = DataListSO<EquipmentAction>;
using EquipmentSkillDataListSO = DataListSO<EquipmentSkillData>;
using StreamingCategoryDataListSO = DataListSO<StreamingCategoryData>;
using StreamingPolicyDataListSO = DataListSO<StreamingPolicyData>;
using CellInfoDataListSO = DataListSO<CellInfoData>;
using StageScriptDataListSO = DataListSO<StageScriptData>;
using MentalConsumptionRangeDataListSO = DataListSO<MentalConsumptionRangeData>;
using StreamerDataListSO = DataListSO<StreamerData>;
using StreamerRankingDataListSO = DataListSO<StreamerRankingStaticData>;
using ResidentActionRatioDataListSO = DataListSO<ResidentActionRatioData>;
using ResidentProductionRatioDataListSO = DataListSO<ResidentProductionRatioData>;
using ProductionResourceRatioDataListSO = DataListSO<ProductionResourceRatioData>;
using StreamingRankCommentRatioDataListSO = DataListSO<StreamingRankCommentRatioData>;
using StreamingRankRewardConfigDataListSO = DataListSO<StreamingRankRewardConfigData>;
using StreamingResultCommentConfigDataListSO = DataListSO<StreamingResultCommentConfigData>;
using HyperChatProbabilityDataListSO = DataListSO<HyperChatProbabilityData>;
using HyperChatRewardDataListSO = DataListSO<HyperChatRewardData>;
using FanCommentConfigDataListSO = DataListSO<FanCommentConfigData>;
using FanCommentIntervalDataListSO = DataListSO<FanCommentIntervalData>;
using AdviceEventDataListSO = DataListSO<AdviceEventData>;

// The fan comments also carry the icons shown beside them (image addresses).
class FanCommentDataListSO : public DataListSO<FanCommentData> {
public:
    using DataListSO<FanCommentData>::DataListSO;
    // Joins a list that is already built, such as the result of FromCsv, with its icons. FromCsv
    // returns the plain base type, so this is the way from there to the class with icons. Moving
    // the whole base object also carries over its asset name and its setting for an absent table,
    // which are private and can't be passed on one by one. Both arguments are taken by value, so a
    // caller may hand over temporaries without a copy.
    FanCommentDataListSO(DataListSO<FanCommentData> list, std::vector<std::string> fanIconSprites)
        : DataListSO<FanCommentData>(std::move(list)), FanIconSprites(std::move(fanIconSprites)) {}

    // Stays empty when an inherited constructor is used. CloneData returns the comments alone, so
    // icons must be read from here, and copying the object into a plain DataListSO<FanCommentData>
    // drops them.
    std::vector<std::string> FanIconSprites;
};

}  // namespace game
