// Save-text compression at save-file sizes, and the look-ups every screen makes.
#include <benchmark/benchmark.h>

#include <string>

#include "Addressable/AddressableAssetAddress.h"
#include "Addressable/AddressableAssetAddressUtility.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Localization/LocalizationService.h"
#include "Utilities/CompressionUtils.h"

namespace {

// Each cell ends with a comma, so the closing "{}" supplies a last element and keeps the array
// valid JSON. Cells fill rows of 64: cell 130 gets x 2, y 2 and terrain 4.
std::string SaveSizedJson(std::size_t cells) {
    std::string json = "{\"_mapStorage\":{\"_cells\":[";
    for (std::size_t i = 0; i < cells; ++i)
        json += "{\"_position\":{\"x\":" + std::to_string(i % 64) + ",\"y\":" + std::to_string(i / 64) +
                ",\"z\":0},\"_terrain\":" + std::to_string(i % 7) + ",\"_building\":{\"_name\":\"建物\"}},";
    json += "{}]}}";
    return json;
}

void BM_CompressJson(benchmark::State& state) {
    const std::string json = SaveSizedJson(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(game::CompressionUtils::CompressJson(json));
    // Counts the uncompressed size, as the decompression benchmark does, so the two throughput
    // figures can be compared.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_CompressJson)->Arg(256)->Arg(4096);

void BM_DecompressJson(benchmark::State& state) {
    const std::string json = SaveSizedJson(static_cast<std::size_t>(state.range(0)));
    // Compressed once before the loop, so only decompression is timed.
    const std::string stored = game::CompressionUtils::CompressJson(json);
    for (auto _ : state) benchmark::DoNotOptimize(game::CompressionUtils::DecompressJson(stored));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_DecompressJson)->Arg(256)->Arg(4096);

void BM_AssetNameLookup(benchmark::State& state) {
    const auto& list = game::AddressableAssetAddress::AddressList();
    // With no entries, size() / 2 is 0 and begin()[0] would read past the end.
    if (list.empty()) {
        state.SkipWithError("the asset-name table is empty");
        return;
    }
    // GetValueByName throws for an unknown name, so the name comes from the table itself, at its
    // middle.
    const std::string name(list.begin()[list.size() / 2].first);
    for (auto _ : state) benchmark::DoNotOptimize(game::AddressableAssetAddressUtility::GetValueByName(name));
}
BENCHMARK(BM_AssetNameLookup);

void BM_GetStringWithReplacement(benchmark::State& state) {
    // Waiting for the service and choosing the locale come before the loop, so neither counts
    // towards the time of a look-up.
    game::platform::LocalizationService::Instance().WaitForInitialization();
    game::platform::LocalizationService::Instance().SetSelectedLocale("en");
    for (auto _ : state)
        benchmark::DoNotOptimize(game::LocalizationHelper::GetString("StringUITable", "Xが不足しています", {{"X", "Money"}}));
}
BENCHMARK(BM_GetStringWithReplacement);

}  // namespace
