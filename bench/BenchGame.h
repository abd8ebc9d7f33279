#pragma once
// Start-up shared by the benchmarks that run the game's own stores: each measures from a clean data
// folder, so one benchmark's saves never feed another's.
#include <filesystem>
#include <string_view>

#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/SaveFileService.h"
#include "Repository/Stores/GameStore.h"

namespace game::bench {

inline std::filesystem::path EmptyFolder(const std::filesystem::path& folder) {
    // Writes still on their way to the folder end first.
    platform::SaveFileService::FinishInstanceWrites();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A folder in memory when the machine has one (a RAM disk), so a benchmark of the game measures
// the game and not the disk; the temporary directory otherwise.
inline std::filesystem::path RamDiskFolder() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    if (std::filesystem::is_directory(shm, error)) return shm;
    return std::filesystem::temp_directory_path();
}

// An empty folder in the temporary directory, made the game's data folder.
inline void UseEmptyDataFolder(std::string_view name) {
    platform::DataFolder::SetRoot(EmptyFolder(std::filesystem::temp_directory_path() / name));
}

// Runs the store's start-up to its end by stepping frames.
inline GameStore& InitializeGameStore(float step = 1.0f / 60.0f) {
    GameStore& store = *GameStore::Instance();
    bool done = false;
    platform::Forget([](GameStore& s, bool& finished) -> platform::Task<> {
        co_await s.Initialize({});
        finished = true;
    }(store, done));
    while (!done) platform::FrameLoop::Instance().Tick(step);
    return store;
}

}  // namespace game::bench
