/*
 * Ties the outline model to its view, both borrowed, and hands either to callers that publish
 * outlines or highlight a cell directly.
 */
#pragma once

#include "Platform/Reactive/Subscription.h"
#include "Tilemap/BuildingAreaTilemapModel.h"
#include "Tilemap/BuildingAreaTilemapView.h"

namespace game {

// Draws whatever outline the model publishes.
class BuildingAreaTilemapPresenter {
public:
    BuildingAreaTilemapPresenter(BuildingAreaTilemapModel& model, BuildingAreaTilemapView& view);
    BuildingAreaTilemapView& View() { return _view; }
    BuildingAreaTilemapModel& Model() { return _model; }
    void Dispose() { _disposable.Dispose(); }

private:
    BuildingAreaTilemapView& _view;
    BuildingAreaTilemapModel& _model;
    platform::Subscription _disposable;
    // Holding the last list also keeps its address from being reused by a newer one.
    std::shared_ptr<const BuildingAreaTileList> _last;
};

}  // namespace game
