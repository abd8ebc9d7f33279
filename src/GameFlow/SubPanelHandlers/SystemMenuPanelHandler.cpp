/*
 * Runs the in-game menu from showing to removal. ShowAsync shows the panel, binds its buttons and
 * waits on a completion source; the close button, a confirmed return to title or a cancelled token
 * completes it, and CloseAsync then destroys the panel. The three entry flows run as forgotten
 * tasks beside that wait and share _isSubPanelOpen, which keeps a second entry and the close
 * button from answering while one is open. The handler can be destroyed while a coroutine waits,
 * so each flow takes a liveness token first and checks it before touching members again.
 */
#include "GameFlow/SubPanelHandlers/SystemMenuPanelHandler.h"

#include <exception>

#include "GameFlow/GameFlowManager.h"
#include "GameFlow/SubPanelHandlers/SavePanelHandler.h"
#include "GameFlow/SubPanelHandlers/SettingPanelHandler.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelParameter.h"
#include "UIParts/ConfirmPanel/ConfirmDialog.h"
#include "UIParts/SystemMenuPanel/SystemMenuPanelView.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {


void PlaySe(const char* path) { platform::AudioManager::Instance().PlaySe(path); }

}  // namespace

SystemMenuPanelHandler::SystemMenuPanelHandler() = default;

SystemMenuPanelHandler::~SystemMenuPanelHandler() {
    // Must come first: a flow that Dispose wakes then finds its token dead and leaves the members
    // alone.
    _liveness.Invalidate();
    Dispose();
    // Gone before its showing ended: the menu must not outlive it.
    if (PanelManager* panels = PanelManager::ExistingInstance(); panels && _view)
        platform::Forget(panels->DestroyPanelAsync(std::string(PanelNames::SystemMenu), {}));
}

Task<bool> SystemMenuPanelHandler::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    const platform::LivenessToken alive = _liveness.Token();
    _token = ct;
    _disposables.Reopen();
    _shouldReturnToTitle = false;
    _isSubPanelOpen = false;
    _isClosing = false;
    // Each showing needs a fresh source, since the last one is already completed and would end the
    // new wait at once.
    _closeTcs = platform::CompletionSource<>();
    platform::CompletionSource<> close = _closeTcs;
    // A token cancelled during the wait completes the source instead of throwing, so the showing
    // ends normally, with false unless the return was confirmed. The callback holds its own copy
    // of the source and needs no handler.
    platform::CancellationRegistration registration = ct.Register([close]() mutable { close.TrySetResult(); });

    bool result = false;
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            SystemMenuPanelView* view = co_await PanelManager::Instance()->ShowPanelAsync<SystemMenuPanelView>(
                std::string(PanelNames::SystemMenu), PanelCatalog::TemplateAddress(PanelNames::SystemMenu), CanvasType::Main,
                ct);
            if (!alive) co_return;
            if (view) {
                _view = view->Ref<SystemMenuPanelView>();
                BindEvents();
                // Where stands before Take so that ignored presses do not use up the single one
                // allowed: a press while the save screen is open is dropped, and the next one
                // after it closes still closes the menu.
                view->OnCloseButtonClicked()
                    .Where([this](const Unit&) { return !_isSubPanelOpen && !_isClosing; })
                    .Take(1)
                    .Subscribe([this](const Unit&) {
                        _isClosing = true;
                        PlaySe(CancelSound);
                        _closeTcs.TrySetResult();
                    })
                    .AddTo(_disposables);
                co_await close.Task();
                if (!alive) co_return;
                result = _shouldReturnToTitle;
            }
        },
        [&]() -> platform::Task<> {
            // The registration is a local of this coroutine, so it is released even when the
            // handler is gone; CloseAsync uses members and has to wait for the check.
            registration.Dispose();
            if (!alive) co_return;
            co_await CloseAsync();
        });
    co_return result;
}

void SystemMenuPanelHandler::BindEvents() {
    SystemMenuPanelView* view = _view.Get();
    if (!view) return;
    // Turns a member flow into a click handler, so that the three entries share one guard, sound
    // and flag.
    auto open = [this](auto flow) {
        return [this, flow](const Unit&) {
            if (_isSubPanelOpen || _isClosing) return;
            PlaySe(DecideSound);
            // Taken before the flow's first wait: a second click in the same frame finds it set.
            _isSubPanelOpen = true;
            // _token is read at the click, which gives the flow the token of the current showing.
            platform::Forget((this->*flow)(_token));
        };
    };
    view->OnSaveButtonClicked().Subscribe(open(&SystemMenuPanelHandler::ShowSavePanelAsync)).AddTo(_disposables);
    view->OnSettingsButtonClicked().Subscribe(open(&SystemMenuPanelHandler::ShowSettingPanelAsync)).AddTo(_disposables);
    view->OnReturnToTitleButtonClicked()
        .Subscribe(open(&SystemMenuPanelHandler::ShowReturnToTitleConfirmAsync))
        .AddTo(_disposables);
}

// Puts the selection back on the menu after an entry's screen closes; does nothing once the panel
// is gone.
void SystemMenuPanelHandler::Reselect() {
    if (SystemMenuPanelView* view = _view.Get()) view->SelectDefaultButton();
}

Task<> SystemMenuPanelHandler::ShowSavePanelAsync(CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    _isSubPanelOpen = true;
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            // Thrown inside the guarded body so that the cleanup still runs and clears the flag
            // the click set; otherwise the menu would stay locked.
            ct.ThrowIfCancellationRequested();
            _savePanelHandler = std::make_unique<SavePanelHandler>();
            co_await _savePanelHandler->ShowAsync(ct);
        },
        [&] {
            // With the handler destroyed, its members are gone too, and there is nothing left to
            // reset here.
            if (!alive) return;
            _isSubPanelOpen = false;
            Reselect();
            if (_savePanelHandler) {
                _savePanelHandler->Dispose();
                _savePanelHandler.reset();
            }
        });
}

Task<> SystemMenuPanelHandler::ShowSettingPanelAsync(CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    _isSubPanelOpen = true;
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            ct.ThrowIfCancellationRequested();
            // The menu itself is on the Main canvas; the settings screen is given PopUp to appear
            // above it.
            _settingPanelHandler = std::make_unique<SettingPanelHandler>(CanvasType::PopUp);
            co_await _settingPanelHandler->ShowAsync(ct);
        },
        [&] {
            if (!alive) return;
            _isSubPanelOpen = false;
            Reselect();
            if (_settingPanelHandler) {
                _settingPanelHandler->Dispose();
                _settingPanelHandler.reset();
            }
        });
}

Task<> SystemMenuPanelHandler::ShowReturnToTitleConfirmAsync(CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    _isSubPanelOpen = true;
    // Kept until the flag is cleared and the selection restored, then rethrown at the end. A
    // refusal takes the same path without an error.
    std::exception_ptr error;
    bool confirmed = false;
    try {
        ct.ThrowIfCancellationRequested();
        const std::string message = LocalizationHelper::UiText("タイトルに戻りますか") + "\n" + LocalizationHelper::UiText("セーブしていないデータは保存されません");
        auto bag = MakePanelParameter();
        bag->Set("title", LocalizationHelper::UiText("タイトルに戻る")).Set("message", message);
        confirmed = co_await AskConfirmAsync(bag, ct);
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive) co_return;
    if (!error && confirmed) {
        // The flag stays set: nothing of the menu answers while it closes.
        _shouldReturnToTitle = true;
        // ShowAsync reads _shouldReturnToTitle when this wakes it, so the flag has to be set
        // before.
        _closeTcs.TrySetResult();
        GameFlowManager& flow = GameFlowManager::Instance();
        // Runs on the application's token, not ct, so that the end of the menu's showing does not
        // cancel the return. No member is used after the completion above, as the handler may be
        // gone by then.
        platform::Forget(flow.ReturnToTitleAsync(flow.ApplicationCancellationToken()));
        co_return;
    }
    _isSubPanelOpen = false;
    Reselect();
    if (error) std::rethrow_exception(error);
}

Task<> SystemMenuPanelHandler::CloseAsync() {
    const platform::LivenessToken alive = _liveness.Token();
    _closeTcs.TrySetResult();
    // Noted before the reference is cleared. With _view empty, a destructor that runs during the
    // wait below does not ask for the panel's removal a second time.
    const bool hadView = static_cast<bool>(_view);
    _view = nullptr;
    // The removal gets a default token instead of the showing's, which may be the very one that
    // was cancelled.
    if (PanelManager* panels = PanelManager::Instance(); hadView && panels)
        co_await panels->DestroyPanelAsync(std::string(PanelNames::SystemMenu), {});
    if (!alive) co_return;
    _disposables.Dispose();
}

void SystemMenuPanelHandler::Dispose() {
    _disposables.Dispose();
    // Disposing the open screen ends its task, and with it the step that frees its handler.
    if (_savePanelHandler) _savePanelHandler->Dispose();
    else if (_settingPanelHandler) _settingPanelHandler->Dispose();
}

}  // namespace game
