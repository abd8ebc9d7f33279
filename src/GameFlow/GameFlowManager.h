#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "GameFlow/GameState.h"
#include "GameFlow/GameStateContext.h"
#include "GameFlow/IStateHandler.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "Platform/Async/AsyncGate.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReplaySubject.h"

namespace game {

// The game's state machine: owns one handler per state, the current state and its context, and
// makes every change of state through TransitionAsync. One outermost transition runs at a time;
// a transition requested while one runs (typically from a handler's entry) runs at once, nested.
class GameFlowManager {
public:
    static GameFlowManager& Instance();
    static GameFlowManager* ExistingInstance();
    // Drops the process instance (tests); the next Instance() is fresh.
    static void ResetInstance();

    GameFlowManager();
    ~GameFlowManager() { _liveness.Invalidate(); }
    GameFlowManager(const GameFlowManager&) = delete;
    GameFlowManager& operator=(const GameFlowManager&) = delete;

    // Once until the next reset: the application token follows `destroyToken`.
    void Initialize(platform::CancellationToken destroyToken);
    platform::CancellationToken ApplicationCancellationToken() const;

    void RegisterHandler(std::shared_ptr<IStateHandler> handler);
    void RegisterHandlers(const std::vector<std::shared_ptr<IStateHandler>>& handlers);
    bool HasHandler(GameState state) const { return _handlers.contains(state); }

    GameState CurrentState() const { return _currentState; }
    GameState NextState() const { return _nextState; }
    const GameStateContextPtr& CurrentContext() const { return _currentContext; }
    bool IsReturningToTitle() const { return _isReturningToTitle; }
    bool IsTransitioning() const { return _isTransitioning; }
    IStateHandler* CurrentHandler() const;

    // The current state first, then every new state at its switch, before the new state enters.
    // A subscriber's error is logged and dropped; the others and the transition go on.
    platform::Observable<GameState> OnStateChanged() const;

    platform::Task<> TransitionAsync(GameState newState, GameStateContextPtr context = nullptr,
                                     StateTransitionConfigPtr transitionConfig = nullptr,
                                     platform::CancellationToken ct = {});

    // ---- entry points ----
    // The first transition after the game scene was loaded: Splash (Initialize when the build has
    // no splash or no splash handler is registered) at start, Title after a return to title.
    platform::Task<> StartGameAsync(platform::CancellationToken ct);
    platform::Task<> NewGameAsync(platform::CancellationToken ct);
    platform::Task<> ContinueGameAsync(int saveSlot, platform::CancellationToken ct);
    platform::Task<> GoToMainAsync(bool openBuildingPanel, StateTransitionConfigPtr transitionConfig,
                                   platform::CancellationToken ct);
    platform::Task<> GoToMainAsync(GameStateContextPtr context, StateTransitionConfigPtr transitionConfig,
                                   platform::CancellationToken ct);
    platform::Task<> ShowStoryStageAsync(StoryEpisodeKey storyKey, platform::CancellationToken ct);
    platform::Task<> ShowTutorialStageAsync(std::string tutorialKey, StateTransitionConfigPtr transitionConfig,
                                            platform::CancellationToken ct, bool openBuildingPanelAfterTutorial = false,
                                            bool openStreamingPanelAfterTutorial = false);
    platform::Task<> ShowTutorialStageAsync(std::string tutorialKey, platform::CancellationToken ct,
                                            bool openBuildingPanelAfterTutorial = false,
                                            bool openStreamingPanelAfterTutorial = false);
    platform::Task<> GoToBuildingAsync(BuildingMode buildingMode, std::optional<EquipmentData> equipment,
                                       bool returnToBuildingPanel, StateTransitionConfigPtr transitionConfig,
                                       platform::CancellationToken ct);
    platform::Task<> GoToStreamingAsync(std::shared_ptr<StreamingSettingData> settings,
                                        platform::CancellationToken ct);

    // Tears the running game down and reloads the game scene, whose boot object starts again in
    // Title. It cannot be cancelled once begun, and a failing step is logged and passed over, so
    // the title is reached whatever fails on the way.
    platform::Task<> ReturnToTitleAsync(platform::CancellationToken ct = {});

    // Ends the flow for good: the application token is cancelled and every later request ignored.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    platform::Task<> TransitionInternalAsync(GameState newState, GameStateContextPtr context,
                                             StateTransitionConfigPtr transitionConfig, platform::CancellationToken ct);
    void Publish(GameState state);
    void DisposeHandlers();
    void ResetForSceneReload();

    std::map<GameState, std::shared_ptr<IStateHandler>> _handlers;
    std::shared_ptr<platform::ReplaySubject<GameState>> _onStateChanged;
    std::unique_ptr<platform::AsyncGate> _transitionLock;
    bool _isTransitioning = false;
    // Counts the resets, so an outermost transition that outlived one leaves the new flow alone.
    int _generation = 0;
    std::optional<platform::CancellationTokenSource> _applicationCts;
    bool _initialized = false;
    bool _disposed = false;
    bool _isReturningToTitle = false;
    // False once the manager is gone: a transition still waiting then must not touch it.
    platform::Liveness _liveness;
    GameState _currentState = GameState::None;
    GameState _nextState = GameState::None;
    GameStateContextPtr _currentContext;
};

}  // namespace game
