/*
 * Loads the game's master tables as typed records from one of three places: a prepared data asset,
 * CSV text from the injected text source, or a CSV file in the DebugParams folder under the
 * persistent data path. Where a fetch method takes isCSV, that flag chooses between asset and
 * text, and isDownloaded then chooses between the two text sources. The list methods pair an asset
 * with a table shape and a row builder and leave the work to one shared helper; the common
 * constants and the terrain table take paths of their own. The methods here keep no result, so a
 * caller that needs a table repeatedly should hold on to what it got. Failures travel as
 * exceptions derived from MasterDataException, with the table or file named in the message where
 * it is known.
 */
#include "Repository/MasterData/StaticDataRepository.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <sstream>

#include <fmt/format.h>

#include "Platform/Assets/AssetStore.h"
#include "Repository/MasterData/Csv/CsvCellReader.h"
#include "Repository/MasterData/Csv/EconomyTableLayout.h"
#include "Repository/MasterData/Csv/StoryTableLayout.h"
#include "Repository/MasterData/Csv/StreamTableLayout.h"
#include "Repository/MasterData/Csv/WorldTableLayout.h"
#include "Repository/MasterData/MasterDataException.h"

namespace game {

namespace {

// Turns an unset asset pointer into a load error before anything dereferences it. The name serves
// only the message; the reference returned stays valid as long as the caller's shared pointer
// keeps the asset alive.
template <typename Asset>
const Asset& Require(const std::shared_ptr<const Asset>& asset, std::string_view name) {
    // The check happens at fetch time, so a repository may be built with some assets unset as long
    // as those tables are read in CSV mode.
    if (!asset) throw MasterDataException(fmt::format("{}: the data asset is missing", name));
    return *asset;
}

// The prepared copy, or the records parsed from the table's text.
template <typename T, typename Asset, typename Builder>
std::vector<T> Fetch(const StaticDataRepository& repository, const std::shared_ptr<const Asset>& asset,
                     std::string_view assetName, const TableShape& shape, Builder builder, bool isCSV, bool isDownloaded) {
    // In this branch the shape, the builder and isDownloaded go unused: asking for a downloaded
    // table without isCSV still yields the prepared data.
    if (!isCSV) return Require(asset, assetName).CloneData();
    // The address comes from the shape, so the shape alone decides which table file is read as
    // well as how its rows are checked.
    return repository.LoadData<T>(StaticDataRepository::TableAddress(shape.Table), builder, shape, isDownloaded);
}

}  // namespace

// Only stores its three arguments: no table is read and no asset is checked here. A missing asset
// or an unset text source shows up at the first fetch that needs it.
StaticDataRepository::StaticDataRepository(StaticDataRepositoryAssets assets, TextSource textSource,
                                           std::filesystem::path persistentDataPath)
    : _assets(std::move(assets)), _textSource(std::move(textSource)), _persistentDataPath(std::move(persistentDataPath)) {}

// Nothing is put between folder and table name, so ParamsFolder has to end with its own separator.
// A table "X" becomes the folder text followed by "X.csv".
std::string StaticDataRepository::TableAddress(std::string_view table) {
    return fmt::format("{}{}.csv", ParamsFolder, table);
}

// Returns the raw text of a table or throws; it never reports a missing table as empty text. The
// address keeps its full form for the text source, while the downloaded branch uses only its last
// segment.
std::string StaticDataRepository::LoadText(const std::string& address, bool isDownloaded) const {
    if (!isDownloaded) {
        // An unset text source is treated like one that does not know the address, so both end in
        // the same not-found error instead of a bad function call.
        std::optional<std::string> text = _textSource ? _textSource(address) : std::nullopt;
        // Only an absent value counts as not found. A table that exists but is empty passes as an
        // empty string and is left for the header check to judge.
        if (!text) throw MasterDataFileNotFoundException("Text asset not found at " + address);
        // The move is needed because dereferencing the optional gives an lvalue, which a plain
        // return would copy, and a table's text can be long.
        return std::move(*text);
    }
    // A downloaded table is read only by its plain file name from the debug folder: no path may
    // lead out of it.
    const std::size_t slash = address.find_last_of('/');
    // For "a/b/Items.csv" this gives "Items.csv"; an address without a slash is taken whole, and
    // one that ends in a slash gives an empty name, which is refused below.
    const std::string fileName = slash == std::string::npos ? address : address.substr(slash + 1);
    // The cut above knows only the forward slash, so a backslash, a separator on Windows, is
    // refused here. The ".." test looks anywhere in the name, which also turns down a harmless
    // "a..b.csv". A null character is refused because system calls would end the name there and
    // open a different file than the one checked.
    if (fileName.empty() || fileName == "." || fileName.find("..") != std::string::npos ||
        fileName.find('\\') != std::string::npos || fileName.find('\0') != std::string::npos) {
        // This throws the base type and not the not-found one, so a refused name can be told apart
        // from a file that is simply absent.
        throw MasterDataException("Refused to read a downloaded table outside the DebugParams folder: " + address);
    }
    // FileOf builds the same path for error messages. Change the folder or the way the name is cut
    // in both places, or the messages will name a file that was not read.
    const std::filesystem::path path = _persistentDataPath / "DebugParams" / fileName;
    // A folder opens as an empty stream: only a regular file is a table.
    std::error_code ec;
    // With the error code argument the call returns false instead of throwing a filesystem error,
    // so a missing file, a folder and a failed status query all become the same load error.
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw MasterDataFileNotFoundException("File not found at " + path.string());
    }
    // Binary mode keeps the bytes as stored; text mode on Windows would translate line endings
    // before the CSV parser sees them.
    std::ifstream in(path, std::ios::binary);
    // A regular file can still fail to open, for instance when access is denied, so this check is
    // needed besides the one above.
    if (!in) throw MasterDataFileNotFoundException("File not found at " + path.string());
    std::ostringstream text;
    // For an empty file this inserts nothing and sets the fail bit on the string stream, but str()
    // still returns an empty string, so no error is raised at this point.
    text << in.rdbuf();
    return text.str();
}

// Finds the file on disk behind an address, for use in messages. It runs while an error may be
// about to be reported, so exceptions from the asset store are swallowed: a failed lookup must not
// replace the real fault.
std::string StaticDataRepository::TableFile(std::string_view address) {
    try {
        const platform::AssetStore& store = platform::AssetStore::Instance();
        // An address the catalog does not hold and an entry marked virtual both fall through to
        // the address itself. Otherwise the path is joined to the asset root and tidied by
        // lexically_normal, which works on the text alone and does not touch the disk.
        if (const platform::AssetCatalogEntry* entry = store.Catalog().Find(address); entry && !entry->IsVirtual())
            return (store.AssetRoot() / entry->path).lexically_normal().string();
    } catch (const std::exception&) {
        // A store that cannot be read names nothing better than the address.
    }
    // Reached after a caught exception as well as after a lookup without a usable entry, so the
    // caller gets some name in each of these cases.
    return std::string(address);
}

// Names the file that LoadText would read with the same two arguments. It does not check that the
// file exists or that its name is acceptable; the result is meant for messages, not for opening.
std::string StaticDataRepository::FileOf(const std::string& address, bool isDownloaded) const {
    if (!isDownloaded) return TableFile(address);
    const std::size_t slash = address.find_last_of('/');
    return (_persistentDataPath / "DebugParams" / (slash == std::string::npos ? address : address.substr(slash + 1))).string();
}

// Reads a table whose columns are described by a shape. The file name is worked out up front so
// the reader can name it in its errors.
std::vector<CsvRow> StaticDataRepository::LoadCSV(const std::string& address, const TableShape& shape,
                                                  bool isDownloaded) const {
    // C++ does not fix which of the two calls runs first, so FileOf must not rely on LoadText
    // having accepted the address.
    return MasterTableReader::ReadRows(LoadText(address, isDownloaded), shape, FileOf(address, isDownloaded));
}

// The variant without a shape: it can check for a header row but not for the columns a table
// needs. Its error names the address, not the file on disk.
std::vector<CsvRow> StaticDataRepository::LoadCSV(const std::string& address, bool isDownloaded) const {
    const std::string text = LoadText(address, isDownloaded);
    // A text without a header row is an error here, not a table with zero rows, so a file that was
    // emptied or cut short does not pass as valid data.
    if (!CsvTableReader::HasHeaderRow(text)) throw MasterDataException(NoHeaderMessage(address));
    return CsvTableReader::Parse(text);
}

// Reads the first cell of each row as key and the second as value; further cells are ignored. The
// map is unordered, so the order of the rows is lost.
std::unordered_map<std::string, std::string> StaticDataRepository::ParseCsvToDictionary(const std::vector<CsvRow>& csvData) {
    std::unordered_map<std::string, std::string> dictionary;
    for (const CsvRow& row : csvData) {
        // Assignment through the index operator lets a later row replace an earlier one: "A,1"
        // followed by "A,2" leaves "2", without an error.
        dictionary[CsvCellReader::Cell(row, 0)] = CsvCellReader::Cell(row, 1);
    }
    return dictionary;
}

// Builds the constants from key/value rows. A missing required key throws, whereas a value that is
// present but does not parse falls back to a default. Keys in the table that are not asked for
// here are ignored.
CommonConstants StaticDataRepository::ReadCommonConstants(const std::vector<CsvRow>& csvData) {
    const auto values = ParseCsvToDictionary(csvData);
    // Returns a reference into the map, which avoids a copy and is sound because the map is const
    // and outlives every use of the lambda.
    const auto required = [&](const char* key) -> const std::string& {
        auto it = values.find(key);
        if (it == values.end()) {
            throw MasterDataKeyNotFoundException(
                fmt::format("The given key '{}' was not present in the common constants table.", key));
        }
        return it->second;
    };
    // The 0 is the fallback for a cell that does not parse, not for a missing key: "abc" reads as
    // 0, while an absent row throws from required.
    const auto whole = [&](const char* key) { return CsvCellReader::ParseInt(required(key), 0); };
    const auto real = [&](const char* key) { return CsvCellReader::ParseFloat(required(key), 0.0f); };

    // Read in the table's own order, so the first missing key is the one reported.
    CommonConstants constants;
    constants.NormalInterval = whole("NormalInterval");
    constants.HighSpeedInterval = whole("HighSpeedInterval");
    constants.NormalInhabitantMaxSpeed = real("NormalInhabitantMaxSpeed");
    constants.NormalInhabitantMinSpeed = real("NormalInhabitantMinSpeed");
    constants.HighInhabitantMaxSpeed = real("HighInhabitantMaxSpeed");
    constants.HighInhabitantMinSpeed = real("HighInhabitantMinSpeed");
    constants.InitCameraPosition.x = real("InitCameraX");
    constants.InitCameraPosition.y = real("InitCameraY");
    // Written out instead of going through the helper because its fallback is -10 and not 0. The
    // key itself is still required.
    constants.InitCameraPosition.z = CsvCellReader::ParseFloat(required("InitCameraZ"), -10.0f);
    // The size is a whole number in this table: "5.5" reads as 0.
    constants.InitCameraSize = static_cast<float>(whole("InitCameraSize"));
    constants.DeleteBuildingCost = whole("DeleteBuildingCost");
    constants.MoveBuildingCost = whole("MoveBuildingCost");
    constants.MaxSayingSoliloquySecond = whole("MaxSayingSoliloquySecond");
    constants.SoliloquyPercentPerWalk = whole("SoliloquyPercentPerWalk");
    // The one optional key: it is looked up directly so that a table without it still loads. No
    // row gives 2, a value that does not parse gives 2, and "5" gives 5.
    constants.MentalBreakRestingPeriodDays = 2;
    if (auto it = values.find("MentalBreakRestingPeriodDays"); it != values.end()) {
        constants.MentalBreakRestingPeriodDays = CsvCellReader::ParseInt(it->second, 2);
    }
    return constants;
}

// Yields a single object built from many rows, so it cannot use the shared list helper and repeats
// its choice between asset and text.
CommonConstants StaticDataRepository::FetchCommonConstants(bool isCSV, bool isDownloaded) const {
    if (!isCSV) return Require(_assets.CommonConstants, "CommonConstantsSO").CloneData();
    const std::string address = TableAddress(CommonConstantsShape.Table);
    // Loading stays outside the try block, so errors from finding or reading the table reach the
    // caller with their own type.
    const std::vector<CsvRow> rows = LoadCSV(address, CommonConstantsShape, isDownloaded);
    // ReadCommonConstants knows neither table nor file, so its errors are rewrapped to carry both.
    // The original type is lost and only its message survives: a missing key arrives as a
    // MasterDataTableException reading "table (file): The given key ...".
    try {
        return ReadCommonConstants(rows);
    } catch (const std::exception& error) {
        throw MasterDataTableException(std::string(CommonConstantsShape.Table), FileOf(address, isDownloaded), error.what());
    }
}

// The pattern of the list methods below. The quoted asset name appears only in the missing-asset
// message. An asset holding another record type would not compile, but every shape has the same
// type, so pairing the wrong shape with a builder is not caught by the compiler.
std::vector<BuildingData> StaticDataRepository::FetchBuildingList(bool isCSV, bool isDownloaded) const {
    return Fetch<BuildingData>(*this, _assets.BuildingDataList, "BuildingDataListSO", WorldTableLayout::BuildingListShape,
                               WorldTableLayout::CreateBuildingFromCsvRow, isCSV, isDownloaded);
}

std::vector<GameAchievementData> StaticDataRepository::FetchGameAchievementDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<GameAchievementData>(*this, _assets.GameAchievementDataList, "GameAchievementDataListSO",
                                      EconomyTableLayout::GameAchievementListShape, EconomyTableLayout::CreateGameAchievementData, isCSV,
                                      isDownloaded);
}

std::vector<ItemData> StaticDataRepository::FetchItemList(bool isCSV, bool isDownloaded) const {
    return Fetch<ItemData>(*this, _assets.ItemDataList, "ItemDataListSO", EconomyTableLayout::ItemListShape, EconomyTableLayout::CreateItem,
                           isCSV, isDownloaded);
}

std::vector<StreamStatusData> StaticDataRepository::FetchStreamStatusList(bool isCSV, bool isDownloaded) const {
    return Fetch<StreamStatusData>(*this, _assets.StreamStatusDataList, "StreamStatusDataListSO", EconomyTableLayout::StreamingStatusListShape,
                                   EconomyTableLayout::CreateStreamStatus, isCSV, isDownloaded);
}

std::vector<StoryData> StaticDataRepository::FetchStoryDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<StoryData>(*this, _assets.StoryDataList, "StoryDataListSO", StoryTableLayout::StoryListShape,
                            StoryTableLayout::CreateStoryDataFromCsvRow, isCSV, isDownloaded);
}

std::vector<ResidentCharaData> StaticDataRepository::FetchResidentDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<ResidentCharaData>(*this, _assets.ResidentCharaDataList, "ResidentCharaDataListSO", WorldTableLayout::ResidentListShape,
                                    WorldTableLayout::CreateResidentData, isCSV, isDownloaded);
}

std::vector<SoliloquyData> StaticDataRepository::FetchSoliloquyDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<SoliloquyData>(*this, _assets.SoliloquyDataList, "SoliloquyDataListSO", WorldTableLayout::SoliloquyListShape,
                                WorldTableLayout::CreateSoliloquyData, isCSV, isDownloaded);
}

// The names differ between the two sides: the records are commissions, but the table's shape, and
// with it the file read, goes by the project list.
std::vector<CommissionData> StaticDataRepository::FetchCommissionDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<CommissionData>(*this, _assets.CommissionDataList, "CommissionDataListSO", EconomyTableLayout::ProjectListShape,
                                 EconomyTableLayout::CreateCommissionDataFromCSVRow, isCSV, isDownloaded);
}

std::vector<EquipmentData> StaticDataRepository::FetchEquipmentDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<EquipmentData>(*this, _assets.EquipmentDataList, "EquipmentDataListSO", EconomyTableLayout::EquipmentListShape,
                                EconomyTableLayout::CreateEquipmentDataFromCsvRow, isCSV, isDownloaded);
}

std::vector<EquipmentMaxCountData> StaticDataRepository::FetchEquipmentMaxCountData(bool isCSV, bool isDownloaded) const {
    return Fetch<EquipmentMaxCountData>(*this, _assets.EquipmentMaxCountDataList, "EquipmentMaxCountDataListSO",
                                        EconomyTableLayout::EquipmentMaxCountListShape, EconomyTableLayout::CreateEquipmentMaxCountData, isCSV,
                                        isDownloaded);
}

std::vector<EquipmentAction> StaticDataRepository::FetchEquipmentActionList(bool isCSV, bool isDownloaded) const {
    return Fetch<EquipmentAction>(*this, _assets.EquipmentActionList, "EquipmentActionListSO", EconomyTableLayout::EquipmentActionListShape,
                                  EconomyTableLayout::CreateEquipmentActionFromCSVRow, isCSV, isDownloaded);
}

std::vector<EquipmentSkillData> StaticDataRepository::FetchEquipmentSkillDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<EquipmentSkillData>(*this, _assets.EquipmentSkillDataList, "EquipmentSkillDataListSO",
                                     EconomyTableLayout::EquipmentSkillListShape, EconomyTableLayout::CreateEquipmentSkillDataFromCSVRow, isCSV,
                                     isDownloaded);
}

std::vector<StreamingCategoryData> StaticDataRepository::FetchStreamingCategoryDataList(bool isCSV,
                                                                                       bool isDownloaded) const {
    return Fetch<StreamingCategoryData>(*this, _assets.StreamingCategoryDataList, "StreamingCategoryDataListSO",
                                        StreamTableLayout::StreamingCategoryListShape, StreamTableLayout::CreateStreamingCategoryData, isCSV,
                                        isDownloaded);
}

// Fetches the comments themselves; their configuration and their intervals are separate tables
// with record types of their own, fetched further down.
std::vector<FanCommentData> StaticDataRepository::FetchStreamingFanCommentDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<FanCommentData>(*this, _assets.FanCommentDataList, "FanCommentDataListSO", StreamTableLayout::StreamingFanCommentListShape,
                                 StreamTableLayout::CreateStreamingFanCommentData, isCSV, isDownloaded);
}

std::vector<StreamingPolicyData> StaticDataRepository::FetchStreamingPolicyDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<StreamingPolicyData>(*this, _assets.StreamingPolicyDataList, "StreamingPolicyDataListSO",
                                      StreamTableLayout::StreamingPolicyListShape, StreamTableLayout::CreateStreamingPolicyData, isCSV,
                                      isDownloaded);
}

// World and office maps share the record type and the row builder. Only the asset and the shape
// tell them apart, so swapping either one would compile and load the wrong map.
std::vector<CellInfoData> StaticDataRepository::FetchWorldCellInfoList(bool isCSV, bool isDownloaded) const {
    return Fetch<CellInfoData>(*this, _assets.WorldCellInfoDataList, "WorldCellInfoDataListSO", WorldTableLayout::WorldMapShape,
                               WorldTableLayout::CreateCellInfoData, isCSV, isDownloaded);
}

// Must keep the office asset and the office shape together; mixing in a world one would make the
// result depend on whether isCSV is set.
std::vector<CellInfoData> StaticDataRepository::FetchOfficeCellInfoList(bool isCSV, bool isDownloaded) const {
    return Fetch<CellInfoData>(*this, _assets.OfficeCellInfoDataList, "OfficeCellInfoDataListSO", WorldTableLayout::OfficeMapShape,
                               WorldTableLayout::CreateCellInfoData, isCSV, isDownloaded);
}

// Applies no ordering of its own. The playing order of the lines is defined by
// StageScriptKeyOrder, so a caller should not assume this list follows it.
std::vector<StageScriptData> StaticDataRepository::FetchStoryScriptList(bool isCSV, bool isDownloaded) const {
    return Fetch<StageScriptData>(*this, _assets.StageScriptDataList, "StageScriptDataListSO", StoryTableLayout::StoryScriptListShape,
                                  StoryTableLayout::CreateStageScriptDataFromCsvRow, isCSV, isDownloaded);
}

std::vector<MentalConsumptionRangeData> StaticDataRepository::FetchMentalConsumptionRangeDataList(
    bool isCSV, bool isDownloaded) const {
    return Fetch<MentalConsumptionRangeData>(*this, _assets.MentalConsumptionRangeDataList,
                                             "MentalConsumptionRangeDataListSO", EconomyTableLayout::MentalConsumptionRangeListShape,
                                             EconomyTableLayout::CreateMentalConsumptionRangeData, isCSV, isDownloaded);
}

std::vector<StreamerData> StaticDataRepository::FetchStreamerDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<StreamerData>(*this, _assets.StreamerDataList, "StreamerDataListSO", StreamTableLayout::StreamerListShape,
                               StreamTableLayout::CreateStreamerData, isCSV, isDownloaded);
}

std::vector<StreamerRankingStaticData> StaticDataRepository::FetchStreamerRankingDataList(bool isCSV,
                                                                                         bool isDownloaded) const {
    return Fetch<StreamerRankingStaticData>(*this, _assets.StreamerRankingDataList, "StreamerRankingDataListSO",
                                            StreamTableLayout::StreamerRankingListShape, StreamTableLayout::CreateStreamerRankingData, isCSV,
                                            isDownloaded);
}

// Each record holds one action's weights for all four areas; GetRatioByAreaLevel picks the one for
// a given level.
std::vector<ResidentActionRatioData> StaticDataRepository::FetchResidentActionRatioList(bool isCSV,
                                                                                       bool isDownloaded) const {
    return Fetch<ResidentActionRatioData>(*this, _assets.ResidentActionRatioDataList, "ResidentActionRatioDataListSO",
                                          WorldTableLayout::ResidentActionRatioShape, WorldTableLayout::CreateResidentActionRatioData, isCSV,
                                          isDownloaded);
}

// Weights for which type of production occurs. The possible amounts within a type come from
// FetchProductionResourceRatioList.
std::vector<ResidentProductionRatioData> StaticDataRepository::FetchResidentProductionRatioList(bool isCSV,
                                                                                               bool isDownloaded) const {
    return Fetch<ResidentProductionRatioData>(*this, _assets.ResidentProductionRatioDataList,
                                              "ResidentProductionRatioDataListSO", WorldTableLayout::ResidentProductionRatioShape,
                                              WorldTableLayout::CreateResidentProductionRatioData, isCSV, isDownloaded);
}

// Unlike the production weights above, a record here carries a list of entries, each an amount
// with its own weight.
std::vector<ProductionResourceRatioData> StaticDataRepository::FetchProductionResourceRatioList(bool isCSV,
                                                                                               bool isDownloaded) const {
    return Fetch<ProductionResourceRatioData>(*this, _assets.ProductionResourceRatioDataList,
                                              "ProductionResourceRatioDataListSO", WorldTableLayout::ProductionResourceRatioShape,
                                              WorldTableLayout::CreateProductionResourceRatioData, isCSV, isDownloaded);
}

std::vector<StreamingRankCommentRatioData> StaticDataRepository::FetchStreamingRankCommentRatioDataList(
    bool isCSV, bool isDownloaded) const {
    return Fetch<StreamingRankCommentRatioData>(*this, _assets.StreamingRankCommentRatioDataList,
                                                "StreamingRankCommentRatioDataListSO", StreamTableLayout::StreamingRankCommentRatioShape,
                                                StreamTableLayout::CreateStreamingRankCommentRatioData, isCSV,
                                                isDownloaded);
}

std::vector<StreamingRankRewardConfigData> StaticDataRepository::FetchStreamingRankRewardConfigDataList(
    bool isCSV, bool isDownloaded) const {
    return Fetch<StreamingRankRewardConfigData>(*this, _assets.StreamingRankRewardConfigDataList,
                                                "StreamingRankRewardConfigDataListSO", StreamTableLayout::StreamingRankRewardConfigShape,
                                                StreamTableLayout::CreateStreamingRankRewardConfigData, isCSV,
                                                isDownloaded);
}

std::vector<StreamingResultCommentConfigData> StaticDataRepository::FetchStreamingResultCommentConfigDataList(
    bool isCSV, bool isDownloaded) const {
    return Fetch<StreamingResultCommentConfigData>(*this, _assets.StreamingResultCommentConfigDataList,
                                                   "StreamingResultCommentConfigDataListSO",
                                                   StreamTableLayout::StreamingResultCommentConfigShape,
                                                   StreamTableLayout::CreateStreamingResultCommentConfigData, isCSV,
                                                   isDownloaded);
}

std::vector<HyperChatProbabilityData> StaticDataRepository::FetchHyperChatProbabilityDataList(bool isCSV,
                                                                                             bool isDownloaded) const {
    return Fetch<HyperChatProbabilityData>(*this, _assets.HyperChatProbabilityDataList, "HyperChatProbabilityDataListSO",
                                           StreamTableLayout::HyperChatProbabilityConfigShape, StreamTableLayout::CreateHyperChatProbabilityData,
                                           isCSV, isDownloaded);
}

// Holds the money amounts and the bonus weight per tier; the probabilities are a table of their
// own, so a caller that needs both makes two calls.
std::vector<HyperChatRewardData> StaticDataRepository::FetchHyperChatRewardDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<HyperChatRewardData>(*this, _assets.HyperChatRewardDataList, "HyperChatRewardDataListSO",
                                      StreamTableLayout::HyperChatRewardConfigShape, StreamTableLayout::CreateHyperChatRewardData, isCSV,
                                      isDownloaded);
}

std::vector<FanCommentConfigData> StaticDataRepository::FetchFanCommentConfigDataList(bool isCSV,
                                                                                     bool isDownloaded) const {
    return Fetch<FanCommentConfigData>(*this, _assets.FanCommentConfigDataList, "FanCommentConfigDataListSO",
                                       StreamTableLayout::FanCommentConfigShape, StreamTableLayout::CreateFanCommentConfigData, isCSV,
                                       isDownloaded);
}

std::vector<FanCommentIntervalData> StaticDataRepository::FetchFanCommentIntervalDataList(bool isCSV,
                                                                                         bool isDownloaded) const {
    return Fetch<FanCommentIntervalData>(*this, _assets.FanCommentIntervalDataList, "FanCommentIntervalDataListSO",
                                         StreamTableLayout::FanCommentIntervalConfigShape, StreamTableLayout::CreateFanCommentIntervalData,
                                         isCSV, isDownloaded);
}

std::vector<AdviceEventData> StaticDataRepository::FetchAdviceEventDataList(bool isCSV, bool isDownloaded) const {
    return Fetch<AdviceEventData>(*this, _assets.AdviceEventDataList, "AdviceEventDataListSO", StreamTableLayout::AdviceEventListShape,
                                  StreamTableLayout::CreateAdviceEventData, isCSV, isDownloaded);
}

// Has no isCSV flag because terrain has no prepared asset here: it is parsed from text in both
// modes. It also uses a fixed address instead of one derived from the shape's table name. For a
// downloaded table only the last segment of that address matters.
std::vector<TerrainData> StaticDataRepository::FetchTerrainDataList(bool isDownloaded) const {
    return LoadData<TerrainData>(std::string(TerrainAddress), WorldTableLayout::CreateTerrainData,
                                 WorldTableLayout::TerrainShape, isDownloaded);
}

// Indexes the terrain list by its name, inserting in list order. It loads the list anew on each
// call, and load errors pass through unchanged.
OrderedDictionary<TerrainName, TerrainData> StaticDataRepository::FetchTerrainDataDictionary(bool isDownloaded) const {
    OrderedDictionary<TerrainName, TerrainData> dictionary;
    // The loop keeps the returned temporary list alive until it ends, and the non-const reference
    // is what allows the records to be moved out of it.
    for (TerrainData& terrain : FetchTerrainDataList(isDownloaded)) {
        // The key is copied out before the record is moved, so it does not depend on the state of
        // a moved-from object or on the order in which arguments are evaluated.
        const TerrainName name = terrain.TerrainName;
        dictionary.Set(name, std::move(terrain));
    }
    return dictionary;
}

}  // namespace game
