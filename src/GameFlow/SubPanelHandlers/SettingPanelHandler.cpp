/*
 * Runs one showing of the settings panel: the stored record is copied into pending values, the
 * widgets are set from those, and each change updates its pending value, with volumes and window
 * settings also applied at once. A close request ends the wait in ShowAsync and writes the pending
 * values to the record; an exception puts audio and window back from the record instead, which
 * stays untouched until then. Both ways destroy the panel and call Dispose. The handler can be
 * destroyed while a task is suspended, so tasks that use members after a wait take a liveness
 * token first and test it.
 */
#include "GameFlow/SubPanelHandlers/SettingPanelHandler.h"

#include <exception>

#include "GameFlow/SubPanelHandlers/KeyConfigPanelHandler.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Reactive/ObservableAsync.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/SettingPanel/SettingPanelView.h"
#include "UIParts/SettingPanel/WindowSettingApplier.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {

float Rate(int volume) { return static_cast<float>(volume) / 100.0f; }

}  // namespace

SettingPanelHandler::SettingPanelHandler(CanvasType canvasType, SaveDataStore* saves)
    : _saves(saves), _canvasType(canvasType) {}

// The liveness is invalidated before Dispose because the cancellation in there can resume a
// suspended task, which must already find the handler gone and leave its members alone.
SettingPanelHandler::~SettingPanelHandler() {
    _liveness.Invalidate();
    Dispose();
    // Gone before its showing ended: the screen must not outlive it.
    if (PanelManager* panels = PanelManager::ExistingInstance(); panels && _view)
        platform::Forget(panels->DestroyPanelAsync(std::string(PanelNames::Setting), {}));
}

// The store given to the constructor wins. Otherwise the game store is looked up anew on each
// call, and the result can be null, so callers test it.
SaveDataStore* SettingPanelHandler::Saves() const {
    if (_saves) return _saves;
    GameStore* store = GameStore::Instance();
    return store ? store->Save.get() : nullptr;
}

Task<bool> SettingPanelHandler::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    const platform::LivenessToken alive = _liveness.Token();
    _disposables.Reopen();
    _previewCts = std::make_unique<platform::CancellationTokenSource>();
    // Kept for the key configuration page, which is opened later from a click and has to end with
    // the same token as this screen.
    _token = ct;

    // None once the window has closed: the panel manager goes with the scene.
    PanelManager* panels = PanelManager::Instance();
    SettingPanelView* view = panels ? co_await panels->PreparePanelAsync<SettingPanelView>(
                                          std::string(PanelNames::Setting), PanelCatalog::TemplateAddress(PanelNames::Setting),
                                          _canvasType, ct)
                                    : nullptr;
    // Tested before any member is touched. A destroyed handler has already run Dispose, so there
    // is nothing left to undo here.
    if (!alive) co_return false;
    // The manager is fetched again because it may have gone away during the wait, which would
    // leave the earlier pointer dangling.
    if (!view || !(panels = PanelManager::Instance())) {
        Dispose();
        co_return false;
    }
    _view = view->Ref<SettingPanelView>();
    // Covers loading and binding, so an SE volume event raised by either sets the volume without
    // playing the preview sound.
    _isInitializing = true;
    LoadCurrentSettings();
    BindEvents();
    _isInitializing = false;

    // The exception is carried out of the catch block because C++ does not allow co_await inside a
    // handler, and the cleanup has to wait for the panel to be destroyed.
    std::exception_ptr error;
    try {
        co_await panels->ShowPreparedPanelAsync(std::string(PanelNames::Setting), ct);
        if (!alive) co_return false;
        co_await WaitForCloseAsync(ct);
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive) co_return false;
    if (error) {
        // Ended from outside: nothing is committed, and nothing applied stays either.
        RestoreApplied();
        co_await DestroyPanelAsync();
        // Destroying the panel is another wait during which the handler may have gone. The
        // exception is passed on in either case, since it lives in this coroutine and not in the
        // handler.
        if (alive.IsAlive()) Dispose();
        std::rethrow_exception(error);
    }
    co_await CloseAsync();
    co_return false;
}

// Moving the preview source into a local leaves the member null, so no new preview starts and a
// repeated call has nothing to cancel. _view is left set: the destructor tests it after this call
// to decide whether the panel still has to be destroyed.
void SettingPanelHandler::Dispose() {
    // What it disposes may end tasks whose owners free handlers there and then: its own members are
    // let go first, and the wakes come last.
    const auto preview = std::move(_previewCts);
    _disposables.Dispose();
    if (_keyConfigHandler) _keyConfigHandler->Dispose();
    if (preview) preview->Cancel();
}

// Without a record the pending values stay as they are, the defaults on a first showing, and the
// widgets still show them.
void SettingPanelHandler::LoadCurrentSettings() {
    SaveDataStore* saves = Saves();
    // The record is held for the whole showing: CloseAsync writes to this same object, and
    // RestoreApplied reads the old values from it.
    _currentSetting = saves ? saves->Setting() : nullptr;
    if (const Setting* s = _currentSetting.get()) {
        _pendingGameSpeed = s->CurrentGameSpeed().Value();
        _pendingAutoSpeed = s->CurrentAutoSpeed().Value();
        _pendingMasterVolume = s->CurrentMasterVolume().Value();
        _pendingBgmVolume = s->CurrentBGMVolume().Value();
        _pendingSeVolume = s->CurrentSEVolume().Value();
        _pendingWindowMode = s->CurrentWindowMode().Value();
        _pendingWindowSize = s->CurrentWindowSize().Value();
    }
    SettingPanelView* view = _view.Get();
    if (!view) return;
    view->UpdateGameSpeedRadios(_pendingGameSpeed);
    view->UpdateAutoSpeedRadios(_pendingAutoSpeed);
    view->SetMasterVolume(_pendingMasterVolume);
    view->SetBgmVolume(_pendingBgmVolume);
    view->SetSeVolume(_pendingSeVolume);
    view->UpdateWindowModeRadios(_pendingWindowMode);
    view->UpdateWindowSizeRadios(_pendingWindowSize);
}

// The callbacks capture this, so each subscription goes into _disposables, which Dispose, and with
// it the destructor, releases.
void SettingPanelHandler::BindEvents() {
    SettingPanelView* view = _view.Get();
    if (!view) return;
    platform::CompositeDisposable& group = _disposables;
    view->OnGameSpeedChanged().Subscribe([this](const GameSpeed& v) { _pendingGameSpeed = v; }).AddTo(group);
    view->OnAutoSpeedChanged().Subscribe([this](const AutoSpeed& v) { _pendingAutoSpeed = v; }).AddTo(group);
    // Slider values arrive as floats and the cast drops the fraction: 42.9 is kept as 42.
    view->OnMasterVolumeChanged()
        .Subscribe([this](const float& v) { OnMasterVolumeChanged(static_cast<int>(v)); })
        .AddTo(group);
    view->OnBgmVolumeChanged().Subscribe([this](const float& v) { OnBgmVolumeChanged(static_cast<int>(v)); }).AddTo(group);
    view->OnSeVolumeChanged().Subscribe([this](const float& v) { OnSeVolumeChanged(static_cast<int>(v)); }).AddTo(group);
    view->OnWindowModeChanged().Subscribe([this](const WindowMode& m) { OnWindowModeChanged(m); }).AddTo(group);
    view->OnWindowSizeChanged().Subscribe([this](const WindowSize& s) { OnWindowSizeChanged(s); }).AddTo(group);
    view->OnKeyConfigClicked()
        .Subscribe([this](const Unit&) {
            // The flag is raised before the page's task is started, so a second click cannot open
            // another page over the first.
            if (_isKeyConfigOpen) return;
            platform::AudioManager::Instance().PlaySe(DecideSound);
            _isKeyConfigOpen = true;
            platform::Forget(ShowKeyConfigAsync(_token));
        })
        .AddTo(group);
}

// The page runs as the body and its teardown as the final step, so a failed or cancelled page is
// cleared away too. If the flag stayed set, WaitForCloseAsync would go on refusing every close
// request.
Task<> SettingPanelHandler::ShowKeyConfigAsync(CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    _isKeyConfigOpen = true;
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            _keyConfigHandler = std::make_unique<KeyConfigPanelHandler>();
            co_await _keyConfigHandler->ShowAsync(ct);
        },
        [&]() -> platform::Task<> {
            if (!alive) co_return;
            _isKeyConfigOpen = false;
            if (_keyConfigHandler) {
                _keyConfigHandler->Dispose();
                _keyConfigHandler.reset();
            }
            // Focus returns to the button that opened the page, so keys and pads carry on from
            // there.
            if (SettingPanelView* view = _view.Get(); view && view->KeyConfigButton()) view->KeyConfigButton()->Select();
        });
}

void SettingPanelHandler::OnMasterVolumeChanged(int value) {
    _pendingMasterVolume = value;
    platform::AudioManager::Instance().SetMasterVolume(Rate(value));
}

void SettingPanelHandler::OnBgmVolumeChanged(int value) {
    _pendingBgmVolume = value;
    platform::AudioManager::Instance().SetBgmVolume(Rate(value));
}

void SettingPanelHandler::OnSeVolumeChanged(int value) {
    _pendingSeVolume = value;
    platform::AudioManager::Instance().SetSeVolume(Rate(value));
    if (_isInitializing || _isSePreviewPlaying || !_previewCts) return;
    platform::Forget(PlaySePreviewAsync(_previewCts->Token()));
}

Task<> SettingPanelHandler::PlaySePreviewAsync(CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    _isSePreviewPlaying = true;
    platform::AudioManager::Instance().PlaySe(PreviewSound);
    try {
        co_await platform::Delay(PreviewWindowSeconds, ct);
    } catch (const platform::OperationCanceledException&) {
        // The screen closed within the window: nothing more to do.
    }
    // The delay also ends when the destructor's Dispose cancels it, and then the flag no longer
    // exists to be cleared.
    if (alive.IsAlive()) _isSePreviewPlaying = false;
}

// The pending mode doubles as a note of what is applied now, which RestoreApplied compares with
// the record.
void SettingPanelHandler::OnWindowModeChanged(WindowMode mode) {
    _pendingWindowMode = mode;
    WindowSettingApplier::ApplyWindowMode(mode);
}

void SettingPanelHandler::OnWindowSizeChanged(WindowSize size) {
    _pendingWindowSize = size;
    WindowSettingApplier::ApplyWindowSize(size);
}

// Waits for the close button or the cancel input, whichever comes first. Without a view the
// button's stream is one that never fires, so the input or the token has to end the wait.
Task<> SettingPanelHandler::WaitForCloseAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    SettingPanelView* view = _view.Get();
    platform::Observable<Unit> close = view ? view->OnCloseButtonClicked() : platform::Observable<Unit>::Never();
    if (InputProvider* input = InputProvider::Instance()) close = close.Merge(input->OnCancelAsObservable());
    // The test runs per event, so a cancel that arrives while the key configuration page is open
    // is dropped and the wait goes on.
    co_await platform::FirstAsync<Unit>(close, [this](const Unit&) { return !_isKeyConfigOpen; }, ct);
    platform::AudioManager::Instance().PlaySe(CancelSound);
}

// Relies on the record not being written before CloseAsync. With a stored volume of 80 and the
// slider moved to 30, the rate goes from 0.3 back to 0.8. The window is touched just where the
// pending value differs, which spares it a needless change.
void SettingPanelHandler::RestoreApplied() const {
    const Setting* s = _currentSetting.get();
    if (!s) return;
    auto& audio = platform::AudioManager::Instance();
    audio.SetMasterVolume(Rate(s->CurrentMasterVolume().Value()));
    audio.SetBgmVolume(Rate(s->CurrentBGMVolume().Value()));
    audio.SetSeVolume(Rate(s->CurrentSEVolume().Value()));
    if (s->CurrentWindowMode().Value() != _pendingWindowMode) WindowSettingApplier::ApplyWindowMode(s->CurrentWindowMode().Value());
    if (s->CurrentWindowSize().Value() != _pendingWindowSize) WindowSettingApplier::ApplyWindowSize(s->CurrentWindowSize().Value());
}

// _view is cleared before the wait so that a destructor running meanwhile does not ask for the
// panel to be destroyed a second time. The call gets an empty token because the showing's own may
// already be cancelled.
Task<> SettingPanelHandler::DestroyPanelAsync() {
    _view = nullptr;
    if (PanelManager* panels = PanelManager::Instance(); panels && panels->HasPanel(PanelNames::Setting))
        co_await panels->DestroyPanelAsync(std::string(PanelNames::Setting), {});
}

// Commits the pending values, saves, removes the panel and disposes, in that order. A failed save
// is held back until the panel is gone and then reaches the caller of ShowAsync; if the handler is
// destroyed during the wait, the error is dropped with it.
Task<> SettingPanelHandler::CloseAsync() {
    const platform::LivenessToken alive = _liveness.Token();
    std::exception_ptr error;
    if (Setting* s = _currentSetting.get()) {
        s->SetGameSpeed(_pendingGameSpeed);
        s->SetAutoSpeed(_pendingAutoSpeed);
        s->SetMasterVolume(_pendingMasterVolume);
        s->SetBGMVolume(_pendingBgmVolume);
        s->SetSEVolume(_pendingSeVolume);
        s->SetWindowMode(_pendingWindowMode);
        s->SetWindowSize(_pendingWindowSize);
        try {
            if (SaveDataStore* saves = Saves()) saves->SaveSettingData(*s);
        } catch (...) {
            // The record already holds what is applied; the screen still goes.
            error = std::current_exception();
        }
    }
    co_await DestroyPanelAsync();
    if (!alive) co_return;
    Dispose();
    if (error) std::rethrow_exception(error);
}

}  // namespace game
