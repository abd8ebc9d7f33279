// Building the master data at start-up: every prepared table parsed and keyed.
#include "Platform/BuildPaths.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "Repository/Stores/StaticDataAssetAddress.h"
#include "Repository/Stores/StaticDataLoader.h"

namespace {

using namespace game;

// The shipped data set when present, else the test fixture. All texts are read once up front so
// only parsing and keying are measured.
std::map<std::string, std::string> LoadTexts() {
    // One table decides for the whole set: without BuildingList.csv every text comes from the
    // fixture folder, which lies beside the asset root.
    std::filesystem::path root = RUVI_ASSET_ROOT;
    if (!std::filesystem::exists(root / "Project/Repository/Params/BuildingList.csv")) {
        root = std::filesystem::path(RUVI_ASSET_ROOT).parent_path() / "tests/fixtures/masterdata/dataset";
    }
    const TextSource folder = StaticDataLoader::FolderTextSource(root);
    std::map<std::string, std::string> texts;
    for (const auto& entry : StaticDataAssetAddress::All) {
        // A table the folder can't supply is left out of the map, and the benchmark's source then
        // answers nullopt for its address.
        if (auto text = folder(std::string(entry.Address))) texts.emplace(entry.Address, std::move(*text));
    }
    if (auto text = folder(std::string(StaticDataRepository::TerrainAddress))) {
        texts.emplace(StaticDataRepository::TerrainAddress, std::move(*text));
    }
    return texts;
}

void BM_BuildStaticDataStore(benchmark::State& state) {
    const std::map<std::string, std::string> texts = LoadTexts();
    // Holds the map by reference, so the map must outlive it. Each answer copies the text, and
    // that copy is part of the measured time.
    const TextSource source = [&texts](const std::string& address) -> std::optional<std::string> {
        auto it = texts.find(address);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    };
    // The store's handle goes out of scope inside the iteration, so releasing it is timed as well.
    for (auto _ : state) {
        auto store = StaticDataLoader::BuildStore(source);
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_BuildStaticDataStore)->Unit(benchmark::kMicrosecond);

void BM_LookUpBuildings(benchmark::State& state) {
    // Reads the fixture even when the shipped data is present, unlike the build benchmark.
    const auto store = StaticDataLoader::BuildStore(StaticDataLoader::FolderTextSource(
        std::filesystem::path(RUVI_ASSET_ROOT).parent_path() / "tests/fixtures/masterdata/dataset"));
    const auto& buildings = store->BuildingDataDictionary();
    int name = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildings.Find(static_cast<BuildingName>(name)));
        // Steps through keys 0 to 85 and then starts again at 0, so successive look-ups ask for
        // different buildings.
        name = (name + 1) % 86;
    }
}
BENCHMARK(BM_LookUpBuildings);

}  // namespace
