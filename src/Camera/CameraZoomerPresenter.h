#pragma once

#include <functional>

#include "Camera/CameraInput.h"
#include "Camera/CameraZoomerModel.h"
#include "Camera/CameraZoomerView.h"
#include "Common/SceneSingleton.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subscription.h"

namespace game {

class ITilemapManager;

// Moves and zooms the map camera by drag, pinch, wheel, stick and triggers, keeps the camera
// object in step with the model, and writes the camera into the slot once it has come to rest.
class CameraZoomerPresenter : public SceneSingleton<CameraZoomerPresenter> {
public:
    static constexpr float KeyMoveDirectionThreshold = 0.4f;
    static constexpr double SaveAfterRestSeconds = 5.0;
    static constexpr double TriggerZoomInterval = 0.01;
    static constexpr float TriggerZoomStep = 0.04f;

    void Initialize(CameraZoomerModel* model, CameraZoomerView* view, CameraInput input, ITilemapManager* tilemapManager);
    CameraZoomerView* View() const { return _view; }
    CameraZoomerModel* Model() const { return _model; }
    void SetTilemapManagerForCursor(ITilemapManager* manager) { _tilemapManagerForCursor = manager; }
    // The field whose cursor a camera move asks to re-centre on its next stick move.
    ITilemapManager* TilemapManagerForCursor() const { return _tilemapManagerForCursor; }

    // The camera's animated move to a position; once there, the cursor of the field it works for
    // goes to the cell under the screen's reference point, so the cursor is never left off view.
    platform::Task<> AnimateCameraToPositionAsync(platform::Vector3 position, float size, float duration,
                                                  platform::CancellationToken ct = {});

    bool IsControlEnabled() const;
    bool IsPointerWithinScreen(platform::Vector2 position) const;
    bool IsPointerOverUI() const;
    // Tests and tools may answer the UI question themselves.
    void SetPointerOverUIQuery(std::function<bool()> query) { _isPointerOverUI = std::move(query); }

    void Dispose();

protected:
    bool dontDestroyOnLoad() const override { return false; }
    void OnDestroy() override;

private:
    void RequestRecentre();
    void SaveCamera();
    void StartTriggerZoom(bool zoomIn);

    CameraZoomerView* _view = nullptr;
    CameraZoomerModel* _model = nullptr;
    ITilemapManager* _tilemapManagerForCursor = nullptr;
    platform::CompositeDisposable _disposable;
    platform::Subscription _zoomInTimer;
    platform::Subscription _zoomOutTimer;
    CameraInput _input;
    platform::Vector2 _pointer;
    platform::Vector2 _lastStickStep;
    std::function<bool()> _isPointerOverUI;
};

}  // namespace game
