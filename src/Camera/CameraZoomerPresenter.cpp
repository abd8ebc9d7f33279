/*
 * Connects the input streams to the camera model, and the model's values to the view and the save
 * slot. Initialize makes all the subscriptions; each handler first checks whether control is
 * allowed and whether another gesture is running, then changes the model, whose reactive values
 * move the camera object. Position changes are saved after a rest, pinch zooms at once. The model,
 * view and tilemap manager are held as plain pointers, so they must outlive the subscriptions,
 * which Dispose ends.
 */
#include "Camera/CameraZoomerPresenter.h"

#include <cmath>

#include "GameFlow/GameFlowManager.h"
#include "GameFlow/GameState.h"
#include "Platform/Reactive/FrameObservables.h"
#include "Platform/UI/EventSystem.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Tilemap/ITilemapManager.h"
#include "Tilemap/TileCursorPresenter.h"
#include "UI/PanelSystem/PanelManager.h"

namespace game {

namespace {

// Reduces each axis to -1, 0 or 1, so small changes of a held stick compare equal: (0.7, 0.3) and
// (0.9, 0.1) both become (1, 0).
platform::Vector2 StickStep(platform::Vector2 value) {
    auto axis = [](float v) {
        return v > CameraZoomerPresenter::KeyMoveDirectionThreshold    ? 1.0f
               : v < -CameraZoomerPresenter::KeyMoveDirectionThreshold ? -1.0f
                                                                       : 0.0f;
    };
    return {axis(value.x), axis(value.y)};
}

}  // namespace

void CameraZoomerPresenter::OnDestroy() {
    // Runs before the base step, so the handlers that capture this object are gone before the
    // instance is given up.
    Dispose();
    SceneSingleton<CameraZoomerPresenter>::OnDestroy();
}

void CameraZoomerPresenter::Initialize(CameraZoomerModel* model, CameraZoomerView* view, CameraInput input,
                                       ITilemapManager* tilemapManager) {
    // Drops the earlier subscriptions, so a second call does not handle input twice. The previous
    // model must still exist here, because its stick move is stopped.
    Dispose();
    _model = model;
    _view = view;
    _tilemapManagerForCursor = tilemapManager;
    _input = std::move(input);
    _lastStickStep = {};
    if (!_model) return;
    // Streams left empty never emit.

    if (_view) {
        _disposable.Add(_model->CurrentCameraPosition().Subscribe(
            [this](const platform::Vector3& position) { _view->SetCameraPosition(position); }));
    }
    // Skip(1) drops the value delivered on subscribing, so setting up alone saves nothing. Each
    // further change restarts the wait, and a long drag is written once, 5 seconds after its last
    // move.
    _disposable.Add(_model->CurrentCameraPosition().AsObservable().Skip(1).Debounce(SaveAfterRestSeconds).Subscribe(
        [this](const platform::Vector3&) { SaveCamera(); }));
    if (_view) {
        _disposable.Add(_model->CurrentCameraSize().Subscribe([this](float size) { _view->SetCameraSize(size); }));
    }
    // Hold reports only pressed or released, so the drag start takes its position from this stored
    // pointer.
    _disposable.Add(_input.Point.Subscribe([this](const platform::Vector2& p) { _pointer = p; }));
    _disposable.Add(_input.RightStick.Subscribe([this](const platform::Vector2& value) {
        const platform::Vector2 step = StickStep(value);
        // A centred stick stops the move even while control is disabled, and clears the stored
        // step so that the same direction can start again.
        if (step == platform::Vector2{}) {
            _lastStickStep = step;
            _model->StopMoving();
            return;
        }
        // A repeated step is ignored because the model's interval already carries it on. A blocked
        // step is not stored, so a later stick event in that direction can still start the move.
        if (!IsControlEnabled() || _model->IsDragging() || step == _lastStickStep) return;
        _lastStickStep = step;
        _model->StartMoving(step);
        RequestRecentre();
    }));
    _disposable.Add(_input.Hold.DelayFrame(1).Subscribe([this](const bool& held) {
        // A release always ends the drag, whatever else goes on, so a drag never sticks.
        if (!held) {
            _model->ReleaseDrag();
            return;
        }
        if (!IsControlEnabled() || _model->IsMoving() || _model->IsPinching()) return;
        if (!IsPointerWithinScreen(_pointer) || IsPointerOverUI()) return;
        _model->SetDragStartPos(_pointer, _model->CurrentCameraPosition().Value());
    }));
    _disposable.Add(_input.ZoomIn.Subscribe([this](const bool& held) {
        if (!held) {
            _zoomInTimer.Dispose();
            return;
        }
        if (IsControlEnabled() && !_model->IsDragging()) StartTriggerZoom(true);
    }));
    _disposable.Add(_input.ZoomOut.Subscribe([this](const bool& held) {
        if (!held) {
            _zoomOutTimer.Dispose();
            return;
        }
        if (IsControlEnabled() && !_model->IsDragging()) StartTriggerZoom(false);
    }));
    _disposable.Add(_input.SecondTouch.DelayFrame(1).Subscribe([this](const bool& touching) {
        if (!touching) {
            _model->ReleasePinch();
            return;
        }
        const platform::Vector2 p1 = _input.PrimaryTouchPosition ? _input.PrimaryTouchPosition() : platform::Vector2{};
        const platform::Vector2 p2 = _input.SecondTouchPosition ? _input.SecondTouchPosition() : platform::Vector2{};
        if (!IsPointerWithinScreen(p1) || !IsPointerWithinScreen(p2) || IsPointerOverUI() || !IsControlEnabled()) return;
        // The first finger may have begun a drag. Ending it here keeps the map from jumping to
        // that old start position when the pinch is over; a new hold is needed to drag again.
        _model->ReleaseDrag();
        _model->SetPinchStartPos(p1, p2);
    }));
    _disposable.Add(_input.Point.Subscribe([this](const platform::Vector2& position) {
        if (!_model->IsDragging() || !IsControlEnabled() || _model->IsPinching()) return;
        if (!_model->CheckMoving(position)) return;
        // Pixels per world unit: a 900 pixel high view at size 5 shows 10 units, so k is 90 and a
        // pointer moved 180 pixels right shifts the camera 2 units left. Measuring from the drag's
        // start keeps rounding errors from adding up.
        const float k = static_cast<float>(_view ? _view->MainCamera().ViewportSize().height : 900) /
                        (2.0f * _model->CurrentCameraSize().Value());
        const platform::Vector2 moved = position - _model->DragStartPos();
        const platform::Vector3 start = _model->DragStartCameraPos();
        // Screen y grows downwards, world y upwards: the map follows the finger.
        _model->UpdateWorldPosition({start.x - moved.x / k, start.y + moved.y / k, 0.0f});
        RequestRecentre();
    }));
    _disposable.Add(_input.Wheel.Subscribe([this](const platform::Vector2& scroll) {
        // Sideways scrolling has a zero y and must not fall through to the zoom-out case below.
        if (!IsControlEnabled() || _model->IsDragging() || scroll.y == 0.0f) return;
        _model->UpdateSize(_model->GetNextSize(scroll.y > 0.0f, CameraZoomerModel::DeltaZoomAmountByPinch));
        RequestRecentre();
    }));
    _disposable.Add(_input.TouchMoved.Subscribe([this](const platform::Unit&) {
        if (!_model->IsPinching() || !IsControlEnabled()) return;
        const platform::Vector2 p1 = _input.PrimaryTouchPosition ? _input.PrimaryTouchPosition() : platform::Vector2{};
        const platform::Vector2 p2 = _input.SecondTouchPosition ? _input.SecondTouchPosition() : platform::Vector2{};
        _model->UpdateSize(_model->GetNextSizeByPinch(p1, p2));
        // A pinch changes only the size, which the delayed save does not listen to, so it is saved
        // here.
        SaveCamera();
    }));
}

void CameraZoomerPresenter::StartTriggerZoom(bool zoomIn) {
    // Each direction has its own timer, so releasing one trigger leaves the other running. Every
    // tick scales the size by 4 percent, 5.0 to 4.8 to 4.608, until UpdateSize holds it at a
    // limit.
    platform::Subscription& timer = zoomIn ? _zoomInTimer : _zoomOutTimer;
    timer = platform::Interval(TriggerZoomInterval).Subscribe([this, zoomIn](std::int64_t) {
        _model->UpdateSize(_model->GetNextSize(zoomIn, TriggerZoomStep));
        RequestRecentre();
    });
}

bool CameraZoomerPresenter::IsControlEnabled() const {
    const StateStore* state = StoreAccess::State();
    // Without a state store the building mode is unknown, so control is refused. A panel manager
    // that does not exist blocks nothing, and asking for it this way does not create one.
    if (!state) return false;
    if (PanelManager* panels = PanelManager::ExistingInstance(); panels && !panels->IsCameraControlAllowed()) return false;
    const BuildingMode mode = state->CurrentBuildingMode().Value();
    return mode != BuildingMode::Build && mode != BuildingMode::Edit;
}

bool CameraZoomerPresenter::IsPointerWithinScreen(platform::Vector2 position) const {
    // The edges count as inside. Without a view, a 1600 by 900 screen is assumed.
    const platform::SizeI screen = _view ? _view->MainCamera().ViewportSize() : platform::SizeI{1600, 900};
    return position.x >= 0.0f && position.y >= 0.0f && position.x <= static_cast<float>(screen.width) &&
           position.y <= static_cast<float>(screen.height);
}

bool CameraZoomerPresenter::IsPointerOverUI() const {
    // A query that has been set decides alone; otherwise a missing event system means the pointer
    // is not over the UI.
    if (_isPointerOverUI) return _isPointerOverUI();
    platform::EventSystem* events = platform::EventSystem::Current();
    return events && events->IsPointerOverGameObject();
}

void CameraZoomerPresenter::RequestRecentre() {
    if (_tilemapManagerForCursor && _tilemapManagerForCursor->GetTileCursorPresenter())
        _tilemapManagerForCursor->GetTileCursorPresenter()->EnableCameraCenterOnMove();
}

void CameraZoomerPresenter::SaveCamera() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!_model || !storage || !storage->GetSystemStorage()) return;
    // The stage view of a stream is no field's camera: the town keeps the one the player left.
    if (const GameFlowManager* flow = GameFlowManager::ExistingInstance(); flow && flow->CurrentState() == GameState::Streaming)
        return;
    SystemStorage& slot = *storage->GetSystemStorage();
    const platform::Vector3 p = _model->CurrentCameraPosition().Value();
    // Stored under the slot's current field, so that field must already be the one this camera
    // shows; otherwise the other field's camera is overwritten.
    slot.SetCameraState(slot.CurrentFieldType(), p.x, p.y, CameraZoomerModel::CameraZ, _model->CurrentCameraSize().Value());
}

void CameraZoomerPresenter::Dispose() {
    _zoomInTimer.Dispose();
    _zoomOutTimer.Dispose();
    // The handlers use the model without a null check, so they must be gone before the pointer is
    // cleared below. Calling this again does no harm to the state, as the model is then null.
    _disposable.Clear();
    if (_model) _model->StopMoving();
    _model = nullptr;
}

platform::Task<> CameraZoomerPresenter::AnimateCameraToPositionAsync(platform::Vector3 position, float size,
                                                                     float duration, platform::CancellationToken ct) {
    if (!_model) co_return;
    // This object may be destroyed during the glide, so after the wait only the weak reference is
    // asked and no member is touched through this. A cancelled glide throws out of the wait and
    // leaves the cursor where it was.
    const platform::WeakRef<CameraZoomerPresenter> self = Ref<CameraZoomerPresenter>();
    co_await _model->MoveCamera(position, size, duration, ct);
    CameraZoomerPresenter* live = self.Get();
    if (!live || !live->_tilemapManagerForCursor) co_return;
    if (TileCursorPresenter* cursor = live->_tilemapManagerForCursor->GetTileCursorPresenter()) cursor->HandleInitTile();
}

}  // namespace game
