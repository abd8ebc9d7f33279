/*
 * Shows the achievement list, keeps its details, counters and filter in step with the model, and
 * claims rewards. ShowAsync prepares the hidden panel, binds it, shows it and then waits on
 * _closeTcs, which the close button, Cancel, cancellation and Dispose can complete. Selections and
 * filter choices go from the view to the model and return as changes that redraw the view.
 * _isActive is true only between the end of showing and the start of closing, and the handlers
 * that act on a press test it.
 */
#include "GameFlow/SubPanelHandlers/GameAchievementPanelHandler.h"

#include "Constants/CommonSounds.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Async/Finally.h"
#include "Platform/Audio/AudioManager.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/HeldPanel.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"

namespace game {

namespace {
std::string AchievementPanelName() { return std::string(PanelNames::GameAchievement); }
// The statuses whose counters are redrawn with each new list.
constexpr AchievementStatus AchievementCountedStatuses[] = {AchievementStatus::Locked, AchievementStatus::Completed,
                                                 AchievementStatus::Claimed};
}  // namespace

platform::Task<bool> GameAchievementPanelHandler::ShowAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    _disposables.Reopen();
    // Each showing needs a fresh completion, as one that is already completed would end the wait
    // at once. The copy in done shares its result, so completing _closeTcs wakes the wait below.
    _closeTcs.emplace();
    _isActive = false;
    platform::CompletionSource<> done = *_closeTcs;
    auto registration = ct.Register([done]() mutable { done.TrySetResult(); });
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            PanelManager* panels = PanelManager::Instance();
            GameAchievementPanelView* view =
                panels ? co_await panels->PreparePanelAsync<GameAchievementPanelView>(
                             AchievementPanelName(), PanelCatalog::TemplateAddress(AchievementPanelName()), CanvasType::Main,
                             ct)
                       : nullptr;
            if (!view) co_return;
            _view = view->Ref<GameAchievementPanelView>();
            _model = std::make_unique<GameAchievementPanelModel>();
            // Bound while the panel is still hidden, so the list and the details can be filled
            // before it appears. Presses are ignored until _isActive is set.
            BindEvents();
            co_await panels->ShowPreparedPanelAsync(AchievementPanelName(), ct);
            // The selection made while the panel was hidden is taken again now that it shows.
            if (GameAchievementPanelView* shown = _view.Get()) shown->SelectButton(_model->SelectedAchievementName());
            _isActive = true;
            co_await done.Task();
        },
        [&]() -> platform::Task<> {
            // Switched off first, so no press is acted on while the panel is being destroyed.
            // Dispose comes last, as the view's subscriptions may use the model until then.
            _isActive = false;
            co_await CloseAsync();
            Dispose();
        });
    co_return false;
}

void GameAchievementPanelHandler::BindCloseEvents() {
    GameAchievementPanelView* view = _view.Get();
    if (!view) return;
    view->OnCloseButtonClicked()
        .Where([this](platform::Unit) { return _isActive; })
        .Take(1)
        .Subscribe([this](platform::Unit) {
            platform::AudioManager::Instance().PlaySe(CommonSounds::Cancel);
            if (_closeTcs) _closeTcs->TrySetResult();
        })
        .AddTo(_disposables);
    InputProvider* input = InputProvider::ExistingInstance();
    if (!input) return;
    // Has no Take(1), unlike the button, because one Cancel may only close the filter's list and
    // another only leave the claim button before a third closes the panel.
    input->OnCancelAsObservable()
        .Subscribe([this](platform::Unit) {
            GameAchievementPanelView* v = _view.Get();
            if (!_isActive || !v || !_model) return;
            // The Cancel that closes the filter's list leaves the panel open.
            if (v->IsFilterDropdownOpen() || v->WasFilterDropdownClosedByCancelThisFrame()) return;
            // From the claim button Cancel first goes back to the list.
            if (v->IsDetailButtonSelected()) {
                v->SelectButton(_model->SelectedAchievementName());
                return;
            }
            platform::AudioManager::Instance().PlaySe(CommonSounds::Cancel);
            if (_closeTcs) _closeTcs->TrySetResult();
        })
        .AddTo(_disposables);
}

void GameAchievementPanelHandler::BindEvents() {
    BindCloseEvents();
    GameAchievementPanelView* view = _view.Get();
    if (!view || !_model) return;
    _model->SelectedAchievementData()
        .Subscribe([this](const std::optional<GameAchievementData>& data) {
            GameAchievementPanelView* v = _view.Get();
            if (!v) return;
            if (!data) {
                v->ClearDetailView();
                v->SelectButton(std::nullopt);
                return;
            }
            // The selection gives the name and the model supplies the full row. If it has no such
            // row, the details are emptied instead of keeping the previous achievement.
            if (const AchievementData* row = _model->Find(data->GameAchievementName))
                v->UpdateDetailView(*row);
            else
                v->ClearDetailView();
        })
        .AddTo(_disposables);
    view->OnAchievementSelected()
        .Subscribe([this](GameAchievementName name) {
            // The model is told first and its change redraws the details; the navigation of the
            // claim button is then tied to the row just chosen.
            _model->SetSelectedAchievementName(name);
            if (GameAchievementPanelView* v = _view.Get()) v->UpdateClaimButtonNavigation(name);
        })
        .AddTo(_disposables);
    _model->AchievementDataList()
        .Subscribe([this](const GameAchievementPanelModel::AchievementList& list) {
            GameAchievementPanelView* v = _view.Get();
            if (!v) return;
            v->UpdateAchievementList(list.get());
            // Filling the list again can lose the selected button, so the model's selection is
            // applied once more afterwards.
            v->SelectButton(_model->SelectedAchievementName());
            for (AchievementStatus status : AchievementCountedStatuses)
                v->SetCounterValue(status, _model->GetCounterValue(status), _model->GetTotalAchievementCount());
            UpdateFilterNotificationBadge();
        })
        .AddTo(_disposables);
    // With a pad, pressing a reached row goes on to its claim button.
    view->OnListButtonClicked()
        .Subscribe([this](GameAchievementName) {
            GameAchievementPanelView* v = _view.Get();
            InputProvider* input = InputProvider::ExistingInstance();
            // With keyboard and mouse a click on a row only selects it; the focus does not jump to
            // the claim button.
            if (!_isActive || !v || !input || input->CurrentDeviceType().Value() == InputDeviceType::KeyboardMouse) return;
            if (v->IsClaimButtonInteractable()) v->SelectClaimButton();
        })
        .AddTo(_disposables);
    view->OnClaimRewardButtonClicked()
        .Subscribe([this](platform::Unit) {
            if (_isActive && _model && _model->SelectedAchievementName()) ClaimSelectedReward();
        })
        .AddTo(_disposables);
    view->ChangeSortAchievementStatus()
        .Subscribe([this](AchievementStatus status) {
            if (_model) _model->SortAchievementDataList(status);
        })
        .AddTo(_disposables);
    if (InputProvider* input = InputProvider::ExistingInstance())
        input->OnConvenienceObservable()
            .Subscribe([this](platform::Unit) {
                if (GameAchievementPanelView* v = _view.Get(); v && _isActive) v->OpenFilterDropdown();
            })
            .AddTo(_disposables);
}

void GameAchievementPanelHandler::ClaimSelectedReward() {
    // A copy, so the name still holds after ClaimRewards has changed the model. The caller has
    // already made sure that _model exists.
    const std::optional<GameAchievementData> record = _model->SelectedAchievementData().Value();
    if (!record) return;
    const GameAchievementName name = record->GameAchievementName;
    // Only a reached achievement whose rewards are still waiting is claimed.
    if (!_model->ClaimRewards(name)) return;
    platform::AudioManager::Instance().PlaySe(RewardGetSound);
    GameAchievementPanelView* v = _view.Get();
    if (!v) return;
    // In place: the claimed row stays in a filtered list until the filter changes.
    v->UpdateAchievementItemButtonView(name, AchievementStatus::Claimed);
    // A claim moves an achievement from completed to claimed, so the locked counter needs no
    // refresh.
    v->UpdateCounterValue(AchievementStatus::Completed, _model->GetCounterValue(AchievementStatus::Completed));
    v->UpdateCounterValue(AchievementStatus::Claimed, _model->GetCounterValue(AchievementStatus::Claimed));
    v->UpdateClaimButtonState(AchievementStatus::Claimed);
    UpdateFilterNotificationBadge();
    // Puts the focus back on the row, since the claim button has just been given its claimed
    // state.
    v->SelectButton(name);
}

// The badge stands for rewards still waiting: one completed achievement is enough to show it, and
// claiming the last one takes it away.
void GameAchievementPanelHandler::UpdateFilterNotificationBadge() {
    if (GameAchievementPanelView* v = _view.Get(); v && _model)
        v->SetFilterNotificationBadge(_model->GetCounterValue(AchievementStatus::Completed) > 0);
}

platform::Task<> GameAchievementPanelHandler::CloseAsync() {
    // Lets a waiting ShowAsync go on. When the wait is already over, TrySetResult changes nothing.
    if (_closeTcs) _closeTcs->TrySetResult();
    co_await DestroyHeldPanelAsync(_view, AchievementPanelName());
}

void GameAchievementPanelHandler::Dispose() {
    if (_closeTcs) _closeTcs->TrySetResult();
    // The subscriptions go before the model, because some of their handlers use _model without
    // testing it. A second call finds no model and skips that step.
    _disposables.Dispose();
    if (_model) _model->Dispose();
    _model.reset();
}

}  // namespace game
