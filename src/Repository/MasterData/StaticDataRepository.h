#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Repository/Common/OrderedDictionary.h"
#include "Repository/MasterData/CommonConstantsSO.h"
#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Repository/MasterData/Csv/TableShape.h"
#include "Repository/MasterData/DataList/DataListAssets.h"
#include "Repository/MasterData/TerrainData.h"
#include "TileAssetsPackage/TileSetSO.h"

namespace game {

// Gives the text of an asset by address, or none when there is no such asset.
using TextSource = std::function<std::optional<std::string>(const std::string& address)>;

// The loaded assets the reader is built on, in the order the start-up hands them over.
struct StaticDataRepositoryAssets {
    // This struct is a plain aggregate, so positional initialisers depend on the member order: a
    // member put in the middle shifts the ones behind it. The pointers are shared and point to
    // const, so copying the struct copies handles and not the tables.
    std::shared_ptr<const TileSetSO> TileSet;
    std::shared_ptr<const CommonConstantsSO> CommonConstants;
    std::shared_ptr<const BuildingDataListSO> BuildingDataList;
    std::shared_ptr<const GameAchievementDataListSO> GameAchievementDataList;
    std::shared_ptr<const ItemDataListSO> ItemDataList;
    std::shared_ptr<const StreamStatusDataListSO> StreamStatusDataList;
    std::shared_ptr<const StoryDataListSO> StoryDataList;
    std::shared_ptr<const ResidentCharaDataListSO> ResidentCharaDataList;
    std::shared_ptr<const SoliloquyDataListSO> SoliloquyDataList;
    std::shared_ptr<const CommissionDataListSO> CommissionDataList;
    std::shared_ptr<const EquipmentDataListSO> EquipmentDataList;
    std::shared_ptr<const EquipmentMaxCountDataListSO> EquipmentMaxCountDataList;
    std::shared_ptr<const EquipmentActionListSO> EquipmentActionList;
    std::shared_ptr<const EquipmentSkillDataListSO> EquipmentSkillDataList;
    std::shared_ptr<const StreamingCategoryDataListSO> StreamingCategoryDataList;
    std::shared_ptr<const FanCommentDataListSO> FanCommentDataList;
    std::shared_ptr<const StreamingPolicyDataListSO> StreamingPolicyDataList;
    // The world and office lists have the same type. Swapping them in a positional initialiser
    // still compiles, and only the member name tells the two apart.
    std::shared_ptr<const CellInfoDataListSO> WorldCellInfoDataList;
    std::shared_ptr<const CellInfoDataListSO> OfficeCellInfoDataList;
    std::shared_ptr<const StageScriptDataListSO> StageScriptDataList;
    std::shared_ptr<const MentalConsumptionRangeDataListSO> MentalConsumptionRangeDataList;
    std::shared_ptr<const StreamerDataListSO> StreamerDataList;
    std::shared_ptr<const StreamerRankingDataListSO> StreamerRankingDataList;
    std::shared_ptr<const ResidentActionRatioDataListSO> ResidentActionRatioDataList;
    std::shared_ptr<const ResidentProductionRatioDataListSO> ResidentProductionRatioDataList;
    std::shared_ptr<const ProductionResourceRatioDataListSO> ProductionResourceRatioDataList;
    std::shared_ptr<const StreamingRankCommentRatioDataListSO> StreamingRankCommentRatioDataList;
    std::shared_ptr<const StreamingRankRewardConfigDataListSO> StreamingRankRewardConfigDataList;
    std::shared_ptr<const StreamingResultCommentConfigDataListSO> StreamingResultCommentConfigDataList;
    std::shared_ptr<const HyperChatProbabilityDataListSO> HyperChatProbabilityDataList;
    std::shared_ptr<const HyperChatRewardDataListSO> HyperChatRewardDataList;
    std::shared_ptr<const FanCommentConfigDataListSO> FanCommentConfigDataList;
    std::shared_ptr<const FanCommentIntervalDataListSO> FanCommentIntervalDataList;
    std::shared_ptr<const AdviceEventDataListSO> AdviceEventDataList;
};

// The reader of the master data: every table from its prepared asset (a copy) or parsed from its
// comma-separated text. Nothing is caught here: the first faulty row ends the table's load.
class StaticDataRepository {
public:
    static constexpr std::string_view ParamsFolder = "Assets/Project/Repository/Params/";
    static constexpr std::string_view TerrainAddress = "Assets/Project/Repository/Params/Terrain.csv";
    // Key and value; it may not be empty, as its keys are required.
    static constexpr TableShape CommonConstantsShape = TableShape::Exactly("CommonConstants", 2);

    // persistentDataPath: the folder whose "DebugParams" subfolder holds downloaded tables.
    StaticDataRepository(StaticDataRepositoryAssets assets, TextSource textSource,
                         std::filesystem::path persistentDataPath = {});

    // The held assets the stream and the static data store read directly.
    const std::shared_ptr<const game::TileSetSO>& TileSetSO() const { return _assets.TileSet; }
    // The accessors return a reference to the held pointer, not a new owner. The reference lasts
    // as long as this repository; a caller that needs the asset for longer copies the shared_ptr.
    // The game:: prefix is needed because the method has the name of the type and hides it inside
    // the class.
    const std::shared_ptr<const game::FanCommentDataListSO>& FanCommentDataListSO() const { return _assets.FanCommentDataList; }
    const std::shared_ptr<const game::StreamingRankCommentRatioDataListSO>& StreamingRankCommentRatioDataListSO() const {
        return _assets.StreamingRankCommentRatioDataList;
    }
    const std::shared_ptr<const game::StreamingRankRewardConfigDataListSO>& StreamingRankRewardConfigDataListSO() const {
        return _assets.StreamingRankRewardConfigDataList;
    }
    const std::shared_ptr<const game::StreamingResultCommentConfigDataListSO>& StreamingResultCommentConfigDataListSO() const {
        return _assets.StreamingResultCommentConfigDataList;
    }
    const std::shared_ptr<const game::HyperChatProbabilityDataListSO>& HyperChatProbabilityDataListSO() const {
        return _assets.HyperChatProbabilityDataList;
    }
    const std::shared_ptr<const game::HyperChatRewardDataListSO>& HyperChatRewardDataListSO() const {
        return _assets.HyperChatRewardDataList;
    }
    const std::shared_ptr<const game::FanCommentConfigDataListSO>& FanCommentConfigDataListSO() const {
        return _assets.FanCommentConfigDataList;
    }
    const std::shared_ptr<const game::FanCommentIntervalDataListSO>& FanCommentIntervalDataListSO() const {
        return _assets.FanCommentIntervalDataList;
    }
    // Gives the whole set for lists without an accessor of their own, such as ItemDataList. The
    // same lifetime rule holds: the reference ends with the repository.
    const StaticDataRepositoryAssets& Assets() const { return _assets; }

    // In the fetch methods isCSV chooses between the two sources the class comment names.
    // isDownloaded belongs to the text path, as LoadCSV and the terrain methods show by taking it
    // without isCSV. This one returns a single record built from key/value rows, where the others
    // return a list with one element per record.
    CommonConstants FetchCommonConstants(bool isCSV, bool isDownloaded) const;
    std::vector<BuildingData> FetchBuildingList(bool isCSV, bool isDownloaded) const;
    std::vector<GameAchievementData> FetchGameAchievementDataList(bool isCSV, bool isDownloaded) const;
    std::vector<ItemData> FetchItemList(bool isCSV, bool isDownloaded) const;
    std::vector<StreamStatusData> FetchStreamStatusList(bool isCSV, bool isDownloaded) const;
    std::vector<StoryData> FetchStoryDataList(bool isCSV, bool isDownloaded) const;
    std::vector<ResidentCharaData> FetchResidentDataList(bool isCSV, bool isDownloaded) const;
    std::vector<SoliloquyData> FetchSoliloquyDataList(bool isCSV, bool isDownloaded) const;
    std::vector<CommissionData> FetchCommissionDataList(bool isCSV, bool isDownloaded) const;
    std::vector<EquipmentData> FetchEquipmentDataList(bool isCSV, bool isDownloaded) const;
    std::vector<EquipmentMaxCountData> FetchEquipmentMaxCountData(bool isCSV, bool isDownloaded) const;
    std::vector<EquipmentAction> FetchEquipmentActionList(bool isCSV, bool isDownloaded) const;
    std::vector<EquipmentSkillData> FetchEquipmentSkillDataList(bool isCSV, bool isDownloaded) const;
    std::vector<StreamingCategoryData> FetchStreamingCategoryDataList(bool isCSV, bool isDownloaded) const;
    std::vector<FanCommentData> FetchStreamingFanCommentDataList(bool isCSV, bool isDownloaded) const;
    std::vector<StreamingPolicyData> FetchStreamingPolicyDataList(bool isCSV, bool isDownloaded) const;
    // World and office cells share one record type, so the returned lists carry no mark of which
    // table they came from; the caller has to keep them apart.
    std::vector<CellInfoData> FetchWorldCellInfoList(bool isCSV, bool isDownloaded) const;
    std::vector<CellInfoData> FetchOfficeCellInfoList(bool isCSV, bool isDownloaded) const;
    // The elements are StageScriptData, held in StageScriptDataList; the StoryData records come
    // from FetchStoryDataList instead.
    std::vector<StageScriptData> FetchStoryScriptList(bool isCSV, bool isDownloaded) const;
    std::vector<MentalConsumptionRangeData> FetchMentalConsumptionRangeDataList(bool isCSV, bool isDownloaded) const;
    std::vector<StreamerData> FetchStreamerDataList(bool isCSV, bool isDownloaded) const;
    // Returns the fixed table rows, StreamerRankingStaticData, while the streamers themselves come
    // from FetchStreamerDataList.
    std::vector<StreamerRankingStaticData> FetchStreamerRankingDataList(bool isCSV, bool isDownloaded) const;
    std::vector<ResidentActionRatioData> FetchResidentActionRatioList(bool isCSV, bool isDownloaded) const;
    std::vector<ResidentProductionRatioData> FetchResidentProductionRatioList(bool isCSV, bool isDownloaded) const;
    std::vector<ProductionResourceRatioData> FetchProductionResourceRatioList(bool isCSV, bool isDownloaded) const;
    std::vector<StreamingRankCommentRatioData> FetchStreamingRankCommentRatioDataList(bool isCSV, bool isDownloaded) const;
    std::vector<StreamingRankRewardConfigData> FetchStreamingRankRewardConfigDataList(bool isCSV, bool isDownloaded) const;
    std::vector<StreamingResultCommentConfigData> FetchStreamingResultCommentConfigDataList(bool isCSV,
                                                                                           bool isDownloaded) const;
    std::vector<HyperChatProbabilityData> FetchHyperChatProbabilityDataList(bool isCSV, bool isDownloaded) const;
    std::vector<HyperChatRewardData> FetchHyperChatRewardDataList(bool isCSV, bool isDownloaded) const;
    std::vector<FanCommentConfigData> FetchFanCommentConfigDataList(bool isCSV, bool isDownloaded) const;
    std::vector<FanCommentIntervalData> FetchFanCommentIntervalDataList(bool isCSV, bool isDownloaded) const;
    std::vector<AdviceEventData> FetchAdviceEventDataList(bool isCSV, bool isDownloaded) const;
    // Terrain has no prepared form: it is always read from its text table.
    std::vector<TerrainData> FetchTerrainDataList(bool isDownloaded) const;
    // A later row with the same terrain replaces the earlier one.
    OrderedDictionary<TerrainName, TerrainData> FetchTerrainDataDictionary(bool isDownloaded) const;

    // The rows of one text table (the header dropped).
    std::vector<CsvRow> LoadCSV(const std::string& address, bool isDownloaded) const;
    // The same, refused (naming the table and its file) when the text does not have the table's shape.
    std::vector<CsvRow> LoadCSV(const std::string& address, const TableShape& shape, bool isDownloaded) const;

    template <typename T>
    std::vector<T> LoadData(const std::string& address, const std::function<T(const CsvRow&)>& createObjectFromCsvRow,
                            const TableShape& shape, bool isDownloaded) const {
        return MasterTableReader::ReadRecords<T>(LoadText(address, isDownloaded), shape, FileOf(address, isDownloaded),
                                                 createObjectFromCsvRow);
    }

    // The file a table's address is read from, as the player finds it on disk: the asset store's
    // file for the address (or the address itself when the store does not know it).
    static std::string TableFile(std::string_view address);

    // Key/value rows: cell 0 to cell 1, a later key replacing an earlier one.
    static std::unordered_map<std::string, std::string> ParseCsvToDictionary(const std::vector<CsvRow>& csvData);
    // The common constants from key/value rows; the table's own fallbacks apply.
    static CommonConstants ReadCommonConstants(const std::vector<CsvRow>& csvData);

    // "Assets/Project/Repository/Params/" + table + ".csv".
    static std::string TableAddress(std::string_view table);

private:
    std::string LoadText(const std::string& address, bool isDownloaded) const;
    std::string FileOf(const std::string& address, bool isDownloaded) const;

    // Holding the set by value keeps a share in every asset, so the tables live at least as long
    // as the repository, even when the loader lets go of them.
    StaticDataRepositoryAssets _assets;
    // May be called from any const read method, at any time after construction. Whatever the
    // callback captures has to outlive the repository.
    TextSource _textSource;
    // Empty when the constructor's last argument is left out.
    std::filesystem::path _persistentDataPath;
};

}  // namespace game
