// Reading a shipped picture from its file to RGBA pixels (read once, chunks checked, decoded), and
// the chunk check alone that guards the decoder, which is all a damaged picture costs.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Platform/BuildPaths.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/PngCheck.h"

namespace {

const char* const Pictures[] = {
    RUVI_ASSET_ROOT "/Tiles/World/Office_Floor.png",
    RUVI_ASSET_ROOT "/Project/UIParts/StoryStagePanel/Background/Background_Story01.png",
    RUVI_ASSET_ROOT "/Project/UIParts/Common/Image/RankIcon/rank_S_lg.png",
};

std::string Bytes(const char* file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void BM_DecodePicture(benchmark::State& state) {
    const char* file = Pictures[state.range(0)];
    for (auto _ : state) {
        auto pixels = game::platform::ImageFile::Load(file);
        if (!pixels) state.SkipWithError("the picture did not decode");
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_DecodePicture)->DenseRange(0, 2);

void BM_CheckPictureChunks(benchmark::State& state) {
    const std::string bytes = Bytes(Pictures[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(game::platform::PngCheck::Problem(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CheckPictureChunks)->DenseRange(0, 2);

}  // namespace
