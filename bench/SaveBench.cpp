// Writing and reading one full save slot, and the game store's start-up, on the shipped data.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <filesystem>

#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/SaveFileService.h"
#include "Repository/Save/SaveDataRepository.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"

namespace {

using namespace game;

std::filesystem::path BenchFolder(const char* name, bool onRamDisk = false) {
    const std::filesystem::path root = onRamDisk ? bench::RamDiskFolder() : std::filesystem::temp_directory_path();
    return bench::EmptyFolder(root / "ruvi-save-bench" / name);
}

GameStore& StartUp() { return bench::InitializeGameStore(); }

void ResetScene() {
    platform::SceneManager::Instance().Reset();
    platform::FrameLoop::Instance().Reset();
    GameStore::ResetForTesting();
}

void BM_GameStoreInitialize(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    platform::DataFolder::SetRoot(BenchFolder("initialize"));
    for (auto _ : state) {
        ResetScene();
        GameStore& store = StartUp();
        benchmark::DoNotOptimize(store.Static.get());
    }
    ResetScene();
}
BENCHMARK(BM_GameStoreInitialize)->Unit(benchmark::kMillisecond);

// A game well under way: a year and more of days, the read episodes and some money and fans.
struct FullSlot {
    explicit FullSlot(bool onRamDisk = false) {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        platform::DataFolder::SetRoot(BenchFolder("slot", onRamDisk));
        ResetScene();
        store = &StartUp();
        game = store->Save->CurrentGameStorage();
        auto& system = *game->GetSystemStorage();
        system.SetDateCount(400);
        for (StoryEpisodeKey key : {StoryEpisodeKey::Ep01, StoryEpisodeKey::Ep02, StoryEpisodeKey::Ep03}) {
            system.AddReadStoryName(key);
        }
        game->GetItemStorage()->AddItemCount(ItemName::Item_Money, 123456);
        game->GetItemStorage()->AddItemCount(ItemName::Item_Fans, 54321);
    }
    ~FullSlot() { ResetScene(); }

    GameStore* store = nullptr;
    std::shared_ptr<GameStorage> game;
};

// A save the player asks for, to the end: the slot's two files written, flushed and renamed on
// the disk. The frame waited for all of it when saves were written on the frame.
void BM_WriteOneSlot(benchmark::State& state) {
    FullSlot slot;
    SaveDataStore& save = *slot.store->Save;
    for (auto _ : state) {
        save.SaveGameStorage(7, slot.game);
        save.SaveSaveDisplayData(7, save.CreateDisplaySaveData(7, 400, false, false, 124456, 54333));
        platform::SaveFileService::FinishInstanceWrites();
    }
}
BENCHMARK(BM_WriteOneSlot)->Unit(benchmark::kMillisecond);

// What the frame waits for when it saves a slot: the game taken and handed to the writer. The disk
// work runs on the writer's thread, outside the measured time. The argument puts the data folder on
// the disk (0) or on a RAM disk (1): the frame's cost should not tell them apart.
void BM_SaveOneSlotFrameCost(benchmark::State& state) {
    FullSlot slot(state.range(0) != 0);
    SaveDataStore& save = *slot.store->Save;
    for (auto _ : state) {
        save.SaveGameStorage(7, slot.game);
        save.SaveSaveDisplayData(7, save.CreateDisplaySaveData(7, 400, false, false, 124456, 54333));
        state.PauseTiming();
        platform::SaveFileService::FinishInstanceWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveOneSlotFrameCost)->ArgName("ram_disk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same over a slot whose file already holds many megabytes (a long game's state): the frame
// neither reads nor parses the file it writes over.
void BM_SaveOverAnExistingLargeSlotFrameCost(benchmark::State& state) {
    FullSlot slot(state.range(0) != 0);
    SaveDataStore& save = *slot.store->Save;
    auto& files = platform::SaveFileService::Instance();
    // Another key of the file, kept by every write over it.
    files.Save("Padding", std::string(std::size_t(8) << 20, 'x'), SaveDataRepository::GameStorageDataPath(7));
    platform::SaveFileService::FinishInstanceWrites();
    for (auto _ : state) {
        save.SaveGameStorage(7, slot.game);
        state.PauseTiming();
        platform::SaveFileService::FinishInstanceWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveOverAnExistingLargeSlotFrameCost)->ArgName("ram_disk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReadOneSlot(benchmark::State& state) {
    FullSlot slot;
    SaveDataStore& save = *slot.store->Save;
    save.SaveGameStorage(7, slot.game);
    save.SaveSaveDisplayData(7, save.CreateDisplaySaveData(7, 400, false, false, 124456, 54333));
    for (auto _ : state) {
        auto summary = save.FetchSaveDisplayData(7);
        bool loaded = false;
        platform::Forget([](SaveDataStore& s, bool& done) -> platform::Task<> {
            done = co_await s.LoadGameStorage(7, {});
        }(save, loaded));
        platform::FrameLoop::Instance().Tick(1.0f / 60.0f);
        if (!summary || !loaded) state.SkipWithError("the slot did not read back");
    }
}
BENCHMARK(BM_ReadOneSlot)->Unit(benchmark::kMillisecond);

}  // namespace
