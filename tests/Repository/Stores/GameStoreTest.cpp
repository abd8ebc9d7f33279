// The game store's start-up on the shipped data, through the asset store.
#include "Platform/BuildPaths.h"
#include <filesystem>
#include <tuple>

#include <nlohmann/json.hpp>

#include "Platform/Assets/AssetStore.h"
#include "Platform/Assets/TemplateRegistry.h"
#include "Platform/Assets/TextAsset.h"
#include "Repository/MasterData/MasterDataException.h"
#include "Repository/MasterData/StaticDataRepository.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/Storage/DataFolder.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StaticDataAssetAddress.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "support/Game/GameTestFixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Runs the one global store through start-up, quitting and destruction, and judges the result by
// which stores exist and how many asset handles are still out. The store comes from
// GameStore::Instance(), which makes it on demand, so a test can destroy it and ask for a fresh
// one. SetUp points the data root at the test's own folder and then records a handle baseline;
// NewHandles() reports only what was taken since. Tests that need a broken table register a
// template under its address before Initialize runs, and TearDown clears those templates so that
// they cannot reach the next test.
class GameStoreTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        _previousRoot = platform::DataFolder::Root();
        platform::DataFolder::SetRoot(Folder());
        _handlesBefore = Unreleased();
    }
    // The base tears down first, while the data root still points at the test folder and the
    // templates are still registered. Restoring the root earlier would let that teardown work on
    // the previous folder.
    void TearDown() override {
        GameTestFixture::TearDown();
        platform::TemplateRegistry::ClearForTests();
        platform::DataFolder::SetRoot(_previousRoot);
    }

    static GameStore& Store() { return *GameStore::Instance(); }
    // Loads minus releases: a handle dropped without its release still counts.
    static std::size_t Unreleased() {
        const auto& assets = platform::AssetStore::Instance();
        return assets.LoadCount() - assets.ReleaseCount();
    }
    // The difference is unsigned. One release too many since the baseline gives a huge number, not
    // -1, so a check against 0 catches double releases as well as leaks.
    std::size_t NewHandles() const { return Unreleased() - _handlesBefore; }
    bool SettingFileExists() const { return std::filesystem::exists(FileOf(SaveDataRepository::SettingDataPath())); }
    // Destroys the game object that carries the store, at once and not at the end of the frame.
    // The reference passed in is dangling when this returns, so callers must not touch it again.
    static void Destroy(GameStore& store) { platform::GameObject::DestroyImmediate(&store.GetGameObject()); }

    std::size_t _handlesBefore = 0;
    std::filesystem::path _previousRoot;
};

TEST_F(GameStoreTest, BeforeItsStartUpTheStoreHoldsNothing) {
    GameStore& store = Store();
    EXPECT_FALSE(store.IsInitialized());
    EXPECT_FALSE(store.Static);
    EXPECT_FALSE(store.Save);
    EXPECT_FALSE(store.State);
    EXPECT_FALSE(store.BuildConfig());
    // With no build config loaded the store still answers, falling back to Steam.
    EXPECT_EQ(store.DeployStore(), DeployStore::Steam);
    EXPECT_EQ(store.SteamAchievement(), nullptr);
    platform::SceneManager::Instance().Quit();  // quitting first writes nothing and releases nothing
    EXPECT_FALSE(SettingFileExists());
    EXPECT_EQ(NewHandles(), 0u);
    // After a quit Instance() gives null and makes no new store, unlike after a plain destruction.
    EXPECT_EQ(GameStore::Instance(), nullptr);
}

TEST_F(GameStoreTest, DestroyingTheStoreBeforeItsStartUpReleasesNothing) {
    GameStore& store = Store();
    Destroy(store);
    EXPECT_EQ(NewHandles(), 0u);
    GameStore* fresh = GameStore::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsInitialized());
    EXPECT_EQ(fresh->AssetHandleCount(), 0u);
}

TEST_F(GameStoreTest, TheWorldAndOfficeCellListsAreToldApartByTheirAddressesAlone) {
    const TextSource shipped = StaticDataLoader::FolderTextSource(RUVI_ASSET_ROOT);
    const std::string world(StaticDataAssetAddress::Of("WorldCellInfoDataListSO"));
    const std::string office(StaticDataAssetAddress::Of("OfficeCellInfoDataListSO"));
    // Exchanges the texts of the two cell lists and passes every other address through. If the
    // loader told the lists apart by content or order, the crossed store would come out the same
    // as the normal one.
    const TextSource swapped = [&](const std::string& address) {
        if (address == world) return shipped(office);
        if (address == office) return shipped(world);
        return shipped(address);
    };
    const auto normal = StaticDataLoader::BuildStore(shipped);
    const auto crossed = StaticDataLoader::BuildStore(swapped);
    const std::size_t worldCells = normal->WorldMapInfoData().CellInfoDataDictionary().size();
    const std::size_t officeCells = normal->OfficeMapInfoData().CellInfoDataDictionary().size();
    // The sizes must differ, or the swap would be invisible and the checks below would pass
    // whatever the loader did.
    ASSERT_NE(worldCells, officeCells);
    EXPECT_EQ(crossed->WorldMapInfoData().CellInfoDataDictionary().size(), officeCells);
    EXPECT_EQ(crossed->OfficeMapInfoData().CellInfoDataDictionary().size(), worldCells);
    EXPECT_EQ(crossed->WorldMapInfoData().MaxCellPos(), normal->OfficeMapInfoData().MaxCellPos());
}

TEST_F(GameStoreTest, TheStartUpBuildsEveryStoreOnceAndHoldsTheThirtyFiveAssets) {
    GameStore& store = Store();
    Run(store.Initialize({}));
    ASSERT_TRUE(store.IsInitialized());
    ASSERT_TRUE(store.Static && store.Save && store.State);
    EXPECT_TRUE(store.BuildConfig());
    EXPECT_EQ(store.SteamAchievement(), nullptr);
    EXPECT_EQ(store.AssetHandleCount(), 35u);
    EXPECT_EQ(NewHandles(), 35u);  // the terrain table's handle went back at once
    EXPECT_EQ(store.Static->GameAchievementDataDictionary().size(), 60u);
    EXPECT_NE(store.Save->CurrentGameStorage(), nullptr);
    EXPECT_TRUE(SettingFileExists());

    // Plain pointers are enough to show that a second Initialize keeps the stores it finds: a
    // rebuild would put other objects in their place.
    const StaticDataStore* data = store.Static.get();
    const SaveDataStore* save = store.Save.get();
    Run(store.Initialize({}));
    EXPECT_EQ(store.Static.get(), data);
    EXPECT_EQ(store.Save.get(), save);
    EXPECT_EQ(NewHandles(), 35u);

    // Taken before the destruction, because afterwards the store itself cannot be asked whether it
    // is gone.
    auto storeRef = store.Ref<GameStore>();
    Destroy(store);  // frees the store: only what it released can be seen afterwards
    EXPECT_FALSE(storeRef);
    EXPECT_EQ(NewHandles(), 0u);
    GameStore* fresh = GameStore::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsInitialized());
    EXPECT_FALSE(fresh->Static || fresh->Save || fresh->State);
}

TEST_F(GameStoreTest, ASecondStartUpWhileTheFirstRunsWaitsForItInsteadOfLoadingAgain) {
    GameStore& store = Store();
    bool first = false;
    bool second = false;
    // The store and the flag are parameters, not captures: the lambda object dies at the end of
    // this statement, while the coroutine's frame keeps its parameters across suspensions.
    platform::Forget([](GameStore& s, bool& done) -> platform::Task<> {
        co_await s.Initialize({});
        done = true;
    }(store, first));
    platform::Forget([](GameStore& s, bool& done) -> platform::Task<> {
        co_await s.Initialize({});
        done = true;
    }(store, second));
    // Read before any frame has run: the first call has already requested all its assets, and the
    // second has added none, or this would be 70.
    EXPECT_EQ(store.AssetHandleCount(), 35u);
    ASSERT_TRUE(FramesUntil([&] { return first && second; }));
    EXPECT_TRUE(store.IsInitialized());
    EXPECT_EQ(NewHandles(), 35u);
}

TEST_F(GameStoreTest, TheSavedVolumesReachTheAudioManager) {
    // Written before the start-up, which reads it. Volumes are stored as percentages and reach the
    // audio manager as fractions, so 55 becomes 0.55, and a saved 0 must stay silent and not count
    // as unset.
    StoreJson(SaveDataRepository::k_SettingDataSaveKeyName, SaveDataRepository::SettingDataPath(),
              R"({"_masterVolume":80,"_bgmVolume":55,"_seVolume":0,"_voiceVolume":100})");
    Run(Store().Initialize({}));
    auto& audio = platform::AudioManager::Instance();
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.80f);
    EXPECT_FLOAT_EQ(audio.BgmVolume(), 0.55f);
    EXPECT_FLOAT_EQ(audio.SeVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.VoiceVolume(), 1.0f);
}

TEST_F(GameStoreTest, QuittingWritesTheCurrentSettingsAndGivesEveryAssetBack) {
    GameStore& store = Store();
    Run(store.Initialize({}));
    // Changed in memory only. Nothing here saves it, so a 33 in the file must come from the quit.
    store.Save->Setting()->SetSEVolume(33);
    platform::SceneManager::Instance().Quit();
    const SaveJsonValue written =
        StoredJson(SaveDataRepository::k_SettingDataSaveKeyName, SaveDataRepository::SettingDataPath());
    EXPECT_EQ(written["_seVolume"], 33);
    EXPECT_EQ(NewHandles(), 0u);
}

TEST_F(GameStoreTest, AFailedLoadFailsTheStartUpAndItsHandlesGoBackOnDestruction) {
    // Registering the story table in code as another kind of asset makes its load fail.
    platform::TemplateRegistry::Register<int>(std::string(StaticDataAssetAddress::Of("StoryDataListSO")),
                                              [] { return std::make_shared<int>(0); });
    GameStore& store = Store();
    platform::ScopedLogCapture quiet;
    try {
        Run(store.Initialize({}));
        ADD_FAILURE() << "the start-up succeeded without its story table";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("StoryDataListSO"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(store.IsInitialized());
    EXPECT_FALSE(store.Static || store.Save || store.State);
    // A failed start-up keeps the handles it took, the failed table's among them, until the store
    // is destroyed.
    EXPECT_EQ(store.AssetHandleCount(), 35u);
    Destroy(store);
    EXPECT_EQ(NewHandles(), 0u);
}

// An empty file of any master table, or one with no header line, is a broken table: the start-up
// fails naming it, as it does for a table cut inside a row, instead of a town without buildings or
// an office without a floor.
TEST_F(GameStoreTest, AnEmptyTableOfAnyKindFailsTheStartUpNamingTheTable) {
    platform::ScopedLogCapture quiet;
    std::vector<std::pair<std::string, std::string>> tables;  // address, the name the error gives
    for (const auto& entry : StaticDataAssetAddress::All) {
        // Entries that are not CSV have no header line to break.
        if (!entry.Source.ends_with(".csv")) continue;
        const std::string_view source = entry.Source;
        // Keeps what follows the last slash, so "a/b/X.csv" gives "X.csv". Without a slash, npos +
        // 1 wraps to 0 and the whole name is kept.
        tables.emplace_back(std::string(entry.Address), std::string(source.substr(source.find_last_of('/') + 1)));
    }
    // The terrain table is not in the address list, so it is added by hand: 33 from the list and
    // this one make 34.
    tables.emplace_back(std::string(StaticDataRepository::TerrainAddress), "Terrain.csv");
    ASSERT_EQ(tables.size(), 34u);
    // Every table empty, and the building table also with blanks or an empty line for its header.
    std::vector<std::tuple<std::string, std::string, std::string>> cases;
    for (const auto& [address, table] : tables) cases.emplace_back(address, table, "");
    // The last text has a data row under an empty first line: a row must not be taken for the
    // missing header. These three bring the cases to 37.
    for (const char* text : {"\n", " \t\n", "\r\nBuilding_House,n,BasicFacility,Road\r\n"})
        cases.emplace_back(std::string(StaticDataAssetAddress::Of("BuildingDataListSO")), "BuildingList.csv", text);
    for (const auto& [address, table, text] : cases) {
        {
            SCOPED_TRACE(table + " holding \"" + text + "\"");
            // The factory owns a copy of the text, so it does not depend on the loop's variables
            // when the store asks for the asset.
            platform::TemplateRegistry::Register<platform::TextAsset>(
                address, [text = text] { return std::make_shared<platform::TextAsset>(text); });
            GameStore& store = Store();
            try {
                Run(store.Initialize({}));
                ADD_FAILURE() << "the start-up succeeded";
            } catch (const MasterDataException& error) {
                EXPECT_NE(std::string(error.what()).find(table), std::string::npos) << error.what();
            }
            EXPECT_FALSE(store.IsInitialized());
            // The failed store goes before its template does, and the next case then starts with a
            // new store and only its own table broken.
            Destroy(store);
            platform::TemplateRegistry::Unregister(address);
        }
    }
    // A header and no rows is no table to play on either, even where the stream has built-in
    // values to fall back on: it would lose its hyper chats without a word.
    const std::string config(StaticDataAssetAddress::Of("FanCommentConfigDataListSO"));
    platform::TemplateRegistry::Register<platform::TextAsset>(
        config, [] { return std::make_shared<platform::TextAsset>("CommentType,DisplayTime,Weight,BonusDurationComments\n"); });
    GameStore& store = Store();
    // Catches the narrower exception, which carries the table and its file apart from the message.
    // The table name has no extension, while the file is a path.
    try {
        Run(store.Initialize({}));
        ADD_FAILURE() << "the start-up succeeded";
    } catch (const MasterDataTableException& error) {
        EXPECT_EQ(error.Table(), "FanCommentConfig");
        EXPECT_TRUE(error.File().ends_with("Project/Repository/Params/FanCommentConfig.csv")) << error.File();
    }
    EXPECT_FALSE(store.IsInitialized());
}

TEST_F(GameStoreTest, DestroyingTheStoreDuringItsStartUpEndsItCancelled) {
    GameStore& store = Store();
    bool cancelled = false;
    platform::Forget([](GameStore& s, bool& flag) -> platform::Task<> {
        try {
            co_await s.Initialize({});
        } catch (const platform::OperationCanceledException&) {
            flag = true;
        }
    }(store, cancelled));
    // The start-up is still suspended here. Destroying the store must resume it with the
    // cancellation before returning, since the flag is checked with no frame in between.
    Destroy(store);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(NewHandles(), 0u);
    // Gives work left over from the cancelled start-up a few frames in which to show itself by
    // touching the freed store.
    Frames(3);
}

}  // namespace
