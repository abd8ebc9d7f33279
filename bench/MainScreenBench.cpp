// One frame of the main screen's logic with the HUD bound to a running game, no pixels drawn.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <filesystem>
#include <memory>

#include "Bootstrap/GameSingletons.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/StateHandlers/MainStateHandler.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/Common/CommonPanelTemplates.h"

namespace {

using namespace game;

// Builds the main screen once, outside the timed loop, then measures single frame ticks against
// it. The constructor resets the shared singletons, loads the store, registers panels and
// canvases, and enters the main state through the flow manager; the destructor resets the same
// singletons again. Frames move only through this function, both while the transition runs and
// while the benchmark measures.
void Step() { platform::FrameLoop::Instance().Tick(1.0f / 60.0f); }

struct MainScreen {
    platform::NullRenderer renderer{{1600, 900}};

    MainScreen() {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        bench::UseEmptyDataFolder("ruvi-main-bench");
        // Clears what an earlier run left before services are installed and the store loads; a
        // reset after those steps would discard them.
        Reset();
        platform::Text::SetFontMetrics(&renderer.Fonts());
        platform::Canvas::SetOutputSize(renderer.OutputSize());
        InstallGameServices();
        GameStore& store = bench::InitializeGameStore();
        store.Save->InitializeGameStorageData();
        store.Save->InitializeUnlockManager({});
        CommonPanelTemplates::RegisterAll();
        platform::Canvas* canvases[5]{};
        // Sorting orders are 0, 50, 100, 150 and 200, so each canvas has a gap of 50 below the
        // next.
        for (int i = 0; i < 5; ++i)
            canvases[i] = platform::UIFactory::CreateCanvas("Canvas" + std::to_string(i), i * 50)->GetComponent<platform::Canvas>();
        PanelManager::Instance()->SetupCanvases(canvases[0], canvases[1], canvases[2], canvases[3], canvases[4]);
        handler = std::make_shared<MainStateHandler>();
        GameFlowManager::Instance().RegisterHandler(handler);
        bool entered = false;
        // The flag goes in as a parameter, not a capture: a coroutine keeps its parameters in its
        // own frame, while this temporary lambda is gone once the statement ends.
        platform::Forget([](bool& finished) -> platform::Task<> {
            co_await GameFlowManager::Instance().TransitionAsync(GameState::Main, nullptr, StateTransitionConfig::NoFade());
            finished = true;
        }(entered));
        // Waits at most 600 frames, ten simulated seconds, so a transition that never finishes
        // ends as ok == false and not as a hang.
        for (int i = 0; i < 600 && !entered; ++i) Step();
        ok = entered && handler->MainView() != nullptr;
        items = store.Save->CurrentGameStorage()->GetItemStorage();
    }
    ~MainScreen() {
        // Both shared pointers are let go before the singletons are reset, so this object no
        // longer keeps the handler or the item storage alive through the reset.
        handler.reset();
        items.reset();
        Reset();
        platform::Text::SetFontMetrics(nullptr);
    }
    static void Reset() {
        ResetGameSingletons(SingletonReset::All);
        platform::SceneManager::Instance().Reset();
        platform::FrameLoop::Instance().Reset();
        GameFlowManager::ResetInstance();
        GameStore::ResetForTesting();
        PanelManager::ResetForTesting();
    }

    std::shared_ptr<MainStateHandler> handler;
    std::shared_ptr<ItemStorage> items;
    bool ok = false;
};

// A frame of the calendar, the HUD's bindings and the panels' updates; every tenth frame the money
// changes, as a resident's production would change it.
void BM_MainScreenFrame(benchmark::State& state) {
    MainScreen screen;
    if (!screen.ok) {
        state.SkipWithError("the main screen did not come up");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // The counter rises before the test, so the first change falls on frame 10; 25 frames make
        // two changes.
        if (++frame % 10 == 0) screen.items->AddItemCount(ItemName::Item_Money, 1);
        Step();
    }
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
