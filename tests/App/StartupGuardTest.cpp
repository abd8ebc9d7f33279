/*
 * Checks the guards that stop a start-up before it can do harm: the lock that gives a data folder
 * to one game at a time, the report that tells the player why, and the catalogue check that
 * supplies a reason. Each is first called directly in this process. The last test joins them up by
 * holding the lock here while it starts the built game on the same folder, then frees the lock and
 * starts the game again.
 */
#include "Platform/BuildPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/App/StartupFailure.h"
#include "Platform/Storage/AtomicFileWriter.h"
#include "Platform/Storage/DataFolderLock.h"

namespace fs = std::filesystem;
using namespace game::platform;

namespace {

// Returns an existing, empty folder. Each test passes its own name, so tests running in parallel
// do not delete each other's files.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::path(RUVI_TEST_OUTPUT_DIR) / ("startup-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeAgainWhenItGoes) {
    const fs::path folder = FreshFolder("lock");
    // Not const, because the test later resets the lock it carries in order to free the folder.
    auto first = DataFolderLock::Acquire(folder);
    ASSERT_EQ(first.outcome, DataFolderLock::Outcome::Acquired) << first.reason;
    // The second attempt comes from the same process and must still be refused, so a lock that
    // only kept other processes out would not do.
    const auto second = DataFolderLock::Acquire(folder);
    EXPECT_EQ(second.outcome, DataFolderLock::Outcome::InUse);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_NE(second.reason.find("in use by another running copy of the game"), std::string::npos) << second.reason;
    first.lock.reset();
    // The result is a temporary, so this lock is given up again at the end of the statement.
    EXPECT_EQ(DataFolderLock::Acquire(folder).outcome, DataFolderLock::Outcome::Acquired);
    // A folder nobody can write to holds no saves to protect.
    EXPECT_EQ(DataFolderLock::Acquire(folder / "missing").outcome, DataFolderLock::Outcome::Unavailable);
}

TEST(StartupFailureTest, TheReasonGoesToStderrAndToABoxOnlyWhenAWindowWasWanted) {
    for (const bool windowed : {true, false}) {
        SCOPED_TRACE(windowed);
        std::vector<std::string> boxes;
        ::testing::internal::CaptureStderr();
        // The box is a callback passed in by the caller, so the test records the title and message
        // instead of opening a window.
        const int code = StartupFailure::Report("Ruvi", "the assets are gone", windowed,
                                                [&boxes](const std::string& title, const std::string& message) {
                                                    boxes.push_back(title + "|" + message);
                                                });
        // Reading the text also ends the capture, which must happen in each round before the next
        // one starts its own.
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(code, 0);
        EXPECT_NE(err.find("the assets are gone"), std::string::npos);
        // Only the box depends on the flag: one entry when windowed, none otherwise, while stderr
        // carries the reason both times.
        EXPECT_EQ(boxes, windowed ? std::vector<std::string>{"Ruvi|the assets are gone"} : std::vector<std::string>{});
    }
}

TEST(StartupFailureTest, AMissingEmptyOrDamagedCatalogueIsAReasonToStop) {
    const fs::path folder = FreshFolder("catalogue");
    struct Case {
        const char* name;
        const char* text;  // none: no file at all
    };
    // A null text writes no file, whereas an empty one leaves a file of zero bytes. The
    // header-only case starts correctly but lists no asset, and that too is a reason to stop.
    for (const Case c : {Case{"missing", nullptr}, Case{"empty", ""}, Case{"damaged", "\x1f\x8b garbage\n"},
                         Case{"headerOnly", "ruvi-asset-catalog 1\n"}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / (std::string(c.name) + ".catalog");
        if (c.text) std::ofstream(file, std::ios::binary) << c.text;
        const auto reason = StartupFailure::CheckAssetCatalogueFile(file);
        // The fatal form is needed because the next line dereferences the optional.
        ASSERT_TRUE(reason.has_value());
        EXPECT_FALSE(reason->empty());
    }
    EXPECT_EQ(StartupFailure::CheckAssetCatalogueFile(RUVI_ASSET_CATALOG), std::nullopt);
    EXPECT_EQ(StartupFailure::CheckAssetCatalogue(), std::nullopt);
}

// The built game started a second time on a folder the first one holds: it says so and stops
// before touching the folder, so the first one's write under way is left alone.
TEST(StartupFailureTest, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    const fs::path folder = FreshFolder("second");
    auto first = DataFolderLock::Acquire(folder);
    ASSERT_EQ(first.outcome, DataFolderLock::Outcome::Acquired);
    // The name carries the writer's own temporary marker, so it looks like a save that is half
    // written. If the second game got as far as clearing up leftovers, this file would be the one
    // to go.
    const fs::path inFlight = folder / "SaveData" / (".SettingData.sav" + std::string(AtomicFileWriter::TemporaryMarker) + "abc123");
    fs::create_directories(inFlight.parent_path());
    std::ofstream(inFlight) << "{}";
    // The error output goes beside the data folder and not into it, so the redirection leaves the
    // contested folder untouched.
    const fs::path err = folder.parent_path() / "startup-second.err";
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none SDL_AUDIODRIVER=dummy \"") +
                                RUVI_EXECUTABLE + "\" --headless --frames 5 --data-dir \"" + folder.string() +
                                "\" >/dev/null 2>\"" + err.string() + "\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream in(err);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("in use by another running copy of the game"), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(inFlight));
    // Once the first is gone, the next start runs.
    first.lock.reset();
    // The very same command now succeeds, which shows that the lock alone caused the refusal. A
    // raw wait status of 0 means a normal exit with code 0.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
