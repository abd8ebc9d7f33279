#include "Platform/BuildPaths.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Video/MovieDecoder.h"

using namespace game::platform;

namespace {

std::unique_ptr<MovieDecoder> OpenOpening() {
    std::string error;
    return MovieDecoder::Open(std::filesystem::path(RUVI_ASSET_ROOT) / "Movies/VideoPanel/Video_Op.webm", error);
}

// One picture of the opening movie per iteration, converted to RGBA at the output size (the
// movie's own 640x360, or the movie panel's 1920x1080 texture), with its sound converted too.
// The clip starts again, untimed, at its end. Repetitions give the median time per picture.
void BM_DecodeMoviePicture(benchmark::State& state) {
    auto decoder = OpenOpening();
    if (!decoder) {
        state.SkipWithError("the opening movie does not open");
        return;
    }
    decoder->SetOutputSize({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
    decoder->SetAudioFormat(MovieAudioFormat{});
    for (auto _ : state) {
        if (decoder->DecodeNextFrame() != MovieDecoder::Result::Frame) {
            state.PauseTiming();
            decoder->Rewind();
            decoder->DecodeNextFrame();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(decoder->Pixels().data());
        benchmark::DoNotOptimize(decoder->TakeAudio());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeMoviePicture)
    ->Args({640, 360})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
