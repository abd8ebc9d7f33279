/*
 * Runs one showing of the credits: it silences the music, prepares and shows the panel, starts the
 * scroll and waits on a completion source. The close button, the convenience input, the end of the
 * scroll, a cancelled token and Dispose all complete that source, and the first one wins. The
 * closing step then stops the scroll, darkens the screen after the story or otherwise brings music
 * back, and destroys the panel. Because the handler can be destroyed during a wait, a liveness
 * token is tested before its members are used again.
 */
#include "GameFlow/SubPanelHandlers/StaffPanelHandler.h"


#include "GameFlow/GameBGMManager.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "GameFlow/Transition/TransitionService.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Audio/AudioManager.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/StaffPanel/StaffPanelModel.h"
#include "UIParts/StaffPanel/StaffPanelView.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {

// Upper limit for the music fade: 0.5 + 1.0 = 1.5 seconds, in unscaled time so that a paused or
// slowed game clock does not stretch it.
Task<> WaitFadeBound(CancellationToken ct) {
    co_await platform::Delay(StaffPanelHandler::BgmFadeOutSeconds + 1.0f, ct, platform::DelayType::UnscaledDeltaTime);
}

}  // namespace

StaffPanelHandler::StaffPanelHandler() = default;

StaffPanelHandler::StaffPanelHandler(bool isStoryClear, FadedOutCallback onFadedOut)
    : _isStoryClear(isStoryClear), _onFadedOut(std::move(onFadedOut)) {}

// Invalidated first because Dispose completes the close source and can resume ShowAsync, whose
// closing step must then find the handler gone and stop.
StaffPanelHandler::~StaffPanelHandler() {
    _liveness.Invalidate();
    Dispose();
    // Gone before its showing ended: the roll must not outlive it.
    if (PanelManager* panels = PanelManager::ExistingInstance(); panels && _view)
        platform::Forget(panels->DestroyPanelAsync(std::string(PanelNames::Staff), {}));
}

Task<bool> StaffPanelHandler::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    const platform::LivenessToken alive = _liveness.Token();
    _disposables.Reopen();
    // Each showing needs a new source, since the one from the last showing is already completed
    // and would end the roll at once.
    _closeTcs = platform::CompletionSource<>();
    _isActive = false;
    platform::CompletionSource<> close = _closeTcs;
    // Cancellation completes the same source as a close, so a running roll ends through the
    // ordinary path and not by an exception. The callback holds a copy of the source and does not
    // touch the handler.
    platform::CancellationRegistration registration = ct.Register([close]() mutable { close.TrySetResult(); });
    const GameBGMManager* bgm = GameBGMManager::ExistingInstance();
    // Read before the music is stopped. An empty path means that none was known, and
    // RestoreBGMAsync then falls back to the title music.
    _previousBGMPath = bgm && bgm->CurrentBGMPath() ? *bgm->CurrentBGMPath() : std::string();

    co_await platform::Finally(
        [&]() -> platform::Task<> {
            if (_isStoryClear) {
                co_await TransitionService::Instance().FadeOutAsync(StateTransitionConfig::GlobalFadeOut(), ct);
                if (!alive) co_return;
                if (_onFadedOut) co_await _onFadedOut(ct);
                if (!alive) co_return;
                co_await FadeOutBGMAsync();
            } else {
                platform::AudioManager::Instance().StopBgm();
            }
            if (!alive) co_return;
            // None once the window has closed: the panel manager goes with the scene.
            PanelManager* panels = PanelManager::Instance();
            if (!panels) co_return;
            StaffPanelView* view = co_await panels->PreparePanelAsync<StaffPanelView>(
                std::string(PanelNames::Staff), PanelCatalog::TemplateAddress(PanelNames::Staff), CanvasType::PopUp, ct);
            if (!alive) co_return;
            if (view) {
                _view = view->Ref<StaffPanelView>();
                _model = std::make_unique<StaffPanelModel>();
                view->SetBackground(_isStoryClear);
                co_await view->SetCreditsContentAsync(_model->CreditsText().Value(), ct);
                if (!alive || !(panels = PanelManager::Instance())) co_return;
                co_await panels->ShowPreparedPanelAsync(std::string(PanelNames::Staff), ct);
                if (!alive) co_return;
                // After the story the screen is still dark here. Fading in before the panel is
                // shown would reveal the scene without the credits.
                if (_isStoryClear) co_await TransitionService::Instance().FadeInAsync(StateTransitionConfig::GlobalFade(), ct);
                if (!alive) co_return;
                _isActive = true;
                BindCloseEvents();
                if (StaffPanelView* shown = _view.Get()) shown->StartScroll(true);
                // If the source was completed during the preparation, this returns at once and the
                // closing step follows.
                co_await close.Task();
            }
        },
        [&]() -> platform::Task<> {
            // The registration is a local, so it is released even when the handler is gone, ahead
            // of the test that guards the members.
            registration.Dispose();
            if (!alive) co_return;
            _isActive = false;
            co_await CloseAsync();
            if (!alive) co_return;
            Dispose();
        });
    co_return false;
}

void StaffPanelHandler::Dispose() {
    _disposables.Dispose();
    if (_model) {
        _model->Dispose();
        _model.reset();
    }
    // Waking the roll's waiter may free this handler there and then: it is the last step.
    _closeTcs.TrySetResult();
}

// Races the fade's own report against the time limit. The callback captures the completion source
// by value, so a report that comes after this task has ended still has something valid to
// complete.
Task<> StaffPanelHandler::FadeOutBGMAsync() {
    auto& audio = platform::AudioManager::Instance();
    if (!audio.IsBgmPlaying()) co_return;
    platform::CompletionSource<> faded;
    audio.FadeOutBgm(BgmFadeOutSeconds, [faded]() mutable { faded.TrySetResult(); });
    // A fade that never reports (the music vanished under it) must not hold the roll.
    std::vector<platform::TaskFactory> waits;
    waits.emplace_back([faded](CancellationToken t) { return faded.Task(t); });
    waits.emplace_back([](CancellationToken t) { return WaitFadeBound(t); });
    co_await platform::WhenAny(std::move(waits));
    // Needed when the time limit wins: the fade may not have finished, and the credits must not
    // start over leftover music.
    audio.StopBgm();
}

// The active test stands before Take(1), so a press refused while inactive does not use up the one
// press that is let through.
void StaffPanelHandler::BindCloseEvents() {
    StaffPanelView* view = _view.Get();
    if (!view) return;
    view->OnCloseButtonClicked()
        .Where([this](const Unit&) { return _isActive; })
        .Take(1)
        .Subscribe([this](const Unit&) {
            platform::AudioManager::Instance().PlaySe(CancelSound);
            _closeTcs.TrySetResult();
        })
        .AddTo(_disposables);
    if (InputProvider* input = InputProvider::Instance())
        input->OnConvenienceObservable()
            .Where([this](const Unit&) { return _isActive; })
            .Take(1)
            .Subscribe([this](const Unit&) { _closeTcs.TrySetResult(); })
            .AddTo(_disposables);
    view->OnScrollCompleted().Take(1).Subscribe([this](const Unit&) { _closeTcs.TrySetResult(); }).AddTo(_disposables);
}

// Its waits get empty tokens because the showing's token may be what ended the roll, and the fade
// and teardown still have to finish. After the story no music is restored, as the caller carries
// on from the dark screen.
Task<> StaffPanelHandler::CloseAsync() {
    const platform::LivenessToken alive = _liveness.Token();
    if (StaffPanelView* view = _view.Get()) {
        view->KillScrollIfNeeded();
        view->StopBGM();
    }
    if (_isStoryClear) {
        co_await TransitionService::Instance().FadeOutAsync(StateTransitionConfig::GlobalFadeOut(), {});
    } else {
        co_await RestoreBGMAsync();
    }
    if (!alive) co_return;
    if (_view) {
        // Cleared before the wait so that a destructor running meanwhile does not start a second
        // destroy.
        _view = nullptr;
        if (PanelManager* panels = PanelManager::Instance())
            co_await panels->DestroyPanelAsync(std::string(PanelNames::Staff), {});
    }
}

Task<> StaffPanelHandler::RestoreBGMAsync() {
    if (_previousBGMPath.empty()) {
        PlayTitleBGM();
        co_return;
    }
    co_await GameBGMManager::Instance().PlayBGMAsync(_previousBGMPath, {});
}

// Plays the intro once and starts the looping track when it completes. The callback captures
// nothing, so the switch still works after this handler has been freed.
void StaffPanelHandler::PlayTitleBGM() {
    platform::AudioPlayOptions once;
    once.onComplete = [] {
        platform::Forget(platform::AudioManager::Instance().PlayBgmAsync(TitleLoopBgm, platform::AudioPlayOptions::Looping(), {}));
    };
    platform::Forget(platform::AudioManager::Instance().PlayBgmAsync(TitleIntroBgm, std::move(once), {}));
}

}  // namespace game
