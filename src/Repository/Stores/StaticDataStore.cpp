/*
 * Fills the in-memory tables of the store from the repository and refuses data that breaks the
 * rules checked here. Construction does all the work: LoadAllData runs one loader per table and
 * then CheckStreamingData looks at the finished lists. Tables with a unique key pass through
 * ToDictionary, where a repeated key throws, while the others stay lists as fetched. The flags
 * isCSV and isDownloaded are not interpreted here; they are passed on to the repository's fetch
 * methods.
 */
#include "Repository/Stores/StaticDataStore.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "Repository/Enums/EnumUtility.h"
#include "Repository/MasterData/MasterDataException.h"

namespace game {

namespace {

// The KeyText overloads write a key into the duplicate-key message, for example "(1, 0, -2)" for a
// cell position. ToDictionary calls them for its key type, so a new kind of key needs a matching
// overload or it will not compile.
std::string KeyText(const std::string& key) { return key; }
std::string KeyText(std::int32_t key) { return std::to_string(key); }
std::string KeyText(const platform::Vector3Int& key) { return fmt::format("({}, {}, {})", key.x, key.y, key.z); }
template <GameEnum E>
std::string KeyText(E key) {
    return EnumUtility::ToString(key);
}

// Keys the records in list order; a key met twice ends the whole load.
template <typename TKey, typename TValue, typename KeyOf>
OrderedDictionary<TKey, TValue> ToDictionary(std::vector<TValue> records, KeyOf keyOf, std::string_view table) {
    // The records are taken by value so that each can be moved out of the vector. The dictionary
    // is a local until it is complete, so a throw leaves the store's field for this table
    // untouched.
    OrderedDictionary<TKey, TValue> dictionary;
    // Each record either adds one entry or ends the load, so the record count is the exact final
    // size.
    dictionary.Reserve(records.size());
    for (TValue& record : records) {
        // The key is read into its own variable before the record is moved, as the record must not
        // be read afterwards.
        TKey key = keyOf(record);
        // This test is what makes a duplicate fail, because the result of TryAdd below is not
        // looked at. With keys A, B, A the third record throws and the message names the table and
        // A.
        if (dictionary.ContainsKey(key)) {
            throw MasterDataArgumentException(
                fmt::format("An item with the same key has already been added to {}. Key: {}", table, KeyText(key)));
        }
        dictionary.TryAdd(std::move(key), std::move(record));
    }
    return dictionary;
}

}  // namespace

// The short form loads with both flags false.
StaticDataStore::StaticDataStore(std::shared_ptr<const StaticDataRepository> repository)
    : StaticDataStore(std::move(repository), false, false) {}

StaticDataStore::StaticDataStore(std::shared_ptr<const StaticDataRepository> repository, bool isCSV, bool isDownloaded)
    : _repository(std::move(repository)) {
    // Has to come before the next line, which dereferences the pointer. Like any failed load
    // below, it throws out of the constructor, so no half-filled store is left for a caller to
    // use.
    if (!_repository) throw MasterDataException("StaticDataStore: no master-data reader");
    _tileSetSO = _repository->TileSetSO();
    LoadAllData(isCSV, isDownloaded);
}

// The loaders fill separate fields and do not read each other's results, so their order decides
// just which error shows first. Each one assigns its field anew instead of appending, so running
// them again replaces the data. A new table needs its call here, or its field stays at its
// default.
void StaticDataStore::LoadAllData(bool isCSV, bool isDownloaded) {
    LoadCommonConstants(isCSV, isDownloaded);
    LoadBuildingDataDictionary(isCSV, isDownloaded);
    LoadGameAchievementDataDictionary(isCSV, isDownloaded);
    LoadItemDataDictionary(isCSV, isDownloaded);
    LoadStreamStatusDataDictionary(isCSV, isDownloaded);
    LoadStoryDataDictionary(isCSV, isDownloaded);
    LoadResidentCharaDataDictionary(isCSV, isDownloaded);
    LoadSoliloquyDataDictionary(isCSV, isDownloaded);
    LoadWorldCellInfoDataDictionary(isCSV, isDownloaded);
    LoadOfficeCellInfoDataDictionary(isCSV, isDownloaded);
    LoadStoryScriptDataDictionary(isCSV, isDownloaded);
    LoadEquipmentDataDictionary(isCSV, isDownloaded);
    LoadEquipmentMaximumDataDictionary(isCSV, isDownloaded);
    LoadEquipmentActionDataDictionary(isCSV, isDownloaded);
    LoadEquipmentSkillDataDictionary(isCSV, isDownloaded);
    LoadCommissionDataDictionary(isCSV, isDownloaded);
    LoadStreamingCategoryDataDictionary(isCSV, isDownloaded);
    LoadStreamingPolicyDataDictionary(isCSV, isDownloaded);
    LoadMentalConsumptionRangeDataDictionary(isCSV, isDownloaded);
    LoadStreamerDataDictionary(isCSV, isDownloaded);
    LoadStreamerRankingDataDictionary(isCSV, isDownloaded);
    // Terrain is the one table loaded without isCSV.
    LoadTerrainDataDictionary(isDownloaded);
    LoadResidentActionRatioList(isCSV, isDownloaded);
    LoadResidentProductionRatioList(isCSV, isDownloaded);
    LoadProductionResourceRatioList(isCSV, isDownloaded);
    LoadAdviceEventDataList(isCSV, isDownloaded);
    LoadFanCommentDataList(isCSV, isDownloaded);
    LoadStreamingRankCommentRatioDataList(isCSV, isDownloaded);
    LoadStreamingRankRewardConfigDataList(isCSV, isDownloaded);
    LoadStreamingResultCommentConfigDataList(isCSV, isDownloaded);
    LoadHyperChatProbabilityDataList(isCSV, isDownloaded);
    LoadHyperChatRewardDataList(isCSV, isDownloaded);
    LoadFanCommentConfigDataList(isCSV, isDownloaded);
    LoadFanCommentIntervalDataList(isCSV, isDownloaded);
    // Must stay last: it reads the reward, probability and advice lists, and run earlier it would
    // find them empty and reject good data.
    CheckStreamingData();
}

// Covers rules that span several rows or look inside a record, which the key check in ToDictionary
// cannot see. The first broken rule throws, so further errors show up after that one is corrected.
void StaticDataStore::CheckStreamingData() const {
    // The ranks are written out by hand, so a rank added to the enum is not checked until it is
    // added here as well.
    constexpr StreamingRank ranks[] = {StreamingRank::E, StreamingRank::D, StreamingRank::C,
                                       StreamingRank::B, StreamingRank::A, StreamingRank::S};
    // A stream's result reads the reward row of its final rank, and its rank follows the rows'
    // viewer thresholds: each rank needs exactly one row.
    for (StreamingRank rank : ranks) {
        // The reward rows stay a plain list, so nothing earlier has rejected duplicates. Counting
        // catches both faults, and the message gives the count: 0 means a missing row, 2 a
        // repeated one.
        const auto rows = std::count_if(_streamingRankRewardConfigDataList.begin(), _streamingRankRewardConfigDataList.end(),
                                        [rank](const StreamingRankRewardConfigData& row) { return row.Rank == rank; });
        if (rows != 1)
            throw MasterDataException(fmt::format(
                "StreamingRankRewardConfigData: ランク {} の行が {} 行あります (各ランクに 1 行が必要です)",
                EnumUtility::ToString(rank), rows));
    }
    // A hyper chat takes its tier from the row at or below the stream's rank.
    for (StreamingRank rank : ranks) {
        // The comparison uses the enum's numeric order, so the values must rise with the rank.
        // Given that, a single row at E covers all six ranks, while a table whose lowest row is C
        // already fails at E. The message says that no row exists at or below the rank.
        const bool covered = std::any_of(_hyperChatProbabilityDataList.begin(), _hyperChatProbabilityDataList.end(),
                                         [rank](const HyperChatProbabilityData& row) { return row.Rank <= rank; });
        if (!covered)
            throw MasterDataException(fmt::format(
                "HyperChatProbabilityData: ランク {} 以下の行がありません", EnumUtility::ToString(rank)));
    }
    // An empty event list passes, but an event without choices does not. The message counts
    // records from 1, without the header row, so index 0 is reported as 1, and it adds
    // ManagerTextKey to help find the row.
    for (std::size_t i = 0; i < _adviceEventDataList.size(); ++i) {
        const AdviceEventData& event = _adviceEventDataList[i];
        if (event.Choices.empty())
            throw MasterDataException(fmt::format("AdviceEventData: {} 行目 ({}) に選択肢がありません", i + 1,
                                                  event.ManagerTextKey));
    }
}

void StaticDataStore::LoadCommonConstants(bool isCSV, bool isDownloaded) {
    _commonConstants = _repository->FetchCommonConstants(isCSV, isDownloaded);
}

// Cells are keyed by position, so two rows for the same cell end the load. "Map_World" is just the
// label used in that error message and does not select the data.
void StaticDataStore::LoadWorldCellInfoDataDictionary(bool isCSV, bool isDownloaded) {
    _worldMapInfoData = MapInfoData(ToDictionary<platform::Vector3Int>(
        _repository->FetchWorldCellInfoList(isCSV, isDownloaded), [](const CellInfoData& c) { return c.Position; },
        "Map_World"));
}

// The same record type and key as the world map, but a separate dictionary, so one position may
// occur in both maps.
void StaticDataStore::LoadOfficeCellInfoDataDictionary(bool isCSV, bool isDownloaded) {
    _officeMapInfoData = MapInfoData(ToDictionary<platform::Vector3Int>(
        _repository->FetchOfficeCellInfoList(isCSV, isDownloaded), [](const CellInfoData& c) { return c.Position; },
        "Map_Office"));
}

// The repository returns this table already keyed, so the duplicate check of ToDictionary plays no
// part here.
void StaticDataStore::LoadTerrainDataDictionary(bool isDownloaded) {
    _terrainDataDictionary = _repository->FetchTerrainDataDictionary(isDownloaded);
}

// BuildingName is also the key of the four equipment tables and the commission table. Each is
// checked for duplicates by itself and not against the others, so a name found in one may be
// missing from another.
void StaticDataStore::LoadBuildingDataDictionary(bool isCSV, bool isDownloaded) {
    _buildingDataDictionary = ToDictionary<game::BuildingName>(_repository->FetchBuildingList(isCSV, isDownloaded),
                                    [](const BuildingData& r) { return r.BuildingName; }, "BuildingData");
}

void StaticDataStore::LoadGameAchievementDataDictionary(bool isCSV, bool isDownloaded) {
    _gameAchievementDataDictionary = ToDictionary<game::GameAchievementName>(_repository->FetchGameAchievementDataList(isCSV, isDownloaded),
                                    [](const GameAchievementData& r) { return r.GameAchievementName; }, "GameAchievementData");
}

void StaticDataStore::LoadItemDataDictionary(bool isCSV, bool isDownloaded) {
    _itemDataDictionary = ToDictionary<game::ItemName>(_repository->FetchItemList(isCSV, isDownloaded),
                                    [](const ItemData& r) { return r.Key; }, "ItemData");
}

void StaticDataStore::LoadStreamStatusDataDictionary(bool isCSV, bool isDownloaded) {
    _streamStatusDataDictionary = ToDictionary<game::StreamStatus>(_repository->FetchStreamStatusList(isCSV, isDownloaded),
                                    [](const StreamStatusData& r) { return r.Key; }, "StreamStatusData");
}

void StaticDataStore::LoadStreamingCategoryDataDictionary(bool isCSV, bool isDownloaded) {
    _StreamingCategoryDataDictionary = ToDictionary<game::StreamingCategory>(_repository->FetchStreamingCategoryDataList(isCSV, isDownloaded),
                                    [](const StreamingCategoryData& r) { return r.Category; }, "StreamingCategoryData");
}

void StaticDataStore::LoadStreamingPolicyDataDictionary(bool isCSV, bool isDownloaded) {
    _streamingPolicyDataDictionary = ToDictionary<game::StreamingPolicy>(_repository->FetchStreamingPolicyDataList(isCSV, isDownloaded),
                                    [](const StreamingPolicyData& r) { return r.Policy; }, "StreamingPolicyData");
}

void StaticDataStore::LoadStoryDataDictionary(bool isCSV, bool isDownloaded) {
    _storyDataDictionary = ToDictionary<game::StoryEpisodeKey>(_repository->FetchStoryDataList(isCSV, isDownloaded),
                                    [](const StoryData& r) { return r.StoryEpisodeKey; }, "StoryData");
}

void StaticDataStore::LoadResidentCharaDataDictionary(bool isCSV, bool isDownloaded) {
    _residentCharaDataDictionary = ToDictionary<game::ResidentKey>(_repository->FetchResidentDataList(isCSV, isDownloaded),
                                    [](const ResidentCharaData& r) { return r.Key; }, "ResidentCharaData");
}

// The lambda returns a copy of the text key, so the stored record still carries its own Key after
// the move.
void StaticDataStore::LoadSoliloquyDataDictionary(bool isCSV, bool isDownloaded) {
    _soliloquyDataDictionary = ToDictionary<std::string>(_repository->FetchSoliloquyDataList(isCSV, isDownloaded),
                                    [](const SoliloquyData& r) { return r.Key; }, "SoliloquyData");
}

// One row per ScriptKey: a script cannot be spread over several rows that repeat the key.
void StaticDataStore::LoadStoryScriptDataDictionary(bool isCSV, bool isDownloaded) {
    _storyScriptDataDictionary = ToDictionary<std::string>(_repository->FetchStoryScriptList(isCSV, isDownloaded),
                                    [](const StageScriptData& r) { return r.ScriptKey; }, "StageScriptData");
}

// At most one equipment row per building name; a second one ends the load.
void StaticDataStore::LoadEquipmentDataDictionary(bool isCSV, bool isDownloaded) {
    _equipmentDataDictionary = ToDictionary<game::BuildingName>(_repository->FetchEquipmentDataList(isCSV, isDownloaded),
                                    [](const EquipmentData& r) { return r.BuildingName; }, "EquipmentData");
}

void StaticDataStore::LoadEquipmentMaximumDataDictionary(bool isCSV, bool isDownloaded) {
    _EquipmentMaxCountDataDictionary = ToDictionary<game::BuildingName>(_repository->FetchEquipmentMaxCountData(isCSV, isDownloaded),
                                    [](const EquipmentMaxCountData& r) { return r.BuildingName; }, "EquipmentMaxCountData");
}

void StaticDataStore::LoadEquipmentActionDataDictionary(bool isCSV, bool isDownloaded) {
    _equipmentActionDataDictionary = ToDictionary<game::BuildingName>(_repository->FetchEquipmentActionList(isCSV, isDownloaded),
                                    [](const EquipmentAction& r) { return r.BuildingName; }, "EquipmentAction");
}

void StaticDataStore::LoadEquipmentSkillDataDictionary(bool isCSV, bool isDownloaded) {
    _equipmentSkillDataDictionary = ToDictionary<game::BuildingName>(_repository->FetchEquipmentSkillDataList(isCSV, isDownloaded),
                                    [](const EquipmentSkillData& r) { return r.BuildingName; }, "EquipmentSkillData");
}

// A building name can have just one commission row, since the name alone is the key.
void StaticDataStore::LoadCommissionDataDictionary(bool isCSV, bool isDownloaded) {
    _commissionDataDictionary = ToDictionary<game::BuildingName>(_repository->FetchCommissionDataList(isCSV, isDownloaded),
                                    [](const CommissionData& r) { return r.BuildingName; }, "CommissionData");
}

void StaticDataStore::LoadMentalConsumptionRangeDataDictionary(bool isCSV, bool isDownloaded) {
    _mentalConsumptionRangeDataDictionary = ToDictionary<game::MentalCostKey>(_repository->FetchMentalConsumptionRangeDataList(isCSV, isDownloaded),
                                    [](const MentalConsumptionRangeData& r) { return r.MentalCostKey; }, "MentalConsumptionRangeData");
}

void StaticDataStore::LoadStreamerDataDictionary(bool isCSV, bool isDownloaded) {
    _streamerDataDictionary = ToDictionary<std::string>(_repository->FetchStreamerDataList(isCSV, isDownloaded),
                                    [](const StreamerData& r) { return r.Id; }, "StreamerData");
}

// The rank number itself is the key, so two rows cannot share a rank. Gaps in the numbers are not
// noticed here.
void StaticDataStore::LoadStreamerRankingDataDictionary(bool isCSV, bool isDownloaded) {
    _streamerRankingDataDictionary = ToDictionary<std::int32_t>(_repository->FetchStreamerRankingDataList(isCSV, isDownloaded),
                                    [](const StreamerRankingStaticData& r) { return r.Rank; }, "StreamerRankingStaticData");
}

// Despite the name this fills a dictionary: a repeated production type throws, unlike in the two
// resident ratio lists, which accept repeated rows.
void StaticDataStore::LoadProductionResourceRatioList(bool isCSV, bool isDownloaded) {
    _productionResourceRatioDictionary = ToDictionary<game::ResidentProductionType>(_repository->FetchProductionResourceRatioList(isCSV, isDownloaded),
                                    [](const ProductionResourceRatioData& r) { return r.ProductionType; }, "ProductionResourceRatioData");
}

// Keeps the fetched order, which the record number in the error message of CheckStreamingData
// relies on.
void StaticDataStore::LoadAdviceEventDataList(bool isCSV, bool isDownloaded) {
    _adviceEventDataList = _repository->FetchAdviceEventDataList(isCSV, isDownloaded);
}

// Stored as fetched, without a key, so several rows may describe the same resident or action.
void StaticDataStore::LoadResidentActionRatioList(bool isCSV, bool isDownloaded) {
    _residentActionRatioList = _repository->FetchResidentActionRatioList(isCSV, isDownloaded);
}

void StaticDataStore::LoadResidentProductionRatioList(bool isCSV, bool isDownloaded) {
    _residentProductionRatioList = _repository->FetchResidentProductionRatioList(isCSV, isDownloaded);
}

// Fills two fields from two places: the comment rows come from the fetch call, the icons from the
// asset that the repository holds.
void StaticDataStore::LoadFanCommentDataList(bool isCSV, bool isDownloaded) {
    _fanCommentDataList = _repository->FetchStreamingFanCommentDataList(isCSV, isDownloaded);
    if (const auto& asset = _repository->FanCommentDataListSO()) {
        _fanIconSprites = asset->FanIconSprites;
    } else {
        // Clears the icons when there is no asset, so that a repeated load does not keep those of
        // the previous one.
        _fanIconSprites.reset();
    }
}

void StaticDataStore::LoadStreamingRankCommentRatioDataList(bool isCSV, bool isDownloaded) {
    _streamingRankCommentRatioDataList = _repository->FetchStreamingRankCommentRatioDataList(isCSV, isDownloaded);
}

// No key check happens at this point; CheckStreamingData later requires exactly one row for each
// rank.
void StaticDataStore::LoadStreamingRankRewardConfigDataList(bool isCSV, bool isDownloaded) {
    _streamingRankRewardConfigDataList = _repository->FetchStreamingRankRewardConfigDataList(isCSV, isDownloaded);
}

void StaticDataStore::LoadStreamingResultCommentConfigDataList(bool isCSV, bool isDownloaded) {
    _streamingResultCommentConfigDataList = _repository->FetchStreamingResultCommentConfigDataList(isCSV, isDownloaded);
}

// Rows may skip ranks, because CheckStreamingData accepts any row at or below the rank in
// question.
void StaticDataStore::LoadHyperChatProbabilityDataList(bool isCSV, bool isDownloaded) {
    _hyperChatProbabilityDataList = _repository->FetchHyperChatProbabilityDataList(isCSV, isDownloaded);
}

void StaticDataStore::LoadHyperChatRewardDataList(bool isCSV, bool isDownloaded) {
    _hyperChatRewardDataList = _repository->FetchHyperChatRewardDataList(isCSV, isDownloaded);
}

// An empty result is accepted for this list and the interval list below, as CheckStreamingData
// reads neither.
void StaticDataStore::LoadFanCommentConfigDataList(bool isCSV, bool isDownloaded) {
    _fanCommentConfigDataList = _repository->FetchFanCommentConfigDataList(isCSV, isDownloaded);
}

void StaticDataStore::LoadFanCommentIntervalDataList(bool isCSV, bool isDownloaded) {
    _fanCommentIntervalDataList = _repository->FetchFanCommentIntervalDataList(isCSV, isDownloaded);
}

}  // namespace game
