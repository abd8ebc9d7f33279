/*
 * Holds the loaded master data behind const getters. The private loaders take the form flags and
 * fill the fields, and the getters lend those fields out without copying, apart from the constants
 * and the two map infos, which are returned by value. Loading and the streaming check belong to
 * construction, so a load that throws leaves no store at all rather than a half-filled one. A lent
 * reference points into the store and is good only while the store lives, so code that outlasts a
 * game must fetch it again.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Repository/Common/OrderedDictionary.h"
#include "Repository/MasterData/CommonConstants.h"
#include "Repository/MasterData/MapInfoData.h"
#include "Repository/MasterData/StaticDataRepository.h"
#include "TileAssetsPackage/TileSetSO.h"

namespace game {

// Every master-data table in memory, filled once in a fixed order and never changed afterwards.
// Tables are handed out by reference and their records only as const, so no caller can change a
// stored record; a caller that wants to change one works on its own copy.
class StaticDataStore {
public:
    // Fills every table from the prepared assets (terrain always from its text table).
    explicit StaticDataStore(std::shared_ptr<const StaticDataRepository> repository);
    // Fills every table in the chosen form (isCSV: from the text tables).
    StaticDataStore(std::shared_ptr<const StaticDataRepository> repository, bool isCSV, bool isDownloaded);

    // Deleting the copies also keeps the compiler from declaring moves, so the tables stay at one
    // address for the life of the store and references handed out by the getters are not left
    // pointing at an emptied object.
    StaticDataStore(const StaticDataStore&) = delete;
    StaticDataStore& operator=(const StaticDataStore&) = delete;

    // Copies: the map-info copies share their cell dictionaries with the store.
    game::CommonConstants CommonConstants() const { return _commonConstants; }
    // Returned by value, so assigning to a field of the result changes the caller's copy and not
    // the store's. Keep the result in a local when several fields are needed, as each call copies
    // again.
    MapInfoData WorldMapInfoData() const { return _worldMapInfoData; }
    MapInfoData OfficeMapInfoData() const { return _officeMapInfoData; }
    // Bind the result to a reference: a plain "auto table = store.TerrainDataDictionary()" would
    // copy the whole table, while "const auto& table" reads the stored one.
    const OrderedDictionary<TerrainName, TerrainData>& TerrainDataDictionary() const { return _terrainDataDictionary; }
    // The type is written game::TileSetSO because inside this class the bare name means this
    // getter; game::CommonConstants is qualified for the same reason. Copying the returned pointer
    // shares ownership, so a holder of such a copy can keep the tile set beyond the store's life,
    // which a reference into a table cannot do.
    const std::shared_ptr<const game::TileSetSO>& TileSetSO() const { return _tileSetSO; }
    // Absent when the fan comments were read without their prepared asset.
    const std::optional<std::vector<std::string>>& FanIconSprites() const { return _fanIconSprites; }

    // BuildingName is the key of six tables: this one, the four equipment tables and the
    // commissions. One name can therefore be looked up in each, but the types do not tie the
    // tables together, so finding a record here does not prove that the others have one.
    const OrderedDictionary<game::BuildingName, BuildingData>& BuildingDataDictionary() const { return _buildingDataDictionary; }
    const OrderedDictionary<game::GameAchievementName, GameAchievementData>& GameAchievementDataDictionary() const { return _gameAchievementDataDictionary; }
    const OrderedDictionary<game::ItemName, ItemData>& ItemDataDictionary() const { return _itemDataDictionary; }
    const OrderedDictionary<game::StreamStatus, StreamStatusData>& StreamStatusDataDictionary() const { return _streamStatusDataDictionary; }
    const OrderedDictionary<game::StreamingCategory, StreamingCategoryData>& StreamingCategoryDataDictionary() const { return _StreamingCategoryDataDictionary; }
    const OrderedDictionary<game::StreamingPolicy, StreamingPolicyData>& StreamingPolicyDataDictionary() const { return _streamingPolicyDataDictionary; }
    // StoryEpisodeKey is the key here, while the story scripts are keyed by string, so an episode
    // key cannot be used directly to look up a script.
    const OrderedDictionary<game::StoryEpisodeKey, StoryData>& StoryDataDictionary() const { return _storyDataDictionary; }
    const OrderedDictionary<game::ResidentKey, ResidentCharaData>& ResidentCharaDataDictionary() const { return _residentCharaDataDictionary; }
    // The soliloquies, the story scripts and the streamers are keyed by string. The compiler
    // cannot tell these keys apart, so passing the key of one table to another compiles and shows
    // up only as a failed lookup.
    const OrderedDictionary<std::string, SoliloquyData>& SoliloquyDataDictionary() const { return _soliloquyDataDictionary; }
    const OrderedDictionary<std::string, StageScriptData>& StoryScriptDataDictionary() const { return _storyScriptDataDictionary; }
    const OrderedDictionary<game::BuildingName, EquipmentData>& EquipmentDataDictionary() const { return _equipmentDataDictionary; }
    const OrderedDictionary<game::BuildingName, EquipmentMaxCountData>& EquipmentMaxCountDataDictionary() const { return _EquipmentMaxCountDataDictionary; }
    const OrderedDictionary<game::BuildingName, EquipmentAction>& EquipmentActionDataDictionary() const { return _equipmentActionDataDictionary; }
    const OrderedDictionary<game::BuildingName, EquipmentSkillData>& EquipmentSkillDataDictionary() const { return _equipmentSkillDataDictionary; }
    const OrderedDictionary<game::BuildingName, CommissionData>& CommissionDataDictionary() const { return _commissionDataDictionary; }
    const OrderedDictionary<game::MentalCostKey, MentalConsumptionRangeData>& MentalConsumptionRangeDataDictionary() const { return _mentalConsumptionRangeDataDictionary; }
    const OrderedDictionary<std::string, StreamerData>& StreamerDataDictionary() const { return _streamerDataDictionary; }
    // Keyed by a plain number, unlike the streamer table, whose keys are strings. It is a lookup
    // by key, not by position, so key 1 need not be the first record.
    const OrderedDictionary<std::int32_t, StreamerRankingStaticData>& StreamerRankingDataDictionary() const { return _streamerRankingDataDictionary; }
    const OrderedDictionary<game::ResidentProductionType, ProductionResourceRatioData>& ProductionResourceRatioDictionary() const { return _productionResourceRatioDictionary; }
    // From here on the tables are plain lists with no key: a reader walks the records or uses a
    // position. A position must be checked against size() first, since operator[] on a vector does
    // not test its range.
    const std::vector<AdviceEventData>& AdviceEventDataList() const { return _adviceEventDataList; }
    const std::vector<ResidentActionRatioData>& ResidentActionRatioList() const { return _residentActionRatioList; }
    const std::vector<ResidentProductionRatioData>& ResidentProductionRatioList() const { return _residentProductionRatioList; }
    const std::vector<FanCommentData>& FanCommentDataList() const { return _fanCommentDataList; }
    const std::vector<StreamingRankCommentRatioData>& StreamingRankCommentRatioDataList() const { return _streamingRankCommentRatioDataList; }
    const std::vector<StreamingRankRewardConfigData>& StreamingRankRewardConfigDataList() const { return _streamingRankRewardConfigDataList; }
    const std::vector<StreamingResultCommentConfigData>& StreamingResultCommentConfigDataList() const { return _streamingResultCommentConfigDataList; }
    const std::vector<HyperChatProbabilityData>& HyperChatProbabilityDataList() const { return _hyperChatProbabilityDataList; }
    const std::vector<HyperChatRewardData>& HyperChatRewardDataList() const { return _hyperChatRewardDataList; }
    const std::vector<FanCommentConfigData>& FanCommentConfigDataList() const { return _fanCommentConfigDataList; }
    const std::vector<FanCommentIntervalData>& FanCommentIntervalDataList() const { return _fanCommentIntervalDataList; }

private:
    // Private, so no outside code can start a second load and replace records while references to
    // them are held. A new table needs its field, its getter and its loader, and the loader must
    // also be run from the load.
    void LoadAllData(bool isCSV, bool isDownloaded);
    // What the stream relies on, refused at load with a message naming the table and the row.
    void CheckStreamingData() const;
    // Loaders return nothing and write to the store's own fields, so a failure can reach the
    // caller only as an exception. They share the same two flags, which lets one choice of form
    // apply to the whole load.
    void LoadCommonConstants(bool isCSV, bool isDownloaded);
    void LoadWorldCellInfoDataDictionary(bool isCSV, bool isDownloaded);
    void LoadOfficeCellInfoDataDictionary(bool isCSV, bool isDownloaded);
    // No isCSV here: terrain has a single form, so the choice made in the constructor does not
    // reach it.
    void LoadTerrainDataDictionary(bool isDownloaded);
    void LoadBuildingDataDictionary(bool isCSV, bool isDownloaded);
    void LoadGameAchievementDataDictionary(bool isCSV, bool isDownloaded);
    void LoadItemDataDictionary(bool isCSV, bool isDownloaded);
    void LoadStreamStatusDataDictionary(bool isCSV, bool isDownloaded);
    void LoadStreamingCategoryDataDictionary(bool isCSV, bool isDownloaded);
    void LoadStreamingPolicyDataDictionary(bool isCSV, bool isDownloaded);
    void LoadStoryDataDictionary(bool isCSV, bool isDownloaded);
    void LoadResidentCharaDataDictionary(bool isCSV, bool isDownloaded);
    void LoadSoliloquyDataDictionary(bool isCSV, bool isDownloaded);
    void LoadStoryScriptDataDictionary(bool isCSV, bool isDownloaded);
    void LoadEquipmentDataDictionary(bool isCSV, bool isDownloaded);
    // Goes with the table that the getter and the field call EquipmentMaxCount; search for both
    // names when changing it.
    void LoadEquipmentMaximumDataDictionary(bool isCSV, bool isDownloaded);
    void LoadEquipmentActionDataDictionary(bool isCSV, bool isDownloaded);
    void LoadEquipmentSkillDataDictionary(bool isCSV, bool isDownloaded);
    void LoadCommissionDataDictionary(bool isCSV, bool isDownloaded);
    void LoadMentalConsumptionRangeDataDictionary(bool isCSV, bool isDownloaded);
    void LoadStreamerDataDictionary(bool isCSV, bool isDownloaded);
    void LoadStreamerRankingDataDictionary(bool isCSV, bool isDownloaded);
    // Named a list, but the table of this name is a dictionary keyed by ResidentProductionType, so
    // what it fills must have one key for each record.
    void LoadProductionResourceRatioList(bool isCSV, bool isDownloaded);
    void LoadAdviceEventDataList(bool isCSV, bool isDownloaded);
    void LoadResidentActionRatioList(bool isCSV, bool isDownloaded);
    void LoadResidentProductionRatioList(bool isCSV, bool isDownloaded);
    // The fan icon sprites depend on this table's form as well: reading the comments without their
    // prepared asset leaves the sprites absent.
    void LoadFanCommentDataList(bool isCSV, bool isDownloaded);
    void LoadStreamingRankCommentRatioDataList(bool isCSV, bool isDownloaded);
    void LoadStreamingRankRewardConfigDataList(bool isCSV, bool isDownloaded);
    void LoadStreamingResultCommentConfigDataList(bool isCSV, bool isDownloaded);
    void LoadHyperChatProbabilityDataList(bool isCSV, bool isDownloaded);
    void LoadHyperChatRewardDataList(bool isCSV, bool isDownloaded);
    void LoadFanCommentConfigDataList(bool isCSV, bool isDownloaded);
    void LoadFanCommentIntervalDataList(bool isCSV, bool isDownloaded);

    // Shared and const: the store keeps the repository alive for as long as it holds this pointer,
    // and cannot change it through the pointer.
    std::shared_ptr<const StaticDataRepository> _repository;
    // The fields below are default-constructed before the constructor's body runs, so until its
    // loader has run a list is empty, the tile set is null and the sprites are absent. A loader
    // that reads another table must therefore run after the loader of that table.
    game::CommonConstants _commonConstants;
    MapInfoData _worldMapInfoData;
    MapInfoData _officeMapInfoData;
    OrderedDictionary<TerrainName, TerrainData> _terrainDataDictionary;
    std::shared_ptr<const game::TileSetSO> _tileSetSO;
    // Absent and empty are different states: absent means no sprite list was supplied, empty means
    // a list with no names. Test has_value() before using it, since dereferencing an absent
    // optional is undefined and value() throws.
    std::optional<std::vector<std::string>> _fanIconSprites;
    OrderedDictionary<game::BuildingName, BuildingData> _buildingDataDictionary;
    OrderedDictionary<game::GameAchievementName, GameAchievementData> _gameAchievementDataDictionary;
    OrderedDictionary<game::ItemName, ItemData> _itemDataDictionary;
    OrderedDictionary<game::StreamStatus, StreamStatusData> _streamStatusDataDictionary;
    OrderedDictionary<game::StreamingCategory, StreamingCategoryData> _StreamingCategoryDataDictionary;
    OrderedDictionary<game::StreamingPolicy, StreamingPolicyData> _streamingPolicyDataDictionary;
    OrderedDictionary<game::StoryEpisodeKey, StoryData> _storyDataDictionary;
    OrderedDictionary<game::ResidentKey, ResidentCharaData> _residentCharaDataDictionary;
    OrderedDictionary<std::string, SoliloquyData> _soliloquyDataDictionary;
    OrderedDictionary<std::string, StageScriptData> _storyScriptDataDictionary;
    OrderedDictionary<game::BuildingName, EquipmentData> _equipmentDataDictionary;
    OrderedDictionary<game::BuildingName, EquipmentMaxCountData> _EquipmentMaxCountDataDictionary;
    OrderedDictionary<game::BuildingName, EquipmentAction> _equipmentActionDataDictionary;
    OrderedDictionary<game::BuildingName, EquipmentSkillData> _equipmentSkillDataDictionary;
    OrderedDictionary<game::BuildingName, CommissionData> _commissionDataDictionary;
    OrderedDictionary<game::MentalCostKey, MentalConsumptionRangeData> _mentalConsumptionRangeDataDictionary;
    OrderedDictionary<std::string, StreamerData> _streamerDataDictionary;
    OrderedDictionary<std::int32_t, StreamerRankingStaticData> _streamerRankingDataDictionary;
    // Keyed by production type, while the resident production ratios below are a list; the two
    // names are close but the tables are read in different ways.
    OrderedDictionary<game::ResidentProductionType, ProductionResourceRatioData> _productionResourceRatioDictionary;
    std::vector<AdviceEventData> _adviceEventDataList;
    std::vector<ResidentActionRatioData> _residentActionRatioList;
    std::vector<ResidentProductionRatioData> _residentProductionRatioList;
    std::vector<FanCommentData> _fanCommentDataList;
    std::vector<StreamingRankCommentRatioData> _streamingRankCommentRatioDataList;
    std::vector<StreamingRankRewardConfigData> _streamingRankRewardConfigDataList;
    std::vector<StreamingResultCommentConfigData> _streamingResultCommentConfigDataList;
    std::vector<HyperChatProbabilityData> _hyperChatProbabilityDataList;
    std::vector<HyperChatRewardData> _hyperChatRewardDataList;
    std::vector<FanCommentConfigData> _fanCommentConfigDataList;
    std::vector<FanCommentIntervalData> _fanCommentIntervalDataList;
};

}  // namespace game
