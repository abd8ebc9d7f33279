// One whole live stream's logic on the shipped data at 60 frames a second: the run, the loop,
// the score release, popups, comments and skills, with the stream panel built but nothing drawn.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Bootstrap/GameSingletons.h"
#include "GameFlow/SubPanelHandlers/StreamingPanelHandler.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/MapStorage.h"
#include "Streaming/StreamingAudienceManager.h"
#include "Streaming/StreamingStageHooks.h"
#include "World/MapController.h"

namespace {

using namespace game;

// Game time per tick is fixed: a frame advances the stream by 1/60 s however long it takes to
// compute.
constexpr float Step = 1.0f / 60.0f;

// Old scene, loop and singletons are cleared before the services are installed, and the font
// metrics and output size are set before any canvas is created. The renderer belongs to the caller
// because the text system is handed a pointer to its fonts.
GameStore& StartUp(platform::NullRenderer& renderer) {
    bench::UseEmptyDataFolder("ruvi-stream-bench");
    platform::SceneManager::Instance().Reset();
    platform::FrameLoop::Instance().Reset();
    ResetGameSingletons(SingletonReset::All);
    InstallGameServices();
    platform::Text::SetFontMetrics(&renderer.Fonts());
    platform::Canvas::SetOutputSize(renderer.OutputSize());
    platform::Canvas* layers[5]{};
    // The canvases get 0, 50, 100, 150 and 200, in the order SetupCanvases takes them.
    for (int i = 0; i < 5; ++i) {
        layers[i] = platform::UIFactory::CreateCanvas("Canvas" + std::to_string(i), i * 50)->GetComponent<platform::Canvas>();
    }
    CommonPanelTemplates::RegisterAll();
    PanelManager::Instance()->SetupCanvases(layers[0], layers[1], layers[2], layers[3], layers[4]);
    return bench::InitializeGameStore(Step);
}

// With a crowd: the live venue of the shipped town map, its members and passers-by moved every frame.
void RunStreams(benchmark::State& state, bool withCrowd) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    platform::NullRenderer renderer;
    GameStore& store = StartUp(renderer);
    // These totals run over all iterations; kAvgIterations divides them at the end to give figures
    // per stream.
    std::int64_t frames = 0;
    std::int64_t score = 0;
    std::int64_t crowd = 0;
    for (auto _ : state) {
        // Fresh storage, the map and the handler are prepared off the clock, so the time covers
        // the stream alone.
        state.PauseTiming();
        // Seeded anew for each iteration, so the handler's generator starts every stream from the
        // same sequence.
        platform::Random random(11);
        store.Save->InitializeGameStorageData();
        store.State->Initialize();
        std::unique_ptr<MapController> map;
        std::shared_ptr<StreamingAudienceManager> audience;
        if (withCrowd) {
            map = std::make_unique<MapController>(nullptr, nullptr);
            bool built = false;
            // The lambda takes its data as parameters, not captures: parameters live in the
            // coroutine's frame, while captures would vanish with the temporary lambda at the end
            // of this statement. The references stay valid because the loop below ticks until the
            // map is built.
            platform::Forget([](MapController& m, bool& finished) -> platform::Task<> {
                co_await m.InitializeMapAsync(GameStore::Instance()->Save->CurrentGameStorage()->GetMapStorage()->GetMap());
                finished = true;
            }(*map, built));
            while (!built) platform::FrameLoop::Instance().Tick(Step);
            audience = std::make_shared<StreamingAudienceManager>(map.get(), platform::GameObject::Create("Crowd"), 5);
        }
        // Set in both variants: without a crowd the captured pointer is null, and the hook returns
        // null.
        StreamingStageHooks::Current().Audience = [audience]() -> std::shared_ptr<IStreamingAudience> { return audience; };
        auto settings = std::make_shared<StreamingSettingData>();
        settings->Title = "Bench stream";
        settings->Style = StreamingStyle::Talk;
        settings->Category = StreamingCategory::Talk01;
        StreamingPanelHandler handler(&random);
        std::optional<StreamingFinalResult> result;
        bool done = false;
        state.ResumeTiming();

        // Starts the stream without blocking. The settings pointer is copied into the coroutine,
        // but the handler, result and flag are references to locals, so this iteration must not
        // end before the flag is set.
        platform::Forget([](StreamingPanelHandler& h, std::shared_ptr<StreamingSettingData> s,
                            std::optional<StreamingFinalResult>& out, bool& finished) -> platform::Task<> {
            out = co_await h.RunStreamingAsync(std::move(s), {});
            finished = true;
        }(handler, settings, result, done));
        int most = 0;
        // Only these ticks count as frames; those that built the map do not.
        while (!done) {
            platform::FrameLoop::Instance().Tick(Step);
            ++frames;
            // Keeps the peak of the combined count: 12 members with 3 passers-by, then 10 with 7,
            // gives 17.
            if (audience) most = std::max(most, audience->CurrentAudienceCount() + audience->PasserbyCount());
        }
        crowd += most;
        // A stream that ends without a final score adds nothing, yet still counts in the average.
        if (result && result->FinalScore) score += result->FinalScore->Total();
    }
    state.counters["frames/stream"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["score/stream"] = benchmark::Counter(static_cast<double>(score), benchmark::Counter::kAvgIterations);
    if (withCrowd)
        state.counters["figures/stream"] = benchmark::Counter(static_cast<double>(crowd), benchmark::Counter::kAvgIterations);
    ResetGameSingletons(SingletonReset::All);
    platform::FrameLoop::Instance().Reset();
}
void BM_OneWholeStream(benchmark::State& state) { RunStreams(state, false); }
void BM_OneWholeStreamWithCrowd(benchmark::State& state) { RunStreams(state, true); }
// Each of the five repetitions runs the whole function again, start-up included, and only
// aggregates such as the mean and median are reported.
BENCHMARK(BM_OneWholeStreamWithCrowd)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OneWholeStream)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
