#pragma once

#include <memory>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Tilemap/BuildingAreaTilemapPresenter.h"
#include "Tilemap/TileCursorModel.h"
#include "Tilemap/TileCursorTilemapView.h"

namespace game {

// Draws the cursor on its cell and, in the office, outlines the building under it.
class TileCursorPresenter {
public:
    TileCursorPresenter(TileCursorTilemapView& view, std::unique_ptr<TileCursorModel> model,
                        BuildingAreaTilemapPresenter* outline);
    ~TileCursorPresenter() { Dispose(); }

    TileCursorModel& Model() { return *_model; }
    void EnableCameraCenterOnMove() { _model->SetCenterCameraOnFirstMove(true); }
    void DisableCameraCenterOnMove() { _model->SetCenterCameraOnFirstMove(false); }
    void Dispose() { _disposable.Dispose(); }

private:
    void HandleCursorPositionChanged(const platform::Vector3Int& position);

    TileCursorTilemapView& _view;
    std::unique_ptr<TileCursorModel> _model;
    BuildingAreaTilemapPresenter* _outline;
    platform::CompositeDisposable _disposable;
};

}  // namespace game
