// The town on screen: one frame's draw list (culling and depth order, no pixels) and one
// breadth-first path across the whole town, on the shipped master data with every area open.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Platform/Async/Forget.h"
#include "Platform/World/Camera2D.h"
#include "Platform/World/WorldRenderer.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Tilemap/WorldTilemapManager.h"
#include "World/MapController.h"

namespace {

using namespace game;

struct Town {
    std::shared_ptr<StaticDataStore> data;
    WorldTilemapManager tilemaps;
    std::unique_ptr<MapController> controller;
    platform::WorldScene scene;

    Town() {
        data = StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource());
        GameStore::Instance()->SetStoresForTesting(data, std::make_shared<SaveDataStore>(), std::make_shared<StateStore>());
        controller = std::make_unique<MapController>(&tilemaps, data->TileSetSO());
        // The master data's map unfiltered: every building of every episode stands.
        platform::Forget(controller->InitializeMapAsync(std::make_shared<Map>(data->WorldMapInfoData())));
        for (platform::Tilemap* map : tilemaps.Tilemaps()) scene.tilemaps.push_back(map);
    }
};

Town& SharedTown() {
    static Town town;
    return town;
}

void DrawList(benchmark::State& state, platform::Vector3 position, float size) {
    Town& town = SharedTown();
    platform::Camera2D camera;
    camera.SetScreenSize({1600, 900});
    camera.position = position;
    camera.orthographicSize = size;
    std::vector<platform::WorldDrawItem> items;
    for (auto _ : state) {
        platform::WorldRenderer::BuildDrawList(camera, town.scene, {}, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}

// The new game's camera over the first area.
void BM_TownDrawList_DefaultView(benchmark::State& state) { DrawList(state, {8.8f, 7.0f, -10.0f}, 2.5f); }
BENCHMARK(BM_TownDrawList_DefaultView)->Unit(benchmark::kMicrosecond);

// Zoomed out until the whole town is in view: every tile passes the culling.
void BM_TownDrawList_WholeTown(benchmark::State& state) { DrawList(state, {0.0f, 10.0f, -10.0f}, 11.5f); }
BENCHMARK(BM_TownDrawList_WholeTown)->Unit(benchmark::kMicrosecond);

void BM_TownShortestPathCorner(benchmark::State& state) {
    Town& town = SharedTown();
    const auto cells = *town.controller->GetAllCells();
    // The walkable cells nearest two opposite corners.
    platform::Vector3Int from, to;
    int low = INT32_MAX, high = INT32_MIN;
    for (const auto& cell : cells) {
        const platform::Vector3Int p = cell->GridPosition();
        if (!town.controller->IsWalkable(p)) continue;
        if (p.x + p.y < low) low = p.x + p.y, from = p;
        if (p.x + p.y > high) high = p.x + p.y, to = p;
    }
    std::size_t length = 0;
    for (auto _ : state) {
        auto path = town.controller->GetShortestPath(from, to);
        length = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["cells"] = static_cast<double>(length);
}
BENCHMARK(BM_TownShortestPathCorner)->Unit(benchmark::kMicrosecond);

}  // namespace
