/*
 * Sets the drawing order of the office layers and builds the objects that draw on them. Initialize
 * chains outline model, outline presenter and cursor presenter, then follows the building mode and
 * creates a preview that borrows the outline and the cursor's model. Release takes the chain down
 * in the opposite direction, and runs both before a new Initialize and on destruction.
 */
#include "Tilemap/OfficeTilemapManager.h"

#include "Repository/Stores/StateStore.h"
#include "Tilemap/CursorInputBinding.h"
#include "Repository/Stores/StoreAccess.h"
#include "World/MapController.h"
#include "World/WorldController.h"

namespace game {

OfficeTilemapManager::OfficeTilemapManager() {
    int order = 0;
    // Numbers follow the list: terrain 0, buildings 1 to 3, previews 4 to 6, outline 7, cursor 8.
    // The loop below then moves the previews to 1, 2 and 3.
    for (platform::Tilemap* map : Tilemaps()) map->sortingOrder = order++;
    // Each preview layer sorts with its building layer, so a ghost is hidden or shown among the
    // pieces exactly as the placed piece will be (behind a stack of boxes, both are covered).
    for (int layer = 0; layer < 3; ++layer)
        GetPreviewTilemapView(layer).Tilemap().sortingOrder = GetBuildingTilemapView(layer).Tilemap().sortingOrder;
    // The preview reads as a ghost of the building to come.
    for (int layer = 0; layer < 3; ++layer) GetPreviewTilemapView(layer).Tilemap().color = {0.85f, 1.0f, 0.9f, 0.72f};
}

OfficeTilemapManager::~OfficeTilemapManager() { Release(); }

void OfficeTilemapManager::Release() {
    // The mode subscription goes first so that no mode change can build a preview during teardown.
    // The rest follows by dependency: the preview refers to the cursor's model and the outline,
    // the cursor to the outline presenter, and that presenter to its model.
    _disposable.Clear();
    _previewTilemapPresenter.reset();
    _tileCursorPresenter.reset();
    _buildingAreaTilemapPresenter.reset();
    _buildingAreaTilemapModel.reset();
}

BuildingTilemapView& OfficeTilemapManager::GetBuildingTilemapView(int layer) {
    if (layer == 2) return _buildingTilemapViewLayer2;
    if (layer == 1) return _buildingTilemapViewLayer1;
    return _buildingTilemapView;
}

PreviewTilemapView& OfficeTilemapManager::GetPreviewTilemapView(int layer) {
    if (layer == 2) return _buildingPreviewTilemapViewLayer2;
    if (layer == 1) return _buildingPreviewTilemapViewLayer1;
    return _buildingPreviewTilemapView;
}

void OfficeTilemapManager::ForEachBuildingTilemapView(const std::function<void(BuildingTilemapView&)>& action) {
    action(_buildingTilemapView);
    action(_buildingTilemapViewLayer1);
    action(_buildingTilemapViewLayer2);
}

void OfficeTilemapManager::Initialize(CameraZoomerModel* cameraZoomerModel) {
    // Makes a repeated call start clean, before anything the old presenters refer to is replaced.
    Release();
    auto cursorModel = std::make_unique<TileCursorModel>(cameraZoomerModel, CameraViewType::Office);
    _buildingAreaTilemapModel = std::make_unique<BuildingAreaTilemapModel>();
    _buildingAreaTilemapPresenter =
        std::make_unique<BuildingAreaTilemapPresenter>(*_buildingAreaTilemapModel, _buildingAreaTilemapView);
    _tileCursorPresenter = std::make_unique<TileCursorPresenter>(_tileCursorTilemapView, std::move(cursorModel),
                                                                 _buildingAreaTilemapPresenter.get());
    BindCursorInput(*_tileCursorPresenter);
    StateStore* state = StoreAccess::State();
    // Without a state store the field still has its cursor and outline, but no preview.
    if (!state) return;
    _disposable.Add(state->CurrentBuildingMode().Subscribe([this](BuildingMode mode) {
        // On leaving the building modes the old presenter stays alive; its own mode subscription
        // clears and hides the preview layers.
        if (!PreviewTilemapPresenter::IsBuildingModeActive(mode)) return;
        // The old preview lets go before the new one binds, so a cursor move is drawn once.
        _previewTilemapPresenter.reset();
        WorldController* world = WorldController::Instance();
        MapController* map = world ? world->GetMapController() : nullptr;
        BuildingPreviewSource* source = map ? map->GetBuildingControllerPanelModel() : nullptr;
        // With no world, map or panel model there is no preview until a later change to an active
        // mode.
        if (!source) return;
        _previewTilemapPresenter = std::make_unique<PreviewTilemapPresenter>(
            _buildingPreviewTilemapView, &_buildingPreviewTilemapViewLayer1, &_buildingPreviewTilemapViewLayer2,
            *_buildingAreaTilemapPresenter, *source, _tileCursorPresenter->Model());
    }));
}

void OfficeTilemapManager::ClearAllTiles() {
    ForEachBuildingTilemapView([](BuildingTilemapView& view) { view.ClearAllTiles(); });
    _tileCursorTilemapView.ClearAllTiles();
    for (int layer = 0; layer < 3; ++layer) GetPreviewTilemapView(layer).ClearAllTiles();
    _terrainTilemapView.ClearAllTiles();
    _buildingAreaTilemapView.ClearAllTiles();
}

// Bottom first; the constructor derives the sorting numbers from this order, so moving an entry
// changes what covers what. The pointers refer to members and last as long as the manager.
std::vector<platform::Tilemap*> OfficeTilemapManager::Tilemaps() {
    return {&_terrainTilemapView.Tilemap(),
            &_buildingTilemapView.Tilemap(),
            &_buildingTilemapViewLayer1.Tilemap(),
            &_buildingTilemapViewLayer2.Tilemap(),
            &_buildingPreviewTilemapView.Tilemap(),
            &_buildingPreviewTilemapViewLayer1.Tilemap(),
            &_buildingPreviewTilemapViewLayer2.Tilemap(),
            &_buildingAreaTilemapView.Tilemap(),
            &_tileCursorTilemapView.Tilemap()};
}

}  // namespace game
