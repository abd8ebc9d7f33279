#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Repository/MasterData/StaticDataRepository.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "GameFlow/RuviActionManager.h"
#include "Manager/NoticeManager.h"
#include "support/PlatformFixture.h"

namespace game::testing {

// Small master data, built in code, so each test shows the rows it relies on.
struct TestMasterData {
    std::vector<BuildingData> Buildings;
    std::vector<EquipmentData> Equipment;
    std::vector<EquipmentAction> EquipmentActions;
    std::vector<CellInfoData> WorldCells;
    std::vector<CellInfoData> OfficeCells;
    std::vector<StreamingCategoryData> Categories;
    std::vector<GameAchievementData> Achievements;
    std::vector<StreamerRankingStaticData> Ranking;
    std::vector<ItemData> Items{{ItemName::Item_Money, "", 1000}, {ItemName::Item_Mental, "", 80},
                                {ItemName::Item_Power, "", 5}, {ItemName::Item_Fans, "", 12},
                                {ItemName::Item_MaxMental, "", 555}};
    std::vector<StreamStatusData> Statuses{{StreamStatus::Status_Planning, "", 1}, {StreamStatus::Status_Talk, "", 2},
                                           {StreamStatus::Status_Voice, "", 3}, {StreamStatus::Status_Gameplay, "", 4}};
    std::vector<TileSetData> TileSets;

    std::shared_ptr<StaticDataStore> Build() const {
        StaticDataRepositoryAssets a;
        a.TileSet = std::make_shared<TileSetSO>(TileSets);
        a.CommonConstants = std::make_shared<CommonConstantsSO>();
        a.BuildingDataList = std::make_shared<BuildingDataListSO>("b", Buildings);
        a.GameAchievementDataList = std::make_shared<GameAchievementDataListSO>("a", Achievements);
        a.ItemDataList = std::make_shared<ItemDataListSO>("i", Items);
        a.StreamStatusDataList = std::make_shared<StreamStatusDataListSO>("s", Statuses);
        a.StoryDataList = std::make_shared<StoryDataListSO>("x", std::vector<StoryData>{});
        a.ResidentCharaDataList = std::make_shared<ResidentCharaDataListSO>("x", std::vector<ResidentCharaData>{});
        a.SoliloquyDataList = std::make_shared<SoliloquyDataListSO>("x", std::vector<SoliloquyData>{});
        a.CommissionDataList = std::make_shared<CommissionDataListSO>("x", std::vector<CommissionData>{});
        a.EquipmentDataList = std::make_shared<EquipmentDataListSO>("e", Equipment);
        a.EquipmentMaxCountDataList = std::make_shared<EquipmentMaxCountDataListSO>("x", std::vector<EquipmentMaxCountData>{});
        a.EquipmentActionList = std::make_shared<EquipmentActionListSO>("x", EquipmentActions);
        a.EquipmentSkillDataList = std::make_shared<EquipmentSkillDataListSO>("x", std::vector<EquipmentSkillData>{});
        a.StreamingCategoryDataList = std::make_shared<StreamingCategoryDataListSO>("c", Categories);
        a.FanCommentDataList = std::make_shared<FanCommentDataListSO>("x", std::vector<FanCommentData>{});
        a.StreamingPolicyDataList = std::make_shared<StreamingPolicyDataListSO>("x", std::vector<StreamingPolicyData>{});
        a.WorldCellInfoDataList = std::make_shared<CellInfoDataListSO>("w", WorldCells);
        a.OfficeCellInfoDataList = std::make_shared<CellInfoDataListSO>("o", OfficeCells);
        a.StageScriptDataList = std::make_shared<StageScriptDataListSO>("x", std::vector<StageScriptData>{});
        a.MentalConsumptionRangeDataList =
            std::make_shared<MentalConsumptionRangeDataListSO>("x", std::vector<MentalConsumptionRangeData>{});
        a.StreamerDataList = std::make_shared<StreamerDataListSO>("x", std::vector<StreamerData>{});
        a.StreamerRankingDataList = std::make_shared<StreamerRankingDataListSO>("r", Ranking);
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

// A scene with a game store holding the given master data, an empty save store and a state store.
class GameStateFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        GameStore::ResetForTesting();
        NoticeManager::ResetForTesting();
        RuviAutoModeManager::Reset();
        RuviActionManager::Reset();
    }
    void TearDown() override {
        SystemStorage::SetRandomRange(nullptr);
        RuviActionManager::Reset();
        RuviAutoModeManager::Reset();
        PlatformFixture::TearDown();
        GameStore::ResetForTesting();
        NoticeManager::ResetForTesting();
    }

    GameStore& Install(const TestMasterData& data) {
        GameStore* store = GameStore::Instance();
        store->SetStoresForTesting(data.Build(), std::make_shared<SaveDataStore>(), std::make_shared<StateStore>());
        return *store;
    }
    // A fresh game made current and then set up, as the save store does.
    std::shared_ptr<GameStorage> StartNewGame() {
        GameStore* store = GameStore::Instance();
        auto storage = GameStorage::CreateInitial(*store->Static);
        store->Save->SetCurrentGameStorage(storage);
        storage->Initialize();
        return storage;
    }
};

inline TileSetData SquareTileSet(std::string key, int side) {
    TileSetData set;
    set.Key = std::move(key);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            StoreTileInfo tile;
            tile.Pos = {x, y, 0};
            set.BRTileInfoList.push_back(tile);
            set.BLTileInfoList.push_back(tile);
            set.TLTileInfoList.push_back(tile);
            set.TRTileInfoList.push_back(tile);
        }
    }
    return set;
}

}  // namespace game::testing
