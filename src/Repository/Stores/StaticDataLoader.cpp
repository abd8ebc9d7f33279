/*
 * Turns the texts of the data assets into typed, shared, read-only asset objects and builds the
 * store on top of them. A text source, a callable from an address to an optional text, is the way
 * in for all table and JSON data; the two factories at the end make one over a folder or over the
 * asset store. A text passes the presence check, and for tables the header check, before FromCsv
 * or FromJson parses it; the parsed set then goes to the repository and from there to the store. A
 * missing text or header row throws, so a caller gets the full set of assets or none.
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

// A source that tests false is never called and counts as having no answer, so both cases end in
// the same not-found exception. An empty text does count as found here; rejecting it is left to
// RequireTable or the JSON parser.
std::string RequireText(const TextSource& textOf, std::string_view name) {
    const std::string address(StaticDataAssetAddress::Of(name));
    std::optional<std::string> text = textOf ? textOf(address) : std::nullopt;
    if (!text) throw MasterDataFileNotFoundException(fmt::format("Data asset not found: {} ({})", name, address));
    // The explicit move matters: *text is not itself a local variable, so a plain return would
    // copy the whole asset text.
    return std::move(*text);
}

// A table's text with its header row: an empty text is a broken table, not one without rows.
std::string RequireTable(const TextSource& textOf, std::string_view name) {
    std::string text = RequireText(textOf, name);
    if (!CsvTableReader::HasHeaderRow(text)) {
        std::string_view file;
        // Picks the file name for the message: a Source of "a/b/Items.csv" gives "Items.csv".
        // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole Source
        // is kept. A name that matches no entry leaves the brackets empty.
        for (const auto& entry : StaticDataAssetAddress::All)
            if (entry.Name == name) file = entry.Source.substr(entry.Source.find_last_of('/') + 1);
        throw MasterDataException(NoHeaderMessage(fmt::format("{} ({})", name, file)));
    }
    return text;
}

// The shared path for list tables: Asset fixes the result type and builder turns a CSV row into
// its record. The flag emptyWhenAbsent is merely handed on to FromCsv; RequireTable runs first and
// throws for a missing text whatever the flag says.
template <typename Asset, typename Builder>
std::shared_ptr<const Asset> ParseList(const TextSource& textOf, std::string_view name, Builder builder,
                                       bool emptyWhenAbsent = false) {
    return std::make_shared<const Asset>(
        Asset::FromCsv(std::string(name), RequireTable(textOf, name), builder, emptyWhenAbsent));
}

// The fan avatars are the shipped "FanIcon01", "FanIcon02", ... images, in number order.
std::vector<std::string> ShippedFanIconNames() {
    std::vector<std::string> names;
    // The first number without an address ends the search, so the numbering must start at 01 and
    // have no gaps: with 01, 02 and 04 present the result holds two names. The width is a minimum,
    // so 9 gives "FanIcon09" and 100 gives "FanIcon100".
    for (int i = 1;; ++i) {
        std::string name = fmt::format("FanIcon{:02}", i);
        if (!AddressableAssetAddressUtility::IsValueExist(name)) break;
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

// Each field is parsed on its own and none reads another, so the order just decides which broken
// asset is reported first. A new asset needs its line here, or its pointer stays as the struct
// initialises it.
StaticDataRepositoryAssets StaticDataLoader::ParseAssets(const TextSource& textOf) {
    StaticDataRepositoryAssets a;
    a.TileSet = std::make_shared<const TileSetSO>(TileSetSO::FromJson(RequireText(textOf, "TileSetSO")));
    // Created non-const because Data is assigned after construction. Nothing else shares the
    // object before it moves into the field.
    auto constants = std::make_shared<CommonConstantsSO>();
    constants->Data =
        StaticDataRepository::ReadCommonConstants(CsvTableReader::Parse(RequireTable(textOf, "CommonConstantsSO")));
    a.CommonConstants = std::move(constants);
    a.BuildingDataList = ParseList<BuildingDataListSO>(textOf, "BuildingDataListSO", WorldTableLayout::CreateBuildingFromCsvRow);
    a.GameAchievementDataList = ParseList<GameAchievementDataListSO>(textOf, "GameAchievementDataListSO",
                                                                     EconomyTableLayout::CreateGameAchievementData);
    a.ItemDataList = ParseList<ItemDataListSO>(textOf, "ItemDataListSO", EconomyTableLayout::CreateItem);
    a.StreamStatusDataList =
        ParseList<StreamStatusDataListSO>(textOf, "StreamStatusDataListSO", EconomyTableLayout::CreateStreamStatus);
    a.StoryDataList = ParseList<StoryDataListSO>(textOf, "StoryDataListSO", StoryTableLayout::CreateStoryDataFromCsvRow);
    a.ResidentCharaDataList =
        ParseList<ResidentCharaDataListSO>(textOf, "ResidentCharaDataListSO", WorldTableLayout::CreateResidentData);
    a.SoliloquyDataList = ParseList<SoliloquyDataListSO>(textOf, "SoliloquyDataListSO", WorldTableLayout::CreateSoliloquyData);
    a.CommissionDataList = ParseList<CommissionDataListSO>(textOf, "CommissionDataListSO",
                                                           EconomyTableLayout::CreateCommissionDataFromCSVRow);
    a.EquipmentDataList = ParseList<EquipmentDataListSO>(textOf, "EquipmentDataListSO",
                                                         EconomyTableLayout::CreateEquipmentDataFromCsvRow);
    a.EquipmentMaxCountDataList = ParseList<EquipmentMaxCountDataListSO>(textOf, "EquipmentMaxCountDataListSO",
                                                                         EconomyTableLayout::CreateEquipmentMaxCountData);
    a.EquipmentActionList = ParseList<EquipmentActionListSO>(textOf, "EquipmentActionListSO",
                                                             EconomyTableLayout::CreateEquipmentActionFromCSVRow);
    a.EquipmentSkillDataList = ParseList<EquipmentSkillDataListSO>(textOf, "EquipmentSkillDataListSO",
                                                                   EconomyTableLayout::CreateEquipmentSkillDataFromCSVRow);
    a.StreamingCategoryDataList = ParseList<StreamingCategoryDataListSO>(textOf, "StreamingCategoryDataListSO",
                                                                         StreamTableLayout::CreateStreamingCategoryData);
    // Does not fit ParseList because this asset is made from two parts, the parsed rows and the
    // icon names. The names come from address lookups and not from textOf, so parsing needs the
    // address utility even when the texts come from a folder.
    a.FanCommentDataList = std::make_shared<const FanCommentDataListSO>(
        DataListSO<FanCommentData>::FromCsv("FanCommentDataListSO", RequireTable(textOf, "FanCommentDataListSO"),
                                            StreamTableLayout::CreateStreamingFanCommentData),
        ShippedFanIconNames());
    a.StreamingPolicyDataList = ParseList<StreamingPolicyDataListSO>(textOf, "StreamingPolicyDataListSO",
                                                                     StreamTableLayout::CreateStreamingPolicyData);
    // The world and office cells share one asset type and one row builder. Just the name string
    // tells them apart, so the compiler would not notice if the two were swapped.
    a.WorldCellInfoDataList =
        ParseList<CellInfoDataListSO>(textOf, "WorldCellInfoDataListSO", WorldTableLayout::CreateCellInfoData);
    a.OfficeCellInfoDataList =
        ParseList<CellInfoDataListSO>(textOf, "OfficeCellInfoDataListSO", WorldTableLayout::CreateCellInfoData);
    a.StageScriptDataList = ParseList<StageScriptDataListSO>(textOf, "StageScriptDataListSO",
                                                             StoryTableLayout::CreateStageScriptDataFromCsvRow);
    a.MentalConsumptionRangeDataList = ParseList<MentalConsumptionRangeDataListSO>(
        textOf, "MentalConsumptionRangeDataListSO", EconomyTableLayout::CreateMentalConsumptionRangeData);
    a.StreamerDataList = ParseList<StreamerDataListSO>(textOf, "StreamerDataListSO", StreamTableLayout::CreateStreamerData);
    a.StreamerRankingDataList = ParseList<StreamerRankingDataListSO>(textOf, "StreamerRankingDataListSO",
                                                                     StreamTableLayout::CreateStreamerRankingData);
    a.ResidentActionRatioDataList = ParseList<ResidentActionRatioDataListSO>(
        textOf, "ResidentActionRatioDataListSO", WorldTableLayout::CreateResidentActionRatioData);
    a.ResidentProductionRatioDataList = ParseList<ResidentProductionRatioDataListSO>(
        textOf, "ResidentProductionRatioDataListSO", WorldTableLayout::CreateResidentProductionRatioData);
    a.ProductionResourceRatioDataList = ParseList<ProductionResourceRatioDataListSO>(
        textOf, "ProductionResourceRatioDataListSO", WorldTableLayout::CreateProductionResourceRatioData);
    a.StreamingRankCommentRatioDataList = ParseList<StreamingRankCommentRatioDataListSO>(
        textOf, "StreamingRankCommentRatioDataListSO", StreamTableLayout::CreateStreamingRankCommentRatioData);
    a.StreamingRankRewardConfigDataList = ParseList<StreamingRankRewardConfigDataListSO>(
        textOf, "StreamingRankRewardConfigDataListSO", StreamTableLayout::CreateStreamingRankRewardConfigData);
    a.StreamingResultCommentConfigDataList = ParseList<StreamingResultCommentConfigDataListSO>(
        textOf, "StreamingResultCommentConfigDataListSO", StreamTableLayout::CreateStreamingResultCommentConfigData);
    a.HyperChatProbabilityDataList = ParseList<HyperChatProbabilityDataListSO>(
        textOf, "HyperChatProbabilityDataListSO", StreamTableLayout::CreateHyperChatProbabilityData);
    a.HyperChatRewardDataList = ParseList<HyperChatRewardDataListSO>(textOf, "HyperChatRewardDataListSO",
                                                                     StreamTableLayout::CreateHyperChatRewardData);
    // This table and the next are the two that pass emptyWhenAbsent as true. Their texts must
    // still exist and have a header row.
    a.FanCommentConfigDataList = ParseList<FanCommentConfigDataListSO>(
        textOf, "FanCommentConfigDataListSO", StreamTableLayout::CreateFanCommentConfigData, /*emptyWhenAbsent=*/true);
    a.FanCommentIntervalDataList = ParseList<FanCommentIntervalDataListSO>(
        textOf, "FanCommentIntervalDataListSO", StreamTableLayout::CreateFanCommentIntervalData, /*emptyWhenAbsent=*/true);
    a.AdviceEventDataList =
        ParseList<AdviceEventDataListSO>(textOf, "AdviceEventDataListSO", StreamTableLayout::CreateAdviceEventData);
    return a;
}

// BuildStore does not call this, so a caller that needs the configuration asks for it separately.
// There is no header check for JSON: an empty text goes straight to FromJson.
BuildConfigSO StaticDataLoader::ParseBuildConfig(const TextSource& textOf) {
    return BuildConfigSO::FromJson(RequireText(textOf, "BuildConfigSO"));
}

// The text source is used twice, for parsing the assets and by the repository. The store's
// constructor runs all loads and checks, so a returned store is completely filled and bad data
// surfaces here as an exception.
std::unique_ptr<StaticDataStore> StaticDataLoader::BuildStore(const TextSource& textOf,
                                                              std::filesystem::path persistentDataPath) {
    auto repository = std::make_shared<const StaticDataRepository>(ParseAssets(textOf), textOf,
                                                                   std::move(persistentDataPath));
    return std::make_unique<StaticDataStore>(std::move(repository));
}

// The root is moved into the returned callable, which can therefore outlive this call. No file is
// touched until the source is called, and each call reads the file again.
TextSource StaticDataLoader::FolderTextSource(std::filesystem::path assetRoot) {
    return [root = std::move(assetRoot)](const std::string& address) -> std::optional<std::string> {
        constexpr std::string_view prefix = "Assets/";
        // An address outside "Assets/" or with ".." anywhere in it, even inside a file name such
        // as "a..b.csv", gets no text, which RequireText reports as not found.
        if (!address.starts_with(prefix) || address.find("..") != std::string::npos) return std::nullopt;
        std::filesystem::path file = root / address.substr(prefix.size());
        // The default path is the address without its prefix: "Assets/x/y.txt" becomes x/y.txt
        // under the root. A listed data asset is read from its Source path instead, also relative
        // to the root.
        for (const auto& entry : StaticDataAssetAddress::All) {
            if (entry.Address == address) file = root / entry.Source;
        }
        // Binary mode keeps the bytes as stored; text mode would translate line ends on Windows.
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        // For an empty file this insertion sets the fail bit on the string stream, but str() still
        // returns an empty string. The file thus counts as present, and the header check is what
        // turns an empty table down.
        text << in.rdbuf();
        return text.str();
    };
}

TextSource StaticDataLoader::AssetStoreTextSource() {
    return [](const std::string& address) -> std::optional<std::string> {
        auto handle = AddressableWrapper::LoadAssetAsync<platform::TextAsset>(address);
        // Blocks the calling thread until the load has finished, since a text source has to return
        // its text directly.
        auto asset = handle.WaitForCompletion();
        std::optional<std::string> text;
        // The text goes into its own string before the handle is released, because the asset may
        // be unloaded after that. A failed load leaves the result empty, yet a handle that is
        // still valid is released all the same.
        if (asset) text = asset->Text();
        if (handle.IsValid()) AddressableWrapper::Release(handle);
        return text;
    };
}

}  // namespace game
