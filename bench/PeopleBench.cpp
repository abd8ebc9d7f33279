// The protagonist's searches on the shipped town: the walk from her office building to every
// other building, and one search through a crowded 40 x 40 office; and one frame of the town's
// people: the protagonist and every resident of the fully built town, updated together.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Platform/Async/Forget.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/Map.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "GameFlow/RuviActionManager.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Repository/Storage/GameStorage.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Wander/WanderResidentManager.h"
#include "World/MapController.h"

namespace {

using namespace game;

// Loads the shipped data into the game store and lays out the world map, sorting its buildings
// into the player's base and the targets to walk to. The path benchmark searches from that base to
// each target, and the people benchmark runs its residents and protagonist on the same kind of
// town. Each of those two keeps its own static copy, built on first use and kept across repeated
// calls, so loading stays outside the timed loops. The office search needs no town and builds its
// own map.
struct Town {
    std::shared_ptr<StaticDataStore> data;
    std::unique_ptr<MapController> controller;
    platform::Vector3Int office{0, 0, 0};
    std::vector<platform::Vector3Int> buildings;

    Town() {
        data = StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource());
        // The stores are put in place before the controller is built and the map is laid out.
        GameStore::Instance()->SetStoresForTesting(data, std::make_shared<SaveDataStore>(), std::make_shared<StateStore>());
        controller = std::make_unique<MapController>(nullptr, data->TileSetSO());
        platform::Forget(controller->InitializeMapAsync(std::make_shared<Map>(data->WorldMapInfoData())));
        // No frame is ticked after the map task starts, so the cells are read as that task left
        // them at its first return. A missing list counts as empty and leaves no targets.
        const auto cells = controller->GetAllCells().value_or(std::vector<std::shared_ptr<Cell>>{});
        for (const auto& cell : cells) {
            // Only parent cells with a building count, so a building's other cells add no further
            // targets.
            if (!cell->IsParentCell() || !cell->HasBuilding()) continue;
            if (cell->CurrentBuilding()->BuildingName() == BuildingName::Building_PlayerBase)
                office = cell->GridPosition();
            else
                buildings.push_back(cell->GridPosition());
        }
    }
};

void BM_TownPathsFromTheOffice(benchmark::State& state) {
    static Town town;
    std::size_t steps = 0;
    for (auto _ : state) {
        for (const auto& target : town.buildings) {
            auto path = RuviCharacterManager::FindPathInWorld(*town.controller, town.office, target);
            steps += path.size();
            benchmark::DoNotOptimize(path.data());
        }
    }
    state.counters["buildings"] = static_cast<double>(town.buildings.size());
    // The rate multiplies the building count by the iterations and divides by the time: 30
    // buildings over 100 iterations in half a second give 6000 paths/s.
    state.counters["paths/s"] =
        benchmark::Counter(static_cast<double>(town.buildings.size()), benchmark::Counter::kIsIterationInvariantRate);
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_TownPathsFromTheOffice)->Unit(benchmark::kMicrosecond);

void BM_OfficePathAroundFurniture(benchmark::State& state) {
    Map office;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) {
            // A shelf on every third cell of every other row leaves winding aisles.
            std::shared_ptr<Building> shelf;
            // On odd rows the columns 0, 3, 6 and so on to 39 stay open and the two cells between
            // them hold shelves: 14 gaps and 26 shelves a row. Even rows are clear.
            if (y % 2 == 1 && x % 3 != 0) shelf = std::make_shared<Building>(BuildingName::Building_Bookshelf,
                                                                              Orientation::BR, ResidentKey::Resident_None);
            office.SetCell({x, y, 0}, std::make_shared<Cell>(platform::Vector3Int{x, y, 0}, TerrainName::Office_Floor, shelf));
        }
    for (auto _ : state) {
        // Both ends lie on even rows, 0 and 38, so neither can fall on a shelf.
        auto path = RuviCharacterManager::FindPathInOffice(office, {0, 0, 0}, {39, 38, 0});
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BM_OfficePathAroundFurniture)->Unit(benchmark::kMicrosecond);

// Every building of every episode stands, so every house is filled; she wanders her office.
void BM_PeopleFrameUpdate(benchmark::State& state) {
    static Town town;
    platform::Random::Instance().Seed(1);
    auto game = GameStorage::CreateInitial(*town.data);
    // The new game becomes the current one before it is initialized and before residents are
    // created from it.
    GameStore::Instance()->Save->SetCurrentGameStorage(game);
    game->Initialize();
    platform::GameObject* parent = platform::GameObject::Create("Residents");
    auto residents = std::make_unique<WanderResidentManager>(town.controller.get(), nullptr, parent);
    platform::Forget(residents->CreateResidentsForActiveResidencesAsync());
    auto& loop = platform::FrameLoop::Instance();
    for (int i = 0; i < 20; ++i) loop.Tick(1.0f / 60.0f);  // the fill gives frames back as it goes
    const MapController* world = town.controller.get();
    // The lambda holds a plain pointer to the controller; the town is static, so it outlives the
    // manager that calls it.
    auto ruvi = std::make_shared<RuviCharacterManager>([world]() -> const MapController* { return world; });
    if (const auto entrance = RuviCharacterManager::FindOfficeEntrancePosition()) ruvi->MoveToOfficePosition(*entrance);
    ruvi->FollowActionState(RuviActionManager::Instance());
    // Past the first waits: residents are out and about.
    for (int i = 0; i < 60 * 20; ++i) loop.Tick(1.0f / 60.0f);
    for (auto _ : state) loop.Tick(1.0f / 60.0f);
    // Read before Dispose, while the residents are still there to count.
    state.counters["residents"] = static_cast<double>(residents->CurrentResidentCount());
    // Residents are disposed before their parent object is destroyed; the manager itself lives on
    // to the end of the function, after the parent has gone.
    residents->Dispose();
    ruvi.reset();
    platform::GameObject::DestroyImmediate(parent);
}
BENCHMARK(BM_PeopleFrameUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
