/*
 * Runs one showing of the key configuration page as a coroutine: it prepares the page, binds a
 * fresh model to it, waits for a close signal, and takes everything down in the second lambda
 * given to Finally. The model has a say in closing, because a signal that arrives during a pending
 * rebind is ignored. The handler can be destroyed while the coroutine is suspended, so a liveness
 * token taken at the start is tested after the awaits before a member is touched again.
 */
#include "GameFlow/SubPanelHandlers/KeyConfigPanelHandler.h"


#include "GameInputs/InputProvider.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Reactive/ObservableAsync.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigModel.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelTemplate.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelView.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

KeyConfigPanelHandler::KeyConfigPanelHandler() = default;

KeyConfigPanelHandler::~KeyConfigPanelHandler() {
    // Goes first, so that a showing still suspended finds its token dead when it resumes and
    // leaves the members alone.
    _liveness.Invalidate();
    Dispose();
    // Gone before its showing ended: the page must not outlive it.
    if (PanelManager* panels = PanelManager::ExistingInstance(); panels && _view)
        platform::Forget(panels->DestroyPanelAsync(std::string(KeyConfigPanelTemplate::PanelName), {}));
}

Task<bool> KeyConfigPanelHandler::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // The token and the name live in this coroutine's frame rather than in the handler, so both
    // lambdas can still read them by reference after the handler is gone.
    const platform::LivenessToken alive = _liveness.Token();
    _disposables.Reopen();
    const std::string name(KeyConfigPanelTemplate::PanelName);
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            // None once the window has closed: the panel manager goes with the scene.
            PanelManager* panels = PanelManager::Instance();
            if (!panels) co_return;
            KeyConfigPanelView* view = co_await panels->PreparePanelAsync<KeyConfigPanelView>(
                name, std::string(KeyConfigPanelTemplate::Address), CanvasType::PopUp, ct);
            if (!alive) co_return;
            // Fetched again because the manager may have gone with its scene during the await; the
            // new pointer is the one used for showing the page below.
            if (view && (panels = PanelManager::Instance())) {
                _view = view->Ref<KeyConfigPanelView>();
                _model = std::make_unique<KeyConfigModel>();
                view->Initialize(_model.get());
                view->OnRebindRequested()
                    .Subscribe([this](const KeyBindingInfo& info) {
                        platform::AudioManager::Instance().PlaySe(DecideSound);
                        if (_model) _model->StartRebind(info);
                    })
                    .AddTo(_disposables);
                view->OnResetAllClicked()
                    .Subscribe([this](const Unit&) {
                        platform::AudioManager::Instance().PlaySe(DecideSound);
                        if (_model) _model->ResetToDefaults();
                    })
                    .AddTo(_disposables);
                co_await panels->ShowPreparedPanelAsync(name, ct);
                if (!alive) co_return;
                platform::Observable<Unit> close = view->OnCloseButtonClicked();
                if (InputProvider* input = InputProvider::Instance()) close = close.Merge(input->OnCancelAsObservable());
                // A signal ends the wait when no action is being rebound. If Cancel comes while
                // RebindingAction holds a value, the predicate is false and the wait goes on; a
                // later signal, with the value empty again, closes the page.
                co_await platform::FirstAsync<Unit>(
                    close, [this](const Unit&) { return _model && !_model->RebindingAction().Value().has_value(); }, ct);
                if (!alive) co_return;
                platform::AudioManager::Instance().PlaySe(CancelSound);
            }
        },
        [&]() -> platform::Task<> {
            // With the handler gone, its destructor has already asked for the page to be
            // destroyed.
            if (!alive) co_return;
            if (_model) _model->CancelRebind();
            if (PanelManager* panels = PanelManager::Instance(); _view && panels && panels->HasPanel(name)) {
                // Cleared before the await, so a destructor that runs meanwhile does not request a
                // second destruction.
                _view = nullptr;
                co_await panels->DestroyPanelAsync(name, {});
            }
            if (!alive) co_return;
            Dispose();
        });
    co_return false;
}

// Subscriptions go before the model, so no click reaches a model being disposed. Moving the model
// out leaves _model null, which makes a repeated call harmless.
void KeyConfigPanelHandler::Dispose() {
    _disposables.Dispose();
    if (const auto model = std::move(_model)) model->Dispose();
}

}  // namespace game
