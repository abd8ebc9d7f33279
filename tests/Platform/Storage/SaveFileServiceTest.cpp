/*
 * Checks how SaveFileService maps slash-separated names to .sav files under a root folder, and
 * which error each kind of trouble gives. The fixture's service finishes a write within Save, so
 * the tests look at the disk straight afterwards without waiting. Errors arrive in two ways: a bad
 * name or bad text is thrown by the call itself, while trouble met during the write is kept in the
 * returned WriteHandle. The DataFolder tests at the end change process-wide settings and put them
 * back.
 */
#include "Platform/Storage/SaveFileService.h"

#include <gtest/gtest.h>

#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/StorageException.h"

#include <cstdlib>
#include "support/TestFolder.h"

using namespace game::platform;
using game::test::FreshTestFolder;
using game::test::ReadWholeFile;
using game::test::WriteWholeFile;

namespace {

class SaveFileServiceTest : public ::testing::Test {
protected:
    std::filesystem::path root = FreshTestFolder();
    // Built from root, so root must stay declared above it: members are initialised in the order
    // of declaration.
    SaveFileService service{root};

    // Runs the action and gives the code of the StorageException it throws. If nothing is thrown,
    // the test is marked as failed; the Io returned then is only a filler, so a test that expects
    // Io still fails. Exceptions of other types pass through.
    StorageError ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const StorageException& e) {
            return e.Error();
        }
        ADD_FAILURE() << "no StorageException";
        return StorageError::Io;
    }
    // A write the disk refused ends its handle with that error; the call itself returns.
    static void ExpectWriteFailed(const WriteHandle& write, const std::string& reason) {
        // Rethrowing a null exception pointer is undefined, so the handle must be known to have
        // failed first. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
        ASSERT_TRUE(write && write->Failed());
        try {
            std::rethrow_exception(write->Error());
        } catch (const std::exception& e) {
            // With a std::string on one side this compares the text, not two pointers.
            EXPECT_EQ(e.what(), reason);
        }
    }
};

TEST_F(SaveFileServiceTest, SavesLoadsAndDeletesUnderTheServicesExtension) {
    EXPECT_FALSE(service.FileExists("SaveData/SettingData"));
    // Asking for a key in a missing file is answered with false, whereas Load reports FileNotFound
    // for the same file.
    EXPECT_FALSE(service.KeyExists("SettingData", "SaveData/SettingData"));

    service.Save("SettingData", "GZIP:abc", "SaveData/SettingData");
    // The caller's name carries no extension and the SaveData folder did not exist: Save supplies
    // both.
    EXPECT_TRUE(std::filesystem::exists(root / "SaveData" / "SettingData.sav"));
    EXPECT_TRUE(service.FileExists("SaveData/SettingData"));
    EXPECT_TRUE(service.KeyExists("SettingData", "SaveData/SettingData"));
    EXPECT_FALSE(service.KeyExists("Other", "SaveData/SettingData"));
    EXPECT_EQ(service.Load("SettingData", "SaveData/SettingData"), "GZIP:abc");

    // Quotes, a line break and multi-byte characters must survive being wrapped in the JSON of the
    // save file. This also replaces the earlier value under the same key.
    service.Save("SettingData", "{\"_bgmVolume\":55} 日本語\n", "SaveData/SettingData");
    EXPECT_EQ(service.Load("SettingData", "SaveData/SettingData"), "{\"_bgmVolume\":55} 日本語\n");

    // The result tells whether there was a file to delete, so the second call below gives false
    // without an error.
    EXPECT_TRUE(service.DeleteFile("SaveData/SettingData"));
    EXPECT_FALSE(service.FileExists("SaveData/SettingData"));
    EXPECT_FALSE(service.DeleteFile("SaveData/SettingData"));
}

TEST_F(SaveFileServiceTest, AnotherKeyInTheSameFileIsKept) {
    service.Save("A", "1", "Slot");
    // Both keys live in Slot.sav, so this save has to carry over the entry for A; writing a new
    // object with just B would lose it.
    service.Save("B", "2", "Slot");
    EXPECT_EQ(service.Load("A", "Slot"), "1");
    EXPECT_EQ(service.Load("B", "Slot"), "2");
}

TEST_F(SaveFileServiceTest, MissingAndDamagedFilesAreToldApart) {
    EXPECT_EQ(ErrorOf([&] { service.Load("SettingData", "SaveData/SettingData"); }), StorageError::FileNotFound);

    // Now the file is there but holds only Other, so the error changes from FileNotFound to
    // KeyNotFound.
    service.Save("Other", "x", "SaveData/SettingData");
    EXPECT_EQ(ErrorOf([&] { service.Load("SettingData", "SaveData/SettingData"); }), StorageError::KeyNotFound);

    struct Case { const char* name; std::string content; };
    // The file must be a JSON object whose values are text; each case breaks that in a different
    // way. The binary case gives its length of 4 because its last byte is zero, and a string built
    // from the bare pointer would stop before it.
    const Case damaged[] = {
        {"truncated", "{\"SettingData\": \"GZIP:ab"},
        {"not an object", "[\"SettingData\"]"},
        {"value not text", "{\"SettingData\": 12}"},
        {"empty", ""},
        {"binary", std::string("\x1f\x8b\x08\x00", 4)},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        WriteWholeFile(root / "SaveData" / "SettingData.sav", c.content);
        // Presence depends on the file alone, not on its content, so this stays true for a damaged
        // one.
        EXPECT_TRUE(service.FileExists("SaveData/SettingData"));
        EXPECT_EQ(ErrorOf([&] { service.KeyExists("SettingData", "SaveData/SettingData"); }), StorageError::Damaged);
        EXPECT_EQ(ErrorOf([&] { service.Load("SettingData", "SaveData/SettingData"); }), StorageError::Damaged);
        // Writing over a damaged file would destroy what may still be rescued.
        const WriteHandle refused = service.Save("SettingData", "new", "SaveData/SettingData");
        ASSERT_TRUE(refused && refused->Failed());
        EXPECT_EQ(ErrorOf([&] { std::rethrow_exception(refused->Error()); }), StorageError::Damaged);
        EXPECT_EQ(ReadWholeFile(root / "SaveData" / "SettingData.sav"), c.content);
    }
}

TEST_F(SaveFileServiceTest, InterruptedWriteLeavesThePreviousFileWhole) {
    service.Save("GameStorageData", "first version", "SaveData/GameStorageData/GameStorageData01");
    const auto file = root / "SaveData" / "GameStorageData" / "GameStorageData01.sav";
    const std::string before = ReadWholeFile(file);

    std::filesystem::path temporary;
    // The hook runs when the temporary file already holds the new content but has not yet taken
    // the real file's place. Throwing there stands for an interruption at the last moment before
    // the swap.
    service.SetWriteFaultHookForTests([&](const std::filesystem::path& temp) {
        temporary = temp;
        EXPECT_NE(ReadWholeFile(temp).find("second version"), std::string::npos);
        throw std::runtime_error("power lost");
    });
    ExpectWriteFailed(service.Save("GameStorageData", "second version", "SaveData/GameStorageData/GameStorageData01"),
                      "power lost");

    EXPECT_EQ(ReadWholeFile(file), before);
    EXPECT_EQ(service.Load("GameStorageData", "SaveData/GameStorageData/GameStorageData01"), "first version");
    EXPECT_FALSE(temporary.empty());
    // A write that fails while the process lives on removes its own temporary file.
    EXPECT_FALSE(std::filesystem::exists(temporary));

    // An empty hook takes the fault away, and the same service can write again.
    service.SetWriteFaultHookForTests({});
    service.Save("GameStorageData", "second version", "SaveData/GameStorageData/GameStorageData01");
    EXPECT_EQ(service.Load("GameStorageData", "SaveData/GameStorageData/GameStorageData01"), "second version");
    // Only the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(SaveFileServiceTest, NamesThatLeaveTheDataFolderAreRefused) {
    // In order: empty, absolute, a step up, steps up that climb out from inside, a single-dot
    // step, an empty part in the middle, an empty part at the end, and a backslash.
    const char* refused[] = {"", "/etc/passwd", "../outside", "SaveData/../../outside", "SaveData/./x",
                             "SaveData//x", "SaveData/", "a\\b"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ErrorOf([&] { service.FileExists(name); }), StorageError::InvalidArgument);
        // The name is checked before any write is set up, so the error is thrown here and not kept
        // in a handle.
        EXPECT_EQ(ErrorOf([&] { service.Save("k", "v", name); }), StorageError::InvalidArgument);
        EXPECT_EQ(ErrorOf([&] { service.DeleteFile(name); }), StorageError::InvalidArgument);
    }
    // This is where "../outside" would have landed.
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / "outside.sav"));
    // Dots inside a name are harmless.
    service.Save("k", "v", "SaveData/a..b");
    EXPECT_TRUE(service.FileExists("SaveData/a..b"));
}

TEST_F(SaveFileServiceTest, DamagedFileCanBeMovedAsideAndReplaced) {
    WriteWholeFile(root / "SaveData" / "SettingData.sav", "garbage");
    // The returned path names the backup; the later numbered names are built by adding to it.
    auto backup = service.MoveToBackup("SaveData/SettingData");
    EXPECT_EQ(ReadWholeFile(backup), "garbage");
    EXPECT_FALSE(service.FileExists("SaveData/SettingData"));
    service.Save("SettingData", "fresh", "SaveData/SettingData");
    EXPECT_EQ(service.Load("SettingData", "SaveData/SettingData"), "fresh");
    EXPECT_EQ(ErrorOf([&] { service.MoveToBackup("SaveData/Missing"); }), StorageError::FileNotFound);

    // A second and a third damaged file each get a backup of their own; none replaces another.
    for (const char* damaged : {"second", "third"}) {
        WriteWholeFile(root / "SaveData" / "SettingData.sav", damaged);
        service.MoveToBackup("SaveData/SettingData");
    }
    EXPECT_EQ(ReadWholeFile(backup), "garbage");
    // The first backup took the plain name, so numbering starts at 2.
    EXPECT_EQ(ReadWholeFile(backup.string() + ".2"), "second");
    EXPECT_EQ(ReadWholeFile(backup.string() + ".3"), "third");
}

TEST_F(SaveFileServiceTest, AFileThatCannotBeOpenedIsNotDamaged) {
    // A folder in the file's place: nothing in it can be read as a save file, nor written over.
    std::filesystem::create_directories(root / "SaveData" / "SettingData.sav" / "inside");
    // Io and Damaged must stay distinct: here nothing is known about the content, so nothing says
    // it may be set aside and replaced.
    EXPECT_EQ(ErrorOf([&] { service.KeyExists("SettingData", "SaveData/SettingData"); }), StorageError::Io);
    EXPECT_EQ(ErrorOf([&] { service.Load("SettingData", "SaveData/SettingData"); }), StorageError::Io);
    const WriteHandle refused = service.Save("SettingData", "x", "SaveData/SettingData");
    ASSERT_TRUE(refused && refused->Failed());
    EXPECT_EQ(ErrorOf([&] { std::rethrow_exception(refused->Error()); }), StorageError::Io);
    EXPECT_TRUE(std::filesystem::is_directory(root / "SaveData" / "SettingData.sav" / "inside"));
    // A link that leads round to itself cannot even be told present.
    std::filesystem::create_symlink("Loop.sav", root / "SaveData" / "Loop.sav");
    EXPECT_EQ(ErrorOf([&] { service.FileExists("SaveData/Loop"); }), StorageError::Io);
    EXPECT_EQ(ErrorOf([&] { service.Load("Loop", "SaveData/Loop"); }), StorageError::Io);
}

TEST_F(SaveFileServiceTest, APathBelowAFileCannotBeToldPresentOrAbsent) {
    // A regular file stands where a folder of the save files should be.
    WriteWholeFile(root / "SaveData" / "SaveDisplay", "not a folder");
    // The first name sits directly below the regular file, the second one level deeper, where the
    // parent folder does not exist either. Both must give Io, not "absent".
    for (const char* name : {"SaveData/SaveDisplay/SaveDisplay01", "SaveData/SaveDisplay/Deeper/SaveDisplay01"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ErrorOf([&] { service.FileExists(name); }), StorageError::Io);
        EXPECT_EQ(ErrorOf([&] { service.KeyExists("SaveDisplay", name); }), StorageError::Io);
    }
    // A folder that is simply not there yet still means absent.
    EXPECT_FALSE(service.FileExists("SaveData/GameStorageData/GameStorageData01"));
    EXPECT_FALSE(service.FileExists("Nowhere/At/All"));
    EXPECT_EQ(ReadWholeFile(root / "SaveData" / "SaveDisplay"), "not a folder");
}

TEST_F(SaveFileServiceTest, LeftoversOfAKilledWriteAreRemovedWhenTheFolderIsOpened) {
    const std::string name = "SaveData/GameStorageData/GameStorageData01";
    service.Save("GameStorageData", "whole", name);
    // Stand for a kill between the flush and the rename: the temporary file stays behind.
    std::filesystem::path leftover;
    // The failing write will delete its temporary file, which a real kill would not. The hook
    // therefore copies it to a ".kept" name first, and the rename below puts it back once the
    // write has ended.
    service.SetWriteFaultHookForTests([&](const std::filesystem::path& temp) {
        leftover = temp;
        std::filesystem::copy_file(temp, temp.string() + ".kept");
        throw std::runtime_error("killed");
    });
    ExpectWriteFailed(service.Save("GameStorageData", "half", name), "killed");
    ASSERT_FALSE(leftover.empty());
    std::filesystem::rename(leftover.string() + ".kept", leftover);
    // The pattern is a dot, the target's file name, the marker and a six-character suffix. This
    // one belongs to the preferences file, which shares the root folder, and must be cleared as
    // well.
    const auto preferenceLeftover =
        root / (".Preferences.json" + std::string(AtomicFileWriter::TemporaryMarker) + "a1B2c3");
    WriteWholeFile(preferenceLeftover, "{");
    // Files that merely look alike are the player's, not ours.
    const auto notes = root / ("notes" + std::string(AtomicFileWriter::TemporaryMarker) + "123456");
    WriteWholeFile(notes, "mine");
    WriteWholeFile(root / ".hidden", "mine");

    // The clearing happens while the service is constructed. The fixture's own service has no
    // write under way at this point, so no live temporary file is at stake.
    SaveFileService reopened(root);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_FALSE(std::filesystem::exists(preferenceLeftover));
    EXPECT_TRUE(std::filesystem::exists(notes));
    EXPECT_TRUE(std::filesystem::exists(root / ".hidden"));
    EXPECT_EQ(reopened.Load("GameStorageData", name), "whole");
}

TEST_F(SaveFileServiceTest, TextThatIsNotUtf8IsRefusedWithoutTouchingTheFile) {
    service.Save("k", "good", "File");
    // The text is at hand when Save is called, so it is refused there by a throw; the entry
    // already under k stays as it was.
    EXPECT_EQ(ErrorOf([&] { service.Save("k", std::string("\xff\xfe", 2), "File"); }), StorageError::InvalidArgument);
    EXPECT_EQ(service.Load("k", "File"), "good");
}

}  // namespace

namespace {

TEST(DataFolder, TheProcessServicesFollowTheConfiguredFolder) {
    // The root is shared by the whole process, so it is kept here and restored below for the tests
    // that run later.
    const auto previous = game::platform::DataFolder::Root();
    const auto folder = FreshTestFolder();
    DataFolder::SetRoot(folder);
    EXPECT_EQ(SaveFileService::Instance().Root(), folder);
    SaveFileService::Instance().Save("SettingData", "x", "SaveData/SettingData");
    EXPECT_TRUE(std::filesystem::exists(folder / "SaveData" / "SettingData.sav"));
    DataFolder::SetRoot(previous);
    // Instance() is asked again after each SetRoot; it must follow the change even though it has
    // already been used with the other folder.
    EXPECT_EQ(SaveFileService::Instance().Root(), previous);
}

TEST(DataFolder, DefaultFollowsXdgDataHomeWhenItIsAbsolute) {
    // A null result means the variable was unset, which is restored with unsetenv and is not the
    // same as an empty value. The text is copied at once because setenv may invalidate the
    // pointer.
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DataFolder::DefaultRoot(), std::filesystem::path("/tmp/xdg-test/ruvi"));
    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // invalid by the XDG rules: ignored
    // Only the wrong answer is ruled out here; which folder is used instead is left open.
    EXPECT_NE(DataFolder::DefaultRoot(), std::filesystem::path("relative/path/ruvi"));
    if (saved)
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
