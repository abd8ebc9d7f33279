/*
 * Checks that loading a downloaded table accepts only a regular file. The test builds a small
 * directory tree with a folder, a link to that folder and one real table, then loads them by asset
 * address through StaticDataRepository. The last part of the address is looked up under
 * DebugParams in the given root, and that full path must appear in the error.
 */
#include "Platform/BuildPaths.h"
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Repository/MasterData/MasterDataException.h"
#include "Repository/MasterData/StaticDataRepository.h"

using namespace game;

namespace {

// A downloaded table must be a file: anything else in its place is as good as missing.
TEST(DownloadedTablePath, ATableNameThatIsNoRegularFileIsNotFound) {
    const auto root = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "masterdata-downloaded-kinds";
    // Clears what an earlier run left behind; create_symlink would throw if the link still
    // existed.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "DebugParams" / "Folder.csv");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the repository reads it.
    std::ofstream(root / "DebugParams" / "Terrain.csv") << "h\nOffice_Floor,Downloaded\n";
    std::filesystem::create_symlink(root / "DebugParams" / "Folder.csv", root / "DebugParams" / "LinkToFolder.csv");
    const StaticDataRepository repository({}, {}, root);

    for (const char* name : {"Folder.csv", "LinkToFolder.csv", "Missing.csv"}) {
        SCOPED_TRACE(name);
        const std::string address = std::string("Assets/Project/Repository/Params/") + name;
        try {
            repository.LoadCSV(address, true);
            // Reached only if LoadCSV did not throw. It records a failure without ending the loop,
            // so the other names are still tried.
            ADD_FAILURE() << "read a table";
        } catch (const MasterDataFileNotFoundException& error) {
            EXPECT_EQ(std::string(error.what()), "File not found at " + (root / "DebugParams" / name).string());
        }
    }
    EXPECT_EQ(repository.LoadCSV("Assets/Project/Repository/Params/Terrain.csv", true).size(), 1u);
}

}  // namespace
