/*
 * Connects the placement rules to whichever world is loaded, looking the world, field and cursor
 * up again on each call instead of holding them. Without a world the calls do nothing or answer
 * null. One placement model is cached per world build, and its building, direction and relocation
 * step are pushed one way into the map controller's preview source. Building mode reaches the same
 * model and the tile cursor through the hooks.
 */
#include "World/WorldOfficePlacement.h"

#include <cstdint>
#include <memory>

#include "Tilemap/BuildingPreviewSource.h"
#include "Tilemap/ITilemapManager.h"
#include "Tilemap/TileCursorModel.h"
#include "Tilemap/TileCursorPresenter.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"

namespace game {

namespace {

// Member order matters on destruction, which runs from the bottom up: the subscriptions in mirror
// go first, then the model, and last the world object whose address the model was given.
struct CurrentWorldModel {
    const BuildingPreviewSource* source = nullptr;
    std::uint64_t generation = 0;
    WorldOfficePlacement world;
    std::unique_ptr<BuildingControllerPanelModel> model;
    platform::CompositeDisposable mirror;
};

CurrentWorldModel& Current() {
    static CurrentWorldModel current;
    return current;
}

BuildingPreviewSource* PreviewSource() {
    WorldController* world = WorldController::Instance();
    return world ? world->BuildingControllerPanelModel() : nullptr;
}

// Follows the tilemap manager of the field current at the call, so the answer can change with the
// field. A missing link anywhere in the chain gives null.
TileCursorModel* Cursor() {
    FieldManager* fields = FieldManager::ExistingInstance();
    ITilemapManager* tilemaps = fields ? fields->CurrentTilemapManager() : nullptr;
    TileCursorPresenter* presenter = tilemaps ? tilemaps->GetTileCursorPresenter() : nullptr;
    return presenter ? &presenter->Model() : nullptr;
}

}  // namespace

bool WorldOfficePlacement::IsOfficeFieldShown() const {
    FieldManager* fields = FieldManager::ExistingInstance();
    return fields && fields->CurrentFieldType().Value() == CameraViewType::Office;
}

platform::Task<> WorldOfficePlacement::SetOfficeBuildingAsync(std::shared_ptr<Cell> mainCell) {
    WorldController* world = WorldController::Instance();
    if (!world) co_return;
    co_await world->SetOfficeBuildingAsync(std::move(mainCell));
}

void WorldOfficePlacement::RemoveOfficeBuilding(const platform::Vector3Int& position) {
    if (WorldController* world = WorldController::Instance()) world->RemoveOfficeBuilding(position);
}

void WorldOfficePlacement::RecalculateAndApplyEquipmentBonus() {
    if (WorldController* world = WorldController::Instance()) world->RecalculateAndApplyEquipmentBonus();
}

// Call this for each use and don't keep the pointer: the model is destroyed when a later call
// finds no world or a different build.
BuildingControllerPanelModel* WorldOfficePlacement::ModelForCurrentWorld() {
    CurrentWorldModel& current = Current();
    BuildingPreviewSource* source = PreviewSource();
    if (!source) {
        current.mirror.Clear();
        current.model.reset();
        current.source = nullptr;
        current.generation = 0;
        return nullptr;
    }
    // A new build of the world gets a new model, even where its objects reuse the old addresses.
    const std::uint64_t generation = WorldController::Instance()->BuildGeneration();
    // Both must match. With a cached generation of 3, a world of generation 4 gets a new model
    // even if its source has the same address.
    if (current.model && current.source == source && current.generation == generation) return current.model.get();
    // The old subscriptions are dropped before the model they listen to is replaced, and the new
    // ones below go into the same emptied container.
    current.mirror.Clear();
    current.model = std::make_unique<BuildingControllerPanelModel>(&current.world);
    current.source = source;
    current.generation = generation;
    // The preview reads the map controller's selection; each write checks that world is still current.
    auto live = [source, generation] {
        // The captured source pointer may be stale, so it is only compared here; the subscribers
        // dereference it after this check has passed. A model left from generation 3 therefore
        // writes nothing into a world of generation 4.
        WorldController* world = WorldController::Instance();
        return PreviewSource() == source && world && world->BuildGeneration() == generation;
    };
    BuildingControllerPanelModel& model = *current.model;
    model.CurrentBuildingData()
        .AsObservable()
        .Subscribe([source, live](const std::optional<BuildingData>& data) {
            // Forced, unlike the two below, so choosing the same building again still reaches the
            // preview's listeners.
            if (live()) source->CurrentBuildingData.SetValueAndForceNotify(data);
        })
        .AddTo(current.mirror);
    model.CurrentBuildingDirection()
        .AsObservable()
        .Subscribe([source, live](Orientation direction) {
            if (live()) source->CurrentBuildingDirection.SetValue(direction);
        })
        .AddTo(current.mirror);
    model.CurrentRelocationStep()
        .AsObservable()
        .Subscribe([source, live](RelocationStep step) {
            if (live()) source->CurrentRelocationStep.SetValue(step);
        })
        .AddTo(current.mirror);
    return current.model.get();
}

// The hooks capture nothing and look everything up when called, so one set stays usable as worlds
// and fields come and go.
BuildingStateHandlerServices::WorldHooks WorldOfficePlacement::BuildingStateHooks() {
    BuildingStateHandlerServices::WorldHooks hooks;
    hooks.PlacementModel = [] { return ModelForCurrentWorld(); };
    hooks.CursorCell = []() -> std::optional<platform::Vector3Int> {
        TileCursorModel* cursor = Cursor();
        if (!cursor) return std::nullopt;
        return cursor->CursorPosition().Value();
    };
    hooks.CursorCellChanged = []() -> platform::Observable<platform::Vector3Int> {
        TileCursorModel* cursor = Cursor();
        // The stream belongs to the cursor found at this moment; after a change of field the hook
        // has to be asked again to follow the new cursor.
        return cursor ? cursor->CursorPosition().AsObservable() : platform::Observable<platform::Vector3Int>::Empty();
    };
    hooks.RefreshCursor = [] {
        FieldManager* fields = FieldManager::ExistingInstance();
        ITilemapManager* tilemaps = fields ? fields->CurrentTilemapManager() : nullptr;
        TileCursorPresenter* presenter = tilemaps ? tilemaps->GetTileCursorPresenter() : nullptr;
        if (!presenter) return;
        presenter->HandleInitTile();
        // Comes after the tile has been initialised, and is forced so that listeners hear the
        // position even when the cell has not changed.
        presenter->Model().ForceNotifyCursorPosition();
    };
    return hooks;
}

}  // namespace game
