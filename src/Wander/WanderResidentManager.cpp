/*
 * Populates the town: the map's buildings become a list of residences with free slots, and fill
 * coroutines turn those slots into pooled figures, each with a view, a model and a presenter.
 * Construction just gathers resident keys and houses; residents appear when a fill runs, first for
 * the whole town and later for single buildings that appear. The fills share the residence list,
 * the presenter list and the spawn counts, and can be suspended between residents, so houses are
 * found again by position or index after a wait. AddToWorld ties this to the world's build and
 * release, where events stop and the token is cancelled before residents and pools go.
 */
#include "Wander/WanderResidentManager.h"

#include <algorithm>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectPool.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Tilemap/BuildingTilemapView.h"
#include "Tilemap/WorldTilemapManager.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "Wander/SoliloquyCanvasManager.h"
#include "Wander/WanderResidentView.h"
#include "World/FieldManager.h"
#include "World/MapController.h"
#include "World/WorldController.h"

namespace game {

namespace {

// Returns a reference so that callers can both read and assign the slot. The pointer does not own
// the manager; AddToWorld's part does, and it empties the slot before the manager is destroyed.
WanderResidentManager*& Current() {
    static WanderResidentManager* current = nullptr;
    return current;
}

// Without a field manager the answer is false, so residents who move into a new building at such a
// time are hidden.
bool IsWorldFieldShown() {
    FieldManager* fields = FieldManager::ExistingInstance();
    return fields && fields->CurrentFieldType().Value() == CameraViewType::World;
}

}  // namespace

// Creates no residents, so the object can be published before the slow fill starts. A null parent
// becomes an empty reference, and an empty factory is replaced by the view's own CreateFigure.
WanderResidentManager::WanderResidentManager(MapController* mapController, const BuildingTilemapView* buildingTilemapView,
                                             platform::GameObject* parent, FigureFactory figures)
    : _mapController(mapController),
      _buildingTilemapView(buildingTilemapView),
      _parent(parent ? parent->Ref() : platform::WeakRef<platform::GameObject>()),
      _figures(figures ? std::move(figures) : FigureFactory(&WanderResidentView::CreateFigure)) {
    CacheNonUniqueResidentKeys();
    CollectResidences();
}

// The liveness token is invalidated before anything is cleared, so a suspended fill that wakes
// later sees a dead token and leaves its loop before it looks at the residence list.
WanderResidentManager::~WanderResidentManager() {
    _liveness.Invalidate();
    Dispose();
}

// Sorts the character table into the two pools GetRandomResidentKey draws from. The flags are
// independent, so a key that is veteran and not unique lands in both lists. Without static data
// both stay empty and random draws give Resident_None.
void WanderResidentManager::CacheNonUniqueResidentKeys() {
    _nonUniqueResidentKeys.clear();
    _veteranResidentKeys.clear();
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics) return;
    for (const auto& [key, row] : statics->ResidentCharaDataDictionary()) {
        if (key == ResidentKey::Resident_None) continue;
        if (!row.IsUnique) _nonUniqueResidentKeys.push_back(key);
        if (row.IsVeteran) _veteranResidentKeys.push_back(key);
    }
    // Veterans that are unique get no entry here; the draw counts a missing entry as 0.
    for (ResidentKey key : _nonUniqueResidentKeys) _residentSpawnCounts[key] = 0;
}

// Zero also means "not a residence": CollectResidences and AddResidenceAndSpawnResidentsAsync both
// skip a building with capacity 0. A new kind of house therefore has to be listed here before
// anyone can live in it.
int WanderResidentManager::CapacityOf(BuildingName name) {
    switch (name) {
        case BuildingName::Building_House:
        case BuildingName::Building_BlackRoofHouse:
        case BuildingName::Building_Shack: return c_houseMaxResidents;
        case BuildingName::Building_CyberApartment: return c_cyberApartmentMaxResidents;
        case BuildingName::Building_Apartment: return c_solvaneHouseMaxResidents;
        default: return 0;
    }
}

// Gives None both when static data is absent and when the cell has no entry, and the resident draw
// then uses the general candidates.
StoryEpisodeKey WanderResidentManager::AppearEpisodeAt(const Cell& position) const {
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics) return StoryEpisodeKey::None;
    const MapInfoData world = statics->WorldMapInfoData();
    const CellInfoData* info = world.CellInfoDataDictionary().Find(position);
    return info ? info->AppearEpisode : StoryEpisodeKey::None;
}

// Rebuilds the residence list from the map. A null map or cell list leaves it empty, which makes
// the later fill do nothing for houses.
void WanderResidentManager::CollectResidences() {
    _residences.clear();
    _fountainPlazaPosition.reset();
    if (!_mapController) return;
    const auto cells = _mapController->GetAllCells();
    if (!cells) return;
    const StaticDataStore* statics = StoreAccess::Static();
    // Fetched once for the whole scan instead of calling AppearEpisodeAt for each house. With no
    // static data the houses are still collected, with episode None.
    const std::optional<MapInfoData> world = statics ? std::optional<MapInfoData>(statics->WorldMapInfoData()) : std::nullopt;
    for (const auto& cell : *cells) {
        // A building is taken through its parent cell, so one that covers several cells is entered
        // once and not once per cell.
        if (!cell->HasBuilding() || !cell->IsParentCell()) continue;
        const BuildingName name = cell->CurrentBuilding()->BuildingName();
        // The plaza houses nobody; its position is kept for HandleRavuradaAsync. Should the map
        // hold several plazas, the last one scanned is used.
        if (name == BuildingName::Building_FountainPlaza) {
            _fountainPlazaPosition = cell->GridPosition();
            continue;
        }
        const int capacity = CapacityOf(name);
        if (capacity == 0) continue;
        StoryEpisodeKey episode = StoryEpisodeKey::None;
        if (world)
            if (const CellInfoData* info = world->CellInfoDataDictionary().Find(cell->GridPosition())) episode = info->AppearEpisode;
        _residences.emplace_back(cell->GridPosition(), name, capacity,
                                 MapController::GetAreaNumberFromTerrain(cell->TerrainName()), episode, true);
    }
}

// Draws evenly by picking at random among the candidates used least so far. With counts A 2, B 1
// and C 1, the least is 1, the tie is B and C, and a pick of C raises its count to 2, so B alone
// is the next choice. Houses from the first three episodes draw veterans, or the general list when
// there are none. The count rises at the draw, before the resident is known to exist.
ResidentKey WanderResidentManager::GetRandomResidentKey(StoryEpisodeKey appearEpisode) {
    const bool early = appearEpisode == StoryEpisodeKey::Ep01 || appearEpisode == StoryEpisodeKey::Ep02 ||
                       appearEpisode == StoryEpisodeKey::Ep03;
    const std::vector<ResidentKey>& candidates =
        early && !_veteranResidentKeys.empty() ? _veteranResidentKeys : _nonUniqueResidentKeys;
    if (candidates.empty()) return ResidentKey::Resident_None;
    auto countOf = [this](ResidentKey key) {
        const auto it = _residentSpawnCounts.find(key);
        return it == _residentSpawnCounts.end() ? 0 : it->second;
    };
    int least = countOf(candidates.front());
    for (ResidentKey key : candidates) least = std::min(least, countOf(key));
    std::vector<ResidentKey> ties;
    for (ResidentKey key : candidates)
        if (countOf(key) == least) ties.push_back(key);
    const ResidentKey picked = ties[static_cast<std::size_t>(platform::Random::Instance().Range(0, static_cast<int>(ties.size())))];
    _residentSpawnCounts[picked] = least + 1;
    return picked;
}

// Keeps one pool per character. The map holds weak references, so an entry whose pool has been
// destroyed counts as missing and is replaced. A failed creation is not stored, and the next
// request tries again.
platform::ObjectPool* WanderResidentManager::PoolFor(ResidentKey key) {
    if (auto it = _loadedTemplates.find(key); it != _loadedTemplates.end() && it->second) return it->second.Get();
    // The factory is copied so that the pool's callback does not capture this manager.
    FigureFactory figures = _figures;
    platform::ObjectPool* pool = platform::ObjectPool::Create(
        std::string(EnumUtility::ToIdentifier(key)) + "_Pool",
        [figures, key](platform::GameObject* parent) { return figures(key, parent); });
    if (!pool) return nullptr;
    _loadedTemplates[key] = platform::RefOf(pool);
    return pool;
}

// Builds figure, model and presenter without registering them, which lets SpawnFigure hand out
// figures that are not counted as residents. A missing pool or object, or an exception on the way,
// ends in null, and callers treat that as "no resident".
std::shared_ptr<WanderResidentPresenter> WanderResidentManager::MakeResident(Cell cellPos, ResidentKey residentKey,
                                                                          bool isStationary,
                                                                          std::optional<Cell> residenceBuildingPos,
                                                                          std::optional<Cell> homeCellPos) {
    try {
        platform::ObjectPool* pool = PoolFor(residentKey);
        platform::GameObject* object = pool ? pool->Get(_parent.Get()) : nullptr;
        if (!object) return nullptr;
        auto* view = object->GetComponent<WanderResidentView>();
        // The factory may return a plain figure, so the view is added when the object does not
        // carry one yet.
        if (!view) view = object->AddComponent<WanderResidentView>();
        view->Key = residentKey;
        // Ids rise by one and are shared by residents and spawned figures. One may be skipped when
        // a later step throws, so they are distinct but not gapless.
        const int id = GenerateId();
        const platform::Vector3 world = _buildingTilemapView ? _buildingTilemapView->ConvertCellToWorldPosition(cellPos)
                                                             : platform::Tilemap::CellToWorld(cellPos);
        auto resident = std::make_shared<WanderResident>(id, cellPos, world);
        auto model = std::make_unique<WanderResidentModel>(resident, _mapController, _buildingTilemapView, residentKey,
                                                           residenceBuildingPos, homeCellPos);
        view->Initialize(id);
        // Drawn with the town's buildings, so a house in front hides a resident behind it.
        if (_buildingTilemapView && view->Sprite()) view->Sprite()->sortingOrder = _buildingTilemapView->Tilemap().sortingOrder;
        // A pooled object can come back from an earlier use, so alpha, visibility and position are
        // set afresh before the presenter takes over.
        view->SetAlpha(1.0f);
        view->SetRendererVisible(true);
        view->UpdatePosition(world);
        return WanderResidentPresenter::Create(std::move(model), view, isStationary, pool);
    } catch (const std::exception& error) {
        platform::Log::Debug("A resident was not created: {}", error.what());
    }
    return nullptr;
}

// The registering counterpart of MakeResident: a resident made here enters the presenter list,
// which counts, shows and disposes it. Resident_None asks for a random general resident. The body
// has no suspension point of its own, so the waits in a fill come from the loops around it.
platform::Task<std::shared_ptr<WanderResidentPresenter>> WanderResidentManager::CreateResidentAsync(
    Cell cellPos, ResidentKey residentKey, bool isStationary, platform::CancellationToken cancellationToken,
    std::optional<Cell> residenceBuildingPos, std::optional<Cell> homeCellPos) {
    if (residentKey == ResidentKey::Resident_None) residentKey = GetRandomResidentKey(StoryEpisodeKey::None);
    if (residentKey == ResidentKey::Resident_None || cancellationToken.IsCancellationRequested()) co_return nullptr;
    auto presenter = MakeResident(cellPos, residentKey, isStationary, residenceBuildingPos, homeCellPos);
    if (!presenter) co_return nullptr;
    _presenters.push_back(presenter);
    // Noted after the resident exists, so a unique character whose creation failed can still be
    // tried for another house. FillContentPackHouseAsync reads this set to avoid placing the same
    // guest twice.
    if (const StaticDataStore* statics = StoreAccess::Static())
        if (const ResidentCharaData* row = statics->ResidentCharaDataDictionary().Find(residentKey); row && row->IsUnique)
            _spawnedUniqueResidents.insert(residentKey);
    co_return presenter;
}

// Prefers a random walkable cell beside the building, then a random walkable cell of the map, and
// last the building's own cell, so the caller gets a position in each case.
WanderResidentManager::Cell WanderResidentManager::FindSpawnPositionNearResidence(const Cell& residencePos) const {
    if (!_mapController) return residencePos;
    std::vector<Cell> around;
    _mapController->GetAdjacentWalkableCellsAroundBuilding(residencePos, around);
    if (!around.empty())
        return around[static_cast<std::size_t>(platform::Random::Instance().Range(0, static_cast<int>(around.size())))];
    if (const auto any = _mapController->GetRandomWalkableCell()) return *any;
    return residencePos;
}

// Fills one slot of a house. The resident starts on the building's cell, while the walkable cell
// found nearby is handed over as the home cell. The result is null when the house is full or the
// resident could not be made, and the fill loops stop on that.
platform::Task<std::shared_ptr<WanderResidentPresenter>> WanderResidentManager::CreateResidentForResidenceAsync(
    ResidenceData* residence, ResidentKey residentKey, platform::CancellationToken cancellationToken) {
    if (!residence || residence->VacantSlots() <= 0) co_return nullptr;
    const Cell home = FindSpawnPositionNearResidence(residence->Position);
    if (residentKey == ResidentKey::Resident_None) residentKey = GetRandomResidentKey(residence->AppearEpisode);
    // The house may move in memory while the resident is made (another fill adds a house).
    const Cell position = residence->Position;
    auto presenter = co_await CreateResidentAsync(position, residentKey, false, cancellationToken, position, home);
    // The slot is booked once the resident exists, on the entry found again by position, because
    // the pointer passed in may no longer be valid here.
    if (presenter) {
        for (ResidenceData& r : _residences)
            if (r.Position == position) {
                r.TryAddResident(presenter->ResidentId());
                break;
            }
    }
    co_return presenter;
}

// Missing storage reads as not read yet, which sends HandleRavuradaAsync to the plaza branch.
bool WanderResidentManager::IsEp05Read() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage && storage->GetSystemStorage() && storage->GetSystemStorage()->IsReadStoryName(StoryEpisodeKey::Ep05);
}

// Chooses between two placements. After Ep05 she moves into the first active house with a free
// slot and wanders like others; before it she stands still beside the plaza. Without a plaza, or
// without a vacant house, she is not created.
platform::Task<> WanderResidentManager::HandleRavuradaAsync(bool isEp05Read, platform::CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) co_return;
    if (isEp05Read) {
        for (std::size_t i = 0; i < _residences.size(); ++i) {
            if (!_residences[i].IsActive || _residences[i].VacantSlots() <= 0) continue;
            if (!cancellationToken.IsCancellationRequested())
                co_await CreateResidentForResidenceAsync(&_residences[i], ResidentKey::Resident_Ravurada, cancellationToken);
            // One house is enough, so the loop ends here whether or not the creation worked.
            break;
        }
        co_return;
    }
    if (!_fountainPlazaPosition || cancellationToken.IsCancellationRequested()) co_return;
    // With the plaza at (4, 7, 0) the offset (1, 0, 0) puts her on (5, 7, 0). She is given no
    // residence or home cell, so the model takes this cell as her home.
    _ravuradaPresenter = co_await CreateResidentAsync(*_fountainPlazaPosition + s_ravuradaOffsetInPark,
                                                      ResidentKey::Resident_Ravurada, true, cancellationToken);
    if (!_ravuradaPresenter) co_return;
    if (WanderResidentView* view = _ravuradaPresenter->View()) {
        auto& position = view->GetGameObject().GetTransform().localPosition;
        position.z = 1.0f;
        view->SetFacingDirection({-1.0f, -1.0f, 0.0f});
        view->PlayAnimation(ResidentAnimationToggle::Idle);
    }
}

// Fills an apartment from the fixed list of guest keys, in list order, instead of drawing at
// random. A guest already recorded as spawned is passed over, so if Guest1 lives elsewhere the
// first slot goes to Guest2. A failed guest does not stop the others. The counter is optional and
// lets the initial fill include these attempts in its pacing.
platform::Task<> WanderResidentManager::FillContentPackHouseAsync(ResidenceData* residence, platform::CancellationToken token,
                                                                 int* attempts) {
    // The position identifies the house across waits. The list may grow meanwhile and move its
    // entries, so the pointer is looked up again for each key.
    const Cell position = residence->Position;
    auto find = [this, position]() -> ResidenceData* {
        for (ResidenceData& r : _residences)
            if (r.Position == position) return &r;
        return nullptr;
    };
    for (ResidentKey key : s_solvaneResidentKeys) {
        ResidenceData* house = find();
        if (!house || house->VacantSlots() <= 0 || CurrentResidentCount() == c_maxTotalResidents ||
            token.IsCancellationRequested())
            break;
        if (_spawnedUniqueResidents.contains(key)) continue;
        co_await CreateResidentForResidenceAsync(house, key, token);
        if (attempts) ++*attempts;
    }
}

// Fills the houses in list order. Ravurada goes first, since after Ep05 she needs a free slot and
// the random draws would take it: a house with capacity 1 is full once she moves in.
platform::Task<> WanderResidentManager::CreateResidentsForActiveResidencesAsync(platform::CancellationToken cancellationToken) {
    const platform::LivenessToken alive = _liveness.Token();
    try {
        const bool ep05 = IsEp05Read();
        if (cancellationToken.IsCancellationRequested()) co_return;
        co_await HandleRavuradaAsync(ep05, cancellationToken);
        int attempts = 0;
        // Goes by index and reads the size again on each pass, because houses may be appended
        // while the fill is suspended. Liveness is tested before the list is touched.
        for (std::size_t i = 0; alive.IsAlive() && i < _residences.size(); ++i) {
            if (cancellationToken.IsCancellationRequested()) co_return;
            if (!_residences[i].IsActive) continue;
            if (_residences[i].BuildingName == BuildingName::Building_Apartment) {
                co_await FillContentPackHouseAsync(&_residences[i], cancellationToken, &attempts);
                continue;
            }
            // The total limit is the largest int, so in practice the loop ends through the house's
            // free slots.
            while (alive.IsAlive() && i < _residences.size() && _residences[i].VacantSlots() > 0 &&
                   CurrentResidentCount() != c_maxTotalResidents) {
                if (cancellationToken.IsCancellationRequested()) co_return;
                auto presenter = co_await CreateResidentForResidenceAsync(&_residences[i], ResidentKey::Resident_None,
                                                                          cancellationToken);
                ++attempts;
                // Tested after attempts made in this loop. If an apartment moves the counter from
                // 8 to 13, the frame is given back at 20 and not at 10.
                if (attempts % FillAttemptsPerFrame == 0) {
                    if (cancellationToken.IsCancellationRequested()) co_return;
                    co_await platform::Yield(cancellationToken);
                }
                // A slot that could not be filled stays free: asking again would only fail again.
                if (!presenter || !alive) break;
            }
        }
    } catch (const platform::OperationCanceledException&) {
    }
}

// Handles a building that appears after the map was first scanned, with the same rules as
// CollectResidences. A position already in the list is ignored, so a repeated event for one
// building adds no second residence.
platform::Task<> WanderResidentManager::AddResidenceAndSpawnResidentsAsync(std::shared_ptr<game::Cell> cell,
                                                                           platform::CancellationToken cancellationToken) {
    if (!cell || !cell->HasBuilding() || !cell->IsParentCell()) co_return;
    const BuildingName name = cell->CurrentBuilding()->BuildingName();
    const int capacity = CapacityOf(name);
    if (capacity == 0) co_return;
    const Cell position = cell->GridPosition();
    for (const ResidenceData& r : _residences)
        if (r.Position == position) co_return;
    _residences.emplace_back(position, name, capacity, MapController::GetAreaNumberFromTerrain(cell->TerrainName()),
                             AppearEpisodeAt(position), true);
    const platform::LivenessToken alive = _liveness.Token();
    if (name == BuildingName::Building_Apartment) {
        co_await FillContentPackHouseAsync(&_residences.back(), cancellationToken, nullptr);
        co_return;
    }
    while (alive.IsAlive() && !cancellationToken.IsCancellationRequested() && CurrentResidentCount() != c_maxTotalResidents) {
        ResidenceData* house = nullptr;
        for (ResidenceData& r : _residences)
            if (r.Position == position) house = &r;
        // The house is searched for again on each pass, since other fills may have moved the list
        // during the wait.
        if (!house || house->VacantSlots() <= 0) break;
        auto presenter = co_await CreateResidentForResidenceAsync(house, ResidentKey::Resident_None, cancellationToken);
        // A failed attempt leaves the slot free, so without this break the loop would keep asking
        // for the same slot.
        if (!presenter) break;
    }
}

std::shared_ptr<WanderResidentPresenter> WanderResidentManager::SpawnFigure(ResidentKey key, const Cell& cell, bool isStationary) {
    if (key == ResidentKey::Resident_None) return nullptr;
    return MakeResident(cell, key, isStationary, std::nullopt, std::nullopt);
}

void WanderResidentManager::SetAllResidentsVisible(bool visible) {
    for (const auto& presenter : _presenters) presenter->SetVisible(visible);
    // When placed at the plaza she is in the presenter list as well, as CreateResidentAsync
    // registers her, and simply receives the same value twice.
    if (_ravuradaPresenter) _ravuradaPresenter->SetVisible(visible);
}

// The list is moved out first, so the manager already counts zero residents while the presenters
// are being disposed, and a change to the member list cannot disturb this loop.
void WanderResidentManager::ClearAllResidents(bool forceDestroy) {
    auto presenters = std::move(_presenters);
    _presenters.clear();
    for (const auto& presenter : presenters) presenter->Dispose(forceDestroy);
}

// The references are weak, so a pool that the scene has already destroyed is skipped. The others
// are emptied before their objects are destroyed.
void WanderResidentManager::CleanupResidentPools() {
    for (auto& [key, pool] : _loadedTemplates) {
        if (platform::ObjectPool* p = pool.Get()) {
            p->Clear();
            platform::GameObject::Destroy(&p->GetGameObject());
        }
    }
    _loadedTemplates.clear();
}

// Presenters are disposed before the pools, because each was handed its pool when it was made. A
// second call finds empty lists, which matters because Release calls this and the destructor then
// calls it again.
void WanderResidentManager::Dispose() {
    ClearAllResidents(true);
    _ravuradaPresenter.reset();
    _spawnedUniqueResidents.clear();
    _residentSpawnCounts.clear();
    for (ResidenceData& residence : _residences) residence.ClearAllResidents();
    _residences.clear();
    CleanupResidentPools();
}

WanderResidentManager* WanderResidentManager::InWorld() { return Current(); }

void WanderResidentManager::AddToWorld(WorldController& world) {
    // State shared by the Build and Release callbacks. Its destructor clears the published
    // pointer, so InWorld does not return a dead manager when the part goes without a Release.
    struct Part {
        std::unique_ptr<WanderResidentManager> manager;
        platform::WeakRef<platform::GameObject> parent;
        platform::CompositeDisposable subscriptions;
        std::unique_ptr<platform::CancellationTokenSource> cts;
        ~Part() {
            if (manager && Current() == manager.get()) Current() = nullptr;
        }
    };
    auto part = std::make_shared<Part>();
    WorldController::WorldPart entry;
    entry.Name = "Residents";
    entry.Optional = true;
    WorldController* owner = &world;
    entry.Build = [part, owner](platform::CancellationToken token) -> platform::Task<> {
        SoliloquyCanvasManager* canvas = SoliloquyCanvasManager::ExistingInstance();
        if (!canvas) canvas = platform::GameObject::Create("SoliloquyCanvasManager")->AddComponent<SoliloquyCanvasManager>();
        co_await canvas->InitializeAsync();
        FieldManager* fields = FieldManager::ExistingInstance();
        WorldTilemapManager* tiles = fields ? fields->GetWorldTilemapManager() : nullptr;
        MapController* map = owner->GetMapController();
        // Without a tilemap or a map no manager is made, and Release copes with the empty part
        // through its null checks.
        if (!tiles || !map) co_return;
        platform::GameObject* parent = platform::GameObject::Create("Residents");
        part->parent = parent->Ref();
        // Linked to the world's token, so the fill stops either when the build is cancelled or
        // when Release cancels this source.
        part->cts = std::make_unique<platform::CancellationTokenSource>(platform::CancellationTokenSource::CreateLinked(token));
        part->manager = std::make_unique<WanderResidentManager>(map, &tiles->GetBuildingTilemapView(), parent);
        // Published before the fill, so InWorld already returns the manager while residents are
        // still arriving.
        Current() = part->manager.get();
        try {
            co_await part->manager->CreateResidentsForActiveResidencesAsync(part->cts->Token());
        } catch (const std::exception& error) {
            platform::Log::Warning("Residents: the town was filled only in part: {}", error.what());
        }
        // The callbacks hold the part weakly. The part owns the subscriptions, so a strong pointer
        // inside them would form a cycle that keeps it alive.
        std::weak_ptr<Part> weak = part;
        // Release disposes this set, so it has to be opened again before another Build can add to
        // it.
        part->subscriptions.Reopen();
        part->subscriptions.Add(fields->CurrentFieldType().Subscribe([weak](CameraViewType field) {
            if (SoliloquyCanvasManager* bubbles = SoliloquyCanvasManager::ExistingInstance()) bubbles->ClearAllBubbles();
            if (ProductionResultPopupManager* popups = ProductionResultPopupManager::ExistingInstance()) popups->ClearAllPopups();
            if (auto p = weak.lock(); p && p->manager) p->manager->SetAllResidentsVisible(field == CameraViewType::World);
        }));
        part->subscriptions.Add(map->OnBuildingAppeared().Subscribe([weak](const std::shared_ptr<game::Cell>& cell) {
            auto p = weak.lock();
            if (!p || !p->manager || !p->cts) return;
            // The part and the cell are passed as parameters because a coroutine copies those into
            // its frame; captures would die with the temporary lambda at the first suspension. The
            // shared pointer keeps the part alive until the spawn ends.
            platform::Forget([](std::shared_ptr<Part> p, std::shared_ptr<game::Cell> cell) -> platform::Task<> {
                co_await p->manager->AddResidenceAndSpawnResidentsAsync(cell, p->cts->Token());
                // Release may have reset the manager during the wait, hence the new check.
                // Residents are created visible, so those who arrive while another field is shown
                // are hidden here.
                if (p->manager && !IsWorldFieldShown()) p->manager->SetAllResidentsVisible(false);
            }(p, cell));
        }));
    };
    // Events are cut off first so that no new spawn begins, then running fills are cancelled, and
    // after that the manager is torn down. The parent object is destroyed last, after the figures
    // under it have been dealt with.
    entry.Release = [part] {
        part->subscriptions.Dispose();
        if (part->cts) part->cts->Cancel();
        if (SoliloquyCanvasManager* bubbles = SoliloquyCanvasManager::ExistingInstance()) bubbles->ClearAllBubbles();
        if (part->manager) {
            if (Current() == part->manager.get()) Current() = nullptr;
            part->manager->Dispose();
            part->manager.reset();
        }
        part->cts.reset();
        if (platform::GameObject* parent = part->parent.Get()) platform::GameObject::Destroy(parent);
        part->parent = {};
    };
    world.AddWorldPart(std::move(entry));
}

}  // namespace game
