#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSceneRegistration.h"
#include "Bootstrap/GameSingletons.h"
#include "GameFlow/GameFlowManager.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Log.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/SaveFileService.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRenderer.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/TitleScreen/TitleScreenView.h"

using namespace game;
using namespace game::platform;

namespace {

constexpr float FrameStep = 1.0f / 60.0f;
constexpr int FrameLimit = 60 * 60;

// The first frame on which the title takes the player's input: the title state entered and
// settled, its intro over and a button selected.
bool TitleAccepts() {
    GameFlowManager* flow = GameFlowManager::ExistingInstance();
    if (!flow || flow->CurrentState() != GameState::Title || flow->IsTransitioning()) return false;
    PanelManager* panels = PanelManager::ExistingInstance();
    TitleScreenView* view = panels ? panels->GetPanel<TitleScreenView>(PanelNames::Title) : nullptr;
    if (!view || view->IsInputBlocked()) return false;
    EventSystem* events = EventSystem::Current();
    return events && events->CurrentSelectedGameObject() != nullptr;
}

void ForgetEverything() {
    DestroyDetachedTasks();
    ResetGameSingletons(SingletonReset::All);
    GameFlowManager::ResetInstance();
    BootstrapLoader::ResetForTesting();
    SceneManager::Instance().Reset();
    FrameLoop::Instance().Reset();
    AudioManager::Instance().Reset();
    InputSystem::Instance().Reset();
}

// A cold start of the game, headless, in a data folder without saves: from the boot object to
// the interactive title. The player skips the splash (a submit press as soon as it shows), so
// what is measured is the start-up, the title's build and the fixed fades and intro.
void BM_ColdStartToInteractiveTitle(benchmark::State& state) {
    const LogLevel logLevel = Log::MinimumLevel();
    Log::SetMinimumLevel(LogLevel::Warning);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "ruvi-coldstart-bench";
    std::filesystem::remove_all(data);
    DataFolder::SetRoot(data);
    NullRenderer renderer{{1600, 900}};
    Text::SetFontMetrics(&renderer.Fonts());
    Canvas::SetOutputSize(renderer.OutputSize());

    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetEverything();
        Keyboard& keyboard = InputSystem::Instance().AddDevice<Keyboard>();
        state.ResumeTiming();

        RegisterGameScene();
        GameObject::Create("Bootstrap")->AddComponent<BootstrapLoader>();
        frames = 0;
        bool submitHeld = false;
        while (!TitleAccepts() && frames < FrameLimit) {
            PanelManager* panels = PanelManager::ExistingInstance();
            const bool splashShown = panels && panels->HasPanel(PanelNames::Splash);
            if (splashShown || submitHeld) {
                submitHeld = !submitHeld;
                keyboard.QueueKey("f", submitHeld);
            }
            FrameLoop::Instance().Tick(FrameStep);
            renderer.BeginFrame(Color::Black());
            UIRenderer::Draw(renderer);
            renderer.EndFrame();
            ++frames;
        }
        if (!TitleAccepts()) {
            state.SkipWithError("the title was not reached");
            break;
        }
    }
    state.counters["frames"] = frames;

    ForgetEverything();
    Text::SetFontMetrics(nullptr);
    SaveFileService::FinishInstanceWrites();
    std::filesystem::remove_all(data);
    Log::SetMinimumLevel(logLevel);
}

BENCHMARK(BM_ColdStartToInteractiveTitle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
