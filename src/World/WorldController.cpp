/*
 * Builds the playable world, keeps it in step with the game's progress, tears it down again and
 * hands its picture to the renderer. InitializeAsync runs the build in a fixed order: camera and
 * tile maps, the town's map controller, the audience, the registered parts, then the office and
 * the subscriptions. ReleaseAll undoes that work, both after a failed build and at Cleanup. Later
 * changes arrive through subscriptions: a newly read episode brings town buildings, a newly
 * unlocked office level removes box stacks. Those handlers rely on the map controller and the
 * cancellation source, which exist only between build and release. The office methods keep the
 * stored map and the drawn tiles together.
 */
#include "World/WorldController.h"

#include <array>

#include "Camera/CameraBackgroundFitter.h"
#include "Camera/CameraZoomerPresenter.h"
#include "Platform/World/SpriteRenderer.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Streaming/StreamingAudienceManager.h"
#include "World/BuildingCells.h"
#include "World/FieldManager.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "Platform/Scene/GameObject.h"

namespace game {

namespace {

// The returned pointer is borrowed from the storage and does not keep the map alive, so use it at
// once and do not store it. Null when there is no storage, no map storage or no office map.
const Map* OfficeMapOf(GameStorage* storage) {
    if (!storage || !storage->GetMapStorage()) return nullptr;
    return storage->GetMapStorage()->GetOfficeMap().get();
}

}  // namespace

WorldController::WorldController() = default;

WorldController::~WorldController() = default;

// Null while the application quits, so callers that may run during shutdown have to check. A known
// controller that is inactive or about to be destroyed is passed over, and the scene is searched
// instead.
WorldController* WorldController::Instance() {
    if (IsApplicationQuitting()) return nullptr;
    // Asked every frame: the known controller, while a search would find it, spares the search.
    if (WorldController* known = ExistingInstance()) {
        const platform::GameObject& object = known->GetGameObject();
        if (!object.IsPendingDestroy() && object.ActiveInHierarchy()) return known;
    }
    return platform::SceneManager::Instance().FindObjectOfType<WorldController>();
}

void WorldController::OnDestroy() {
    Cleanup();
    SceneSingleton<WorldController>::OnDestroy();
}

FieldManager* WorldController::GetFieldManager() const { return FieldManager::ExistingInstance(); }

// Returns at once when the world stands. If the build throws, everything made so far is released
// and the exception goes on to the caller; the initialized flag stays false, so a later call
// starts a new build.
platform::Task<> WorldController::InitializeAsync(platform::CancellationToken token) {
    if (_isInitialized) co_return;
    // A second call while the world is being built waits for that build instead of building again.
    if (_building) {
        // The local copy keeps the completion source alive during the wait, because the building
        // call drops the member before it completes the source.
        auto running = _building;
        co_await running->Task(token);
        co_return;
    }
    auto building = std::make_shared<platform::CompletionSource<bool>>();
    _building = building;
    // Wakes the waiting calls on every way out of the build, exceptions included. The member is
    // cleared before the result is set, so a waiter that resumes immediately and asks again does
    // not find the finished build still registered.
    struct Finish {
        WorldController* self;
        std::shared_ptr<platform::CompletionSource<bool>> done;
        ~Finish() {
            if (self->_building == done) self->_building.reset();
            done->TrySetResult(self->_isInitialized);
        }
    } finish{this, building};
    // The counter belongs to the function, not to the object, so builds of different controllers
    // also get different numbers. The first build gets 1; calls that return early or only wait use
    // up no number.
    static std::uint64_t s_lastBuildGeneration = 0;
    _buildGeneration = ++s_lastBuildGeneration;
    _disposables.Clear();
    // Each build gets its own source, because ReleaseAll cancels and drops the one before it. Work
    // started for an earlier world therefore stays cancelled.
    _cancellationTokenSource = std::make_unique<platform::CancellationTokenSource>();
    try {
        GameStorage* storage = StoreAccess::CurrentGameStorage();
        // These values hold when no system storage exists; otherwise the saved view and that
        // view's own camera state replace them.
        CameraViewType fieldType = CameraViewType::World;
        platform::Vector3 position{0.0f, 0.0f, -10.0f};
        float size = 5.0f;
        if (storage && storage->GetSystemStorage()) {
            fieldType = storage->GetSystemStorage()->CurrentFieldType();
            const auto state = storage->GetSystemStorage()->GetCameraState(fieldType);
            position = state.Position;
            size = state.Size;
        }
        FieldManager* fields = FieldManager::Instance();
        if (fields) {
            fields->SetMainCamera(&_mainCamera);
            fields->Initialize(fieldType);
        }
        // Without a current tile map manager no camera model is made, and the bounds, the
        // presenter and the managers' initialization are skipped with it.
        ITilemapManager* current = fields ? fields->CurrentTilemapManager() : nullptr;
        if (current) {
            _cameraZoomerModel =
                std::make_unique<CameraZoomerModel>(position, size, &current->GetBuildingTilemapView().Tilemap());
            // Has to follow the creation of the model, since the method does nothing without one.
            UpdateCameraMapBounds(fieldType);
            if (CameraZoomerPresenter* presenter = CameraZoomerPresenter::Instance()) {
                const InputProvider* input = InputProvider::ExistingInstance();
                presenter->Initialize(_cameraZoomerModel.get(), &_cameraZoomerView,
                                      input ? CameraInput::From(*input) : CameraInput{}, current);
            }
        }
        if (current && _cameraZoomerModel) {
            current->Initialize(_cameraZoomerModel.get());
            // The office and the world share one camera model. The current manager was initialized
            // just above, so it is left out here to avoid a second run. The casts give both
            // entries the common type the list needs.
            for (ITilemapManager* other : {static_cast<ITilemapManager*>(fields->GetOfficeTilemapManager()),
                                           static_cast<ITilemapManager*>(fields->GetWorldTilemapManager())}) {
                if (other && other != current) other->Initialize(_cameraZoomerModel.get());
            }
        }
        const StaticDataStore* statics = StoreAccess::Static();
        if (fields && fields->GetWorldTilemapManager()) {
            _mapController = std::make_unique<MapController>(fields->GetWorldTilemapManager(),
                                                             statics ? statics->TileSetSO() : nullptr);
        }
        if (storage && storage->GetMapStorage() && _mapController)
            co_await _mapController->InitializeMapAsync(storage->GetMapStorage()->GetMap(), token);
        if (_mapController)
            _streamingAudienceManager = std::make_shared<StreamingAudienceManager>(_mapController.get(), &GetGameObject());
        // Parts are built one after another in list order, so a part can count on those before it,
        // except for an optional one that was left out.
        for (std::size_t i = 0; i < _parts.size(); ++i) {
            const WorldPart& part = _parts[i];
            // Recorded before the part is built, so that a part failing halfway still has its
            // Release called. Parts without a Build step are recorded too, as they may have
            // something to release.
            _builtParts.push_back(i);
            if (!part.Build) continue;
            // An optional part that throws a standard exception costs only itself: the failure is
            // logged and the build goes on. It gets the world's own token, while a required part
            // gets the caller's, and an exception from a required part ends the whole build.
            if (part.Optional) {
                try {
                    co_await part.Build(_cancellationTokenSource->Token());
                } catch (const std::exception& e) {
                    platform::Log::Warning("World: {} was left out: {}", part.Name, e.what());
                }
            } else {
                co_await part.Build(token);
            }
        }
        EnsureBackdrop();
        co_await InitializeProductionResultPopupManagerAsync();
        co_await InitializeOfficeMapAsync();
        // Subscribed last, so the handlers start from a town and an office that are already drawn.
        SubscribeToOfficeAreaUnlock();
        SubscribeToStoryProgress();
    } catch (...) {
        // Called directly because Cleanup returns before releasing while the initialized flag is
        // false, as it still is here.
        ReleaseAll();
        throw;
    }
    _isInitialized = true;
}

// Made once per controller. ReleaseAll leaves the backdrop alone, so a second build finds it and
// returns here.
void WorldController::EnsureBackdrop() {
    if (_backdrop) return;
    platform::GameObject* backdrop = platform::GameObject::Create("CameraBackground", &GetGameObject());
    auto* sprite = backdrop->AddComponent<platform::SpriteRenderer>();
    sprite->sprite = BackdropSprite;
    sprite->sortingOrder = BackdropSortingOrder;
    auto* fitter = backdrop->AddComponent<CameraBackgroundFitter>();
    fitter->targetCamera = &_mainCamera;
    fitter->spriteRenderer = sprite;
    // The world is drawn only while a game is played: it shows in its own colours at once.
    sprite->color = fitter->activeColor;
    // Comes after the camera and the sprite are assigned, because the fitter takes both from its
    // fields.
    fitter->FitToCamera();
    _backdrop = backdrop->Ref();
}

platform::Task<> WorldController::InitializeProductionResultPopupManagerAsync() {
    ProductionResultPopupManager* popups = ProductionResultPopupManager::ExistingInstance();
    if (!popups)
        popups = platform::GameObject::Create("ProductionResultPopupManager", &GetGameObject())
                     ->AddComponent<ProductionResultPopupManager>();
    if (popups) co_await popups->InitializeAsync();
}

// The popups are cleared even when no world was built. The rest runs only after a completed build,
// so a repeated call does no second release.
void WorldController::Cleanup() {
    if (auto* popups = ProductionResultPopupManager::ExistingInstance()) popups->ClearAllPopups();
    if (!_isInitialized) return;
    ReleaseAll();
    _isInitialized = false;
}

// Also used for a half-finished build, hence the check on each member before it is touched.
// Cancelling comes first, so that running work learns of the end before the objects it uses go
// away.
void WorldController::ReleaseAll() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
    // The audience manager was given a raw pointer to the map controller, so it has to go before
    // the controller does.
    if (_streamingAudienceManager) {
        _streamingAudienceManager->Dispose();
        _streamingAudienceManager.reset();
    }
    if (_mapController) {
        _mapController->Dispose();
        _mapController.reset();
    }
    // Runs backwards, so a part is released before those it may have been built on: built 0, 1, 2
    // means released 2, 1, 0. A standard exception from one part is logged and the remaining parts
    // still get their turn.
    for (auto it = _builtParts.rbegin(); it != _builtParts.rend(); ++it) {
        const WorldPart& part = _parts[*it];
        if (!part.Release) continue;
        try {
            part.Release();
        } catch (const std::exception& e) {
            platform::Log::Warning("World: releasing {} failed: {}", part.Name, e.what());
        }
    }
    _builtParts.clear();
    // The presenter was handed a raw pointer to the camera model, so it is disposed before the
    // model is destroyed below.
    if (CameraZoomerPresenter* presenter = CameraZoomerPresenter::ExistingInstance()) presenter->Dispose();
    _disposables.Clear();
    if (_cameraZoomerModel) {
        _cameraZoomerModel->Dispose();
        _cameraZoomerModel.reset();
    }
    // The office drawing in this class only sets tiles and clears none beforehand, so tiles left
    // here would show through in the next build.
    if (FieldManager* fields = FieldManager::ExistingInstance()) fields->ClearAllFieldTiles();
}

// Looks for the name among the buildings first and then among the equipment. A building row whose
// key has no tile set falls through to the equipment as well. The tiles are those for the
// building's direction, with positions relative to its main cell; none when neither table leads to
// a tile set.
std::optional<std::vector<StoreTileInfo>> WorldController::OfficeFootprint(const Building& building) const {
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics || !statics->TileSetSO()) return std::nullopt;
    const TileSetSO& sets = *statics->TileSetSO();
    if (const BuildingData* row = statics->BuildingDataDictionary().Find(building.BuildingName());
        row && row->HasTileSetKey()) {
        if (const TileSetData* set = sets.Find(row->TileSetKey)) return set->GetTileInfoList(building.BuildingDirection());
    }
    if (const EquipmentData* row = statics->EquipmentDataDictionary().Find(building.BuildingName());
        row && row->HasTileSetKey()) {
        if (const TileSetData* set = sets.Find(row->TileSetKey)) return set->GetTileInfoList(building.BuildingDirection());
    }
    return std::nullopt;
}

// Draws the stored office map without changing it: the terrain of all cells first, then the
// buildings. An empty map, or missing static data or office tile maps, leaves the office undrawn.
platform::Task<> WorldController::InitializeOfficeMapAsync() {
    FieldManager* fields = FieldManager::ExistingInstance();
    OfficeTilemapManager* office = fields ? fields->GetOfficeTilemapManager() : nullptr;
    const Map* officeMap = OfficeMapOf(StoreAccess::CurrentGameStorage());
    const StaticDataStore* statics = StoreAccess::Static();
    if (!office || !officeMap || officeMap->CellsDictionary().empty() || !statics) co_return;
    for (const auto& cell : officeMap->GetAllCells()) {
        if (cell->TerrainName() == TerrainName::None || !statics->TileSetSO()) continue;
        const TerrainData* row = statics->TerrainDataDictionary().Find(cell->TerrainName());
        if (!row || !row->HasTileSetKey()) continue;
        const TileSetData* set = statics->TileSetSO()->Find(row->TileSetKey);
        if (set && set->SingleTileInfo && !set->SingleTileInfo->Tile.empty())
            office->GetTerrainTilemapView().SetTileAtPosition(cell->GridPosition(), set->SingleTileInfo->Tile);
    }
    for (const auto& cell : officeMap->GetAllCells()) {
        // Only the main cell draws, because the footprint already holds the tiles of the whole
        // building; otherwise each covered cell would draw it again, shifted.
        if (!cell->IsParentCell() || !cell->HasBuilding()) continue;
        const auto building = cell->CurrentBuilding();
        // Affects the drawing only: the skipped stack remains in the stored map.
        if (ShouldSkipCardboardBox(building->BuildingName())) continue;
        const auto footprint = OfficeFootprint(*building);
        if (!footprint) continue;
        // Offsets are added to the main cell: with the main cell at (3, 4, 0), a tile at (1, 0, 0)
        // lands on (4, 4, 0). Each tile names its own layer, so one building can spread over
        // several tile maps.
        for (const StoreTileInfo& tile : *footprint)
            office->GetBuildingTilemapView(tile.Layer).SetTileAtPosition(cell->GridPosition() + tile.Pos,
                                                                         tile.IsTransformMatrix, tile.Tile);
    }
}

void WorldController::SubscribeToOfficeAreaUnlock() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetSystemStorage()) return;
    // The first value is dropped, so only later ones remove boxes; stacks already covered by the
    // level at build time were left undrawn. The callback captures this object, so the
    // subscription has to stay in the disposables that ReleaseAll clears.
    _disposables.Add(storage->GetSystemStorage()->UnlockedOfficeAreaLevel().AsObservable().Skip(1).Subscribe(
        [this](int level) { RemoveCardboardBoxesForLevel(level); }));
}

void WorldController::SubscribeToStoryProgress() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetSystemStorage()) return;
    // Reacts only to episodes added from now on, not to those already in the collection. Nobody
    // awaits the started task, which is why AppearBuildingsForStoryAsync deals with its own
    // exceptions.
    _disposables.Add(storage->GetSystemStorage()->LatestReadStoryNameRP().ObserveAdd().Subscribe(
        [this](const platform::CollectionAddEvent<StoryEpisodeKey>& added) {
            platform::Forget(AppearBuildingsForStoryAsync(added.Value));
        }));
}

platform::Task<> WorldController::AppearBuildingsForStoryAsync(StoryEpisodeKey episodeKey) {
    if (!_mapController || !_cancellationTokenSource) co_return;
    // Copied before the first wait, because ReleaseAll may drop the source meanwhile and the
    // handler below still has to ask the token.
    const platform::CancellationToken token = _cancellationTokenSource->Token();
    try {
        co_await _mapController->AppearBuildingsForEpisodeAsync(episodeKey, token);
        // The swap waits until the episode's own buildings have appeared.
        if (episodeKey == StoryEpisodeKey::Ep20) co_await SwapMuseumToHasTowerAsync();
    } catch (const std::exception& e) {
        // A failure after cancellation belongs to the teardown and is not worth a warning.
        if (!token.IsCancellationRequested())
            platform::Log::Warning("World: the buildings of an episode could not appear: {}", e.what());
    }
}

platform::Task<> WorldController::SwapMuseumToHasTowerAsync() {
    // Checked again because the caller has just come back from a wait, during which the world may
    // have been released. If no museum without the tower is found, for instance because it was
    // already swapped, nothing happens.
    if (!_mapController || !_cancellationTokenSource) co_return;
    if (auto position = FindBuildingPosition(BuildingName::Building_DivaMuseum_None_Tower)) {
        co_await _mapController->SwapBuildingAsync(*position, BuildingName::Building_DivaMuseum_Has_Tower,
                                                   _cancellationTokenSource->Token());
    }
}

// Gives the main cell of the first match in the order of the map's cells. Covered cells are passed
// over, so the result can serve as the building's position.
std::optional<platform::Vector3Int> WorldController::FindBuildingPosition(BuildingName buildingName) const {
    if (!_mapController) return std::nullopt;
    const auto cells = _mapController->GetAllCells();
    if (!cells) return std::nullopt;
    for (const auto& cell : *cells) {
        if (cell->IsParentCell() && cell->HasBuilding() && cell->CurrentBuilding()->BuildingName() == buildingName)
            return cell->GridPosition();
    }
    return std::nullopt;
}

// Without a system storage the level counts as 0 and no stack is skipped. At level 3, stacks 02
// and 03 are skipped (3 > 1, 3 > 2), while 04 stays because 3 > 3 is false.
bool WorldController::ShouldSkipCardboardBox(BuildingName buildingName) {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    const int level = storage && storage->GetSystemStorage() ? storage->GetSystemStorage()->GetUnlockedOfficeAreaLevel() : 0;
    switch (buildingName) {
        case BuildingName::Building_StackOfCardboardBoxes02: return level > 1;
        case BuildingName::Building_StackOfCardboardBoxes03: return level > 2;
        case BuildingName::Building_StackOfCardboardBoxes04: return level > 3;
        default: return false;
    }
}

void WorldController::RemoveCardboardBoxesForLevel(int unlockedLevel) {
    if (unlockedLevel < 2) return;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetMapStorage() || !storage->GetMapStorage()->GetOfficeMap()) return;
    const auto officeMap = storage->GetMapStorage()->GetOfficeMap();
    // Every stack at or below the level goes, so a jump of several levels leaves none behind.
    for (int level = 2; level <= std::min(unlockedLevel, 4); ++level) {
        // Relies on the numeric values of BuildingName: levels 2, 3 and 4 give 76, 77 and 78.
        // Renumbering the enum would make this loop search for other buildings. A level above 4
        // still ends at 78, since the loop is capped.
        const auto stack = static_cast<BuildingName>(level + 74);
        for (const auto& cell : officeMap->GetAllCells()) {
            if (cell->IsParentCell() && cell->HasBuilding() && cell->CurrentBuilding()->BuildingName() == stack)
                RemoveOfficeBuilding(cell->GridPosition());
        }
    }
}

// Takes the building and the position from the given cell but writes to the office map's own cell
// there, which may be a different object. Nothing is stored or drawn when the footprint is unknown
// or empty.
platform::Task<> WorldController::SetOfficeBuildingAsync(std::shared_ptr<Cell> mainCell) {
    FieldManager* fields = FieldManager::ExistingInstance();
    OfficeTilemapManager* office = fields ? fields->GetOfficeTilemapManager() : nullptr;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!mainCell || !mainCell->HasBuilding() || !office || !storage || !storage->GetMapStorage()) co_return;
    const auto officeMap = storage->GetMapStorage()->GetOfficeMap();
    if (!officeMap) co_return;
    const auto building = mainCell->CurrentBuilding();
    const auto footprint = OfficeFootprint(*building);
    if (!footprint || footprint->empty()) co_return;
    // Creates cells the map lacks, without terrain, so that a footprint reaching past the existing
    // cells is still stored in full.
    auto cellAt = [&](const platform::Vector3Int& at) {
        auto cell = officeMap->GetCell(at);
        if (!cell) {
            cell = std::make_shared<Cell>(at, TerrainName::None, nullptr);
            officeMap->SetCell(at, cell);
        }
        return cell;
    };
    const platform::Vector3Int origin = mainCell->GridPosition();
    auto anchor = cellAt(origin);
    anchor->SetBuilding(building);
    for (const StoreTileInfo& tile : *footprint) {
        // The main cell must not become its own parent, so offset zero is drawn but not linked.
        // The links on the other cells let RemoveOfficeBuilding start from any cell the building
        // covers.
        if (tile.Pos != platform::Vector3Int{0, 0, 0}) cellAt(origin + tile.Pos)->SetParentCell(anchor);
        office->GetBuildingTilemapView(tile.Layer).SetTileAtPosition(origin + tile.Pos, tile.IsTransformMatrix, tile.Tile);
    }
}

// Accepts any covered cell and goes to its main cell first. The stored map is updated even when
// there are no office tile maps to clear.
void WorldController::RemoveOfficeBuilding(const platform::Vector3Int& position) {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetMapStorage()) return;
    const auto& officeMap = storage->GetMapStorage()->GetOfficeMap();
    if (!officeMap) return;
    auto cell = officeMap->GetCell(position);
    if (!cell || !cell->HasBuilding()) return;
    if (!cell->IsParentCell()) {
        cell = cell->ParentCell();
        if (!cell) return;
    }
    FieldManager* fields = FieldManager::ExistingInstance();
    OfficeTilemapManager* office = fields ? fields->GetOfficeTilemapManager() : nullptr;
    // The footprint finds the drawn cells; the links find the rest, so nothing is left half-removed.
    for (const auto& covered : BuildingCells::Of(*officeMap, cell, OfficeFootprint(*cell->CurrentBuilding()))) {
        const platform::Vector3Int at = covered->GridPosition();
        covered->RemoveBuilding();
        // The cell does not tell which layers its building was drawn on, so its position is
        // cleared on each building layer.
        if (office) office->ForEachBuildingTilemapView([&](BuildingTilemapView& view) { view.ClearTileAtPosition(at); });
    }
}

// Any view other than the office gets the world's map data and tile map. The tile map is passed as
// null when its manager is absent, while the map data is still set.
void WorldController::UpdateCameraMapBounds(CameraViewType fieldType) {
    if (!_cameraZoomerModel) return;
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics) return;
    FieldManager* fields = FieldManager::ExistingInstance();
    const platform::Tilemap* tilemap = nullptr;
    if (fields) {
        ITilemapManager* manager = fieldType == CameraViewType::Office
                                       ? static_cast<ITilemapManager*>(fields->GetOfficeTilemapManager())
                                       : static_cast<ITilemapManager*>(fields->GetWorldTilemapManager());
        if (manager) tilemap = &manager->GetBuildingTilemapView().Tilemap();
    }
    _cameraZoomerModel->SetMapBounds(
        fieldType == CameraViewType::Office ? statics->OfficeMapInfoData() : statics->WorldMapInfoData(), tilemap);
}

// All zero until the map controller has been built, and again after its release.
EquipmentBonus WorldController::GetEquipmentBonus() const {
    return _mapController ? _mapController->CalculateEquipmentBonus() : EquipmentBonus{};
}

void WorldController::RecalculateAndApplyEquipmentBonus() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetItemStorage()) return;
    // Without a built town the office equipment still counts.
    const EquipmentBonus bonus = MapController::SumPlacedEquipmentBonus();
    // All four values are passed on, zeros included, so a status whose equipment has gone is
    // written as well.
    storage->GetItemStorage()->SetEquipmentBonus(StreamStatus::Status_Planning, bonus.Planning);
    storage->GetItemStorage()->SetEquipmentBonus(StreamStatus::Status_Talk, bonus.Talk);
    storage->GetItemStorage()->SetEquipmentBonus(StreamStatus::Status_Gameplay, bonus.Gameplay);
    storage->GetItemStorage()->SetEquipmentBonus(StreamStatus::Status_Voice, bonus.Voice);
}

// Put together anew on each call and holding raw sprite pointers, so it should be used at once and
// not kept across frames. The field's scene has to come first: assigning it later would wipe out
// the sprites collected here.
platform::WorldScene WorldController::Scene() const {
    platform::WorldScene scene;
    if (FieldManager* fields = FieldManager::ExistingInstance()) scene = fields->Scene();
    // Every sprite of the scene: people, popups and the backdrop draw with the tiles.
    platform::SceneManager::Instance().ForEachObject([&scene](platform::GameObject& object) {
        if (!object.IsPendingDestroy() && object.ActiveInHierarchy())
            if (auto* sprite = object.GetComponent<platform::SpriteRenderer>()) scene.sprites.push_back(sprite);
        return true;
    });
    return scene;
}

// Uses the screen size the camera already has; unlike Render, it does not update it.
void WorldController::BuildDrawList(const platform::WorldRenderer::ImageSizeLookup& sizes,
                                    std::vector<platform::WorldDrawItem>& out) {
    platform::WorldRenderer::BuildDrawList(_mainCamera, Scene(), sizes, out);
}

void WorldController::Render(platform::IRenderer& renderer) {
    // Set before drawing on every frame, so a changed output size takes effect in the same frame.
    _mainCamera.SetScreenSize(renderer.OutputSize());
    platform::WorldRenderer::Render(renderer, _mainCamera, Scene(), _drawList);
}

}  // namespace game
