/*
 * Drives one resident's figure from creation to disposal, turning the model's choices of cells
 * into timed movement, animation and visibility on the view. Create builds the presenter and Start
 * subscribes to the model, then launches one long coroutine unless the resident is stationary.
 * Each pass of RunLoop waits out pauses, loading and stopped world time, finishes a stay inside a
 * building if there is one, then runs one behaviour drawn from weighted ratios. The behaviours
 * hand state to the next pass through _isInBuilding, _isProducing and _currentBehavior. Dispose
 * cancels the coroutine and gives the figure back to its pool or destroys it.
 */
#include "Wander/WanderResidentPresenter.h"

#include <algorithm>
#include <cmath>

#include "GameFlow/GameFlowManager.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectPool.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "Utilities/AnimationHelper.h"
#include "Wander/SoliloquySelectorService.h"
#include "Wander/WanderResidentManager.h"

namespace game {

namespace {

double FrameClock() { return platform::FrameLoop::Instance().Time(); }
float FrameTime() { return platform::FrameLoop::Instance().DeltaTime(); }
platform::Random& Rng() { return platform::Random::Instance(); }
bool WorldTimeRuns() { return WanderResidentModel::IsWorldTimeRunning(); }

}  // namespace

std::shared_ptr<WanderResidentPresenter> WanderResidentPresenter::Create(std::unique_ptr<WanderResidentModel> model,
                                                                         WanderResidentView* view, bool isStationary,
                                                                         platform::ObjectPool* pool) {
    // Start calls weak_from_this and shared_from_this, which work only once a shared_ptr owns the
    // object, so it cannot be folded into the constructor.
    std::shared_ptr<WanderResidentPresenter> presenter(
        new WanderResidentPresenter(std::move(model), view, isStationary, pool));
    presenter->Start();
    return presenter;
}

WanderResidentPresenter::WanderResidentPresenter(std::unique_ptr<WanderResidentModel> model, WanderResidentView* view,
                                                 bool isStationary, platform::ObjectPool* pool)
    : _model(std::move(model)),
      _view(platform::RefOf(view)),
      _pool(platform::RefOf(pool)),
      _cancellationTokenSource(std::make_unique<platform::CancellationTokenSource>()),
      _isStationary(isStationary) {
    // The list is borrowed from the static store, so it has to outlive the presenter. With no list
    // to draw from, SelectActionFromRatio answers Walk.
    if (const StaticDataStore* statics = StoreAccess::Static()) _actionRatioList = &statics->ResidentActionRatioList();
    const float cooldown = GetSoliloquyCooldown();
    // Places the last line at a random point within the past cooldown, so residents created
    // together do not all talk at once. With a cooldown of 10 seconds and a draw of 4, the last
    // line counts as 6 seconds old and the first real one may come after 4 more.
    _lastSoliloquyTime = FrameClock() - cooldown + Rng().Range(0.0f, cooldown);
}

WanderResidentPresenter::~WanderResidentPresenter() { Dispose(false); }

void WanderResidentPresenter::Start() {
    // The presenter owns these subscriptions through _disposable, so a strong capture would form a
    // cycle and keep it alive. The callbacks lock the weak pointer instead and do nothing once the
    // presenter is disposed or the view is gone.
    std::weak_ptr<WanderResidentPresenter> weak = weak_from_this();
    auto alive = [weak]() -> WanderResidentPresenter* {
        auto self = weak.lock();
        if (!self || self->_isDisposed || !self->_view) return nullptr;
        return self.get();
    };
    _disposable.Add(_model->CurrentWorldPos().Subscribe([alive](const platform::Vector3& position) {
        if (WanderResidentPresenter* self = alive()) self->_view->UpdatePosition(position);
    }));
    _disposable.Add(_model->OnIdleObservable().Subscribe([alive](platform::Unit) {
        if (WanderResidentPresenter* self = alive()) self->_view->PlayAnimation(ResidentAnimationToggle::Idle);
    }));
    _disposable.Add(_model->OnWalkObservable().Subscribe([alive](platform::Unit) {
        if (WanderResidentPresenter* self = alive()) self->_view->PlayAnimation(ResidentAnimationToggle::Walk);
    }));
    // A stationary resident gets the position and animation subscriptions but no production popups
    // and no wander loop.
    if (_isStationary) {
        if (WanderResidentView* view = _view.Get()) view->PlayAnimation(ResidentAnimationToggle::Idle);
        return;
    }
    // A resident with a residence starts hidden inside it. The first pass of RunLoop then takes
    // the in-building branch, waits 3 to 8 seconds and brings the figure out.
    if (_model->ResidenceBuildingPos()) {
        _isInBuilding = true;
        if (WanderResidentView* view = _view.Get()) view->SetAlpha(0.0f);
    }
    _disposable.Add(_model->OnProductionCompleteObservable().Subscribe([alive](const ResidentProductionResult& result) {
        WanderResidentPresenter* self = alive();
        if (!self || !self->IsViewValid()) return;
        if (ProductionResultPopupManager* popups = ProductionResultPopupManager::ExistingInstance())
            popups->ShowPopup(&self->_view->GetGameObject(), result);
    }));
    // The coroutine holds a shared_ptr to the presenter, so dropping the outside references does
    // not end the loop. Dispose or the destruction of the view does, through the linked token.
    platform::Forget(StartWanderLoop(shared_from_this(), CreateLinkedCancellationToken()));
}

// The token fires on whichever comes first, disposal of the presenter or destruction of the view.
// The linked source is kept in a member so that Dispose can cancel it. Calling this again replaces
// that source, so it is meant for the one loop that Start launches.
platform::CancellationToken WanderResidentPresenter::CreateLinkedCancellationToken() {
    if (WanderResidentView* view = _view.Get()) {
        _linkedCancellationTokenSource = std::make_unique<platform::CancellationTokenSource>(
            platform::CancellationTokenSource::CreateLinked(_cancellationTokenSource->Token(),
                                                            view->GetCancellationTokenOnDestroy()));
        return _linkedCancellationTokenSource->Token();
    }
    return _cancellationTokenSource->Token();
}

// A figure already marked for destruction counts as gone even though its view pointer still
// resolves. Coroutines need to ask again after a co_await, since the figure can disappear while
// they are suspended.
bool WanderResidentPresenter::IsViewValid() const {
    const WanderResidentView* view = _view.Get();
    return !_isDisposed && view && !view->GetGameObject().IsPendingDestroy();
}

// Without a flow manager nothing counts as loading, so the loop runs on.
bool WanderResidentPresenter::IsLoading() {
    const GameFlowManager* flow = GameFlowManager::ExistingInstance();
    return flow && (flow->CurrentState() == GameState::Loading || flow->CurrentState() == GameState::Initialize);
}

// Grows linearly with the crowd, so that many residents do not fill the screen with lines. One
// resident gives x = 0 and the minimum cooldown; c_soliloquyCooldownScaleResidents residents or
// more give x = 1 and the maximum. A missing manager counts as no others, and the max with 0
// covers an empty world.
float WanderResidentPresenter::GetSoliloquyCooldown() const {
    int residents = 0;
    if (const WanderResidentManager* manager = WanderResidentManager::InWorld()) residents = manager->CurrentResidentCount() - 1;
    const float x = std::clamp(static_cast<float>(std::max(residents, 0)) /
                                   static_cast<float>(c_soliloquyCooldownScaleResidents - 1),
                               0.0f, 1.0f);
    return c_soliloquyCooldownMin + (c_soliloquyCooldownMax - c_soliloquyCooldownMin) * x;
}

// RunLoop compares _framesWaited at the start and end of a pass to see whether the pass gave up a
// frame, so waits in this class's loop should go through here rather than yield directly.
platform::Task<> WanderResidentPresenter::FrameWait(platform::CancellationToken token) {
    co_await platform::Yield(token);
    ++_framesWaited;
}

// Counts world time, not real time: nothing is added while the world is stopped, and High speed
// doubles the rate, so a 4 second delay lasts about 2 real seconds there. It does not look at
// _isPaused, so a delay under way runs to its end before a pause takes hold. Zero seconds returns
// without yielding a frame.
platform::Task<> WanderResidentPresenter::DelayWithCancellation(float seconds, platform::CancellationToken token) {
    float elapsed = 0.0f;
    while (elapsed < seconds && !Ends(token)) {
        if (WorldTimeRuns()) elapsed += FrameTime() * WanderResidentModel::WorldTimeScale();
        co_await FrameWait(token);
    }
}

// Taking self by value stores it in the coroutine frame, which keeps the presenter alive while
// RunLoop, a member coroutine working on this, is suspended.
platform::Task<> WanderResidentPresenter::StartWanderLoop(std::shared_ptr<WanderResidentPresenter> self,
                                                          platform::CancellationToken token) {
    // Whatever ends the loop (a cancellation, a destroyed figure, a failed production), the
    // resident stays where it is.
    try {
        co_await self->RunLoop(token);
    } catch (const platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        platform::Log::Debug("A resident stopped: {}", error.what());
    }
}

platform::Task<> WanderResidentPresenter::RunLoop(platform::CancellationToken token) {
    // A random start offset keeps residents created in the same frame from stepping in unison.
    co_await DelayWithCancellation(Rng().Range(0.0f, 2.0f), token);
    while (true) {
        if (Ends(token) || !IsViewValid()) co_return;
        ++_cycles;
        // Read before the pause, loading and world time waits, so a frame spent in those also
        // counts as waited at the end of the pass.
        const std::uint64_t framesBefore = _framesWaited;
        while (_isPaused && !Ends(token)) co_await FrameWait(token);
        if (Ends(token)) co_return;
        if (IsLoading()) {
            _model->NotifyAnimation(ResidentAnimationToggle::Idle);
            while (IsLoading() && !Ends(token)) co_await FrameWait(token);
            if (Ends(token)) co_return;
        }
        // Has to be read before the wait, because world time normally runs again once the wait is
        // over. The wait also ends on a pause, and the pass then starts over at the pause check
        // above.
        const bool wasStopped = !WorldTimeRuns();
        while (!WorldTimeRuns() && !_isPaused && !Ends(token)) co_await FrameWait(token);
        if (Ends(token)) co_return;
        if (_isPaused) continue;
        if (wasStopped) {
            // The soliloquy clock follows frame time, so a long stop could use up the cooldown.
            // Restarting it here means a full cooldown passes first, and the random delay spreads
            // out residents that all resume in the same frame.
            _lastSoliloquyTime = FrameClock();
            co_await DelayWithCancellation(Rng().Range(0.0f, 3.0f), token);
            if (Ends(token) || _isPaused) continue;
        }
        if (Ends(token) || !IsViewValid()) co_return;
        // The second half of entering a building: the Enter behaviours only hide the figure and
        // set the flag, and the stay itself happens here on the next pass. A producing resident
        // works for 3 seconds, others linger for 3 to 8.
        if (_isInBuilding) {
            if (_isProducing) {
                co_await _model->ExecuteProduction(token, 3.0f);
            } else {
                co_await DelayWithCancellation(Rng().Range(3.0f, 8.0f), token);
            }
            if (Ends(token)) co_return;
            _isInBuilding = false;
            // The step out is made while the figure is still transparent, and it is shown only
            // after reaching the walkable cell, so it does not appear on top of the building.
            if (const auto out = _model->GetAdjacentWalkableCellFromCurrent()) co_await MoveToCell(*out, token);
            if (Ends(token)) co_return;
            if (WanderResidentView* view = IsViewValid() ? _view.Get() : nullptr) view->SetAlpha(1.0f);
            // After production the resident walks home in view, steps into its residence if one is
            // adjacent, and rests hidden for 3 to 8 seconds. Without a residence the same hidden
            // rest takes place where the walk ended.
            if (_isProducing) {
                _isProducing = false;
                co_await WalkToTargetAsync(_model->HomeCellPos(), token);
                if (Ends(token)) co_return;
                if (_model->ResidenceBuildingPos()) {
                    if (const auto door = _model->GetAdjacentResidenceBuildingCell()) {
                        co_await MoveToCell(*door, token);
                        if (Ends(token)) co_return;
                    }
                }
                _isInBuilding = true;
                if (WanderResidentView* view = IsViewValid() ? _view.Get() : nullptr) view->SetAlpha(0.0f);
                co_await DelayWithCancellation(Rng().Range(3.0f, 8.0f), token);
                if (Ends(token)) co_return;
                _isInBuilding = false;
                if (WanderResidentView* view = IsViewValid() ? _view.Get() : nullptr) view->SetAlpha(1.0f);
            }
            _isProducing = false;
            // Idle means that nothing is chosen yet, so ExecuteBehaviorAsync below draws a fresh
            // action in this same pass.
            _currentBehavior = WanderBehavior::Idle;
        }
        if (Ends(token) || !IsViewValid()) co_return;
        co_await ExecuteBehaviorAsync(token);
        if (Ends(token)) co_return;
        // A cycle that ended without waiting (a line that cannot be said, say) still gives the
        // frame back, so no table of weights can spin the loop inside one frame.
        if (_framesWaited == framesBefore) co_await FrameWait(token);
    }
}

// Draws a new behaviour only when none is set, and clears it afterwards so that the next pass
// draws again.
platform::Task<> WanderResidentPresenter::ExecuteBehaviorAsync(platform::CancellationToken token) {
    if (Ends(token)) co_return;
    if (_currentBehavior == WanderBehavior::Idle) _currentBehavior = DecideNextBehavior();
    switch (_currentBehavior) {
        case WanderBehavior::Walk: co_await ExecuteWalkBehaviorAsync(token); break;
        case WanderBehavior::LookAround: co_await ExecuteLookAroundBehaviorAsync(token); break;
        case WanderBehavior::EnterBuilding: co_await ExecuteEnterBuildingBehaviorAsync(token); break;
        case WanderBehavior::Soliloquy: co_await ExecuteSoliloquyBehaviorAsync(token); break;
        case WanderBehavior::Idle: break;
    }
    _currentBehavior = WanderBehavior::Idle;
}

// A weighted draw by running sum, with weights that depend on the unlocked office area level, or
// level 0 without storage. With weights 50, 30 and 20 and a draw of 60, the sums run 50, then 80,
// so the second row is picked. The weights need not add up to 100, because the draw is scaled to
// their total. The Walk after the loop catches a draw that the running sum does not reach.
ResidentActionType WanderResidentPresenter::SelectActionFromRatio() const {
    if (!_actionRatioList || _actionRatioList->empty()) return ResidentActionType::Walk;
    int level = 0;
    if (GameStorage* storage = StoreAccess::CurrentGameStorage(); storage && storage->GetSystemStorage())
        level = storage->GetSystemStorage()->GetUnlockedOfficeAreaLevel();
    float total = 0.0f;
    for (const auto& row : *_actionRatioList) total += row.GetRatioByAreaLevel(level);
    const float r = Rng().Range(0.0f, total);
    float sum = 0.0f;
    for (const auto& row : *_actionRatioList) {
        sum += row.GetRatioByAreaLevel(level);
        if (sum >= r) return row.ActionType;
    }
    return ResidentActionType::Walk;
}

// Choosing also sets up state. Production is an EnterBuilding with _isProducing set, which sends
// the resident to a facility and later makes RunLoop produce there. Walk draws its number of steps
// here, and an action type without a case of its own also becomes a walk.
WanderBehavior WanderResidentPresenter::DecideNextBehavior() {
    switch (SelectActionFromRatio()) {
        case ResidentActionType::Soliloquy: return WanderBehavior::Soliloquy;
        case ResidentActionType::Production: _isProducing = true; return WanderBehavior::EnterBuilding;
        case ResidentActionType::EnterBuilding: return WanderBehavior::EnterBuilding;
        case ResidentActionType::LookAround: return WanderBehavior::LookAround;
        default: _continuousWalkCount = Rng().Range(3, 8); return WanderBehavior::Walk;
    }
}

// Takes up to _continuousWalkCount steps, so the count has to be set before the call. A missing
// next cell ends the walk early, and the short idle pause follows either way unless the token has
// ended.
platform::Task<> WanderResidentPresenter::ExecuteWalkBehaviorAsync(platform::CancellationToken token) {
    while (_continuousWalkCount > 0 && !Ends(token) && !_isPaused && IsViewValid()) {
        const auto next = _model->GetNextDestination(false, false);
        if (!next) break;
        co_await MoveToCell(*next, token);
        --_continuousWalkCount;
    }
    if (!Ends(token)) {
        _model->NotifyAnimation(ResidentAnimationToggle::Idle);
        co_await DelayWithCancellation(Rng().Range(0.3f, 1.0f), token);
    }
    _currentBehavior = WanderBehavior::Idle;
}

platform::Task<> WanderResidentPresenter::ExecuteLookAroundBehaviorAsync(platform::CancellationToken token) {
    if (Ends(token)) co_return;
    _model->NotifyAnimation(ResidentAnimationToggle::Idle);
    co_await DelayWithCancellation(Rng().Range(1.5f, 4.0f), token);
    _currentBehavior = WanderBehavior::Idle;
}

platform::Task<> WanderResidentPresenter::ExecuteSoliloquyBehaviorAsync(platform::CancellationToken token) {
    if (Ends(token) || !IsViewValid()) co_return;
    // Resets the behaviour on each way out, including the early returns below and an exception, so
    // the next pass does not repeat the soliloquy.
    struct Done {
        WanderBehavior& behavior;
        ~Done() { behavior = WanderBehavior::Idle; }
    } done{_currentBehavior};
    if (const GameFlowManager* flow = GameFlowManager::ExistingInstance(); flow && flow->CurrentState() == GameState::Streaming)
        co_return;
    if (!WorldTimeRuns()) co_return;
    // Compares frame time, so game speed does not shorten the gap between lines. The cooldown is
    // worked out anew here and follows the current number of residents.
    if (FrameClock() - _lastSoliloquyTime < GetSoliloquyCooldown()) co_return;
    _model->NotifyAnimation(ResidentAnimationToggle::Idle);
    const auto line = SoliloquySelectorService::SelectSoliloquy(_model->ResidentKey());
    if (!line) co_return;
    std::string text = SoliloquySelectorService::GetLocalizedText(*line);
    if (text.empty()) co_return;
    // Set only once there is text to show, so a failed selection does not cost a cooldown, and set
    // before the wait, so the cooldown runs from the start of the line.
    _lastSoliloquyTime = FrameClock();
    try {
        if (WanderResidentView* view = _view.Get()) co_await view->ShowSoliloquyAsync(line->Key, std::move(text));
    } catch (const platform::OperationCanceledException&) {
    }
}

platform::Task<> WanderResidentPresenter::ExecuteEnterBuildingBehaviorAsync(platform::CancellationToken token) {
    if (Ends(token)) co_return;
    if (_isProducing) co_await ExecuteEnterProductionFacilityAsync(token);
    else co_await ExecuteEnterNearbyBuildingAsync(token);
}

// Used when a building or facility cannot be reached. Clearing _isProducing matters: left set, it
// would turn the next plain building visit into a production trip.
platform::Task<> WanderResidentPresenter::FallbackWalkAsync(platform::CancellationToken token) {
    _isProducing = false;
    _continuousWalkCount = Rng().Range(3, 8);
    _currentBehavior = WanderBehavior::Walk;
    co_await ExecuteWalkBehaviorAsync(token);
}

// Asks the model for a building as the next cell. On arrival it hides the figure and returns at
// once, leaving the stay to RunLoop.
platform::Task<> WanderResidentPresenter::ExecuteEnterNearbyBuildingAsync(platform::CancellationToken token) {
    const auto building = _model->GetNextDestination(false, true);
    if (!building) {
        co_await FallbackWalkAsync(token);
        co_return;
    }
    co_await MoveToCell(*building, token);
    if (Ends(token)) co_return;
    _isInBuilding = true;
    if (WanderResidentView* view = IsViewValid() ? _view.Get() : nullptr) view->SetAlpha(0.0f);
}

// Steps onto a walkable cell first, so the path to the facility is searched from there. It then
// picks a facility, a walkable cell beside it, and walks over. A lookup that fails at one of these
// stages turns the trip into an ordinary walk.
platform::Task<> WanderResidentPresenter::ExecuteEnterProductionFacilityAsync(platform::CancellationToken token) {
    const auto exit = _model->GetAdjacentWalkableCellFromCurrent();
    if (!exit) {
        co_await FallbackWalkAsync(token);
        co_return;
    }
    co_await MoveToCell(*exit, token);
    if (Ends(token)) co_return;
    const auto facility = _model->GetRandomProductionFacility();
    if (!facility) {
        co_await FallbackWalkAsync(token);
        co_return;
    }
    const auto around = _model->GetRandomWalkableCellAroundBuilding(*facility);
    if (!around) {
        co_await FallbackWalkAsync(token);
        co_return;
    }
    co_await WalkToTargetAsync(*around, token);
    if (Ends(token)) co_return;
    // The door is looked up from the cell where the walk really ended. If no enterable building is
    // adjacent, the resident is hidden where it stands and production still follows.
    if (const auto door = _model->GetAdjacentEnterableBuildingFrom(_model->CurrentCellPos())) co_await MoveToCell(*door, token);
    if (Ends(token)) co_return;
    _isInBuilding = true;
    if (WanderResidentView* view = IsViewValid() ? _view.Get() : nullptr) view->SetAlpha(0.0f);
}

// The path is computed once at the start, and an empty one means no movement. The walk can stop
// early without reporting it, so callers that need the final place read the model's
// CurrentCellPos.
platform::Task<> WanderResidentPresenter::WalkToTargetAsync(Cell targetCell, platform::CancellationToken token) {
    if (Ends(token) || !IsViewValid()) co_return;
    const std::vector<Cell> path = _model->GetShortestPath(targetCell);
    for (const Cell& cell : path) {
        while (!WorldTimeRuns() && !Ends(token) && !_isPaused) co_await FrameWait(token);
        if (StepStops(token)) co_return;
        co_await MoveToCell(cell, token);
        if (StepStops(token)) co_return;
    }
}

// Moves the figure in a straight line over one drawn duration. The model's world position follows
// in each frame, but its cell changes only on arrival, so an interrupted step leaves the resident
// counted in the cell it came from.
platform::Task<> WanderResidentPresenter::MoveToCell(Cell targetCell, platform::CancellationToken token) {
    if (StepStops(token)) co_return;
    const platform::Vector3 target = _model->CellToWorldPosition(targetCell);
    // Starting from where the figure is drawn, not from the centre of its cell, avoids a jump when
    // an earlier step was broken off halfway.
    const platform::Vector3 start = _view->GetGameObject().GetTransform().localPosition;
    _view->SetDirection(AnimationHelper::UpdateDirection(start, target));
    _model->NotifyAnimation(ResidentAnimationToggle::Walk);
    const float duration = WanderResidentModel::GetMoveSpeed();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (StepStops(token)) co_return;
        if (WorldTimeRuns()) {
            elapsed += FrameTime();
            // At 0.2 of a 0.5 second step t is 0.4, so the figure stands 40% of the way. The clamp
            // keeps a long frame from overshooting the target.
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            const platform::Vector3 at = start + (target - start) * t;
            _view->UpdatePosition(at);
            _model->UpdateWorldPosition(at);
            co_await FrameWait(token);
        } else {
            // While the world is stopped the figure stands idle between cells. The elapsed time is
            // kept, so the step resumes at the same point with its direction and walk animation
            // restored.
            _model->NotifyAnimation(ResidentAnimationToggle::Idle);
            while (!WorldTimeRuns() && !Ends(token) && !_isPaused) co_await FrameWait(token);
            if (StepStops(token)) co_return;
            _view->SetDirection(AnimationHelper::UpdateDirection(start, target));
            _model->NotifyAnimation(ResidentAnimationToggle::Walk);
        }
    }
    if (StepStops(token)) co_return;
    // Sets the exact target, which also covers a duration of zero, where the loop does not run at
    // all.
    _view->UpdatePosition(target);
    _model->UpdatePosition(targetCell, target);
}

void WanderResidentPresenter::SetStationary(bool stationary) {
    _isStationary = stationary;
    if (!stationary) return;
    // The pause flag holds the wander loop at the top of its next pass and ends a multi-step walk
    // between steps.
    _isPaused = true;
    if (IsViewValid()) _view->PlayAnimation(ResidentAnimationToggle::Idle);
}

void WanderResidentPresenter::SetVisible(bool visible) {
    if (IsViewValid()) _view->SetRendererVisible(visible);
}

// A directed move outside the wander loop. It changes only the view, so the model keeps its cell
// and world position, and it runs on frame time even while the world is stopped.
platform::Task<> WanderResidentPresenter::MoveToPositionAsync(platform::Vector3 targetPos, float duration,
                                                              platform::CancellationToken) {
    if (_isDisposed || !IsViewValid()) co_return;
    // Keeps the presenter alive across the yields below, in case the caller lets go of it during
    // the move.
    auto self = shared_from_this();
    WanderResidentView* view = _view.Get();
    view->PlayAnimation(ResidentAnimationToggle::Walk);
    const platform::Vector3 start = view->GetGameObject().GetTransform().localPosition;
    const platform::Vector3 d = targetPos - start;
    // A move of 0.01 or less has no useful direction, so the figure keeps facing as it was.
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 0.01f) view->SetFacingDirection(d);
    try {
        const platform::CancellationToken destroyed = view->GetCancellationTokenOnDestroy();
        float elapsed = 0.0f;
        while (elapsed < duration) {
            co_await platform::Yield(destroyed);
            if (!IsViewValid()) break;
            elapsed += FrameTime();
            _view->UpdatePosition(start + d * std::clamp(elapsed / duration, 0.0f, 1.0f));
        }
        // With no duration the loop is skipped, so the figure is placed at the target directly.
        if (duration <= 0.0f && IsViewValid()) _view->UpdatePosition(targetPos);
    } catch (const std::exception&) {
    }
    if (!_isDisposed && IsViewValid()) _view->PlayAnimation(ResidentAnimationToggle::Idle);
}

void WanderResidentPresenter::Dispose(bool forceDestroy) {
    if (_isDisposed) return;
    // Set before anything is cancelled, so code that runs in response to the cancellation already
    // sees the presenter as disposed, and a nested call returns at once.
    _isDisposed = true;
    _disposable.Dispose();
    if (_linkedCancellationTokenSource) {
        if (!_linkedCancellationTokenSource->IsCancellationRequested()) _linkedCancellationTokenSource->Cancel();
        _linkedCancellationTokenSource.reset();
    }
    if (_cancellationTokenSource) {
        if (!_cancellationTokenSource->IsCancellationRequested()) _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
    // The model is disposed but not released, since a coroutine that is still unwinding may hold
    // the presenter and reach for it.
    _model->Dispose();
    WanderResidentView* view = _view.Get();
    if (!view) return;
    platform::GameObject* object = &view->GetGameObject();
    platform::ObjectPool* pool = _pool.Get();
    // Only an object this pool has handed out may go back to it. A forced destroy detaches such an
    // object first, so the pool does not keep track of a destroyed one, and a figure from
    // elsewhere is simply destroyed.
    const bool pooled = pool && pool->IsHandedOut(object);
    if (forceDestroy) {
        if (pooled) pool->Detach(object);
        platform::GameObject::Destroy(object);
    } else if (pooled) {
        pool->Release(object);
    } else {
        platform::GameObject::Destroy(object);
    }
}

}  // namespace game
