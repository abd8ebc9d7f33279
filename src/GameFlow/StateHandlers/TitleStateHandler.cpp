/*
 * Runs the title from entry to exit. EnterAsync opens a fresh entry (token source, subscriptions,
 * model, flags), prepares and shows the panel, and then detaches the music and the intro. Button
 * callbacks start further detached work, which outlives the click and so checks liveness, the
 * entry number or the shared active flag before touching state. ReleaseEntry closes an entry and
 * is reached from re-entry, exit, disposal and destruction alike.
 */
#include "GameFlow/StateHandlers/TitleStateHandler.h"

#include <exception>
#include <string>

#include "GameFlow/GameBGMManager.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/SubPanelHandlers/LoadPanelHandler.h"
#include "GameFlow/SubPanelHandlers/SettingPanelHandler.h"
#include "GameFlow/SubPanelHandlers/StaffPanelHandler.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/TitleScreen/TitleScreenView.h"

namespace game {

namespace {

platform::AudioManager& Audio() { return platform::AudioManager::Instance(); }

}  // namespace

TitleStateHandler::~TitleStateHandler() {
    // Comes before ReleaseEntry, so that a step resumed by the cancellation there already finds
    // the handler gone.
    _liveness.Invalidate();
    ReleaseEntry();
}

// Without an open entry this is a token that never cancels, so callers need not test _cts.
platform::CancellationToken TitleStateHandler::TitleToken() const {
    return _cts ? _cts->Token() : platform::CancellationToken::None();
}

platform::Task<> TitleStateHandler::EnterAsync(GameStateContextPtr, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    ReleaseEntry();
    _cts = std::make_unique<platform::CancellationTokenSource>(platform::CancellationTokenSource::CreateLinked(ct));
    // A local copy, because ReleaseEntry may reset _cts while this entry is waiting.
    const platform::CancellationToken token = _cts->Token();
    _disposables.Reopen();
    _model.emplace();
    _currentSubHandler.reset();
    *_isActive = true;
    _isBusy = false;
    _isSubPanelOpen = false;
    // For example, a new game asked for in entry 1 that fails during entry 2 finds 1 != 2 and
    // leaves the busy flag of entry 2 alone.
    ++_entry;

    PanelManager* panels = PanelManager::Instance();
    if (!panels) co_return;
    const std::string name(PanelNames::Title);
    TitleScreenView* view =
        co_await panels->PreparePanelAsync<TitleScreenView>(name, PanelCatalog::TemplateAddress(name), CanvasType::Main, token);
    _view = view ? view->Ref<TitleScreenView>() : platform::WeakRef<TitleScreenView>();
    // Nothing to show: the start-up's loading panel stays rather than leaving a blank screen.
    if (!view) co_return;

    // The Continue state, the subscriptions and the intro's setup are all in place before the
    // panel is shown.
    SetupInitialState();
    BindViewAndModel();
    view->SetupIntroAnimation();
    co_await panels->ShowPreparedPanelAsync(name, token);
    // The show may finish although the title was left meanwhile; stopping here keeps the music and
    // the intro from starting then.
    token.ThrowIfCancellationRequested();

    const std::string loading(PanelNames::Loading);
    if (panels->HasPanel(loading)) co_await panels->DestroyPanelAsync(loading, token);

    PlayTitleBGM();
    platform::Forget(PlayIntroAnimationAsync(_view, token));
}

platform::Task<> TitleStateHandler::ExitAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    ReleaseEntry();
    // The music carries on: the loading state fades it out.
    if (PanelManager* panels = PanelManager::Instance())
        co_await panels->DestroyPanelAsync(std::string(PanelNames::Title), ct);
    _view.Reset();
}

void TitleStateHandler::Dispose() { ReleaseEntry(); }

// Can be called repeatedly. It leaves _isBusy and _isSubPanelOpen as they are; EnterAsync sets
// both back.
void TitleStateHandler::ReleaseEntry() {
    *_isActive = false;
    if (_cts) {
        // Ends the intro and any open sub-panel.
        _cts->Cancel();
        _cts.reset();
    }
    CleanupCurrentSubHandler();
    _disposables.Dispose();
    _model.reset();
}

void TitleStateHandler::SetupInitialState() {
    // Without a model the button is disabled, just as without save data.
    if (TitleScreenView* view = _view.Get()) view->SetContinueButtonInteractable(_model && _model->HasSaveData());
}

void TitleStateHandler::BindViewAndModel() {
    TitleScreenView* view = _view.Get();
    if (!view) return;
    // The view already drops clicks while the intro blocks its input.
    view->OnNewGameButtonClicked()
        .Subscribe([this] {
            // Both tests come before the sound, so a second click while a new game is starting
            // stays silent.
            if (_isSubPanelOpen || _isBusy) return;
            PlayButtonClickSE();
            OnNewGameClicked();
        })
        .AddTo(_disposables);
    view->OnContinueButtonClicked()
        .Subscribe([this] {
            if (_isSubPanelOpen) return;
            PlayButtonClickSE();
            OnContinueClicked();
        })
        .AddTo(_disposables);
    view->OnSettingsButtonClicked()
        .Subscribe([this] {
            if (_isSubPanelOpen) return;
            PlayButtonClickSE();
            // Built here because the template overload can only default-construct a handler, and
            // this one needs its canvas type.
            platform::Forget(ShowSubPanelAsync(std::make_shared<SettingPanelHandler>(CanvasType::PopUp), TitleToken()));
        })
        .AddTo(_disposables);
    view->OnStaffButtonClicked()
        .Subscribe([this] {
            if (_isSubPanelOpen) return;
            PlayButtonClickSE();
            platform::Forget(ShowSubPanelAsync<StaffPanelHandler>());
        })
        .AddTo(_disposables);
}

void TitleStateHandler::PlayButtonClickSE() { Audio().PlaySe(ClickSound); }

void TitleStateHandler::OnNewGameClicked() {
    if (_isBusy) return;
    // Set before the detached start, so a click arriving during the wait is turned away.
    _isBusy = true;
    if (_model) _model->StartNewGame();
    platform::Forget(StartNewGameAsync(_entry));
}

platform::Task<> TitleStateHandler::StartNewGameAsync(int entry) {
    // Taken before the wait: afterwards the handler may be destroyed, so the condition below must
    // test it first, ahead of any member.
    const platform::LivenessToken alive = _liveness.Token();
    GameFlowManager& flow = GameFlowManager::Instance();
    try {
        // The application's token, not the title's: the transition it starts ends this state.
        co_await flow.NewGameAsync(flow.ApplicationCancellationToken());
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        platform::Log::Error("Starting a new game failed: {}", platform::DescribeError(std::current_exception()));
    }
    // Still on the same title: the new game never got under way, so the button may try again.
    if (alive.IsAlive() && entry == _entry && *_isActive && flow.CurrentState() == GameState::Title) _isBusy = false;
}

void TitleStateHandler::OnContinueClicked() { platform::Forget(ShowSubPanelAsync<LoadPanelHandler>()); }

platform::Task<> TitleStateHandler::ShowSubPanelAsync(std::shared_ptr<ISubPanelHandler> handler,
                                                      platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (!handler) co_return;
    if (_isSubPanelOpen) {
        handler->Dispose();
        co_return;
    }
    const platform::LivenessToken alive = _liveness.Token();
    // Stored before the wait, so that ReleaseEntry can dispose the handler while its panel is
    // still open.
    _currentSubHandler = handler;
    _isSubPanelOpen = true;
    std::exception_ptr error;
    try {
        (void)co_await handler->ShowAsync(ct);
    } catch (...) {
        // Kept rather than handled here, so that closing, cancellation and failure all pass
        // through the same clean-up before the error is sorted out.
        error = std::current_exception();
    }
    if (!alive) {
        // From here on only the local handler may be used; the members are gone.
        handler->Dispose();
        co_return;
    }
    // Another showing may have replaced it after an exit and a new entry; only its own is cleared.
    if (_currentSubHandler == handler) {
        CleanupCurrentSubHandler();
        _isSubPanelOpen = false;
    } else {
        // After a ReleaseEntry this can be a second Dispose on the same handler: the clean-up
        // there disposed it and emptied _currentSubHandler, so the comparison fails. Sub-panel
        // handlers must therefore accept repeated disposal.
        handler->Dispose();
    }
    if (TitleScreenView* view = _view.Get()) view->SelectDefaultButton();
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const platform::OperationCanceledException&) {
            co_return;
        } catch (...) {
            platform::Log::Error("A title sub-panel failed: {}", platform::DescribeError(std::current_exception()));
        }
    }
}

void TitleStateHandler::CleanupCurrentSubHandler() {
    if (!_currentSubHandler) return;
    // Moved out first, so that a nested call made during Dispose finds nothing left to clean.
    std::shared_ptr<ISubPanelHandler> handler = std::move(_currentSubHandler);
    _currentSubHandler.reset();
    handler->Dispose();
}

void TitleStateHandler::PlayTitleBGM() {
    // Main's music must start afresh later, whatever played before the title.
    GameBGMManager::Instance().ResetCurrentBGMPath();
    platform::Forget(PlayTitleBGMAsync(_isActive));
}

// Static, and given its own share of the flag, so neither this wait nor the completion callback
// depends on the handler's lifetime.
platform::Task<> TitleStateHandler::PlayTitleBGMAsync(std::shared_ptr<bool> isActive) {
    const std::string intro = GameBGMManager::PathOf(MusicIntroTrack);
    const std::string loop = GameBGMManager::PathOf(MusicLoopTrack);
    const auto playLoop = [loop] {
        platform::Forget(Audio().PlayBgmAsync(loop, platform::AudioPlayOptions::Looping()));
    };
    platform::AudioPlayOptions once;
    // The intro plays once and its end starts the loop, unless the title has been left by then.
    once.onComplete = [isActive, playLoop] {
        if (*isActive) playLoop();
    };
    co_await Audio().PlayBgmAsync(intro, std::move(once));
    // An intro that could not start never reports its end: the loop starts at once instead.
    if (*isActive && Audio().CurrentBgmPath() != intro && Audio().CurrentBgmPath() != loop) playLoop();
}

// Static with a weak view, so the intro can be detached without holding on to the handler or the
// panel.
platform::Task<> TitleStateHandler::PlayIntroAnimationAsync(platform::WeakRef<TitleScreenView> view,
                                                            platform::CancellationToken ct) {
    try {
        if (TitleScreenView* v = view.Get()) co_await v->PlayIntroAnimationAsync(ct);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        platform::Log::Warning("Title intro failed: {}", platform::DescribeError(std::current_exception()));
    }
}

}  // namespace game
