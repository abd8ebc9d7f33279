
/*
 * Drives a save repository against real files and checks both what it returns and what is left on
 * disk. Tests plant settings, slot summaries or slot states, as good JSON, damaged bytes or whole
 * save files with a wrong key, then open the repository and read, write or ask for saves. Settings
 * recover from damage by falling back to defaults with a backup, while a slot has two files that
 * must both be present to count as a save. Much of the order inside a test matters, because
 * opening the repository can write settings and asking for saves can delete files.
 */
#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Constants/GameInfo.h"
#include "Platform/Log.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/StorageException.h"
#include "Repository/Save/SaveDataException.h"
#include "support/Game/GameTestFixture.h"
#include "support/GzipTestData.h"

using namespace game;
using namespace game::testing;

namespace {

// These names are the keys under which the text is stored inside a save file. SummaryKey is also
// the name of the folder that holds the summaries, which the test that blocks that folder relies
// on.
constexpr std::string_view SettingKey = SaveDataRepository::k_SettingDataSaveKeyName;
constexpr std::string_view StateKey = SaveDataRepository::k_GameStorageDataSaveKeyName;
constexpr std::string_view SummaryKey = SaveDataRepository::k_SaveDisplayKeyName;

class SaveDataRepositoryTest : public GameTestFixture {
protected:
    std::string SettingPath() const { return SaveDataRepository::SettingDataPath(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(FileOf(name)); }
    // The suffix is joined with +=, which extends the file name itself; /= would instead look for
    // the backup inside a folder named like the save file.
    std::filesystem::path BackupOf(const std::string& name) const {
        auto file = FileOf(name);
        file += std::string(platform::SaveFileService::BackupSuffix);
        return file;
    }
};

// ---- names ----

TEST(SaveDataRepositoryNames, SlotFilesCarryTheSlotNumberWithTwoDigitsAfterTheSign) {
    // The digits are padded apart from the sign: -1 becomes -01 and 5 becomes 05. Padding the
    // whole number to a width of two would turn -1 into "-1" and miss the files already named this
    // way.
    const struct {
        int slot;
        const char* state;
        const char* summary;
    } cases[] = {
        {-1, "SaveData/GameStorageData/GameStorageData-01", "SaveData/SaveDisplay/SaveDisplay-01"},
        {1, "SaveData/GameStorageData/GameStorageData01", "SaveData/SaveDisplay/SaveDisplay01"},
        {5, "SaveData/GameStorageData/GameStorageData05", "SaveData/SaveDisplay/SaveDisplay05"},
        {50, "SaveData/GameStorageData/GameStorageData50", "SaveData/SaveDisplay/SaveDisplay50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveDataRepository::GameStorageDataPath(c.slot), c.state) << c.slot;
        EXPECT_EQ(SaveDataRepository::SaveDisplayPath(c.slot), c.summary) << c.slot;
    }
    EXPECT_EQ(SaveDataRepository::SettingDataPath(), "SaveData/SettingData");
}

// ---- settings ----

TEST_F(SaveDataRepositoryTest, AFirstStartWritesTheDefaultSettings) {
    // Opening the repository is enough to create the settings file; the test makes no save call.
    MakeRepository();
    ASSERT_TRUE(Files().KeyExists(SettingKey, SettingPath()));
    const SaveJsonValue json = StoredJson(SettingKey, SettingPath());
    const char* keys[] = {"_version",    "_language",   "_masterVolume", "_bgmVolume",
                          "_seVolume",   "_voiceVolume", "_windowMode",  "_windowSize",
                          "_gameSpeed",  "_autoSpeed",   "_isShowSupportCharacter"};
    std::vector<std::string> written;
    // The keys are compared as a list, not a set, so the test fixes their order in the file as
    // well as their names. A field that is added, dropped or moved in the written settings needs
    // the same change in the table above.
    for (const auto& [key, value] : json.items()) written.push_back(key);
    EXPECT_EQ(written, std::vector<std::string>(std::begin(keys), std::end(keys)));
    // Load returns the stored text itself, so this shows that the defaults go to disk in
    // compressed form.
    EXPECT_TRUE(CompressionUtils::IsCompressedData(Files().Load(SettingKey, SettingPath())));
}

TEST_F(SaveDataRepositoryTest, SettingsHoldingOnlyAVersionReadAsTheDefaults) {
    StoreJson(SettingKey, SettingPath(), R"({"_version":"0.1"})");
    const auto setting = MakeRepository()->FetchSettingData();
    // The version comes from the running game, so the stored 0.1 does not survive the read. The
    // fields below are absent from the file, and each falls back to its own default.
    EXPECT_EQ(setting->Version(), GameInfo::Version);
    EXPECT_EQ(setting->CurrentLanguage().Value(), Language::ja);  // the detected language
    EXPECT_EQ(setting->CurrentMasterVolume().Value(), 100);
    EXPECT_EQ(setting->CurrentBGMVolume().Value(), 10);
    EXPECT_EQ(setting->CurrentSEVolume().Value(), 10);
    EXPECT_EQ(setting->CurrentVoiceVolume().Value(), 10);
    EXPECT_EQ(setting->CurrentWindowMode().Value(), WindowMode::Window);
    EXPECT_EQ(setting->CurrentWindowSize().Value(), WindowSize::Size_1600_900);
    EXPECT_EQ(setting->CurrentGameSpeed().Value(), GameSpeed::Normal);
    EXPECT_EQ(setting->CurrentAutoSpeed().Value(), AutoSpeed::Normal);
    EXPECT_TRUE(setting->CurrentIsShowSupportCharacter().Value());
}

TEST_F(SaveDataRepositoryTest, StoredSettingsAreKeptAndBroughtIntoRange) {
    // Absent fields give the defaults 100, 10, 10 and 10. Volumes are clamped to 0 to 100, so 300
    // gives 100 and -5 gives 0, but an unknown window size such as 99 or language such as -3 gives
    // the default instead of the nearest value. A wrong type, such as "loud", costs just that
    // field: the window size beside it is kept. The last case needs clamping before narrowing:
    // 1099511627776 is 2^40, whose low 32 bits are 0, and 18446744073709551615 read as signed
    // would be -1, yet both must give 100.
    const struct {
        const char* json;
        int master, bgm, se, voice;
        WindowSize size;
        Language language;
    } cases[] = {
        {R"({"_bgmVolume":55,"_language":4})", 100, 55, 10, 10, WindowSize::Size_1600_900, Language::ko},
        {R"({"_masterVolume":300,"_seVolume":-5,"_voiceVolume":100})", 100, 10, 0, 100, WindowSize::Size_1600_900,
         Language::ja},
        {R"({"_windowSize":99,"_language":-3,"_bgmVolume":0})", 100, 0, 10, 10, WindowSize::Size_1600_900,
         Language::ja},
        {R"({"_windowSize":3,"_bgmVolume":"loud"})", 100, 10, 10, 10, WindowSize::Size_1920_1080, Language::ja},
        {R"({"_bgmVolume":1099511627776,"_seVolume":-1099511627776,"_voiceVolume":18446744073709551615})", 100, 100,
         0, 100, WindowSize::Size_1600_900, Language::ja},
    };
    for (const auto& c : cases) {
        StoreJson(SettingKey, SettingPath(), c.json);
        const auto setting = MakeRepository()->FetchSettingData();
        EXPECT_EQ(setting->CurrentMasterVolume().Value(), c.master) << c.json;
        EXPECT_EQ(setting->CurrentBGMVolume().Value(), c.bgm) << c.json;
        EXPECT_EQ(setting->CurrentSEVolume().Value(), c.se) << c.json;
        EXPECT_EQ(setting->CurrentVoiceVolume().Value(), c.voice) << c.json;
        EXPECT_EQ(setting->CurrentWindowSize().Value(), c.size) << c.json;
        EXPECT_EQ(setting->CurrentLanguage().Value(), c.language) << c.json;
    }
}

TEST_F(SaveDataRepositoryTest, PlainJsonIsReadLikeCompressedText) {
    StoreJson(SettingKey, SettingPath(), R"({"_bgmVolume":42})", /*compressed=*/false);
    EXPECT_EQ(MakeRepository()->FetchSettingData()->CurrentBGMVolume().Value(), 42);
}

TEST_F(SaveDataRepositoryTest, ASettingsFileWithoutItsKeyIsReplacedByTheDefaultsAndKeptAside) {
    // The file is a readable save file that merely lacks the settings key. It is treated like
    // damage: the whole file is replaced, the foreign key included, and a backup is left beside
    // it.
    Files().Save("Other", "x", SettingPath());
    MakeRepository();
    EXPECT_TRUE(Files().KeyExists(SettingKey, SettingPath()));
    EXPECT_FALSE(Files().KeyExists("Other", SettingPath()));
    EXPECT_TRUE(std::filesystem::exists(BackupOf(SettingPath())));
}

TEST_F(SaveDataRepositoryTest, DamagedSettingsGiveTheDefaultsWrittenBackWithTheDamagedTextKept) {
    // The first three cases are readable save files whose settings value is bad; in the last one
    // the file itself cannot be parsed. Both levels must end in the same repair.
    const struct {
        const char* what;
        std::string fileBytes;
    } cases[] = {
        {"value not JSON", R"({"SettingData":"not json at all"})"},
        {"broken gzip", R"({"SettingData":"GZIP:AAAAAAAA"})"},
        {"value an array", R"({"SettingData":"[1,2]"})"},
        {"file not a save file", "\x01\x02 garbage"},
    };
    for (const auto& c : cases) {
        WriteBytes(FileOf(SettingPath()), c.fileBytes);
        // Each case starts without a backup, so the one read below must have been made from this
        // case's bytes.
        std::filesystem::remove(BackupOf(SettingPath()));
        // Capturing starts before the repository is made, because opening it can already repair
        // the file and log the warning.
        platform::ScopedLogCapture log;
        const auto setting = MakeRepository()->FetchSettingData();
        EXPECT_EQ(setting->CurrentBGMVolume().Value(), 10) << c.what;
        EXPECT_EQ(setting->CurrentMasterVolume().Value(), 100) << c.what;
        // The backup is compared byte for byte: the damaged text is kept as found, not parsed and
        // written again.
        EXPECT_EQ(ReadBytes(BackupOf(SettingPath())), c.fileBytes) << c.what;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "settings")) << c.what;
        // The defaults replace the damaged file, so the next start reads them without repair.
        const SaveJsonValue written = StoredJson(SettingKey, SettingPath());
        EXPECT_EQ(written["_bgmVolume"], 10) << c.what;
    }
}

TEST_F(SaveDataRepositoryTest, SettingsWrittenAreReadBack) {
    auto repository = MakeRepository();
    auto setting = repository->FetchSettingData();
    setting->SetBGMVolume(77);
    setting->SetWindowMode(WindowMode::Full);
    repository->SaveSettingData(*setting);
    // A second repository does the reading, so the values have to come from the file and not from
    // the settings object changed above.
    const auto read = MakeRepository()->FetchSettingData();
    EXPECT_EQ(read->CurrentBGMVolume().Value(), 77);
    EXPECT_EQ(read->CurrentWindowMode().Value(), WindowMode::Full);
}

// ---- slots ----

TEST_F(SaveDataRepositoryTest, HalfSlotsAreFoundEmptyAndCleanedUp) {
    auto repository = MakeRepository();
    // Slot 3 gets a summary without a state and slot -1 a state without a summary. They are
    // planted after the repository is opened, so the call below is what has to deal with them.
    StoreJson(SummaryKey, SaveDataRepository::SaveDisplayPath(3), R"({"_index":3})");
    StoreJson(StateKey, SaveDataRepository::GameStorageDataPath(-1), "{}");
    // Asking for saves has a side effect: a slot with just one of its two files is no save, and
    // the lone file is deleted during the search.
    EXPECT_FALSE(repository->HasSaveDataList());
    EXPECT_FALSE(Exists(SaveDataRepository::SaveDisplayPath(3)));
    EXPECT_FALSE(Exists(SaveDataRepository::GameStorageDataPath(-1)));
}

TEST_F(SaveDataRepositoryTest, ASlotWhoseOtherFileCannotBeReadIsLeftAlone) {
    auto repository = MakeRepository();
    StoreJson(SummaryKey, SaveDataRepository::SaveDisplayPath(4), R"({"_index":4})");
    // A file that is present but unreadable must not be taken for a missing one. If it were, slot
    // 4 would look like a half slot, and the cleanup would delete a summary whose game might still
    // be rescued.
    WriteBytes(FileOf(SaveDataRepository::GameStorageDataPath(4)), "{\"GameStorageData\":\"tru");  // cut short
    StoreJson(SummaryKey, SaveDataRepository::SaveDisplayPath(6), R"({"_index":6})");
    Files().Save("Stray", "x", SaveDataRepository::GameStorageDataPath(6));  // whole, but without its key
    // Neither slot counts as a save, yet the files of both stay. The cleanup acts on a file that
    // is truly absent, not on one that is cut short or lacks its key.
    EXPECT_FALSE(repository->HasSaveDataList());
    for (int slot : {4, 6}) {
        EXPECT_TRUE(Exists(SaveDataRepository::SaveDisplayPath(slot))) << slot;
        EXPECT_TRUE(Exists(SaveDataRepository::GameStorageDataPath(slot))) << slot;
    }
}

TEST_F(SaveDataRepositoryTest, AnyWholeSlotCountsAsASave) {
    // These are the special slot -1 and the two ends of the range 1 to 50, so a search that skips
    // the negative slot or stops one short fails here.
    for (int slot : {-1, 1, 50}) {
        auto repository = MakeRepository();
        // Empty records are enough, because a slot counts as whole by having both keys, not by
        // what they hold. Loading such a state is a different matter: an empty record is refused
        // there.
        StoreJson(SummaryKey, SaveDataRepository::SaveDisplayPath(slot), "{}");
        StoreJson(StateKey, SaveDataRepository::GameStorageDataPath(slot), "{}");
        EXPECT_TRUE(repository->HasSaveDataList()) << slot;
        // Deleting takes the slot out of the search again, which also leaves no save behind for
        // the next pass of the loop.
        repository->DeleteSaveData(slot);
        EXPECT_FALSE(repository->HasSaveDataList()) << slot;
    }
}

TEST_F(SaveDataRepositoryTest, AGameStateThatIsNotARecordFailsItsLoadAndStays) {
    auto repository = MakeRepository();
    // The texts fail at different steps: parsing, the check that the JSON is an object, and
    // unpacking. The caller sees the same exception for all three.
    for (const char* text : {"not json", "[1,2,3]", "GZIP:@@@@"}) {
        StoreJson(StateKey, SaveDataRepository::GameStorageDataPath(3), text, /*compressed=*/false);
        try {
            repository->FetchGameStorageData(3);
            // Reaching this line means that nothing was thrown. The try block is used because the
            // message, which names the slot, is checked too.
            ADD_FAILURE() << "read " << text;
        } catch (const SaveDataException& error) {
            EXPECT_STREQ(error.what(), "Failed to load save data from slot 3");
        }
        // A failed load leaves the stored state in place, so a later attempt still finds it.
        EXPECT_TRUE(Files().KeyExists(StateKey, SaveDataRepository::GameStorageDataPath(3)));
    }
}

TEST_F(SaveDataRepositoryTest, AnEmptyOrUnreadableSlotGivesNothing) {
    auto repository = MakeRepository();
    // An empty slot is an ordinary answer, so it gives null instead of an exception. Slot 8 below
    // has files that cannot be parsed at all and is answered the same way, whereas a readable file
    // with a bad state under its key throws.
    EXPECT_EQ(repository->FetchGameStorageData(7), nullptr);
    EXPECT_FALSE(repository->FetchSaveDisplay(7));
    WriteBytes(FileOf(SaveDataRepository::GameStorageDataPath(8)), "garbage");
    WriteBytes(FileOf(SaveDataRepository::SaveDisplayPath(8)), "garbage");
    EXPECT_EQ(repository->FetchGameStorageData(8), nullptr);
    EXPECT_FALSE(repository->FetchSaveDisplay(8));
    // Reading is lenient about the number itself: slot 0 gives null, while the writing calls throw
    // for it.
    EXPECT_EQ(repository->FetchGameStorageData(0), nullptr);  // no such slot
}

TEST_F(SaveDataRepositoryTest, ASummaryThatIsNotARecordIsListedAsEmptyWithAWarning) {
    auto repository = MakeRepository();
    StoreJson(SummaryKey, SaveDataRepository::SaveDisplayPath(2), "{{{{", /*compressed=*/false);
    platform::ScopedLogCapture log;
    // A broken summary gives an empty result and a warning naming the slot, where a broken state
    // throws. The file is not removed.
    EXPECT_FALSE(repository->FetchSaveDisplay(2));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "slot 2"));
    EXPECT_TRUE(Exists(SaveDataRepository::SaveDisplayPath(2)));
}

TEST_F(SaveDataRepositoryTest, ASummaryIsStampedWithTheLocalTimeAndReadsBack) {
    auto repository = MakeRepository();
    // The money is above 2147483647, the largest 32-bit int, so it comes back intact only if each
    // step from here to the file and back keeps 64 bits.
    const SaveDisplay summary = repository->CreateDisplaySaveData(-1, 400, true, false, 12'345'678'901LL, 77);
    EXPECT_EQ(summary.SaveDate(), "2024/03/05 07:08:09");
    repository->SaveSaveDisplayData(-1, summary);
    const SaveJsonValue json = StoredJson(SummaryKey, SaveDataRepository::SaveDisplayPath(-1));
    // The exact text fixes key names, their order and the plain number format, so a change to any
    // of them shows up here as a change of the save format.
    EXPECT_EQ(json.dump(), R"({"_index":-1,"_dateCount":400,"_isStoryClear":true,"_isGameClear":false,)"
                           R"("_saveDate":"2024/03/05 07:08:09","_money":12345678901,"_fanCount":77})");
    const auto read = repository->FetchSaveDisplay(-1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Money(), 12'345'678'901LL);
    EXPECT_EQ(read->Index(), -1);
}

TEST_F(SaveDataRepositoryTest, ASummarysDayCountIsBroughtIntoRange) {
    auto repository = MakeRepository();
    // The day count saturates at both ends of 0 to 2147483647. Cutting 2^40 down to 32 bits would
    // give 0 instead of the upper limit, so the range check must come before the conversion.
    const struct {
        const char* json;
        int dateCount;
    } cases[] = {{R"({"_dateCount":1099511627776})", 2147483647}, {R"({"_dateCount":-5})", 0}, {R"({"_dateCount":9})", 9}};
    for (const auto& c : cases) {
        StoreJson(SummaryKey, SaveDataRepository::SaveDisplayPath(2), c.json);
        const auto summary = repository->FetchSaveDisplay(2);
        ASSERT_TRUE(summary) << c.json;
        EXPECT_EQ(summary->DateCount(), c.dateCount) << c.json;
    }
}

TEST_F(SaveDataRepositoryTest, AGameStateReadsBackSetUp) {
    auto repository = MakeRepository();
    auto storage = repository->GetInitGameStorageData();
    // The new state is set up before it is changed. The 1250 expected below is the 250 added here
    // on top of 1000 already held; granting the starting money a second time on load would give
    // 2250.
    storage->Initialize();
    storage->GetItemStorage()->AddItemCount(ItemName::Item_Money, 250);
    storage->GetSystemStorage()->SetDateCount(30);
    repository->SaveGameStorageData(9, storage);
    EXPECT_EQ(StoredJson(StateKey, SaveDataRepository::GameStorageDataPath(9)).begin().key(), "_systemStorage");
    // The loaded state is used straight away without a call to Initialize, so the fetch has to
    // return it ready for use.
    const auto read = repository->FetchGameStorageData(9);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetItemStorage()->GetItemCountRP(ItemName::Item_Money).Value(), 1250);
    EXPECT_EQ(read->GetSystemStorage()->CurrentDateCount().Value(), 30);
}

TEST_F(SaveDataRepositoryTest, WritesRefuseNumbersThatAreNoSlot) {
    auto repository = MakeRepository();
    auto storage = repository->GetInitGameStorageData();
    // The values lie just outside the valid slots -1 and 1 to 50. A write to a wrong number is a
    // caller's mistake and throws std::invalid_argument, not the SaveDataException of a failed
    // load.
    for (int slot : {0, -2, 51}) {
        EXPECT_THROW(repository->SaveGameStorageData(slot, storage), std::invalid_argument) << slot;
        EXPECT_THROW(repository->SaveSaveDisplayData(slot, SaveDisplay{}), std::invalid_argument) << slot;
    }
}

TEST_F(SaveDataRepositoryTest, AWriteOverADamagedFileKeepsTheDamagedOneAside) {
    auto repository = MakeRepository();
    const std::string path = SaveDataRepository::SaveDisplayPath(5);
    WriteBytes(FileOf(path), "damaged");
    // The write succeeds although the old file cannot be read, but it must move the old bytes to
    // the backup first, or they would be lost.
    repository->SaveSaveDisplayData(5, repository->CreateDisplaySaveData(5, 1, false, false, 2, 3));
    EXPECT_EQ(repository->FetchSaveDisplay(5)->FanCount(), 3);
    EXPECT_EQ(ReadBytes(BackupOf(path)), "damaged");
}

TEST_F(SaveDataRepositoryTest, AFileWhereTheSummaryFolderShouldBeDeletesNoGame) {
    auto repository = MakeRepository();
    for (int slot : {-1, 1, 2}) {
        StoreJson(SummaryKey, SaveDataRepository::SaveDisplayPath(slot), "{}");
        StoreJson(StateKey, SaveDataRepository::GameStorageDataPath(slot), R"({"_systemStorage":{}})");
    }
    const auto folder = Folder() / "SaveData" / std::string(SummaryKey);
    // The folder has to go before the next line can create a plain file under the same name. From
    // then on no summary path can be reached, while the three states are still there.
    std::filesystem::remove_all(folder);
    WriteBytes(folder, "not a folder");
    platform::ScopedLogCapture log;
    // If an unreachable summary counted as missing, all three slots would look like half slots and
    // the cleanup would delete every state. The lookup failure has to be kept apart from absence.
    EXPECT_FALSE(repository->HasSaveDataList());
    for (int slot : {-1, 1, 2}) EXPECT_TRUE(Exists(SaveDataRepository::GameStorageDataPath(slot))) << slot;
    EXPECT_EQ(ReadBytes(folder), "not a folder");
}

TEST_F(SaveDataRepositoryTest, AStateHoldingNoneOfTheGamesRecordsFailsItsLoad) {
    auto repository = MakeRepository();
    // Both texts are valid JSON objects but hold no known record at the top level. The familiar
    // field name inside "other" does not help, because it sits in an unknown record. Accepting
    // them would load an empty game over a lost one.
    for (const char* json : {"{}", R"({"_unknown":1,"other":{"_currentDateCount":5}})"}) {
        StoreJson(StateKey, SaveDataRepository::GameStorageDataPath(3), json);
        try {
            repository->FetchGameStorageData(3);
            ADD_FAILURE() << "loaded " << json;
        } catch (const SaveDataException& error) {
            EXPECT_STREQ(error.what(), "Failed to load save data from slot 3");
        }
        EXPECT_TRUE(Files().KeyExists(StateKey, SaveDataRepository::GameStorageDataPath(3)));
    }
}

TEST_F(SaveDataRepositoryTest, AStateOfAnOlderBuildOrWithAWrongTypedFieldLoadsWithDefaultsAndAWarning) {
    auto repository = MakeRepository();
    // One known record is enough for a load. A missing record, a field of the wrong type or a
    // record that is no object costs just that part: "thirty" gives day 0, while the 12 beside the
    // bad _mapStorage is kept. The warning names the part that was defaulted.
    const struct {
        const char* json;
        int dateCount;
        const char* warning;
    } cases[] = {
        {R"({"_systemStorage":{"_currentDateCount":30}})", 30, "_itemStorage"},
        {R"({"_systemStorage":{"_currentDateCount":"thirty","_isStoryClear":true},"_itemStorage":{}})", 0,
         "_currentDateCount"},
        {R"({"_systemStorage":{"_currentDateCount":12},"_mapStorage":7})", 12, "_mapStorage"},
    };
    for (const auto& c : cases) {
        StoreJson(StateKey, SaveDataRepository::GameStorageDataPath(3), c.json);
        // A capture for each case keeps a warning logged by an earlier one from satisfying the
        // check.
        platform::ScopedLogCapture log;
        const auto storage = repository->FetchGameStorageData(3);
        ASSERT_NE(storage, nullptr) << c.json;
        EXPECT_EQ(storage->GetSystemStorage()->CurrentDateCount().Value(), c.dateCount) << c.json;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, c.warning)) << c.json;
    }
}

TEST_F(SaveDataRepositoryTest, TextsThatInflatePastAnySaveAreDamaged) {
    // 32 shifted left by 20 is 33554432 bytes of blanks once unpacked, though blanks after a JSON
    // object do not make it invalid.
    constexpr std::size_t Blanks = std::size_t(32) << 20;
    // The text is already packed, so StoreJson must not compress it again. Its content would be
    // good settings with volume 55; getting 10 back shows that the size alone made it count as
    // damaged.
    StoreJson(SettingKey, SettingPath(), StoredGzipOfBlanks(R"({"_bgmVolume":55})", Blanks), /*compressed=*/false);
    platform::ScopedLogCapture log;
    const auto setting = MakeRepository()->FetchSettingData();
    EXPECT_EQ(setting->CurrentBGMVolume().Value(), 10);
    EXPECT_TRUE(std::filesystem::exists(BackupOf(SettingPath())));
    EXPECT_EQ(StoredJson(SettingKey, SettingPath())["_bgmVolume"], 10);

    // The same oversized text in a slot ends in an exception, since a state has no defaults to
    // fall back on as settings do.
    auto repository = MakeRepository();
    StoreJson(StateKey, SaveDataRepository::GameStorageDataPath(4),
              StoredGzipOfBlanks(R"({"_systemStorage":{"_currentDateCount":30}})", Blanks), /*compressed=*/false);
    try {
        repository->FetchGameStorageData(4);
        ADD_FAILURE() << "loaded";
    } catch (const SaveDataException& error) {
        EXPECT_STREQ(error.what(), "Failed to load save data from slot 4");
    }
}

TEST_F(SaveDataRepositoryTest, TheGamesRepositoryOutlivesAServiceReplacedByAnotherDataFolder) {
    MakeRepository();  // the master data
    const auto previous = platform::DataFolder::Root();
    // Puts the old root back through a destructor, because a failing ASSERT returns from the test
    // early and later tests would otherwise run in the wrong folder.
    struct Restore {
        std::filesystem::path root;
        ~Restore() { platform::DataFolder::SetRoot(root); }
    } restore{previous};
    platform::DataFolder::SetRoot(Folder() / "first");
    // The repository must be built between the two SetRoot calls, while the first folder is
    // current; only then does the second call replace the service under a living repository.
    SaveDataRepository repository(GameStore::Instance()->Static.Shared());
    platform::DataFolder::SetRoot(Folder() / "second");
    ASSERT_EQ(platform::SaveFileService::Instance().Root(), Folder() / "second");  // a new service

    // From here each call has to find the current service. A reference kept since construction
    // would point at the replaced one.
    auto setting = repository.FetchSettingData();
    setting->SetBGMVolume(33);
    repository.SaveSettingData(*setting);
    EXPECT_EQ(repository.FetchSettingData()->CurrentBGMVolume().Value(), 33);
    // The path is resolved through the new service, so this proves that the settings went to the
    // second folder and not to the first.
    EXPECT_TRUE(std::filesystem::exists(platform::SaveFileService::Instance().FullPath(SettingPath())));
}

}  // namespace
