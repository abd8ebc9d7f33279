/*
 * Builds the town's stack of layers, hands out its building layers by number and creates the
 * cursor that moves over them. Initialize must run before there is a cursor presenter.
 */
#include "Tilemap/WorldTilemapManager.h"

#include "Tilemap/CursorInputBinding.h"

namespace game {

WorldTilemapManager::WorldTilemapManager() {
    // The order of Tilemaps() is the drawing order: terrain gets 0, road 1, and the cursor 6,
    // above the rest. Moving an entry in that list changes what covers what.
    int order = 0;
    for (platform::Tilemap* map : Tilemaps()) map->sortingOrder = order++;
}

WorldTilemapManager::~WorldTilemapManager() = default;

BuildingTilemapView& WorldTilemapManager::GetBuildingTilemapView(int layer) {
    if (layer == 2) return _buildingTilemapViewLayer2;
    if (layer == 1) return _buildingTilemapViewLayer1;
    // Any number other than 1 or 2 gives the base layer.
    return _buildingTilemapView;
}

// Visits the three building layers from the bottom up, without the stream stage.
void WorldTilemapManager::ForEachBuildingTilemapView(const std::function<void(BuildingTilemapView&)>& action) {
    action(_buildingTilemapView);
    action(_buildingTilemapViewLayer1);
    action(_buildingTilemapViewLayer2);
}

void WorldTilemapManager::Initialize(CameraZoomerModel* cameraZoomerModel) {
    // The old presenter goes before the new one is built, so two never share the cursor layer. The
    // null outline means the town's cursor outlines no buildings.
    _tileCursorPresenter.reset();
    _tileCursorPresenter = std::make_unique<TileCursorPresenter>(
        _tileCursorTilemapView, std::make_unique<TileCursorModel>(cameraZoomerModel, CameraViewType::World), nullptr);
    BindCursorInput(*_tileCursorPresenter);
}

void WorldTilemapManager::ClearAllTiles() {
    ForEachBuildingTilemapView([](BuildingTilemapView& view) { view.ClearAllTiles(); });
    _roadTilemapView.ClearAllTiles();
    _tileCursorTilemapView.ClearAllTiles();
    _terrainTilemapView.ClearAllTiles();
}

std::vector<platform::Tilemap*> WorldTilemapManager::Tilemaps() {
    return {&_terrainTilemapView.Tilemap(),          &_roadTilemapView.Tilemap(),
            &_buildingTilemapView.Tilemap(),         &_buildingTilemapViewLayer1.Tilemap(),
            &_buildingTilemapViewLayer2.Tilemap(),   &_streamingTilemapView.Tilemap(),
            &_tileCursorTilemapView.Tilemap()};
}

}  // namespace game
