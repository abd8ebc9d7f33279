/*
 * Shows the story selection panel and, once an unlocked episode is confirmed, plays it after the
 * panel has gone. Selections and tab changes go from the view and the input to the model, whose
 * observables redraw the list and the details. ShowAsync waits on one completion source, which
 * receives either the chosen episode or an empty result for a close or a cancellation. The model,
 * the linked token source and the subscriptions belong to one showing and are released by Dispose.
 */
#include "GameFlow/SubPanelHandlers/StoryPanelHandler.h"

#include "GameFlow/GameFlowManager.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Async/Finally.h"
#include "Platform/Audio/AudioManager.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/StoryPanel/StoryPanelModel.h"
#include "UIParts/StoryPanel/StoryPanelView.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {

void Play(const char* sound) { platform::AudioManager::Instance().PlaySe(sound); }

}  // namespace

StoryPanelHandler::StoryPanelHandler() = default;
StoryPanelHandler::~StoryPanelHandler() { Dispose(); }

StoryPanelView* StoryPanelHandler::View() const { return _view.Get(); }

// The first result stands. CloseAsync can therefore complete with an empty result without
// replacing an episode that was already chosen.
void StoryPanelHandler::Complete(StoryPanelResult result) {
    if (_closeTcs) _closeTcs->TrySetResult(std::move(result));
}

Task<bool> StoryPanelHandler::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    _disposables.Reopen();
    // The linked source fires when the caller's token does and also when Dispose cancels it, so
    // disposing ends a panel that is still waiting.
    _linkedCts.emplace(platform::CancellationTokenSource::CreateLinked(ct));
    _closeTcs.emplace();
    _isActive = false;
    platform::CompletionSource<StoryPanelResult> closed = *_closeTcs;
    // A cancellation closes the panel without an episode.
    auto registration = _linkedCts->Token().Register([closed]() mutable { closed.TrySetResult(StoryPanelResult{}); });

    // Set by the body through the reference capture and returned after the cleanup. It stays false
    // when no view could be shown.
    bool shouldPlay = false;
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            _model = std::make_unique<StoryPanelModel>();
            PanelManager* panels = PanelManager::Instance();
            StoryPanelView* view = panels ? co_await panels->ShowPanelAsync<StoryPanelView>(
                                                PanelName, PanelCatalog::TemplateAddress(PanelName), CanvasType::Main,
                                                _linkedCts->Token())
                                          : nullptr;
            if (view) {
                _view = view->Ref<StoryPanelView>();
                // Bound before the panel turns active: values delivered on subscribing can already
                // draw the list and details, while the button and input callbacks still ignore
                // presses.
                BindEvents();
                _isActive = true;
                StoryPanelResult result = co_await closed.Task();
                // Turned off before the teardown so that presses during it have no effect.
                _isActive = false;
                co_await CloseAsync({});
                if (result.ShouldPlayStory && result.SelectedStoryKey) {
                    // The panel is gone; the stage runs for the application, not for this sub-panel.
                    if (s_storyStarter) {
                        // When a starter is set it takes the place of the game flow's own story
                        // stage. Either one is awaited, so ShowAsync does not return before the
                        // episode is over.
                        co_await s_storyStarter(*result.SelectedStoryKey);
                    } else {
                        GameFlowManager& flow = GameFlowManager::Instance();
                        co_await flow.ShowStoryStageAsync(*result.SelectedStoryKey, flow.ApplicationCancellationToken());
                    }
                }
                shouldPlay = result.ShouldPlayStory;
            }
        },
        [&] {
            registration.Dispose();
            _isActive = false;
            Dispose();
        });
    co_return shouldPlay;
}

// Completing the source first releases a showing that is still waiting; when ShowAsync itself
// calls this, the source is already complete and nothing changes. The given token is ignored so
// that a cancellation cannot cut the teardown short.
Task<> StoryPanelHandler::CloseAsync(CancellationToken) {
    Complete({});
    if (_view) {
        if (PanelManager* panels = PanelManager::ExistingInstance())
            co_await panels->DestroyPanelAsync(PanelName, CancellationToken::None());
    }
    _disposables.Dispose();
    _view.Reset();
}

void StoryPanelHandler::BindEvents() {
    StoryPanelView* view = _view.Get();
    if (!view || !_model) return;
    auto& bag = _disposables;
    StoryPanelModel& model = *_model;

    BindCloseEvents();
    // No current row means that nothing is selected, so the details and the button selection are
    // both cleared instead of keeping the last episode.
    bag += model.CurrentStoryData().Subscribe([this](const std::optional<StoryData>& row) {
        StoryPanelView* v = _view.Get();
        if (!v || !_model) return;
        if (!row) {
            v->ClearDetailView();
            v->SelectButton(std::nullopt);
            return;
        }
        const StoryEpisodeKey key = row->StoryEpisodeKey;
        v->UpdateDetailView(*row, _model->IsUnlockedStory(key), _model->IsCondition1Met(key), _model->IsCondition2Met(key),
                            _model->IsCondition3Met(key), _model->HasCondition3(key));
    });
    // Picking an episode takes the focus off the apply button, so the next Cancel closes the panel
    // again.
    bag += view->OnStoryEpisodeSelected().Subscribe([this](StoryEpisodeKey key) {
        if (_model) _model->UpdateCurrentStoryKey(key);
        _isOnApplyButton = false;
    });
    // The list is rebuilt before the selection is made, because the button to select belongs to
    // the new list.
    bag += model.UnionStoryDataList().Subscribe([this](const StoryPanelModel::StoryList& list) {
        StoryPanelView* v = _view.Get();
        if (!v || !_model) return;
        v->UpdateStoryList(list.get());
        v->SetMainTabSelected(_model->CurrentStoryCategory().Value() == StoryCategory::Main);
        const auto& current = _model->CurrentStoryData().Value();
        v->SelectButton(current ? std::optional<StoryEpisodeKey>(current->StoryEpisodeKey) : std::nullopt);
    });
    // Skip(1) drops the value delivered on subscribing, so the list is refreshed by a change of
    // category and not by the binding itself.
    bag += model.CurrentStoryCategory().AsObservable().Skip(1).Subscribe([this](StoryCategory) {
        if (_model) _model->RefreshUnionStoryDataList();
    });
    bag += view->OnMainButtonClick().Subscribe([this](Unit) {
        if (!_isActive || !_model) return;
        Play(CursorSound);
        _model->ChangeStoryCategory(StoryCategory::Main);
    });
    bag += view->OnBonusButtonClick().Subscribe([this](Unit) {
        if (!_isActive || !_model) return;
        Play(CursorSound);
        _model->ChangeStoryCategory(StoryCategory::Bonus);
    });
    if (InputProvider* input = InputProvider::ExistingInstance()) {
        // With two tabs, left and right do the same: Main goes to Bonus, and Bonus goes back to
        // Main.
        bag += input->OnLeftShoulderObservable().Merge(input->OnRightShoulderObservable()).Subscribe([this](Unit) {
            if (!_isActive || !_model) return;
            Play(CursorSound);
            const bool isMain = _model->CurrentStoryCategory().Value() == StoryCategory::Main;
            _model->ChangeStoryCategory(isMain ? StoryCategory::Bonus : StoryCategory::Main);
        });
    }
    bag += view->OnStoryButtonClicked().Subscribe([this](StoryEpisodeKey key) {
        if (!_isActive || !_model) return;
        // A mouse click only picks the episode; Submit, from the keys as from a pad, goes on to Play.
        InputProvider* input = InputProvider::ExistingInstance();
        if (input && input->CurrentDeviceType().Value() == InputDeviceType::KeyboardMouse && !input->SubmitPressed())
            return;
        // A locked episode can be looked at, but Submit does not move on from it to the apply
        // button.
        if (!_model->IsUnlockedStory(key)) return;
        if (StoryPanelView* v = _view.Get()) v->SelectApplyButton();
        _isOnApplyButton = true;
    });
    // Reached by Right as well: Cancel then leads back to the episode.
    bag += view->OnApplyButtonSelected().Subscribe([this](Unit) {
        if (_isActive) _isOnApplyButton = true;
    });
}

// Cancel works in two steps. After Submit on an episode has moved the focus to the apply button,
// the first Cancel selects the episode again and clears the flag, and the second completes with an
// empty result and closes the panel.
void StoryPanelHandler::BindCloseEvents() {
    StoryPanelView* view = _view.Get();
    auto& bag = _disposables;
    bag += view->OnCloseButtonClicked().Subscribe([this](Unit) {
        // The panel stays active for a moment after the source completes, so the completed state
        // is tested as well; a second press would otherwise repeat the sound.
        if (!_isActive || (_closeTcs && _closeTcs->IsCompleted())) return;
        Play(CancelSound);
        Complete({});
    });
    if (InputProvider* input = InputProvider::ExistingInstance()) {
        bag += input->OnCancelAsObservable().Subscribe([this](Unit) {
            if (!_isActive || !_model) return;
            if (!_isOnApplyButton) {
                Play(CancelSound);
                Complete({});
                return;
            }
            const auto& current = _model->CurrentStoryData().Value();
            if (current) {
                if (StoryPanelView* v = _view.Get()) v->SelectButton(current->StoryEpisodeKey);
            }
            // Cleared even when there is no current episode to return to. Otherwise each further
            // Cancel would end up here and never close the panel.
            _isOnApplyButton = false;
        });
    }
    // A refused press leaves the button live; only the press that starts an episode closes.
    bag += view->OnApplyButtonClick().Subscribe([this](Unit) {
        if (!_isActive || !_model || (_closeTcs && _closeTcs->IsCompleted())) return;
        _isOnApplyButton = false;
        const auto& current = _model->CurrentStoryData().Value();
        if (!current) return;
        if (_model->IsUnlockedStory(current->StoryEpisodeKey)) {
            Play(DecideSound);
            Complete({true, current->StoryEpisodeKey});
        } else {
            Play(RefusedSound);
        }
    });
}

// Cancelling completes a waiting ShowAsync with an empty result. Resetting the source and the
// model makes a repeated call harmless, and callbacks that use the model test it for null, so an
// event arriving before the subscriptions are released finds nothing to act on.
void StoryPanelHandler::Dispose() {
    if (_linkedCts) {
        _linkedCts->Cancel();
        _linkedCts.reset();
    }
    if (_model) _model->Dispose();
    _model.reset();
    _disposables.Dispose();
}

}  // namespace game
