#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFlow/RuviActionManager.h"
#include "Manager/NoticeManager.h"
#include "Platform/Random.h"
#include "Repository/MasterData/StaticDataRepository.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "support/PlatformFixture.h"

namespace game::testing {

// The master data of a small town: a few commission buildings standing in area 1, their
// commissions, mental ranges and achievements, each test adding the rows it relies on.
struct CommissionMasterData {
    std::vector<BuildingName> TownBuildings;
    std::vector<CommissionData> Commissions;
    std::vector<MentalConsumptionRangeData> MentalRanges;
    std::vector<GameAchievementData> Achievements;

    std::shared_ptr<StaticDataStore> Build() const {
        std::vector<BuildingData> buildings;
        std::vector<CellInfoData> cells;
        int x = 0;
        for (BuildingName name : TownBuildings) {
            BuildingData building;
            building.BuildingName = name;
            buildings.push_back(building);
            CellInfoData cell;
            cell.Position = {x++ * 2, 0, 0};
            cell.TerrainName = TerrainName::Area01_Grass;
            cell.BuildingInfoData.BuildingName = name;
            cells.push_back(cell);
        }
        StaticDataRepositoryAssets a;
        a.TileSet = std::make_shared<TileSetSO>(std::vector<TileSetData>{});
        a.CommonConstants = std::make_shared<CommonConstantsSO>();
        a.BuildingDataList = std::make_shared<BuildingDataListSO>("b", buildings);
        a.GameAchievementDataList = std::make_shared<GameAchievementDataListSO>("a", Achievements);
        a.ItemDataList = std::make_shared<ItemDataListSO>(
            "i", std::vector<ItemData>{{ItemName::Item_Money, "", 12345}, {ItemName::Item_Mental, "", 100},
                                       {ItemName::Item_Power, "", 0}, {ItemName::Item_Fans, "", 1000},
                                       {ItemName::Item_MaxMental, "", 100}});
        a.StreamStatusDataList = std::make_shared<StreamStatusDataListSO>(
            "s", std::vector<StreamStatusData>{{StreamStatus::Status_Planning, "", 0}, {StreamStatus::Status_Talk, "", 0},
                                               {StreamStatus::Status_Voice, "", 0}, {StreamStatus::Status_Gameplay, "", 0}});
        a.StoryDataList = std::make_shared<StoryDataListSO>("x", std::vector<StoryData>{});
        a.ResidentCharaDataList = std::make_shared<ResidentCharaDataListSO>("x", std::vector<ResidentCharaData>{});
        a.SoliloquyDataList = std::make_shared<SoliloquyDataListSO>("x", std::vector<SoliloquyData>{});
        a.CommissionDataList = std::make_shared<CommissionDataListSO>("c", Commissions);
        a.EquipmentDataList = std::make_shared<EquipmentDataListSO>("x", std::vector<EquipmentData>{});
        a.EquipmentMaxCountDataList = std::make_shared<EquipmentMaxCountDataListSO>("x", std::vector<EquipmentMaxCountData>{});
        a.EquipmentActionList = std::make_shared<EquipmentActionListSO>("x", std::vector<EquipmentAction>{});
        a.EquipmentSkillDataList = std::make_shared<EquipmentSkillDataListSO>("x", std::vector<EquipmentSkillData>{});
        a.StreamingCategoryDataList = std::make_shared<StreamingCategoryDataListSO>("x", std::vector<StreamingCategoryData>{});
        a.FanCommentDataList = std::make_shared<FanCommentDataListSO>("x", std::vector<FanCommentData>{});
        a.StreamingPolicyDataList = std::make_shared<StreamingPolicyDataListSO>("x", std::vector<StreamingPolicyData>{});
        a.WorldCellInfoDataList = std::make_shared<CellInfoDataListSO>("w", cells);
        a.OfficeCellInfoDataList = std::make_shared<CellInfoDataListSO>("o", std::vector<CellInfoData>{});
        a.StageScriptDataList = std::make_shared<StageScriptDataListSO>("x", std::vector<StageScriptData>{});
        a.MentalConsumptionRangeDataList = std::make_shared<MentalConsumptionRangeDataListSO>("m", MentalRanges);
        a.StreamerDataList = std::make_shared<StreamerDataListSO>("x", std::vector<StreamerData>{});
        a.StreamerRankingDataList = std::make_shared<StreamerRankingDataListSO>("x", std::vector<StreamerRankingStaticData>{});
        a.ResidentActionRatioDataList = std::make_shared<ResidentActionRatioDataListSO>("x", std::vector<ResidentActionRatioData>{});
        a.ResidentProductionRatioDataList =
            std::make_shared<ResidentProductionRatioDataListSO>("x", std::vector<ResidentProductionRatioData>{});
        a.ProductionResourceRatioDataList =
            std::make_shared<ProductionResourceRatioDataListSO>("x", std::vector<ProductionResourceRatioData>{});
        a.StreamingRankCommentRatioDataList =
            std::make_shared<StreamingRankCommentRatioDataListSO>("x", std::vector<StreamingRankCommentRatioData>{});
        a.StreamingRankRewardConfigDataList =
            std::make_shared<StreamingRankRewardConfigDataListSO>("x", std::vector<StreamingRankRewardConfigData>{});
        a.StreamingResultCommentConfigDataList =
            std::make_shared<StreamingResultCommentConfigDataListSO>("x", std::vector<StreamingResultCommentConfigData>{});
        a.HyperChatProbabilityDataList =
            std::make_shared<HyperChatProbabilityDataListSO>("x", std::vector<HyperChatProbabilityData>{});
        a.HyperChatRewardDataList = std::make_shared<HyperChatRewardDataListSO>("x", std::vector<HyperChatRewardData>{});
        a.FanCommentConfigDataList = std::make_shared<FanCommentConfigDataListSO>("x", std::vector<FanCommentConfigData>{});
        a.FanCommentIntervalDataList =
            std::make_shared<FanCommentIntervalDataListSO>("x", std::vector<FanCommentIntervalData>{});
        a.AdviceEventDataList = std::make_shared<AdviceEventDataListSO>("x", std::vector<AdviceEventData>{});
        auto repository = std::make_shared<StaticDataRepository>(
            std::move(a), [](const std::string&) { return std::optional<std::string>("TerrainName,TileSetKey\n"); });
        return std::make_shared<StaticDataStore>(repository);
    }
};

inline CommissionData CommissionRow(BuildingName building, CommissionName name, int days,
                                    MentalCostKey cost = MentalCostKey::None,
                                    std::vector<CommissionReward> rewards = {}) {
    CommissionData row;
    row.BuildingName = building;
    row.CommissionName = name;
    row.RequireDateCount = days;
    row.MentalCostKey = cost;
    row.RewardList = std::move(rewards);
    return row;
}

// A game store with the given master data, a new game made current and set up, the slots rebuilt
// and every draw going through a seeded source.
class CommissionFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        GameStore::ResetForTesting();
        NoticeManager::ResetForTesting();
        RuviAutoModeManager::Reset();
        RuviActionManager::Reset();
    }
    void TearDown() override {
        RuviActionManager::Reset();
        RuviAutoModeManager::Reset();
        PlatformFixture::TearDown();
        GameStore::ResetForTesting();
        NoticeManager::ResetForTesting();
    }

    // May run several times in one test: each run is a new game in a fresh store.
    void Start(const CommissionMasterData& data, std::uint64_t seed = 7) {
        RuviActionManager::Reset();
        RuviAutoModeManager::Reset();
        GameStore* store = GameStore::Instance();
        store->SetStoresForTesting(data.Build(), std::make_shared<SaveDataStore>(), std::make_shared<StateStore>());
        _storage = GameStorage::CreateInitial(*store->Static);
        store->Save->SetCurrentGameStorage(_storage);
        _storage->Initialize();
        _random.Seed(seed);
        State().SetRandomSource(&_random);
        State().Initialize();
        RuviActionManager::Instance();  // follows this game's mental strength and days
    }

    StateStore& State() { return *GameStore::Instance()->State; }
    SystemStorage& System() { return *_storage->GetSystemStorage(); }
    ItemStorage& Items() { return *_storage->GetItemStorage(); }
    RuviActionManager& Ruvi() { return RuviActionManager::Instance(); }
    int Mental() { return Items().GetItemCountRP(ItemName::Item_Mental).Value(); }
    CommissionStatus StatusOf(BuildingName building) { return State().GetCommissionStatus(building); }
    std::vector<BuildingName> Waiting() {
        std::vector<BuildingName> waiting;
        for (const auto& [building, value] : State().PickCommissionStatusMap()) {
            if (value->Value() == CommissionStatus::Waiting) waiting.push_back(building);
        }
        return waiting;
    }
    void CompleteFirstTutorial() { System().AddCompletedTutorial("Tutorial01"); }
    // Sends her to the building and lets her arrive.
    void WalkTo(BuildingName building) {
        State().StartRuviMoveToCommission(building);
        Ruvi().OnArrivedAtCommissionBuilding();
    }
    void NextDay() { System().IncreaseDateCount(); }

    platform::Random _random{7};
    std::shared_ptr<GameStorage> _storage;
};

}  // namespace game::testing
