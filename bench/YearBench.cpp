// One in-game year of a running game, headless: the shipped game booted from its own scene into a new
// game on the main screen (the town and office with whoever lives there, the protagonist, the calendar
// clock, auto mode and whatever it starts), at the High speed, 60 frames a second, nothing drawn.
// The data folder lies on a RAM disk where there is one: the twelve automatic saves of the year
// are written off the frame, and the disk's own time is not the game's.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSceneRegistration.h"
#include "Bootstrap/GameSingletons.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/GameState.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/SaveFileService.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "UI/PanelSystem/PanelManager.h"

namespace {

using namespace game;

constexpr float Step = 1.0f / 60.0f;
// Twelve months of four weeks of seven days.
constexpr int DaysPerYear = 336;

void Tick() { platform::FrameLoop::Instance().Tick(Step); }

bool Until(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Tick();
    return done();
}

void Press(platform::Keyboard& keyboard, const char* key) {
    keyboard.QueueKey(key, true);
    Tick();
    keyboard.QueueKey(key, false);
    for (int i = 0; i < 6; ++i) Tick();
}

bool Shows(const char* panel) {
    PanelManager* panels = PanelManager::Instance();
    return panels && panels->HasPanel(panel);
}

GameState State() { return GameFlowManager::Instance().CurrentState(); }

// Boots the game and starts a new one on the main screen, with the first tutorial behind her (the
// year is about a game in play, not its guide), at the High speed with auto mode on.
platform::Keyboard& StartNewGame() {
    auto folder = bench::RamDiskFolder() / "ruvi-year-bench";
    // The last year's automatic saves end before their folder goes.
    platform::SaveFileService::FinishInstanceWrites();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::DataFolder::SetRoot(folder);
    platform::SceneManager::Instance().Reset();
    platform::FrameLoop::Instance().Reset();
    ResetGameSingletons(SingletonReset::All);
    BootstrapLoader::ResetForTesting();
    platform::InputSystem::Instance().Reset();
    platform::Random::Instance().Seed(5);
    platform::Keyboard& keyboard = platform::InputSystem::Instance().AddDevice<platform::Keyboard>();
    RegisterGameScene();
    platform::GameObject::Create("Bootstrap")->AddComponent<BootstrapLoader>();

    if (!Until([] { return State() == GameState::Title && Shows("TitleScreen"); }, 60 * 30))
        throw std::runtime_error("the title did not come up");
    Until([] { return false; }, 240);
    GameStore::Instance()->Save->Setting()->SetGameSpeed(GameSpeed::High);
    Press(keyboard, "f");
    if (!Until([] { return State() == GameState::StoryStage; }, 60 * 20)) throw std::runtime_error("no first episode");
    GameStore::Instance()->Save->CurrentGameStorage()->GetSystemStorage()->AddCompletedTutorial("Tutorial01");
    Until([] { return false; }, 60);
    Press(keyboard, "e");
    Until([] { return Shows("VideoPanel"); }, 60 * 10);
    Until([] { return false; }, 30);
    Press(keyboard, "e");
    if (!Until([] { return State() == GameState::Main && Shows("MainMenuPanel"); }, 60 * 20))
        throw std::runtime_error("the main screen did not come up");
    Until([] { return false; }, 120);
    Press(keyboard, "g");
    // Auto mode asks first: over to Confirm, then Submit.
    Until([] { return Shows("ConfirmPanel"); }, 60);
    Until([] { return false; }, 30);
    Press(keyboard, "leftArrow");
    Press(keyboard, "f");
    Until([] { return !Shows("ConfirmPanel"); }, 60);
    if (!RuviAutoModeManager::Instance().IsAutoMode().Value()) throw std::runtime_error("auto mode did not start");
    return keyboard;
}

void BM_OneYearOfARunningGame(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    platform::Keyboard* keyboard = nullptr;
    try {
        keyboard = &StartNewGame();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const auto system = GameStore::Instance()->Save->CurrentGameStorage()->GetSystemStorage();
    std::int64_t frames = 0, streams = 0, breaks = 0;
    for (auto _ : state) {
        const int lastDay = system->CurrentDateCount().Value() + DaysPerYear;
        const int streamsBefore = system->CompletedStreamingCount().Value();
        while (system->CurrentDateCount().Value() < lastDay) {
            Tick();
            ++frames;
            // The player answers whatever stops the clock: a mental break, a stream's result.
            if (State() == GameState::Main && (Shows("MentalBreakPanel") || Shows("StreamingCompletePanel"))) {
                breaks += Shows("MentalBreakPanel");
                Press(*keyboard, "f");
            }
            if (frames % (60 * 60 * 10) == 0 && !GameStore::Instance()->State->IsWorldTimeRunning().Value() &&
                State() == GameState::Main && !Shows("MentalBreakPanel")) {
                state.SkipWithError("the calendar stopped on the main screen");
                return;
            }
        }
        streams += system->CompletedStreamingCount().Value() - streamsBefore;
    }
    state.counters["frames/year"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["streams/year"] = benchmark::Counter(static_cast<double>(streams), benchmark::Counter::kAvgIterations);
    state.counters["breaks/year"] = benchmark::Counter(static_cast<double>(breaks), benchmark::Counter::kAvgIterations);
    platform::SceneManager::Instance().Reset();
    ResetGameSingletons(SingletonReset::All);
    platform::FrameLoop::Instance().Reset();
    platform::InputSystem::Instance().Reset();
    platform::SaveFileService::FinishInstanceWrites();
    std::error_code error;
    std::filesystem::remove_all(bench::RamDiskFolder() / "ruvi-year-bench", error);
}
BENCHMARK(BM_OneYearOfARunningGame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
