/*
 * Redraws the outline view each time the model publishes a different tile list; an empty list
 * wipes the layer.
 */
#include "Tilemap/BuildingAreaTilemapPresenter.h"

namespace game {

BuildingAreaTilemapPresenter::BuildingAreaTilemapPresenter(BuildingAreaTilemapModel& model,
                                                           BuildingAreaTilemapView& view)
    : _view(view), _model(model) {
    _disposable = _model.BuildingAreaTiles().Subscribe([this](const std::shared_ptr<const BuildingAreaTileList>& tiles) {
        // Lists are compared by pointer, so equal content in a new list is drawn again.
        if (!tiles || tiles == _last) return;
        _last = tiles;
        if (tiles->empty()) _view.ClearAllTiles();
        else _view.HighlightCursorTile(*tiles, false);
    });
}

}  // namespace game
