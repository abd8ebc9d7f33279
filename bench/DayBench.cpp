// One in-game year of the protagonist's days at the High speed on the shipped data: the calendar
// clock, her action machine and auto mode, frame by frame at 60 frames a second, nothing drawn.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <filesystem>
#include <memory>

#include "Bootstrap/GameSingletons.h"
#include "GameFlow/CalendarModel.h"
#include "GameFlow/RuviActionManager.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/DataFolder.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Ruvi/RuviAutoModeManager.h"

namespace {

using namespace game;

// Measures a simulated year in a process it first brings to a known state: empty data folder,
// fresh singletons, loaded store. Each iteration then renews the storage and state, rewires the
// action manager and builds a calendar with the timer paused. The timed loop ticks the frame loop
// and updates the calendar by the same step, so both advance together, until the day count has
// grown by a year. Subscriptions count actions and breaks along the way.
constexpr float Step = 1.0f / 60.0f;
constexpr int DaysPerYear = 365;

GameStore& StartUp() {
    bench::UseEmptyDataFolder("ruvi-day-bench");
    platform::SceneManager::Instance().Reset();
    platform::FrameLoop::Instance().Reset();
    ResetGameSingletons(SingletonReset::All);
    InstallGameServices();
    return bench::InitializeGameStore(Step);
}

void BM_OneYearOfDaysAtHighSpeed(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    GameStore& store = StartUp();
    store.Save->Setting()->SetGameSpeed(GameSpeed::High);
    std::int64_t actions = 0;
    std::int64_t breaks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The same seed before each iteration makes every measured year start from the same random
        // sequence.
        platform::Random::Instance().Seed(5);
        store.Save->InitializeGameStorageData();
        store.State->Initialize();
        store.State->SetIsWorldTimeRunning(true);
        RuviActionManager& ruvi = RuviActionManager::Instance();
        ruvi.ResetState();
        ruvi.ReinitializeSubscriptions();
        bool broken = false;
        // The handler only raises a flag. The frame loop below answers it after the tick and
        // calendar update, so the panel is never closed from inside the notification itself.
        auto onBreak = ruvi.OnMentalBreak().Subscribe([&](platform::Unit) {
            broken = true;
            ++breaks;
        });
        auto onDone = ruvi.OnEquipmentActionCompleted().Subscribe([&](BuildingName) { ++actions; });
        const auto system = store.Save->CurrentGameStorage()->GetSystemStorage();
        // Counted from the current day: a start on day 1 gives 366, and the loop ends on the first
        // frame that reads 366 or more.
        const int lastDay = system->CurrentDateCount().Value() + DaysPerYear;
        auto calendar = std::make_unique<CalendarModel>(system, *store.State);
        calendar->SetFastMode(true);
        RuviAutoModeManager::Instance().StartAutoMode();
        state.ResumeTiming();

        while (system->CurrentDateCount().Value() < lastDay) {
            platform::FrameLoop::Instance().Tick(Step);
            calendar->Update(Step);
            // The player confirms the break panel at once.
            if (broken) {
                // Cleared before the call, so a break raised while the panel closes is kept for
                // the next frame.
                broken = false;
                ruvi.OnMentalBreakPanelClosed();
            }
        }

        state.PauseTiming();
        RuviAutoModeManager::Instance().StopAutoMode();
        calendar.reset();
        state.ResumeTiming();
    }
    // Totals run over all iterations and kAvgIterations divides them: 1200 actions in 3 iterations
    // report 400.
    state.counters["actions/year"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kAvgIterations);
    state.counters["breaks/year"] = benchmark::Counter(static_cast<double>(breaks), benchmark::Counter::kAvgIterations);
    ResetGameSingletons(SingletonReset::All);
    platform::FrameLoop::Instance().Reset();
}
BENCHMARK(BM_OneYearOfDaysAtHighSpeed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
