#include "GameFlow/SubPanelHandlers/GameAchievementPanelHandler.h"

#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Finally.h"
#include "Platform/Audio/AudioManager.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/HeldPanel.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"
#include "Constants/CommonSounds.h"
#include "GameInputs/InputProvider.h"

namespace game {

namespace {
std::string PanelName() { return std::string(PanelNames::GameAchievement); }
}  // namespace

platform::Task<bool> GameAchievementPanelHandler::ShowAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    _disposables = std::make_unique<platform::CompositeDisposable>();
    platform::CompletionSource<bool> done;
    auto registration = ct.Register([done]() mutable { done.TrySetResult(false); });
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            PanelManager* panels = PanelManager::Instance();
            GameAchievementPanelView* view =
                panels ? co_await panels->PreparePanelAsync<GameAchievementPanelView>(
                             PanelName(), PanelCatalog::TemplateAddress(PanelName()), CanvasType::Main, false, ct)
                       : nullptr;
            if (view) {
                _view = view->Ref<GameAchievementPanelView>();
                _model = std::make_unique<GameAchievementPanelModel>();
                BindEvents();
                view->OnCloseButtonClicked()
                    .Take(1)
                    .Subscribe([this, done](platform::Unit) mutable {
                        if (!_active) return;
                        platform::AudioManager::Instance().PlaySe(CommonSounds::Cancel);
                        done.TrySetResult(false);
                    })
                    .AddTo(*_disposables);
                if (InputProvider* input = InputProvider::ExistingInstance())
                    input->OnCancelAsObservable()
                        .Subscribe([this, done](platform::Unit) mutable {
                            GameAchievementPanelView* v = _view.Get();
                            if (!_active || !v) return;
                            // From the claim button Cancel first goes back to the list.
                            if (v->IsDetailButtonSelected()) {
                                v->SelectButton(_model->SelectedAchievementName().Value());
                                return;
                            }
                            platform::AudioManager::Instance().PlaySe(CommonSounds::Cancel);
                            done.TrySetResult(false);
                        })
                        .AddTo(*_disposables);
                co_await panels->ShowPreparedPanelAsync(PanelName(), ct);
                Refresh();
                if (GameAchievementPanelView* shown = _view.Get()) shown->SelectButton(_model->SelectedAchievementName().Value());
                _active = true;
                co_await done.Task();
            }
        },
        [&]() -> platform::Task<> {
            _active = false;
            co_await CloseAsync();
            Dispose();
        });
    co_return false;
}

void GameAchievementPanelHandler::BindEvents() {
    GameAchievementPanelView* view = _view.Get();
    if (!view || !_model) return;
    view->OnFilterSelected()
        .Subscribe([this](AchievementStatus filter) {
            _model->SetFilter(filter);
            platform::AudioManager::Instance().PlaySe(CommonSounds::Cursor);
            Refresh();
            if (GameAchievementPanelView* v = _view.Get()) v->SelectButton(_model->SelectedAchievementName().Value());
        })
        .AddTo(*_disposables);
    view->OnAchievementSelected()
        .Subscribe([this](GameAchievementName name) {
            _model->SetSelectedAchievementName(name);
            if (GameAchievementPanelView* v = _view.Get()) v->UpdateDetailView(_model->Find(name));
        })
        .AddTo(*_disposables);
    view->OnClaimButtonClicked()
        .Subscribe([this](platform::Unit) {
            const auto selected = _model->SelectedAchievementName().Value();
            if (!_active || !selected || !_model->ClaimRewards(*selected)) return;
            platform::AudioManager::Instance().PlaySe(RewardGetSound);
            // In place: the claimed row stays in a filtered list until the filter changes.
            GameAchievementPanelView* v = _view.Get();
            if (!v) return;
            v->UpdateAchievementItemButtonView(*selected, AchievementStatus::Claimed);
            for (AchievementStatus status : {AchievementStatus::Locked, AchievementStatus::Completed, AchievementStatus::Claimed})
                v->SetCounterValue(status, _model->GetCounterValue(status), _model->GetTotalAchievementCount());
            v->UpdateDetailView(_model->Find(*selected));
            v->SetFilterBadge(_model->GetCounterValue(AchievementStatus::Completed) > 0);
            v->SelectButton(selected);
        })
        .AddTo(*_disposables);
    // With a pad, pressing a reached row goes on to its claim button.
    view->OnListButtonClicked()
        .Subscribe([this](GameAchievementName) {
            GameAchievementPanelView* v = _view.Get();
            InputProvider* input = InputProvider::ExistingInstance();
            if (!_active || !v || !input || input->CurrentDeviceType().Value() == InputDeviceType::KeyboardMouse) return;
            if (v->IsClaimButtonInteractable()) v->SelectClaimButton();
        })
        .AddTo(*_disposables);
}

void GameAchievementPanelHandler::Refresh() {
    GameAchievementPanelView* view = _view.Get();
    if (!view || !_model) return;
    view->UpdateAchievementList(_model->FilteredAchievements(), _model->Filter());
    for (AchievementStatus status : {AchievementStatus::Locked, AchievementStatus::Completed, AchievementStatus::Claimed})
        view->SetCounterValue(status, _model->GetCounterValue(status), _model->GetTotalAchievementCount());
    view->SetFilterBadge(_model->GetCounterValue(AchievementStatus::Completed) > 0);
    const auto selected = _model->SelectedAchievementName().Value();
    view->UpdateDetailView(selected ? _model->Find(*selected) : nullptr);
}

platform::Task<> GameAchievementPanelHandler::CloseAsync() {
    if (_disposables) _disposables->Dispose();
    co_await DestroyHeldPanelAsync(_view, PanelName());
}

void GameAchievementPanelHandler::Dispose() {
    if (_disposables) _disposables->Dispose();
    DestroyHeldPanel(_view, PanelName());
}

}  // namespace game
