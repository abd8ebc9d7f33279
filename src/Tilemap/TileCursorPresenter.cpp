/*
 * Turns pointer, d-pad and stick input into moves of the model's cursor cell, then redraws
 * whatever depends on that cell. Input handlers only change the model; drawing hangs on the
 * model's CursorPosition, so a move from any source ends in HandleCursorPositionChanged, which
 * highlights the tile and outlines or clears the building under it. The constructor wires the
 * model to the drawing, and BindInput must follow before input has an effect. The model also gets
 * a query that walks the drawn UI to tell whether a screen point is hidden.
 */
#include "Tilemap/TileCursorPresenter.h"

#include "GameInputs/InputProvider.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITraversal.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "Tilemap/PreviewTilemapPresenter.h"
#include "UI/PanelSystem/PanelManager.h"
#include "World/FieldManager.h"

namespace game {

TileCursorPresenter::TileCursorPresenter(TileCursorTilemapView& view, std::unique_ptr<TileCursorModel> model,
                                         BuildingAreaTilemapPresenter* outline)
    : _view(view), _model(std::move(model)), _outline(outline) {
    // A static function captures nothing, so the model can hold the query without depending on the
    // presenter's lifetime.
    _model->SetCoveredQuery(&IsDrawnOverByUI);
    _disposable.Add(_model->CursorPosition().Subscribe([this, first = true](const platform::Vector3Int& cell) mutable {
        // A reactive property hands over its current value on subscribing. That first call is
        // dropped, so nothing is drawn for the starting cell until it changes or is notified by
        // force.
        if (std::exchange(first, false)) return;
        HandleCursorPositionChanged(cell);
    }));
}

bool TileCursorPresenter::IsDrawnOverByUI(platform::Vector2 point) {
    // What the HUD's cards and the panels shown draw there hides the map, whether or not it takes
    // the pointer: the cards take none. What follows the map itself (a resident's bubble, a
    // production popup, a commission icon) lives on canvases of its own and moves with the map,
    // so the camera never chases it.
    PanelManager* panels = PanelManager::Instance();
    // Without a panel manager there are no panel layers to compare with, so the point counts as
    // uncovered.
    if (!panels) return false;
    struct Finder final : platform::UITraversal::Visitor {
        platform::Vector2 at;
        PanelManager* panels = nullptr;
        bool found = false;
        bool IsPanelLayer(const platform::Canvas* layer) const {
            // A node counts only if its layer is the canvas of some CanvasType; a null layer never
            // matches.
            for (int type = 0; type < CanvasTypeCount; ++type)
                if (layer && layer == panels->GetCanvas(static_cast<CanvasType>(type))) return true;
            return false;
        }
        bool Enter(const platform::UINode& node) override {
            // Returning false passes by the node's whole subtree, which keeps canvases belonging
            // to the map out of the search.
            if (!IsPanelLayer(node.layer)) return false;
            // What a panel draws lies inside its rectangle: a subtree away from the point is passed by.
            if (found || node.alpha <= 0.01f || !node.screenRect.Contains(at.x, at.y)) return false;
            for (platform::Graphic* graphic : node.object->GetComponents<platform::Graphic>()) {
                // The opacity tested is the graphic's own combined with what it inherits: one that
                // ends up at 0.04 is taken as invisible, one at 0.06 can hide the map.
                if (!graphic->Enabled() || graphic->DrawColor(node.alpha).a <= 0.05f) continue;
                // An empty text still has a rectangle that could be hit, though it draws nothing.
                if (auto* text = dynamic_cast<platform::Text*>(graphic); text && text->GetText().empty()) continue;
                if (graphic->Raycast(at.x, at.y, node)) {
                    // Once set, the flag makes each later Enter return at once, so the rest of the
                    // walk costs little.
                    found = true;
                    return false;
                }
            }
            return true;
        }
    } finder;
    // Both fields must be set before Walk, because Enter reads the point and dereferences panels.
    finder.at = point;
    finder.panels = panels;
    platform::UITraversal::Walk(finder);
    return finder.found;
}

TileCursorInput TileCursorInput::From(const InputProvider& input) {
    // The values fill the struct by position, and its three members share one type: a swapped
    // order would still compile and send the stick's input to the d-pad.
    return {input.OnPointObservable(), input.OnMoveTileCursorForTilemapObservable(),
            input.OnMoveTileCursorForCameraObservable()};
}

void TileCursorPresenter::BindInput(TileCursorInput input, const platform::Camera2D* mainCamera) {
    // Earlier bindings go first; otherwise binding again would make one input move the cursor
    // twice.
    _inputDisposable.Clear();
    _mainCamera = mainCamera;
    // Comparing squared lengths saves a square root. The threshold of 0.25 thus means a deflection
    // of 0.5: (0.5, 0) gives 0.25 and moves, (0.3, 0.3) gives 0.18 and does not.
    auto squared = [](platform::Vector2 v) { return v.x * v.x + v.y * v.y; };
    _inputDisposable.Add(input.Point.Where([this](const platform::Vector2&) { return _model->IsCursorMovable(); })
                             .DelayFrame(1)
                             .Subscribe([this](const platform::Vector2& point) {
                                 // IsCursorMovable was asked when the point arrived; this runs a
                                 // frame later, so the camera and the UI under the pointer are
                                 // judged as they are now.
                                 if (!_mainCamera || IsPointerOverUI()) return;
                                 const platform::SizeI screen = _mainCamera->ViewportSize();
                                 if (point.x < 0 || point.y < 0 || point.x > static_cast<float>(screen.width) ||
                                     point.y > static_cast<float>(screen.height))
                                     return;
                                 // The slot outlives its subscription with an empty function
                                 // inside, so both the pointer and the function need testing.
                                 if (_pointerTarget && *_pointerTarget) {
                                     platform::Vector3 world = _mainCamera->ScreenToWorldPoint(point);
                                     world.z = 0.0f;
                                     // An empty answer means nothing drawn there claims the point,
                                     // and the cell under it is used below.
                                     if (const auto cell = (*_pointerTarget)(world)) {
                                         _model->UpdateCursorPosition({cell->x, cell->y, 0});
                                         return;
                                     }
                                 }
                                 _model->UpdateCursorPositionFromScreen(point, *_mainCamera);
                             }));
    _inputDisposable.Add(input.MoveTileCursor.Subscribe([this, squared](const platform::Vector2& value) {
        if (!_model->IsCursorMovable()) return;
        if (squared(value) >= PadMoveDirectionThreshold) {
            _model->StartMoving(_mainCamera, value);
        } else {
            // Both repeats stop, since either one left running would keep stepping the cursor.
            _model->StopDpadMoving();
            _model->StopStickMoving();
        }
    }));
    _inputDisposable.Add(input.MoveTileCursorStick.Subscribe([this, squared](const platform::Vector2& value) {
        if (!_model->IsCursorMovable()) return;
        if (squared(value) >= PadMoveDirectionThreshold) {
            // The camera is dealt with before the first step, so the move starts from a view
            // settled on the cursor.
            if (_mainCamera) _model->MoveCameraToCursor(*_mainCamera);
            // Between release and threshold neither branch runs: a stick eased to (0.3, 0) has a
            // square of 0.09 and goes on moving the cursor.
            _model->StartMovingWithStick(_mainCamera, value);
        } else if (squared(value) == 0.0f) {
            // Eased back but not released, the stick keeps its last direction.
            _model->StopDpadMoving();
            _model->StopStickMoving();
        }
    }));
    HandleInitTile();
}

void TileCursorPresenter::HandleInitTile() {
    // Without a camera no screen point can be turned into a cell, and the cursor stays where it
    // is.
    if (!_mainCamera) return;
    const platform::SizeI screen = _mainCamera->ViewportSize();
    // Screen y runs down, so a quarter from the bottom is the height less its quarter: 1920 by
    // 1080 gives (960, 810).
    const platform::Vector2 point{static_cast<float>(screen.width / 2),
                                  static_cast<float>(screen.height - screen.height / 4)};
    platform::Vector3 world = _mainCamera->ScreenToWorldPoint(point);
    world.z = 0.0f;
    const platform::Vector3Int cell = platform::Tilemap::WorldToCell(world);
    _model->UpdateCursorPosition({cell.x, cell.y, 0});
}

platform::Subscription TileCursorPresenter::SetPointerTarget(PointerTarget target) {
    _pointerTarget = std::make_shared<PointerTarget>(std::move(target));
    // A later target replaces this one; ending this one then leaves the later one alone.
    return platform::Subscription::Create([slot = std::weak_ptr<PointerTarget>(_pointerTarget)] {
        // Emptying the shared function, not the presenter's pointer, is what ties this to its own
        // target. If the slot was replaced or the presenter is gone, the lock fails and nothing
        // happens.
        if (auto live = slot.lock()) *live = nullptr;
    });
}

bool TileCursorPresenter::IsPointerOverUI() const {
    // A query that has been set replaces the event system's answer entirely.
    if (_isPointerOverUI) return _isPointerOverUI();
    platform::EventSystem* events = platform::EventSystem::Current();
    return events && events->IsPointerOverGameObject();
}

void TileCursorPresenter::Dispose() {
    // Input ends first, so no handler can move the cursor while the drawing subscription and the
    // model are being shut down.
    _inputDisposable.Dispose();
    _disposable.Dispose();
    if (_model) _model->Dispose();
}

void TileCursorPresenter::HandleCursorPositionChanged(const platform::Vector3Int& position) {
    if (!_model->IsCursorMovable()) return;
    FieldManager* fields = FieldManager::ExistingInstance();
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    std::shared_ptr<Cell> cell;
    if (storage && storage->GetMapStorage()) {
        const bool office = fields && fields->CurrentFieldType().Value() == CameraViewType::Office;
        // The office and the town keep separate cells, so the same position must be looked up in
        // the map of the current field. Without storage the cell stays null and is treated below
        // as having no building.
        cell = office ? storage->GetMapStorage()->GetOfficeCell(position) : storage->GetMapStorage()->GetCell(position);
    }
    // Drawn ahead of the checks below, so the cursor still shows on a locked cell or in building
    // mode, where the outline is left untouched.
    _view.HighlightCursorTile(position, false);
    const StateStore* state = StoreAccess::State();
    if (state && state->IsLockedCell().Value()) return;
    if (state && PreviewTilemapPresenter::IsBuildingModeActive(state->CurrentBuildingMode().Value())) return;
    if (!_outline) return;
    if (!cell || !cell->HasBuilding()) {
        _outline->Model().ClearBuildingAreaTiles();
        return;
    }
    HighlightBuildingArea(*cell);
}

void TileCursorPresenter::HighlightBuildingArea(const Cell& cell) {
    if (!_outline) return;
    const StaticDataStore* statics = StoreAccess::Static();
    auto building = cell.CurrentBuilding();
    if (!statics || !building) return;
    const TileSetSO* tileSets = statics->TileSetSO() ? statics->TileSetSO().get() : nullptr;
    std::vector<StoreTileInfo> tiles;
    // The name is sought among the buildings first and then among the equipment; a name in neither
    // table leaves the outline as it was.
    if (const BuildingData* row = statics->BuildingDataDictionary().Find(building->BuildingName()))
        tiles = BuildingHelper::GetStoreTileInfoList(*row, tileSets, building->BuildingDirection());
    else if (const EquipmentData* equipment = statics->EquipmentDataDictionary().Find(building->BuildingName()))
        tiles = BuildingHelper::GetStoreTileInfoList(*equipment, tileSets, building->BuildingDirection());
    else
        return;
    if (tiles.empty()) return;
    // The tiles are laid out from the anchor, not from the cursor. For a building anchored at (4,
    // 7) that also covers (5, 7), a cursor on (5, 7) finds the parent and outlines from (4, 7).
    const platform::Vector3Int anchor = cell.ParentCell() ? cell.ParentCell()->GridPosition() : cell.GridPosition();
    _outline->Model().UpdateBuildingAreaTiles(tiles, anchor, BuildingAreaTilemapType::Town);
}

}  // namespace game
