/*
 * Exercises PreferenceStore against real files. Values set through one store are read back through
 * another on the same path, which shows that a setter's value is on disk and not just in memory.
 * The other tests cover reads of the wrong kind, a file that does not parse, a path that cannot be
 * opened and a write that fails partway.
 */
#include "Platform/Storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Log.h"
#include "Platform/Storage/StorageException.h"
#include "support/TestFolder.h"

using namespace game::platform;
using game::test::FreshTestFolder;
using game::test::ReadWholeFile;
using game::test::WriteWholeFile;

namespace {

TEST(PreferenceStore, ValuesSurviveANewStoreOverTheSameFile) {
    auto file = FreshTestFolder() / "Preferences.json";
    {
        // The inner scope ends the first store before the file is opened again.
        PreferenceStore store(file);
        store.SetString("KeyBindingOverrides", "{\"bindings\":[]}");
        store.SetInt("Count", -7);
        store.SetFloat("Volume", 0.25f);
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("KeyBindingOverrides"), "{\"bindings\":[]}");
    EXPECT_EQ(reopened.GetInt("Count"), -7);
    EXPECT_FLOAT_EQ(reopened.GetFloat("Volume"), 0.25f);
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_EQ(reopened.GetInt("Gone", 42), 42);
}

TEST(PreferenceStore, AValueReadAsTheWrongKindGivesTheDefault) {
    PreferenceStore store(FreshTestFolder() / "Preferences.json");
    store.SetString("Text", "12");
    store.SetFloat("Real", 1.5f);
    store.SetInt("Whole", 3);
    EXPECT_EQ(store.GetInt("Text", -1), -1);
    EXPECT_EQ(store.GetInt("Real", -1), -1);
    EXPECT_EQ(store.GetString("Whole", "none"), "none");
    // A whole number may be read as a float, 3 as 3.0, but not the other way round: 1.5 read as an
    // int gave the default above, not 1.
    EXPECT_FLOAT_EQ(store.GetFloat("Whole"), 3.0f);
}

TEST(PreferenceStore, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    auto folder = FreshTestFolder();
    // Cut off after the comma, so the text as a whole is not valid JSON. The Count entry looks
    // readable, yet the store must not pick it out.
    WriteWholeFile(folder / "Preferences.json", "{\"Count\": 3,");
    ScopedLogCapture log;
    PreferenceStore store(folder / "Preferences.json");
    EXPECT_FALSE(store.HasKey("Count"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
    EXPECT_EQ(ReadWholeFile(folder / "Preferences.json.damaged"), "{\"Count\": 3,");
    store.SetInt("Count", 4);
    EXPECT_EQ(PreferenceStore(folder / "Preferences.json").GetInt("Count"), 4);

    // Damaged a second time: the first backup stays, the second gets a name of its own.
    WriteWholeFile(folder / "Preferences.json", "[\"again\"");
    EXPECT_FALSE(PreferenceStore(folder / "Preferences.json").HasKey("Count"));
    EXPECT_EQ(ReadWholeFile(folder / "Preferences.json.damaged"), "{\"Count\": 3,");
    EXPECT_EQ(ReadWholeFile(folder / "Preferences.json.damaged.2"), "[\"again\"");
}

TEST(PreferenceStore, AFileThatCannotBeOpenedIsLeftInPlaceAndNotWrittenOver) {
    auto folder = FreshTestFolder();
    // A folder in the file's place stands for any file the system will not open.
    std::filesystem::create_directories(folder / "Preferences.json" / "inside");
    ScopedLogCapture log;
    PreferenceStore store(folder / "Preferences.json");
    EXPECT_EQ(store.GetInt("Count", 7), 7);
    // The contents are unknown here, so unlike damage this gives no backup and no fresh start:
    // reads fall back to defaults and the write is refused.
    EXPECT_THROW(store.SetInt("Count", 4), StorageException);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Preferences.json" / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Preferences.json.damaged"));
}

TEST(PreferenceStore, FailedWriteKeepsTheOldValueInMemoryAndOnDisk) {
    auto file = FreshTestFolder() / "Preferences.json";
    PreferenceStore store(file);
    store.SetInt("Count", 1);
    // The hook throws during the write, so the 2 must end up neither in memory nor in the file.
    store.SetWriteFaultHookForTests([](const std::filesystem::path&) { throw std::runtime_error("disk full"); });
    EXPECT_THROW(store.SetInt("Count", 2), std::runtime_error);
    EXPECT_EQ(store.GetInt("Count"), 1);
    EXPECT_EQ(PreferenceStore(file).GetInt("Count"), 1);
    // NaN has no form in JSON, so it is refused with a StorageException even though the failing
    // hook is still set.
    EXPECT_THROW(store.SetFloat("Volume", std::nanf("")), StorageException);
}

}  // namespace
