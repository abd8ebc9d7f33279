#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/World/Camera2D.h"
#include "Tilemap/BuildingAreaTilemapPresenter.h"
#include "Tilemap/TileCursorModel.h"
#include "Tilemap/TileCursorTilemapView.h"

namespace game {

class Cell;

class InputProvider;

// What moves the cursor: the pointer (screen pixels, y down), the d-pad/keys and the left stick.
struct TileCursorInput {
    platform::Observable<platform::Vector2> Point;
    platform::Observable<platform::Vector2> MoveTileCursor;
    platform::Observable<platform::Vector2> MoveTileCursorStick;
    static TileCursorInput From(const InputProvider& input);
};

// Draws the cursor on its cell, moves it by pointer, d-pad and stick, and in the office outlines
// the building under it.
class TileCursorPresenter {
public:
    static constexpr float PadMoveDirectionThreshold = 0.25f;  // against the squared length

    TileCursorPresenter(TileCursorTilemapView& view, std::unique_ptr<TileCursorModel> model,
                        BuildingAreaTilemapPresenter* outline);
    ~TileCursorPresenter() { Dispose(); }
    TileCursorPresenter(const TileCursorPresenter&) = delete;
    TileCursorPresenter& operator=(const TileCursorPresenter&) = delete;

    TileCursorModel& Model() { return *_model; }
    // Binds the input and puts the cursor on its first cell.
    void BindInput(TileCursorInput input, const platform::Camera2D* mainCamera);
    // The cell under a fixed point of the screen: half its width, a quarter of its height from the bottom.
    void HandleInitTile();
    void EnableCameraCenterOnMove() { _model->SetCenterCameraOnFirstMove(true); }
    void DisableCameraCenterOnMove() { _model->SetCenterCameraOnFirstMove(false); }
    void SetPointerOverUIQuery(std::function<bool()> query) { _isPointerOverUI = std::move(query); }
    // Whether anything the UI draws (a panel, the HUD) hides the screen point.
    static bool IsDrawnOverByUI(platform::Vector2 point);
    // The cell a world point stands for when something drawn there stands for a cell of its own
    // (a marker floating above its building), or none for the cell under the point.
    using PointerTarget = std::function<std::optional<platform::Vector3Int>(platform::Vector3 world)>;
    // The pointer follows `target` until the returned subscription ends.
    platform::Subscription SetPointerTarget(PointerTarget target);
    void Dispose();

private:
    void HandleCursorPositionChanged(const platform::Vector3Int& position);
    // Outlines the whole footprint of the building standing on the cell (its anchor's building).
    void HighlightBuildingArea(const Cell& cell);
    bool IsPointerOverUI() const;

    TileCursorTilemapView& _view;
    std::unique_ptr<TileCursorModel> _model;
    BuildingAreaTilemapPresenter* _outline;
    const platform::Camera2D* _mainCamera = nullptr;
    platform::CompositeDisposable _disposable;
    platform::CompositeDisposable _inputDisposable;
    std::function<bool()> _isPointerOverUI;
    std::shared_ptr<PointerTarget> _pointerTarget;
};

}  // namespace game
