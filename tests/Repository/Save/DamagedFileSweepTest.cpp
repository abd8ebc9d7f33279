// Every byte of a stored slot and of the settings file, cut off or flipped in turn: the game must
// neither crash nor lose another file, and damaged settings must start it with the defaults.
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Save/SaveDataException.h"
#include "Platform/Storage/StorageException.h"
#include "support/Game/GameTestFixture.h"

using namespace game;
using namespace game::testing;

namespace {

enum class Damage { Truncate, Flip };

class DamagedFileSweepTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        _quiet.emplace();  // thousands of expected warnings
    }
    void TearDown() override {
        _quiet.reset();
        GameTestFixture::TearDown();
    }

    // The bytes of every save file, by name.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder())) {
            if (entry.is_regular_file()) files[entry.path().string()] = ReadBytes(entry.path());
        }
        return files;
    }

    // What the player can do with the slots: the title, the load page and loading each slot.
    void UseSlots(SaveDataStore& store, int damagedSlot) {
        store.HasSaveData();
        store.FetchSaveDisplayDataRange(1, 10);
        for (int slot : {damagedSlot, 3}) {
            try {
                Run(store.LoadGameStorage(slot, {}));
            } catch (const SaveDataException& error) {
                EXPECT_EQ(error.Slot(), slot);
            }
        }
    }

    static std::string Damaged(const std::string& bytes, std::size_t at, Damage damage, platform::Random& random) {
        if (damage == Damage::Truncate) return bytes.substr(0, at);
        std::string flipped = bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ random.Range(1, 256));
        return flipped;
    }

    std::optional<platform::ScopedLogCapture> _quiet;
};

TEST_F(DamagedFileSweepTest, ADamagedSlotNeverCrashesTheGameNorCostsAnotherFile) {
    SaveDataStore& store = MakeStore();
    store.CurrentGameStorage()->GetItemStorage()->AddItemCount(ItemName::Item_Money, 4321);
    store.CurrentGameStorage()->GetSystemStorage()->SetDateCount(55);
    SaveSlot(2);
    SaveSlot(3);
    const auto untouched = Snapshot();
    platform::Random random(20240305);
    for (const std::string& name : {SaveDataRepository::GameStorageDataPath(2), SaveDataRepository::SaveDisplayPath(2)}) {
        const auto file = FileOf(name);
        const std::string bytes = ReadBytes(file);
        for (Damage damage : {Damage::Truncate, Damage::Flip}) {
            for (std::size_t at = 0; at < bytes.size(); ++at) {
                WriteBytes(file, Damaged(bytes, at, damage, random));
                const auto before = Snapshot();
                ASSERT_NO_THROW(UseSlots(store, 2)) << name << " byte " << at;
                // Whatever could not be read stays as it was; nothing is deleted or rewritten.
                ASSERT_EQ(Snapshot(), before) << name << " byte " << at;
            }
            WriteBytes(file, bytes);
        }
    }
    EXPECT_EQ(Snapshot(), untouched);
    EXPECT_TRUE(Run(store.LoadGameStorage(2, {})));
    EXPECT_EQ(store.CurrentGameStorage()->GetSystemStorage()->CurrentDateCount().Value(), 55);
}

TEST_F(DamagedFileSweepTest, DamagedSettingsStartTheGameWithTheDefaults) {
    SaveDataStore& store = MakeStore();
    store.Setting()->SetBGMVolume(55);
    store.Setting()->SetMasterVolume(70);
    store.Setting()->SetWindowSize(WindowSize::Size_1280_720);
    store.SaveSettingData(*store.Setting());
    const auto file = FileOf(SaveDataRepository::SettingDataPath());
    const std::string bytes = ReadBytes(file);
    platform::Random random(7);
    int defaulted = 0;
    for (Damage damage : {Damage::Truncate, Damage::Flip}) {
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            WriteBytes(file, Damaged(bytes, at, damage, random));
            std::shared_ptr<SaveDataStore> restarted;
            ASSERT_NO_THROW(restarted = std::make_shared<SaveDataStore>(MakeRepository())) << "byte " << at;
            const Setting& setting = *restarted->Setting();
            const bool kept = setting.CurrentBGMVolume().Value() == 55 && setting.CurrentMasterVolume().Value() == 70 &&
                              setting.CurrentWindowSize().Value() == WindowSize::Size_1280_720;
            const bool defaults = setting.CurrentBGMVolume().Value() == 10 &&
                                  setting.CurrentMasterVolume().Value() == 100 &&
                                  setting.CurrentWindowSize().Value() == WindowSize::Size_1600_900;
            // A change that leaves the text readable (a gzip header field, the line end) keeps the settings.
            ASSERT_TRUE(kept || defaults) << "byte " << at;
            if (defaults) {
                ++defaulted;
                // The damaged text is kept beside, and the next start needs no repair.
                auto backup = file;
                backup += std::string(platform::SaveFileService::BackupSuffix);
                ASSERT_TRUE(std::filesystem::exists(backup)) << "byte " << at;
                std::filesystem::remove(backup);
                EXPECT_EQ(MakeRepository()->FetchSettingData()->CurrentBGMVolume().Value(), 10);
            }
        }
    }
    EXPECT_GT(defaulted, static_cast<int>(bytes.size()));
}

// Damaged again and again, at start-up and under a save: every damaged file keeps a backup of its
// own, and no backup is ever written over by a later one.
TEST_F(DamagedFileSweepTest, EveryDamagedFileKeepsABackupOfItsOwn) {
    SaveDataStore& store = MakeStore();
    SaveSlot(2);
    const auto backups = [](const std::filesystem::path& file) {
        std::vector<std::string> kept;
        const std::string base = file.string() + std::string(platform::SaveFileService::BackupSuffix);
        for (const std::string& name : {base, base + ".2", base + ".3"})
            kept.push_back(std::filesystem::exists(name) ? ReadBytes(name) : "(none)");
        return kept;
    };
    const auto settings = FileOf(SaveDataRepository::SettingDataPath());
    for (const char* damaged : {"{\"SettingData\": \"GZ", "[1,2", "\x1f\x8b"}) {
        WriteBytes(settings, damaged);
        std::shared_ptr<SaveDataStore> restarted;
        ASSERT_NO_THROW(restarted = std::make_shared<SaveDataStore>(MakeRepository()));
        EXPECT_EQ(restarted->Setting()->CurrentMasterVolume().Value(), 100);
    }
    EXPECT_EQ(backups(settings), (std::vector<std::string>{"{\"SettingData\": \"GZ", "[1,2", "\x1f\x8b"}));

    // A slot saved over twice while its file is damaged.
    const auto slot = FileOf(SaveDataRepository::GameStorageDataPath(2));
    for (const char* damaged : {"{\"GameStorageData\":", "not a save"}) {
        WriteBytes(slot, damaged);
        SaveSlot(2);
        EXPECT_TRUE(Run(store.LoadGameStorage(2, {})));
    }
    EXPECT_EQ(backups(slot), (std::vector<std::string>{"{\"GameStorageData\":", "not a save", "(none)"}));
}

// A settings file that cannot be opened (a folder in its place) is not damaged: it is left where
// it is, nothing is written over it, and the game starts with the defaults.
TEST_F(DamagedFileSweepTest, ASettingsFileThatCannotBeOpenedIsLeftInPlace) {
    const auto settings = FileOf(SaveDataRepository::SettingDataPath());
    std::filesystem::create_directories(settings / "inside");
    std::shared_ptr<SaveDataStore> started;
    ASSERT_NO_THROW(started = std::make_shared<SaveDataStore>(MakeRepository()));
    EXPECT_EQ(started->Setting()->CurrentBGMVolume().Value(), 10);
    EXPECT_TRUE(std::filesystem::is_directory(settings / "inside"));
    EXPECT_FALSE(std::filesystem::exists(settings.string() + std::string(platform::SaveFileService::BackupSuffix)));
    ASSERT_TRUE(started->UnusableSaveLocation());
    EXPECT_EQ(*started->UnusableSaveLocation(), settings.string());
    // Saving the settings fails and still leaves it in place.
    const platform::WriteHandle written = started->SaveSettingData(*started->Setting());
    platform::SaveFileService::FinishInstanceWrites();
    ASSERT_TRUE(written && written->Failed());
    EXPECT_THROW(std::rethrow_exception(written->Error()), platform::StorageException);
    EXPECT_TRUE(std::filesystem::is_directory(settings / "inside"));
}

// Numbers no build of ours writes, typed into a real save: camera positions past the int range
// and past single precision, and a status at the largest int. Each reads into range, so
// nothing later converts a value that has no integer or sums past the largest one.
TEST_F(DamagedFileSweepTest, NumbersOutOfRangeReadIntoRange) {
    SaveDataStore& store = MakeStore();
    store.CurrentGameStorage()->GetItemStorage()->AddRuviStatusCount(StreamStatus::Status_Talk, 321);
    const int talk = store.CurrentGameStorage()->GetItemStorage()->GetRuviStatusRP(StreamStatus::Status_Talk).Value();
    SaveSlot(2);
    const std::string path = SaveDataRepository::GameStorageDataPath(2);
    const SaveJsonValue saved = StoredJson(SaveDataRepository::k_GameStorageDataSaveKeyName, path);
    for (const std::string x : {"2147483648", "-3e9", "1e30", "1e300", "-1.7e308"}) {
        SCOPED_TRACE(x);
        std::string text = saved.dump();
        const auto replace = [&text](const std::string& from, const std::string& to) {
            const auto at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        };
        SaveJsonValue system = saved["_systemStorage"];
        replace("\"_worldCameraPosition\":" + system["_worldCameraPosition"].dump(),
                "\"_worldCameraPosition\":{\"x\":" + x + ",\"y\":" + x + ",\"z\":-10.0}");
        replace("\"_officeCameraSize\":" + system["_officeCameraSize"].dump(), "\"_officeCameraSize\":" + x);
        for (const auto& status : saved["_itemStorage"]["_serializedRuviStatusList"]) {
            if (status["_count"] == talk) {
                replace(status.dump(), "{\"_styleName\":" + status["_styleName"].dump() + ",\"_count\":2147483647}");
            }
        }
        StoreJson(SaveDataRepository::k_GameStorageDataSaveKeyName, path, text);

        ASSERT_TRUE(Run(store.LoadGameStorage(2, {})));
        const SystemStorage& loaded = *store.CurrentGameStorage()->GetSystemStorage();
        const platform::Vector3 camera = loaded.WorldCameraPosition();
        EXPECT_TRUE(std::isfinite(camera.x) && std::abs(camera.x) <= SystemStorage::MaxCameraCoordinate);
        EXPECT_TRUE(std::isfinite(camera.y) && std::abs(camera.y) <= SystemStorage::MaxCameraCoordinate);
        EXPECT_TRUE(std::isfinite(loaded.OfficeCameraSize()));
        // The camera's cell, as the map's cursor takes it (a conversion the sanitizer build checks).
        const platform::Vector3Int cell = platform::Tilemap::WorldToCell(camera);
        EXPECT_LE(std::abs(static_cast<long long>(cell.x)), 1000000);
        ItemStorage& items = *store.CurrentGameStorage()->GetItemStorage();
        EXPECT_EQ(items.GetRuviStatusRP(StreamStatus::Status_Talk).Value(), ItemStorage::StatusCap);
    }
}

// A tutorial's saved step is an index into its steps: read from a damaged save, one below the
// first reads as the first; one past the last is kept for the tutorial to count as completed.
TEST_F(DamagedFileSweepTest, SavedTutorialStepsReadIntoRange) {
    SaveDataStore& store = MakeStore();
    store.CurrentGameStorage()->GetSystemStorage()->SetTutorialProgress("Tutorial01", 3);
    SaveSlot(2);
    const std::string path = SaveDataRepository::GameStorageDataPath(2);
    SaveJsonValue saved = StoredJson(SaveDataRepository::k_GameStorageDataSaveKeyName, path);
    const std::pair<long long, int> steps[] = {{-1, 0}, {-3, 0}, {-2147483647, 0}, {-2147483648LL, 0},
                                               {26, 26}, {2147483647, 2147483647}};
    for (const auto& [written, read] : steps) {
        SCOPED_TRACE(written);
        saved["_systemStorage"]["_tutorialProgressValues"] = SaveJsonValue::array({written});
        StoreJson(SaveDataRepository::k_GameStorageDataSaveKeyName, path, saved.dump());
        ASSERT_TRUE(Run(store.LoadGameStorage(2, {})));
        const SystemStorage& system = *store.CurrentGameStorage()->GetSystemStorage();
        EXPECT_TRUE(system.IsTutorialInProgress("Tutorial01"));
        EXPECT_EQ(system.GetTutorialProgress("Tutorial01"), read);
    }
}

// A value nested far deeper than any file of ours, followed by a sibling key: building it used to
// copy the deep value recursively until the stack ran out, at start-up (settings), on the load page
// (summary) and on Continue (state). Each must read as damaged instead.
TEST_F(DamagedFileSweepTest, DeeplyNestedFilesReadAsDamaged) {
    const auto bomb = [](char open, std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += open == '[' ? "[" : "{\"a\":";
        text += "0";
        text += std::string(depth, open == '[' ? ']' : '}');
        return text;
    };
    SaveDataStore& store = MakeStore();
    store.CurrentGameStorage()->GetSystemStorage()->SetDateCount(55);
    SaveSlot(2);
    SaveSlot(3);
    for (const char open : {'[', '{'}) {
        for (const std::size_t depth : {std::size_t{300}, std::size_t{60000}}) {
            SCOPED_TRACE(std::string(1, open) + " x" + std::to_string(depth));
            const std::string deep = bomb(open, depth);

            // Settings: the defaults, with the damaged text kept beside.
            StoreJson(SaveDataRepository::k_SettingDataSaveKeyName, SaveDataRepository::SettingDataPath(),
                      "{\"_bgmVolume\":" + deep + ",\"_masterVolume\":70}");
            std::shared_ptr<SaveDataStore> restarted;
            ASSERT_NO_THROW(restarted = std::make_shared<SaveDataStore>(MakeRepository()));
            EXPECT_EQ(restarted->Setting()->CurrentMasterVolume().Value(), 100);
            auto backup = FileOf(SaveDataRepository::SettingDataPath());
            backup += std::string(platform::SaveFileService::BackupSuffix);
            EXPECT_TRUE(std::filesystem::exists(backup));
            std::filesystem::remove(backup);

            // A summary: the slot is listed as empty, and its files are left alone.
            StoreJson(SaveDataRepository::k_SaveDisplayKeyName, SaveDataRepository::SaveDisplayPath(2),
                      "{\"_index\":" + deep + ",\"_dateCount\":9}");
            std::vector<std::optional<SaveDisplay>> page;
            ASSERT_NO_THROW(page = store.FetchSaveDisplayDataRange(1, 5));
            EXPECT_FALSE(page[1].has_value());
            EXPECT_TRUE(page[2].has_value());

            // A state: Continue fails with the slot's message; the slot next to it still loads.
            StoreJson(SaveDataRepository::k_GameStorageDataSaveKeyName, SaveDataRepository::GameStorageDataPath(2),
                      "{\"_systemStorage\":" + deep + ",\"_itemStorage\":{}}");
            try {
                Run(store.LoadGameStorage(2, {}));
                ADD_FAILURE() << "a nested state loaded";
            } catch (const SaveDataException& error) {
                EXPECT_STREQ(error.what(), "Failed to load save data from slot 2");
            }
            EXPECT_TRUE(Run(store.LoadGameStorage(3, {})));
            EXPECT_EQ(store.CurrentGameStorage()->GetSystemStorage()->CurrentDateCount().Value(), 55);

            // The same shape in the files themselves, around their one value.
            WriteBytes(FileOf(SaveDataRepository::SaveDisplayPath(2)), "{\"SaveDisplay\":" + deep + ",\"x\":\"\"}");
            WriteBytes(FileOf(SaveDataRepository::GameStorageDataPath(2)), "{\"GameStorageData\":" + deep + ",\"x\":\"\"}");
            ASSERT_NO_THROW(page = store.FetchSaveDisplayDataRange(1, 5));
            EXPECT_FALSE(page[1].has_value());
            EXPECT_FALSE(Run(store.LoadGameStorage(2, {})));
            SaveSlot(2);
        }
    }
}

}  // namespace
