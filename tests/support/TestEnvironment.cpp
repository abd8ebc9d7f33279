#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/SaveFileService.h"

namespace {

// Keeps every suite away from the player's own data folder: each test process gets a fresh one.
class IsolatedDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        _folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / ("data-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        game::platform::DataFolder::SetRoot(_folder);
        // Frames driven by hand see every write done at once; the write queue's own tests ask for
        // the background writer.
        game::platform::SaveFileService::SetDefaultWriteMode(game::platform::SaveFileService::WriteMode::Inline);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }

private:
    std::filesystem::path _folder;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new IsolatedDataFolder);

}  // namespace
