/*
 * Turns the texts of the data assets into typed master data and wraps the result in a store. Texts
 * come through a TextSource, a callable that takes an asset address and answers the text or none,
 * so the parsing does not depend on where the assets live. ParseAssets walks the assets one after
 * another: a name becomes an address, the address a text, and the text a shared list built by that
 * table's shape and row builder. BuildStore runs that pass first and then gives the same source to
 * the repository. The two source factories supply the callable, one from a folder and one from the
 * asset store. No state is kept between calls.
 */
#include "Repository/Stores/StaticDataLoader.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Addressable/AddressableWrapper.h"
#include "Platform/Assets/TextAsset.h"
#include "Repository/MasterData/Csv/EconomyTableLayout.h"
#include "Repository/MasterData/Csv/StoryTableLayout.h"
#include "Repository/MasterData/Csv/StreamTableLayout.h"
#include "Repository/MasterData/Csv/WorldTableLayout.h"
#include "Repository/MasterData/MasterDataException.h"
#include "Repository/Stores/StaticDataAssetAddress.h"

namespace game {

namespace {

// Turns "no text" into an exception, so callers can parse the result without testing it. Only a
// missing optional counts as absent: an asset whose text is an empty string is passed on to its
// parser.
std::string RequireText(const TextSource& textOf, std::string_view name) {
    const std::string address(StaticDataAssetAddress::Of(name));
    // An unset source is handled like one that has no such asset, because calling an empty
    // function object would throw an error that doesn't name the asset.
    std::optional<std::string> text = textOf ? textOf(address) : std::nullopt;
    if (!text) throw MasterDataFileNotFoundException(fmt::format("Data asset not found: {} ({})", name, address));
    return std::move(*text);
}

// The file the player finds a data asset's table in.
std::string FileOfAsset(std::string_view name) {
    return StaticDataRepository::TableFile(StaticDataAssetAddress::Of(name));
}

// The asset name serves three purposes: it labels the list, finds the text and gives the file
// passed along with the shape. emptyWhenAbsent is only handed on to FromCsv; RequireText runs
// first, as one of its arguments, so an asset without text throws whatever the flag says.
template <typename Asset, typename Builder>
std::shared_ptr<const Asset> ParseList(const TextSource& textOf, std::string_view name, const TableShape& shape,
                                       Builder builder, bool emptyWhenAbsent = false) {
    return std::make_shared<const Asset>(
        Asset::FromCsv(std::string(name), RequireText(textOf, name), shape, FileOfAsset(name), builder, emptyWhenAbsent));
}

// The fan avatars are the shipped "FanIcon01", "FanIcon02", ... images, in number order.
std::vector<std::string> ShippedFanIconNames() {
    std::vector<std::string> names;
    // Probes upward from 1 and ends at the first number that has no address, so the numbering must
    // have no gaps: with 01, 02 and 04 shipped, the list holds 01 and 02. Without a 01 it is
    // empty.
    for (int i = 1;; ++i) {
        // The width of two is a minimum: 7 gives "FanIcon07" and 100 gives "FanIcon100".
        std::string name = fmt::format("FanIcon{:02}", i);
        if (!AddressableAssetAddressUtility::IsValueExist(name)) break;
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

// All or nothing: an exception from any asset leaves the function and the partly filled result is
// dropped. Assets are read in the order written, so when several are bad the first one here is
// reported.
StaticDataRepositoryAssets StaticDataLoader::ParseAssets(const TextSource& textOf) {
    StaticDataRepositoryAssets a;
    a.TileSet = std::make_shared<const TileSetSO>(TileSetSO::FromJson(RequireText(textOf, "TileSetSO")));
    // Not const yet, unlike the parsed lists, because Data is filled in below before the object is
    // moved into the result.
    auto constants = std::make_shared<CommonConstantsSO>();
    const TableShape& constantsShape = StaticDataRepository::CommonConstantsShape;
    // Stays outside the try block, so a missing asset or an error from ReadRows reaches the caller
    // as thrown. Only errors from turning the rows into constants are wrapped.
    const std::vector<CsvRow> constantRows =
        MasterTableReader::ReadRows(RequireText(textOf, "CommonConstantsSO"), constantsShape, FileOfAsset("CommonConstantsSO"));
    try {
        constants->Data = StaticDataRepository::ReadCommonConstants(constantRows);
    } catch (const std::exception& error) {
        // Adds the table and its file to the message of the conversion error. The original
        // exception type is lost, so callers see a MasterDataTableException whatever went wrong
        // inside.
        throw MasterDataTableException(std::string(constantsShape.Table), FileOfAsset("CommonConstantsSO"), error.what());
    }
    a.CommonConstants = std::move(constants);
    // From here on a list is described by its asset name, shape and row builder. Nothing in this
    // function ties the three together, so a changed table needs its shape and builder kept in
    // step.
    a.BuildingDataList = ParseList<BuildingDataListSO>(textOf, "BuildingDataListSO", WorldTableLayout::BuildingListShape, WorldTableLayout::CreateBuildingFromCsvRow);
    a.GameAchievementDataList = ParseList<GameAchievementDataListSO>(textOf, "GameAchievementDataListSO", EconomyTableLayout::GameAchievementListShape,
                                                                     EconomyTableLayout::CreateGameAchievementData);
    a.ItemDataList = ParseList<ItemDataListSO>(textOf, "ItemDataListSO", EconomyTableLayout::ItemListShape, EconomyTableLayout::CreateItem);
    a.StreamStatusDataList =
        ParseList<StreamStatusDataListSO>(textOf, "StreamStatusDataListSO", EconomyTableLayout::StreamingStatusListShape, EconomyTableLayout::CreateStreamStatus);
    a.StoryDataList = ParseList<StoryDataListSO>(textOf, "StoryDataListSO", StoryTableLayout::StoryListShape, StoryTableLayout::CreateStoryDataFromCsvRow);
    a.ResidentCharaDataList =
        ParseList<ResidentCharaDataListSO>(textOf, "ResidentCharaDataListSO", WorldTableLayout::ResidentListShape, WorldTableLayout::CreateResidentData);
    a.SoliloquyDataList = ParseList<SoliloquyDataListSO>(textOf, "SoliloquyDataListSO", WorldTableLayout::SoliloquyListShape, WorldTableLayout::CreateSoliloquyData);
    a.CommissionDataList = ParseList<CommissionDataListSO>(textOf, "CommissionDataListSO", EconomyTableLayout::ProjectListShape,
                                                           EconomyTableLayout::CreateCommissionDataFromCSVRow);
    a.EquipmentDataList = ParseList<EquipmentDataListSO>(textOf, "EquipmentDataListSO", EconomyTableLayout::EquipmentListShape,
                                                         EconomyTableLayout::CreateEquipmentDataFromCsvRow);
    a.EquipmentMaxCountDataList = ParseList<EquipmentMaxCountDataListSO>(textOf, "EquipmentMaxCountDataListSO", EconomyTableLayout::EquipmentMaxCountListShape,
                                                                         EconomyTableLayout::CreateEquipmentMaxCountData);
    a.EquipmentActionList = ParseList<EquipmentActionListSO>(textOf, "EquipmentActionListSO", EconomyTableLayout::EquipmentActionListShape,
                                                             EconomyTableLayout::CreateEquipmentActionFromCSVRow);
    a.EquipmentSkillDataList = ParseList<EquipmentSkillDataListSO>(textOf, "EquipmentSkillDataListSO", EconomyTableLayout::EquipmentSkillListShape,
                                                                   EconomyTableLayout::CreateEquipmentSkillDataFromCSVRow);
    a.StreamingCategoryDataList = ParseList<StreamingCategoryDataListSO>(textOf, "StreamingCategoryDataListSO", StreamTableLayout::StreamingCategoryListShape,
                                                                         StreamTableLayout::CreateStreamingCategoryData);
    // Built by hand instead of through ParseList because this asset takes a second argument, the
    // avatar names. Those come from the address lookup and not from textOf, so a different text
    // source does not change them.
    a.FanCommentDataList = std::make_shared<const FanCommentDataListSO>(
        DataListSO<FanCommentData>::FromCsv("FanCommentDataListSO", RequireText(textOf, "FanCommentDataListSO"),
                                            StreamTableLayout::StreamingFanCommentListShape,
                                            FileOfAsset("FanCommentDataListSO"),
                                            StreamTableLayout::CreateStreamingFanCommentData),
        ShippedFanIconNames());
    a.StreamingPolicyDataList = ParseList<StreamingPolicyDataListSO>(textOf, "StreamingPolicyDataListSO", StreamTableLayout::StreamingPolicyListShape,
                                                                     StreamTableLayout::CreateStreamingPolicyData);
    // The world and office maps share one list type and one row builder; only the asset name and
    // the shape tell them apart.
    a.WorldCellInfoDataList =
        ParseList<CellInfoDataListSO>(textOf, "WorldCellInfoDataListSO", WorldTableLayout::WorldMapShape, WorldTableLayout::CreateCellInfoData);
    a.OfficeCellInfoDataList =
        ParseList<CellInfoDataListSO>(textOf, "OfficeCellInfoDataListSO", WorldTableLayout::OfficeMapShape, WorldTableLayout::CreateCellInfoData);
    a.StageScriptDataList = ParseList<StageScriptDataListSO>(textOf, "StageScriptDataListSO", StoryTableLayout::StoryScriptListShape,
                                                             StoryTableLayout::CreateStageScriptDataFromCsvRow);
    a.MentalConsumptionRangeDataList = ParseList<MentalConsumptionRangeDataListSO>(
        textOf, "MentalConsumptionRangeDataListSO", EconomyTableLayout::MentalConsumptionRangeListShape, EconomyTableLayout::CreateMentalConsumptionRangeData);
    a.StreamerDataList = ParseList<StreamerDataListSO>(textOf, "StreamerDataListSO", StreamTableLayout::StreamerListShape, StreamTableLayout::CreateStreamerData);
    a.StreamerRankingDataList = ParseList<StreamerRankingDataListSO>(textOf, "StreamerRankingDataListSO", StreamTableLayout::StreamerRankingListShape,
                                                                     StreamTableLayout::CreateStreamerRankingData);
    a.ResidentActionRatioDataList = ParseList<ResidentActionRatioDataListSO>(
        textOf, "ResidentActionRatioDataListSO", WorldTableLayout::ResidentActionRatioShape, WorldTableLayout::CreateResidentActionRatioData);
    a.ResidentProductionRatioDataList = ParseList<ResidentProductionRatioDataListSO>(
        textOf, "ResidentProductionRatioDataListSO", WorldTableLayout::ResidentProductionRatioShape, WorldTableLayout::CreateResidentProductionRatioData);
    a.ProductionResourceRatioDataList = ParseList<ProductionResourceRatioDataListSO>(
        textOf, "ProductionResourceRatioDataListSO", WorldTableLayout::ProductionResourceRatioShape, WorldTableLayout::CreateProductionResourceRatioData);
    a.StreamingRankCommentRatioDataList = ParseList<StreamingRankCommentRatioDataListSO>(
        textOf, "StreamingRankCommentRatioDataListSO", StreamTableLayout::StreamingRankCommentRatioShape, StreamTableLayout::CreateStreamingRankCommentRatioData);
    a.StreamingRankRewardConfigDataList = ParseList<StreamingRankRewardConfigDataListSO>(
        textOf, "StreamingRankRewardConfigDataListSO", StreamTableLayout::StreamingRankRewardConfigShape, StreamTableLayout::CreateStreamingRankRewardConfigData);
    a.StreamingResultCommentConfigDataList = ParseList<StreamingResultCommentConfigDataListSO>(
        textOf, "StreamingResultCommentConfigDataListSO", StreamTableLayout::StreamingResultCommentConfigShape, StreamTableLayout::CreateStreamingResultCommentConfigData);
    a.HyperChatProbabilityDataList = ParseList<HyperChatProbabilityDataListSO>(
        textOf, "HyperChatProbabilityDataListSO", StreamTableLayout::HyperChatProbabilityConfigShape, StreamTableLayout::CreateHyperChatProbabilityData);
    a.HyperChatRewardDataList = ParseList<HyperChatRewardDataListSO>(textOf, "HyperChatRewardDataListSO", StreamTableLayout::HyperChatRewardConfigShape,
                                                                     StreamTableLayout::CreateHyperChatRewardData);
    // This list and the next are the two that pass emptyWhenAbsent.
    a.FanCommentConfigDataList = ParseList<FanCommentConfigDataListSO>(
        textOf, "FanCommentConfigDataListSO", StreamTableLayout::FanCommentConfigShape, StreamTableLayout::CreateFanCommentConfigData, /*emptyWhenAbsent=*/true);
    a.FanCommentIntervalDataList = ParseList<FanCommentIntervalDataListSO>(
        textOf, "FanCommentIntervalDataListSO", StreamTableLayout::FanCommentIntervalConfigShape, StreamTableLayout::CreateFanCommentIntervalData, /*emptyWhenAbsent=*/true);
    a.AdviceEventDataList =
        ParseList<AdviceEventDataListSO>(textOf, "AdviceEventDataListSO", StreamTableLayout::AdviceEventListShape, StreamTableLayout::CreateAdviceEventData);
    return a;
}

// BuildStore does not call this, so a caller that needs the build configuration asks for it
// separately. A missing text throws just as it does for the tables.
BuildConfigSO StaticDataLoader::ParseBuildConfig(const TextSource& textOf) {
    return BuildConfigSO::FromJson(RequireText(textOf, "BuildConfigSO"));
}

std::unique_ptr<StaticDataStore> StaticDataLoader::BuildStore(const TextSource& textOf,
                                                              std::filesystem::path persistentDataPath) {
    // ParseAssets finishes before the repository is constructed, so a parse error leaves neither a
    // repository nor a store behind.
    auto repository = std::make_shared<const StaticDataRepository>(ParseAssets(textOf), textOf,
                                                                   std::move(persistentDataPath));
    return std::make_unique<StaticDataStore>(std::move(repository));
}

TextSource StaticDataLoader::FolderTextSource(std::filesystem::path assetRoot) {
    // The root is captured by value, so the returned source can outlive this call and its
    // argument.
    return [root = std::move(assetRoot)](const std::string& address) -> std::optional<std::string> {
        constexpr std::string_view prefix = "Assets/";
        // Addresses outside "Assets/" or containing ".." anywhere, even inside a file name, are
        // answered with none. The prefix must be present because the next line cuts off its length
        // without looking.
        if (!address.starts_with(prefix) || address.find("..") != std::string::npos) return std::nullopt;
        // The root stands in for the "Assets" folder: "Assets/Data/a.csv" becomes root/Data/a.csv.
        std::filesystem::path file = root / address.substr(prefix.size());
        // An address in the table is read from its Source path, taken from the root as written, in
        // place of the path derived above. The loop does not stop at a match, so the last entry
        // would win if an address were listed twice.
        for (const auto& entry : StaticDataAssetAddress::All) {
            if (entry.Address == address) file = root / entry.Source;
        }
        // Binary mode hands the bytes over unchanged, with no line ending translation on any
        // platform.
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        // An empty file puts nothing into the stream, and the function then answers an empty
        // string, which counts as present, unlike the none given for a file that can't be opened.
        text << in.rdbuf();
        return text.str();
    };
}

TextSource StaticDataLoader::AssetStoreTextSource() {
    return [](const std::string& address) -> std::optional<std::string> {
        auto handle = AddressableWrapper::LoadAssetAsync<platform::TextAsset>(address);
        // Blocks the calling thread until the load has ended.
        auto asset = handle.WaitForCompletion();
        std::optional<std::string> text;
        // The text goes into a string of its own before the release below, since the asset must
        // not be used once its handle is given back. No asset leaves the optional empty.
        if (asset) text = asset->Text();
        // Depends on the handle and not on the asset, so a load that produced nothing still gives
        // back a valid handle.
        if (handle.IsValid()) AddressableWrapper::Release(handle);
        return text;
    };
}

}  // namespace game
