#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/MasterData/ResidentActionRatioData.h"
#include "Wander/WanderResidentModel.h"
#include "Wander/WanderResidentView.h"
#include "Wander/WanderTypes.h"

namespace game::platform {
class ObjectPool;
}

namespace game {

// Drives one resident: unless it stands still, one loop decides what it does next (walk a few
// cells, look around, speak, go into a building, or produce at a facility and walk home) and
// carries it out, a frame at a time, only while world time runs.
class WanderResidentPresenter : public std::enable_shared_from_this<WanderResidentPresenter> {
public:
    using Cell = platform::Vector3Int;
    static constexpr float c_soliloquyCooldownMin = 8.0f;
    static constexpr float c_soliloquyCooldownMax = 30.0f;
    static constexpr int c_soliloquyCooldownScaleResidents = 20;

    // Wires model and view and starts the loop unless stationary. `pool` is where the view's
    // object goes back when the presenter is disposed (none: it is destroyed).
    static std::shared_ptr<WanderResidentPresenter> Create(std::unique_ptr<WanderResidentModel> model,
                                                           WanderResidentView* view, bool isStationary,
                                                           platform::ObjectPool* pool = nullptr);
    ~WanderResidentPresenter();
    WanderResidentPresenter(const WanderResidentPresenter&) = delete;
    WanderResidentPresenter& operator=(const WanderResidentPresenter&) = delete;

    int ResidentId() const { return _model->ResidentId(); }
    bool IsStationary() const { return _isStationary; }
    bool IsDisposed() const { return _isDisposed; }
    bool IsInBuilding() const { return _isInBuilding; }
    // None once its object is gone.
    WanderResidentView* View() const { return _view.Get(); }
    WanderResidentModel& Model() const { return *_model; }
    // How many times the loop has started a cycle (each waits at least one frame).
    unsigned long long CycleCount() const { return _cycles; }

    void SetStationary(bool stationary);
    void SetVisible(bool visible);
    // For stationary residents: a move on frame time that ignores world time and the cell.
    platform::Task<> MoveToPositionAsync(platform::Vector3 targetPos, float duration, platform::CancellationToken token = {});

    void Dispose(bool forceDestroy = false);

    float GetSoliloquyCooldown() const;

private:
    WanderResidentPresenter(std::unique_ptr<WanderResidentModel> model, WanderResidentView* view, bool isStationary,
                            platform::ObjectPool* pool);
    void Start();

    platform::CancellationToken CreateLinkedCancellationToken();
    static platform::Task<> StartWanderLoop(std::shared_ptr<WanderResidentPresenter> self, platform::CancellationToken token);
    platform::Task<> RunLoop(platform::CancellationToken token);
    bool IsViewValid() const;
    static bool IsLoading();
    bool Ends(const platform::CancellationToken& token) const { return _isDisposed || token.IsCancellationRequested(); }
    platform::Task<> DelayWithCancellation(float seconds, platform::CancellationToken token);
    platform::Task<> FrameWait(platform::CancellationToken token);
    platform::Task<> ExecuteBehaviorAsync(platform::CancellationToken token);
    WanderBehavior DecideNextBehavior();
    ResidentActionType SelectActionFromRatio() const;
    platform::Task<> ExecuteWalkBehaviorAsync(platform::CancellationToken token);
    platform::Task<> ExecuteLookAroundBehaviorAsync(platform::CancellationToken token);
    platform::Task<> ExecuteSoliloquyBehaviorAsync(platform::CancellationToken token);
    platform::Task<> ExecuteEnterBuildingBehaviorAsync(platform::CancellationToken token);
    platform::Task<> ExecuteEnterNearbyBuildingAsync(platform::CancellationToken token);
    platform::Task<> ExecuteEnterProductionFacilityAsync(platform::CancellationToken token);
    platform::Task<> FallbackWalkAsync(platform::CancellationToken token);
    platform::Task<> WalkToTargetAsync(Cell targetCell, platform::CancellationToken token);
    platform::Task<> MoveToCell(Cell targetCell, platform::CancellationToken token);
    bool StepStops(const platform::CancellationToken& token) const {
        return Ends(token) || _isPaused || !IsViewValid();
    }

    std::unique_ptr<WanderResidentModel> _model;
    platform::WeakRef<WanderResidentView> _view;
    platform::WeakRef<platform::ObjectPool> _pool;
    platform::CompositeDisposable _disposable;
    std::unique_ptr<platform::CancellationTokenSource> _cancellationTokenSource;
    std::unique_ptr<platform::CancellationTokenSource> _linkedCancellationTokenSource;
    bool _isInBuilding = false;
    bool _isProducing = false;
    bool _isStationary = false;
    bool _isDisposed = false;
    bool _isPaused = false;
    int _continuousWalkCount = 0;
    WanderBehavior _currentBehavior = WanderBehavior::Idle;
    double _lastSoliloquyTime = 0.0;
    const std::vector<ResidentActionRatioData>* _actionRatioList = nullptr;
    unsigned long long _cycles = 0;
    std::uint64_t _framesWaited = 0;
};

}  // namespace game
