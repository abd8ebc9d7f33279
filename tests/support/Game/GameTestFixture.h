#pragma once

#include "Platform/BuildPaths.h"
#include <cstdint>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "GameFlow/RuviActionManager.h"
#include "Manager/NoticeManager.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/Task.h"
#include "Platform/Random.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/SaveFileService.h"
#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Repository/MasterData/StaticDataRepository.h"
#include "Repository/Save/SaveConstants.h"
#include "Repository/Save/SaveDataRepository.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SaveJson.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "Utilities/CompressionUtils.h"
#include "support/PlatformFixture.h"

namespace game::testing {

// Small master data built in code. Every table is a member that starts as something a game can run
// on: the five items and four statuses with starting values, a stream reward row and a hyper-chat
// row for each rank, default constants, and no other rows. A test sets only the rows it relies on,
// so the reader sees them.
struct TestMasterData {
    CommonConstants Constants;
    std::vector<BuildingData> Buildings;
    std::vector<EquipmentData> Equipment;
    std::vector<EquipmentAction> EquipmentActions;
    std::vector<EquipmentMaxCountData> EquipmentMaxCounts;
    std::vector<EquipmentSkillData> EquipmentSkills;
    std::vector<CellInfoData> WorldCells;
    std::vector<CellInfoData> OfficeCells;
    std::vector<StreamingCategoryData> Categories;
    std::vector<GameAchievementData> Achievements;
    std::vector<StreamerRankingStaticData> Ranking;
    std::vector<StreamerData> Streamers;
    std::vector<ItemData> Items{{ItemName::Item_Money, "", 1000}, {ItemName::Item_Mental, "", 80},
                                {ItemName::Item_Power, "", 5}, {ItemName::Item_Fans, "", 12},
                                {ItemName::Item_MaxMental, "", 555}};
    std::vector<StreamStatusData> Statuses{{StreamStatus::Status_Planning, "", 1}, {StreamStatus::Status_Talk, "", 2},
                                           {StreamStatus::Status_Voice, "", 3}, {StreamStatus::Status_Gameplay, "", 4}};
    std::vector<TileSetData> TileSets;
    std::vector<StoryData> Stories;
    std::vector<StageScriptData> StageScripts;
    std::vector<ResidentCharaData> Residents;
    std::vector<SoliloquyData> Soliloquies;
    std::vector<ResidentActionRatioData> ResidentActionRatios;
    std::vector<ResidentProductionRatioData> ResidentProductionRatios;
    std::vector<ProductionResourceRatioData> ProductionResourceRatios;
    std::vector<CommissionData> Commissions;
    std::vector<MentalConsumptionRangeData> MentalRanges;
    std::vector<StreamingPolicyData> Policies;
    std::vector<FanCommentData> FanComments;
    std::vector<FanCommentConfigData> FanCommentConfigs;
    std::vector<FanCommentIntervalData> FanCommentIntervals;
    std::vector<StreamingRankCommentRatioData> RankCommentRatios;
    std::vector<StreamingResultCommentConfigData> ResultCommentConfigs;
    std::vector<StreamingRankRewardConfigData> StreamRewards = DefaultStreamRewards();
    std::vector<HyperChatProbabilityData> HyperChatProbabilities = DefaultHyperChatProbabilities();
    std::vector<HyperChatRewardData> HyperChatRewards;
    std::vector<AdviceEventData> AdviceEvents;
    // Buildings standing side by side in area 1 of the town, each with its building row and world
    // cell (added after Buildings and WorldCells).
    std::vector<BuildingName> TownBuildings;
    // The terrain table's text: a table with rows, as the start requires, of a terrain that draws nothing.
    std::string TerrainTable = "TerrainName,TileSetKey\nNone,\n";

    // Ranks E to S: rewards and fans at x1, money divided by 1, viewers from 0 up in steps of 100.
    static std::vector<StreamingRankRewardConfigData> DefaultStreamRewards();
    // Ranks E to S: blue hyper chats only.
    static std::vector<HyperChatProbabilityData> DefaultHyperChatProbabilities();

    std::shared_ptr<StaticDataStore> Build() const;

    // The talk stream's advice offer between the early and middle phases, with the given choices.
    static AdviceEventData TalkAdvice(std::vector<AdviceChoiceData> choices, float effectDuration = 0.0f) {
        AdviceEventData talk;
        talk.Timing = AdviceEventTiming::EarlyToMiddle;
        talk.ConditionType = AdviceEventConditionType::Normal;
        talk.TargetStyle = StreamingStyle::Talk;
        talk.ManagerTextKey = "advice02_manager";
        talk.SuccessTextKeyEp1 = "advice02_success";
        talk.FailureTextKey = "advice02_failure";
        talk.EffectDuration = effectDuration;
        talk.Choices = std::move(choices);
        return talk;
    }

    // A futon in the office at `position`, with its rest as a 600 s equipment action.
    void AddOfficeFuton(platform::Vector3Int position) {
        CellInfoData futon;
        futon.Position = position;
        futon.TerrainName = TerrainName::Office_Floor;
        futon.BuildingInfoData.BuildingName = BuildingName::Building_SimpleFuton;
        OfficeCells.push_back(futon);
        EquipmentData row;
        row.BuildingName = BuildingName::Building_SimpleFuton;
        row.ActionDurationDay = 600;
        Equipment.push_back(row);
    }
};

// The master data of a small town for the commission slots: more money and fans, mental at its
// maximum of 100 and every status at 0; each test adds the town, commissions and ranges it uses.
struct CommissionMasterData : TestMasterData {
    CommissionMasterData();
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

TileSetData SquareTileSet(std::string key, int side);

// A fixed moment, so summaries never depend on the machine's clock or time zone.
std::tm FixedLocalTime();

// The one fixture of game-level tests. Each case starts and ends with every game singleton reset
// (ResetGameSingletons) on a fresh platform, with the game services installed as at start-up.
// Helpers, by what a test needs:
//  - the stores: Install (master data, an empty save store, a state store), StartNewGame;
//  - the commission slots: Start (a new game in a fresh store, the slots drawn with a seed);
//  - save files: a folder of the case's own (made on first use), MakeRepository, MakeStore, SaveSlot.
class GameTestFixture : public PlatformFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- stores ----
    GameStore& Install(const TestMasterData& data);
    // A fresh game made current and then set up, as the save store does.
    std::shared_ptr<GameStorage> StartNewGame();

    // ---- commission slots ----
    // May run several times in one test: each run is a new game in a fresh store.
    void Start(const TestMasterData& data, std::uint64_t seed = 7);
    StateStore& State() { return *GameStore::Instance()->State; }
    SystemStorage& System() { return *_storage->GetSystemStorage(); }
    ItemStorage& Items() { return *_storage->GetItemStorage(); }
    RuviActionManager& Ruvi() { return RuviActionManager::Instance(); }
    int Mental() { return Items().GetItemCountRP(ItemName::Item_Mental).Value(); }
    CommissionStatus StatusOf(BuildingName building) { return State().GetCommissionStatus(building); }
    std::vector<BuildingName> Waiting();
    void CompleteFirstTutorial() { System().AddCompletedTutorial("Tutorial01"); }
    // Sends her to the building and lets her arrive.
    void WalkTo(BuildingName building) {
        State().StartRuviMoveToCommission(building);
        Ruvi().OnArrivedAtCommissionBuilding();
    }
    void NextDay() { System().IncreaseDateCount(); }

    // ---- save files ----
    const std::filesystem::path& Folder() const;
    std::filesystem::path FileOf(const std::string& name) const { return Files().FullPath(name); }
    platform::SaveFileService& Files() const;
    // A save repository on the case's folder; installs _data first when no master data is installed.
    std::shared_ptr<SaveDataRepository> MakeRepository();
    // A save data store on the folder, installed in the game store as the start-up would.
    SaveDataStore& MakeStore();
    // Writes the current game and its summary to a slot, as the save screen does.
    void SaveSlot(int slot);
    static std::string ReadBytes(const std::filesystem::path& file);
    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
    // Stores a value as the game would, but from a given JSON text.
    void StoreJson(std::string_view key, const std::string& path, const std::string& json, bool compressed = true);
    SaveJsonValue StoredJson(std::string_view key, const std::string& path);

    // Runs a task to its end by stepping frames; rethrows its error.
    template <typename T>
    T Run(platform::Task<T> task) {
        std::optional<T> result;
        std::exception_ptr error;
        bool done = false;
        platform::Forget([](platform::Task<T> t, std::optional<T>& out, std::exception_ptr& err,
                            bool& finished) -> platform::Task<> {
            try {
                out.emplace(co_await std::move(t));
            } catch (...) {
                err = std::current_exception();
            }
            finished = true;
        }(std::move(task), result, error, done));
        FramesUntil([&] { return done; });
        if (!done) throw std::runtime_error("the task did not finish");
        if (error) std::rethrow_exception(error);
        return std::move(*result);
    }
    void Run(platform::Task<> task) {
        Run([](platform::Task<> t) -> platform::Task<bool> {
            co_await std::move(t);
            co_return true;
        }(std::move(task)));
    }

    TestMasterData _data;
    std::shared_ptr<SaveDataStore> _store;
    platform::Random _random{7};
    std::shared_ptr<GameStorage> _storage;

private:
    mutable std::optional<std::filesystem::path> _folder;
    mutable std::unique_ptr<platform::SaveFileService> _files;
};

}  // namespace game::testing

namespace game::test {

// Helpers of the master-data reader's tests.
inline CsvRow Row(std::string_view line) { return CsvTableReader::SplitLine(line); }

inline std::filesystem::path DataSetDir() { return std::filesystem::path(RUVI_FIXTURES_DIR) / "masterdata" / "dataset"; }

// The fixture data set, with some addresses' texts replaced (nullopt: the asset is missing).
inline TextSource DataSetWith(std::map<std::string, std::optional<std::string>> overrides = {}) {
    TextSource folder = StaticDataLoader::FolderTextSource(DataSetDir());
    return [folder, overrides = std::move(overrides)](const std::string& address) -> std::optional<std::string> {
        if (auto it = overrides.find(address); it != overrides.end()) return it->second;
        return folder(address);
    };
}

// Runs fn and returns the message of the exception of type E it throws; fails the test otherwise.
template <typename E, typename Fn>
std::string MessageOf(Fn&& fn) {
    try {
        fn();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "threw another error: " << e.what();
        return {};
    }
    ADD_FAILURE() << "did not throw";
    return {};
}

}  // namespace game::test
