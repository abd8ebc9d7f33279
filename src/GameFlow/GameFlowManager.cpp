/*
 * Moves the game from one state to the next. The entry points pack their arguments into a context
 * and call TransitionAsync, which lets one transition run at a time and hands the work to
 * TransitionInternalAsync: leave the old handler, clear panels, publish the state, enter the new
 * handler, then fade in and change the music. ReturnToTitleAsync tears all this down and reloads
 * the game scene, and StartGameAsync picks the flow up again. Since waits can outlast the manager
 * or a reset, a liveness token and a generation number are checked after them.
 */
#include "GameFlow/GameFlowManager.h"

#include "Manager/GameManager.h"

#include <exception>
#include <utility>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSceneRegistration.h"
#include "Bootstrap/GameSingletons.h"
#include "GameFlow/GameBGMManager.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Log.h"
#include "Repository/Stores/GameStore.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "UI/PanelSystem/PanelManager.h"

namespace game {

namespace {

std::unique_ptr<GameFlowManager>& InstanceSlot() {
    static std::unique_ptr<GameFlowManager> instance;
    return instance;
}

constexpr const char* BaseFramePanelName = "BaseFrame";
constexpr const char* GlobalFadePanelName = "GlobalFade";

}  // namespace

GameFlowManager& GameFlowManager::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<GameFlowManager>();
    return *slot;
}

GameFlowManager* GameFlowManager::ExistingInstance() { return InstanceSlot().get(); }

// Handlers are disposed while the slot still holds the manager, so one that asks for
// ExistingInstance during its disposal still finds it.
void GameFlowManager::ResetInstance() {
    if (auto& slot = InstanceSlot()) {
        slot->DisposeHandlers();
        slot.reset();
    }
}

GameFlowManager::GameFlowManager()
    : _onStateChanged(std::make_shared<platform::ReplaySubject<GameState>>(GameState::None)),
      _transitionLock(std::make_unique<platform::AsyncGate>()) {}

// Runs once until ResetForSceneReload clears the flag; later calls keep the first token. The
// linked source is cancelled by destroyToken or by this manager's own teardown.
void GameFlowManager::Initialize(platform::CancellationToken destroyToken) {
    if (_initialized) return;
    _initialized = true;
    _applicationCts.emplace(platform::CancellationTokenSource::CreateLinked(destroyToken));
}

// Before Initialize and after a reset this is a token that is never cancelled, so callers should
// fetch it anew rather than keep one across a reload.
platform::CancellationToken GameFlowManager::ApplicationCancellationToken() const {
    return _applicationCts ? _applicationCts->Token() : platform::CancellationToken::None();
}

void GameFlowManager::RegisterHandler(std::shared_ptr<IStateHandler> handler) {
    if (!handler) return;
    // One handler per state: registering a second for the same state replaces the first without
    // disposing it.
    _handlers[handler->State()] = std::move(handler);
}

void GameFlowManager::RegisterHandlers(const std::vector<std::shared_ptr<IStateHandler>>& handlers) {
    for (const auto& handler : handlers) RegisterHandler(handler);
}

IStateHandler* GameFlowManager::CurrentHandler() const {
    auto it = _handlers.find(_currentState);
    return it == _handlers.end() ? nullptr : it->second.get();
}

platform::Observable<GameState> GameFlowManager::OnStateChanged() const {
    // Held weakly, so an observable kept by a caller does not keep the subject alive. Once a reset
    // has replaced the subject, subscribing through the old observable gives an empty
    // subscription; call OnStateChanged again to follow the new one.
    std::weak_ptr<platform::ReplaySubject<GameState>> weak = _onStateChanged;
    return platform::Observable<GameState>([weak](const platform::Observer<GameState>& observer) {
        auto subject = weak.lock();
        if (!subject) return platform::Subscription();
        // Each subscriber's error stays its own: the others are told, the transition goes on.
        return subject->Subscribe([observer](const GameState& state) {
            try {
                observer.OnNext(state);
            } catch (...) {
                platform::Log::Error("A state-change subscriber failed: {}", platform::DescribeError(std::current_exception()));
            }
        });
    });
}

// Catches what the wrapper around each subscriber does not, such as an error from the subject
// itself, so publishing never breaks off a transition.
void GameFlowManager::Publish(GameState state) {
    try {
        _onStateChanged->OnNext(state);
    } catch (...) {
        platform::Log::Error("A state-change subscriber failed: {}", platform::DescribeError(std::current_exception()));
    }
}

platform::Task<> GameFlowManager::TransitionAsync(GameState newState, GameStateContextPtr context,
                                                  StateTransitionConfigPtr transitionConfig,
                                                  platform::CancellationToken ct) {
    // A request for the state already current does nothing, and its context is dropped.
    if (_disposed || !_transitionLock || _currentState == newState) co_return;
    ct.ThrowIfCancellationRequested();
    // Waiting for the lock here would hang: the outer transition holds it until the handler's
    // entry returns, and that entry is waiting for this call.
    if (_isTransitioning) {
        // Requested from inside a running transition (a handler's entry): it runs at once, nested.
        co_await TransitionInternalAsync(newState, std::move(context), std::move(transitionConfig), ct);
        co_return;
    }
    // Taken before the first wait, because afterwards the members may no longer exist; the token
    // is a local and can still be asked.
    const platform::LivenessToken alive = _liveness.Token();
    auto lease = co_await _transitionLock->WaitAsync(ct);
    // A request that waited for the lock while the flow was disposed runs nothing.
    if (!alive || _disposed) co_return;
    // Remembered so that, after the wait, this run can tell whether ResetForSceneReload has
    // started a new flow in between.
    const int generation = _generation;
    _isTransitioning = true;
    // The error is held back so the flag and the lock are released first; otherwise one failed
    // transition would block those after it.
    std::exception_ptr error;
    try {
        co_await TransitionInternalAsync(newState, std::move(context), std::move(transitionConfig), ct);
    } catch (...) {
        error = std::current_exception();
    }
    // Torn down while the transition ran (a scene unload): nothing of this manager is left to free.
    if (!alive) {
        if (error) std::rethrow_exception(error);
        co_return;
    }
    // A reset meanwhile already freed the flag and replaced the lock; a newer flow owns them now.
    if (generation == _generation) _isTransitioning = false;
    // Released before the rethrow, so the next waiting request can go on whatever the caller does
    // with the error.
    lease.Release();
    if (error) std::rethrow_exception(error);
}

platform::Task<> GameFlowManager::TransitionInternalAsync(GameState newState, GameStateContextPtr context,
                                                          StateTransitionConfigPtr transitionConfig,
                                                          platform::CancellationToken ct) {
    // Checked again because the state may have changed while the request waited for the lock: of
    // two queued requests for Main, the second ends here.
    if (_currentState == newState) co_return;
    // Checked after every wait: a scene torn down meanwhile took this manager with it.
    const platform::LivenessToken alive = _liveness.Token();
    // Reports a vanished manager as a cancellation, which unwinds the transition before it touches
    // another member.
    auto stillHere = [&alive] {
        if (!alive) throw platform::OperationCanceledException();
    };
    TransitionService& fades = TransitionService::Instance();
    // The caller's config wins; without one, the pair of old and new state picks it. It is also
    // put in the context, so the handlers can see which fades surround them.
    StateTransitionConfigPtr config = transitionConfig ? transitionConfig : fades.GetConfig(_currentState, newState);
    if (!context) context = std::make_shared<GameStateContext>();
    context->TransitionConfig = config;

    // Names the target only while the old state is being left; it returns to None before the new
    // state is published, and also when the exit fails.
    _nextState = newState;
    // An exit or fade-out that throws is kept until _nextState is cleared. _currentState has not
    // moved yet, so a failed exit leaves the old state current.
    std::exception_ptr exitError;
    try {
        if (config->FadeTiming == FadeTiming::BeforeExitAfterEnter && !config->SkipFadeOut)
            co_await fades.FadeOutAsync(config, ct);
        if (auto it = _handlers.find(_currentState); it != _handlers.end()) {
            std::shared_ptr<IStateHandler> leaving = it->second;  // kept alive through its exit
            co_await leaving->ExitAsync(ct);
        }
        // FadeOutOnly shares this step but has no fade-in below, so the screen is left faded out
        // for whoever comes next. FadeInOnly is the reverse: it skips both fade-outs.
        if ((config->FadeTiming == FadeTiming::AfterExitBeforeEnter || config->FadeTiming == FadeTiming::FadeOutOnly) &&
            !config->SkipFadeOut)
            co_await fades.FadeOutAsync(config, ct);
    } catch (...) {
        exitError = std::current_exception();
    }
    // Must come before _nextState is written, since the waits above may have outlived the manager.
    stillHere();
    _nextState = GameState::None;
    if (exitError) std::rethrow_exception(exitError);

    if (!config->KeepBaseFrame) {
        // ExistingInstance is used so that leaving a state never creates a panel manager just to
        // find it empty.
        if (PanelManager* panels = PanelManager::ExistingInstance(); panels && panels->HasPanel(BaseFramePanelName))
            co_await panels->DestroyPanelAsync(BaseFramePanelName, ct);
    }
    if (context->DestroyAllPanels) {
        if (PanelManager* panels = PanelManager::ExistingInstance()) co_await panels->DestroyAllPanelsAsync(ct);
    }
    stillHere();

    _currentContext = context;
    const GameState previous = _currentState;
    // Set before publishing and entering, so subscribers and the handler already read the new
    // state. If the entry throws, the state stays the new one; nothing rolls it back.
    _currentState = newState;
    context->PreviousState = previous;
    Publish(newState);

    if (auto it = _handlers.find(newState); it != _handlers.end()) {
        // Kept alive like the leaving handler: a reset during the entry clears _handlers, which
        // could otherwise free the object whose coroutine is running.
        std::shared_ptr<IStateHandler> entering = it->second;
        co_await entering->EnterAsync(context, ct);
        stillHere();
    } else {
        platform::Log::Info("GameFlow: no handler serves {} yet; the state is entered without one.",
                            ToString(newState));
    }

    if (!config->SkipFadeIn &&
        (config->FadeTiming == FadeTiming::BeforeExitAfterEnter ||
         config->FadeTiming == FadeTiming::AfterExitBeforeEnter || config->FadeTiming == FadeTiming::FadeInOnly))
        co_await fades.FadeInAsync(config, ct);
    stillHere();
    // Comes last, so the music changes after the fade-in. It is awaited, so the transition, and
    // with it the lock, lasts until the music change is done.
    co_await GameBGMManager::Instance().UpdateBGMForStateAsync(newState, ct);
}

// ---- entry points ----

platform::Task<> GameFlowManager::StartGameAsync(platform::CancellationToken ct) {
    // The flag is set by ResetForSceneReload. A first start goes to Splash or Initialize; a start
    // after a return skips both and goes to Title.
    if (!_isReturningToTitle) {
        // Without a store or build config a splash is assumed, but it is shown only if a handler
        // for it is registered.
        bool hasSplash = true;
        if (GameStore* store = GameStore::ExistingInstance(); store && store->BuildConfig())
            hasSplash = store->BuildConfig()->HasSplash();
        // Until a splash screen serves the state, the start goes straight to the start-up state.
        const GameState target = hasSplash && HasHandler(GameState::Splash) ? GameState::Splash : GameState::Initialize;
        co_await TransitionAsync(target, nullptr, nullptr, ct);
        co_return;
    }
    // Cleared before the wait, so a later start takes the normal path even if this transition
    // fails.
    _isReturningToTitle = false;
    co_await TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade(false), ct);
    // The previous game's objects go with the loop's deferred destroys; the assets nothing holds
    // any more are forgotten after that, and the destroys they leave run once more.
    co_await platform::Yield(ct);
    platform::AssetStore::Instance().UnloadUnusedAssets();
    co_await platform::Yield(ct);
}

platform::Task<> GameFlowManager::NewGameAsync(platform::CancellationToken ct) {
    return TransitionAsync(GameState::Loading, GameStateContext::NewGame(), nullptr, std::move(ct));
}

platform::Task<> GameFlowManager::ContinueGameAsync(int saveSlot, platform::CancellationToken ct) {
    return TransitionAsync(GameState::Loading, GameStateContext::Continue(saveSlot), nullptr, std::move(ct));
}

platform::Task<> GameFlowManager::GoToMainAsync(bool openBuildingPanel, StateTransitionConfigPtr transitionConfig,
                                                platform::CancellationToken ct) {
    // Left null when no panel is wanted; the transition then makes an empty context itself.
    GameStateContextPtr context;
    if (openBuildingPanel) {
        context = std::make_shared<GameStateContext>();
        context->OpenBuildingPanelOnEnter = true;
    }
    return TransitionAsync(GameState::Main, std::move(context), std::move(transitionConfig), std::move(ct));
}

platform::Task<> GameFlowManager::GoToMainAsync(GameStateContextPtr context, StateTransitionConfigPtr transitionConfig,
                                                platform::CancellationToken ct) {
    return TransitionAsync(GameState::Main, std::move(context), std::move(transitionConfig), std::move(ct));
}

platform::Task<> GameFlowManager::ShowStoryStageAsync(StoryEpisodeKey storyKey, platform::CancellationToken ct) {
    auto context = std::make_shared<GameStateContext>();
    context->StoryEpisodeKey = storyKey;
    return TransitionAsync(GameState::StoryStage, std::move(context), nullptr, std::move(ct));
}

// The two flags travel in the context for use once the tutorial is over; nothing is opened here.
platform::Task<> GameFlowManager::ShowTutorialStageAsync(std::string tutorialKey,
                                                         StateTransitionConfigPtr transitionConfig,
                                                         platform::CancellationToken ct,
                                                         bool openBuildingPanelAfterTutorial,
                                                         bool openStreamingPanelAfterTutorial) {
    auto context = std::make_shared<GameStateContext>();
    context->TutorialKey = std::move(tutorialKey);
    context->OpenBuildingPanelAfterTutorial = openBuildingPanelAfterTutorial;
    context->OpenStreamingPanelAfterTutorial = openStreamingPanelAfterTutorial;
    return TransitionAsync(GameState::TutorialStage, std::move(context), std::move(transitionConfig), std::move(ct));
}

// Passes no config, so the fade is chosen by the pair of states.
platform::Task<> GameFlowManager::ShowTutorialStageAsync(std::string tutorialKey, platform::CancellationToken ct,
                                                         bool openBuildingPanelAfterTutorial,
                                                         bool openStreamingPanelAfterTutorial) {
    return ShowTutorialStageAsync(std::move(tutorialKey), nullptr, std::move(ct), openBuildingPanelAfterTutorial,
                                  openStreamingPanelAfterTutorial);
}

platform::Task<> GameFlowManager::GoToBuildingAsync(BuildingMode buildingMode, std::optional<EquipmentData> equipment,
                                                    bool returnToBuildingPanel,
                                                    StateTransitionConfigPtr transitionConfig,
                                                    platform::CancellationToken ct) {
    auto context = std::make_shared<GameStateContext>();
    context->BuildingMode = buildingMode;
    context->SelectedEquipment = std::move(equipment);
    // Carried along for the way back out of building mode; the transition itself does not read it.
    context->ReturnToBuildingPanel = returnToBuildingPanel;
    return TransitionAsync(GameState::Building, std::move(context), std::move(transitionConfig), std::move(ct));
}

platform::Task<> GameFlowManager::GoToStreamingAsync(std::shared_ptr<StreamingSettingData> settings,
                                                     platform::CancellationToken ct) {
    auto context = std::make_shared<GameStateContext>();
    context->StreamingSettings = std::move(settings);
    return TransitionAsync(GameState::Streaming, std::move(context), nullptr, std::move(ct));
}

// ---- return to title ----

platform::Task<> GameFlowManager::ReturnToTitleAsync(platform::CancellationToken) {
    // The caller's token is ignored: once the teardown has begun, stopping halfway would leave the
    // player between two games, so every step runs with a token that cannot be cancelled.
    const platform::CancellationToken none;
    if (RuviAutoModeManager* autoMode = RuviAutoModeManager::ExistingInstance()) autoMode->StopAutoMode();

    // The old handler leaves before the singletons are reset, while the world it may still work
    // with exists. Its failure is only logged, so the return goes on.
    if (auto it = _handlers.find(_currentState); it != _handlers.end()) {
        std::shared_ptr<IStateHandler> leaving = it->second;
        try {
            co_await leaving->ExitAsync(none);
        } catch (...) {
            platform::Log::Warning("Return to title: leaving {} failed: {}", ToString(_currentState),
                                   platform::DescribeError(std::current_exception()));
        }
    }

    // The world, the transient state, the protagonist, music, notices, caches: each step is
    // guarded there, so one failing never keeps the player from the title.
    ResetGameSingletons(SingletonReset::ReturnToTitle);

    if (PanelManager* panels = PanelManager::ExistingInstance()) {
        try {
            co_await panels->DestroyAllPanelsAsync(none);
            // Asked for by name after the general sweep, in case the fade panel is still there.
            if (panels->HasPanel(GlobalFadePanelName)) co_await panels->DestroyPanelAsync(GlobalFadePanelName, none);
        } catch (...) {
            platform::Log::Error("Return to title: destroying the panels failed: {}",
                                 platform::DescribeError(std::current_exception()));
        }
    }

    // Must come before the reload: the new scene starts this same manager again, and Initialize
    // would return at once if _initialized were still set.
    ResetForSceneReload();
    bool reloaded = false;
    try {
        platform::Scene scene = co_await BootstrapLoader::ReloadGameSceneAsync();
        // A load can fail without throwing, so an invalid scene counts as a failure just like an
        // exception.
        reloaded = scene.IsValid();
    } catch (...) {
        platform::Log::Error("Return to title: reloading the game scene failed: {}",
                             platform::DescribeError(std::current_exception()));
    }
    if (!reloaded) {
        // No boot object will register the states and start the flow: do its part here, so the
        // player reaches a real title on the screens that are still up.
        platform::Log::Error("Return to title: the game scene could not be loaded again.");
        BuildScreensWithoutGameScene();
        // The reset dropped the application token source and the handlers, so both are set up
        // again before the start. StartGameAsync finds _isReturningToTitle set and goes to Title.
        Initialize(none);
        RegisterHandlers(GameManager::CreateStateHandlers());
        co_await StartGameAsync(none);
    }
}

// Each handler is guarded on its own, so one that throws does not keep the rest from being
// disposed. The map is left filled; callers clear it or drop the manager.
void GameFlowManager::DisposeHandlers() {
    for (auto& [state, handler] : _handlers) {
        try {
            handler->Dispose();
        } catch (...) {
            platform::Log::Error("Disposing the handler of {} failed: {}", ToString(state),
                                 platform::DescribeError(std::current_exception()));
        }
    }
}

// Brings the manager back to its state before Initialize while keeping the same instance, so
// pointers to it stay valid across the reload.
void GameFlowManager::ResetForSceneReload() {
    if (_applicationCts) {
        // Cancelled before the handlers are disposed, so work running under the application token
        // is told to stop first.
        _applicationCts->Cancel();
        _applicationCts.reset();
    }
    DisposeHandlers();
    _handlers.clear();
    if (TransitionService* fades = TransitionService::ExistingInstance()) fades->ClearGlobalFadeView();
    // Ends the old subscriptions; whoever wants state changes in the next flow has to subscribe to
    // the new subject.
    _onStateChanged->Dispose();
    _onStateChanged = std::make_shared<platform::ReplaySubject<GameState>>(GameState::None);
    // A new gate lets the next flow's first transition start without waiting for a lease that an
    // older transition may still hold.
    _transitionLock = std::make_unique<platform::AsyncGate>();
    _currentContext.reset();
    _currentState = GameState::None;
    _nextState = GameState::None;
    _initialized = false;
    _disposed = false;
    _isTransitioning = false;
    _isReturningToTitle = true;
    // Tells a transition begun before this reset that _isTransitioning is no longer its own. Say
    // it started at generation 0: it now sees 1 and leaves the flag alone.
    ++_generation;
}

// Final, unlike the reset: with _disposed set and the lock gone, TransitionAsync returns without
// doing anything. A second call does nothing.
void GameFlowManager::Dispose() {
    if (_disposed) return;
    // Set first, so a transition requested by a handler during its own disposal is turned away.
    _disposed = true;
    if (_applicationCts) _applicationCts->Cancel();
    DisposeHandlers();
    _onStateChanged->Dispose();
    _transitionLock.reset();
    _handlers.clear();
}

}  // namespace game
