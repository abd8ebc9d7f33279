/*
 * Drives one showing of the load screen, from preparing the panel to reporting whether a slot was
 * loaded. ShowAsync fills and shows the view, then waits on a completion source that a close
 * request, a confirmed load or Dispose completes. Input handlers share the top-panel flag, which
 * is off while a confirmation dialog is open so that the screen behind it ignores input. A chosen
 * slot passes through the dialog to ExecuteLoad, which sets the result and calls the continue
 * action. Coroutines take a liveness token before their first wait and check it before touching
 * members again.
 */
#include "UIParts/LoadPanel/LoadPanelPresenter.h"
#include "UIParts/SaveDataButton/SaveDataButtonView.h"

#include <exception>

#include "GameInputs/InputProvider.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelParameter.h"
#include "UIParts/ConfirmPanel/ConfirmDialog.h"
#include "UIParts/LoadPanel/LoadPanelView.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {

constexpr const char* UITable = "StringUITable";


void PlaySe(const char* path) { platform::AudioManager::Instance().PlaySe(path); }

}  // namespace

LoadPanelPresenter::LoadPanelPresenter(ContinueAction onContinue, SaveDataStore* saves)
    : _onContinue(std::move(onContinue)), _saves(saves) {}

// The liveness ends first, so a coroutine woken by Dispose sees that the presenter is gone and
// leaves its members alone.
LoadPanelPresenter::~LoadPanelPresenter() {
    _liveness.Invalidate();
    Dispose();
    // Gone before its showing ended: the screen must not outlive it.
    if (PanelManager* panels = PanelManager::Instance(); panels && _view)
        platform::Forget(panels->DestroyPanelAsync(std::string(PanelNames::Load), {}));
}

LoadPanelView* LoadPanelPresenter::View() const { return _view.Get(); }

// A store given to the constructor wins over the game store's. The result may be null, which Fetch
// checks.
SaveDataStore* LoadPanelPresenter::Saves() const {
    if (_saves) return _saves;
    return GameStore::Instance()->Save.get();
}

// An empty result covers three cases: no store, a slot for which the store returns no summary, and
// a std::exception while reading. Callers treat them alike.
std::optional<SaveDisplay> LoadPanelPresenter::Fetch(std::int32_t slotNumber) const {
    SaveDataStore* saves = Saves();
    if (!saves) return std::nullopt;
    // A summary that cannot be read at all is shown as an empty slot rather than closing the screen.
    try {
        return saves->FetchSaveDisplayData(slotNumber);
    } catch (const std::exception& e) {
        platform::Log::Warning("#Load# slot {} summary unreadable: {}", slotNumber, e.what());
        return std::nullopt;
    }
}

Task<bool> LoadPanelPresenter::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // The state of an earlier showing is reset here. The completion source is replaced because it
    // can be completed only once.
    _disposables.Reopen();
    _linkedCts = std::make_unique<platform::CancellationTokenSource>(platform::CancellationTokenSource::CreateLinked(ct));
    _closeTcs = platform::CompletionSource<bool>();
    _currentPage = 0;
    _loadExecuted = false;
    _isTopPanel = true;
    // Both tokens are copied into locals so that they stay usable after a wait during which the
    // presenter may have been destroyed.
    const CancellationToken t = _linkedCts->Token();
    const platform::LivenessToken alive = _liveness.Token();

    bool result = false;
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            // None once the window has closed: the panel manager goes with the scene.
            PanelManager* panels = PanelManager::Instance();
            if (!panels) co_return;
            LoadPanelView* view = co_await panels->PreparePanelAsync<LoadPanelView>(
                std::string(PanelNames::Load), PanelCatalog::TemplateAddress(PanelNames::Load), CanvasType::Main, t);
            if (!alive) co_return;
            // The manager is looked up again because it may have gone during the wait, which would
            // leave the earlier pointer dangling.
            if (view && (panels = PanelManager::Instance())) {
                _view = view->Ref<LoadPanelView>();
                view->SetTitle(LocalizationHelper::UiText("ロードするスロットを選んでください"));
                // The list is filled before the panel is shown, so the first visible frame already
                // has its slots.
                LoadSaveSlotList();
                BindEvents();
                co_await panels->ShowPreparedPanelAsync(std::string(PanelNames::Load), t);
                if (!alive) co_return;
                // Bound only after the show has finished, so a Cancel press during the opening
                // does not close the screen.
                BindCloseEvents();
                // Not tied to the token: a shown screen stays until a close request or a load.
                co_await _closeTcs.Task();
                if (!alive) co_return;
                // The outcome is read from the flag; the value carried by the completion source is
                // ignored.
                result = _loadExecuted;
            }
        },
        [&]() -> platform::Task<> {
            // Closing waits as well, so the presenter is checked once more before Dispose touches
            // it.
            if (alive.IsAlive()) {
                co_await CloseAsync();
                if (alive.IsAlive()) Dispose();
            }
        });
    // The result is a local of the coroutine, so it can be returned even when the presenter is
    // already gone. It stays false when there was no manager or no view.
    co_return result;
}

void LoadPanelPresenter::Dispose() {
    // Waking the screen's waiter may free this presenter there and then: the wakes come last, and
    // the source is taken out of it first.
    const auto linked = std::move(_linkedCts);
    // Subscriptions go first, so no input handler runs while the waiter is being woken.
    _disposables.Dispose();
    _closeTcs.TrySetResult(false);
    if (linked) linked->Cancel();
}

Task<> LoadPanelPresenter::CloseAsync() {
    _closeTcs.TrySetResult(false);
    if (_view) {
        // Cleared before the wait, so the destructor does not request the same destruction again.
        // The empty token lets the removal run even when the showing was cancelled.
        _view = nullptr;
        if (PanelManager* panels = PanelManager::Instance())
            co_await panels->DestroyPanelAsync(std::string(PanelNames::Load), {});
    }
}

// Slot n sits at index n - 1. Empty and unreadable slots keep their place as empty entries, so the
// list always has SlotCount entries.
std::vector<std::optional<SaveDisplay>> LoadPanelPresenter::GetSaveDisplayList() const {
    std::vector<std::optional<SaveDisplay>> list;
    list.reserve(SlotCount);
    for (std::int32_t slot = 1; slot <= SlotCount; ++slot) list.push_back(Fetch(slot));
    return list;
}

// Reads the store afresh but keeps the current page, so a refresh after a failed load leaves the
// player where they were.
void LoadPanelPresenter::LoadSaveSlotList() {
    _autoSaveDisplay = Fetch(AutoSaveSlot);
    if (LoadPanelView* view = _view.Get()) view->UpdateAutoSaveButton(_autoSaveDisplay);
    _saveDisplayList = GetSaveDisplayList();
    _totalPages = LoadPanelView::PageCount(SlotCount);
    UpdatePageDisplay();
}

void LoadPanelPresenter::UpdatePageDisplay() {
    LoadPanelView* view = _view.Get();
    if (!view) return;
    view->ShowSlotPage(_currentPage, _totalPages, SlotCount, _saveDisplayList);
    // A page turn changes which buttons can be used, so the links between them are rebuilt after
    // the page is filled.
    view->SetNavigation();
}

// Steps back with wrap-around: with 10 pages, page 0 leads to page 9. The view disables the arrow
// at each end, and the directional and shoulder inputs check that state first.
void LoadPanelPresenter::OnPrevPage() {
    _currentPage = _currentPage - 1 < 0 ? _totalPages - 1 : _currentPage - 1;
    UpdatePageDisplay();
}

void LoadPanelPresenter::OnNextPage() {
    _currentPage = _currentPage + 1 >= _totalPages ? 0 : _currentPage + 1;
    UpdatePageDisplay();
}

// The subscriptions stay in place while a dialog is open, so each handler tests the top-panel flag
// itself.
void LoadPanelPresenter::BindEvents() {
    LoadPanelView* view = _view.Get();
    if (!view) return;
    platform::CompositeDisposable& group = _disposables;
    const CancellationToken token = _linkedCts ? _linkedCts->Token() : CancellationToken();
    // Connects the button clicks to the view's own slot and automatic-slot events, which are
    // subscribed to further down.
    view->SetupSlotButtonEvents(group);
    view->OnPrevPageClicked()
        .Subscribe([this](const Unit&) {
            if (!_isTopPanel) return;
            PlaySe(CursorSound);
            OnPrevPage();
        })
        .AddTo(group);
    view->OnNextPageClicked()
        .Subscribe([this](const Unit&) {
            if (!_isTopPanel) return;
            PlaySe(CursorSound);
            OnNextPage();
        })
        .AddTo(group);
    // Horizontal navigation turns pages, as up and down are used for moving between the slots.
    if (InputProvider* input = InputProvider::Instance())
        input->OnNavigateAsObservable()
            .Where([](const platform::Vector2& v) { return v.x != 0.0f; })
            .Subscribe([this](const platform::Vector2& v) {
                LoadPanelView* current = _view.Get();
                if (!_isTopPanel || !current) return;
                if (v.x > 0.0f && current->NextButtonInteractable()) OnNextPage();
                else if (v.x < 0.0f && current->PrevButtonInteractable()) OnPrevPage();
            })
            .AddTo(group);
    view->OnSlotSelected()
        .Subscribe([this, token](const std::int32_t& slotNumber) {
            if (!_isTopPanel) return;
            PlaySe(CursorSound);
            // Nobody waits for the choice, so it carries its own token and liveness check.
            platform::Forget(OnSlotClickedAsync(slotNumber, token));
        })
        .AddTo(group);
    view->OnAutoSaveSelected()
        .Subscribe([this, token](const Unit&) {
            if (!_isTopPanel) return;
            PlaySe(CursorSound);
            platform::Forget(OnAutoSaveClickedAsync(token));
        })
        .AddTo(group);
}

void LoadPanelPresenter::BindCloseEvents() {
    LoadPanelView* view = _view.Get();
    if (!view) return;
    view->OnCloseButtonClicked().Subscribe([this](const Unit&) { RequestClose(); }).AddTo(_disposables);
    if (InputProvider* input = InputProvider::Instance())
        input->OnCancelAsObservable().Subscribe([this](const Unit&) { RequestClose(); }).AddTo(_disposables);
}

void LoadPanelPresenter::RequestClose() {
    // One Cancel press reaches both close sources: only the first closes and sounds.
    if (!_isTopPanel || _closeTcs.IsCompleted()) return;
    PlaySe(CancelSound);
    _closeTcs.TrySetResult(false);
}

// Empty slots end here without a dialog. After a refusal the selection returns to the slot's
// button.
Task<> LoadPanelPresenter::OnSlotClickedAsync(std::int32_t slotNumber, CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    if (!Fetch(slotNumber)) co_return;
    const std::string message =
        LocalizationHelper::GetString(UITable, "スロットXをロードしますか", {{"X", std::to_string(slotNumber)}});
    const bool confirmed = co_await ShowConfirmDialogAsync(LocalizationHelper::UiText("ロード"), message, LocalizationHelper::UiText("ロード"), LocalizationHelper::UiText("キャンセル"), ct);
    if (!alive) co_return;
    if (confirmed) {
        ExecuteLoad(slotNumber);
    } else if (LoadPanelView* view = _view.Get()) {
        view->SelectSlotButtonByIndex(slotNumber);
    }
}

// Uses the summary kept from the last listing to decide whether to ask; ExecuteLoad reads the slot
// again before loading.
Task<> LoadPanelPresenter::OnAutoSaveClickedAsync(CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    if (!_autoSaveDisplay) co_return;
    const std::string message = LocalizationHelper::GetString(UITable, "スロットXをロードしますか", {{"X", SaveDataButtonView::AutoSlotText()}});
    const bool confirmed = co_await ShowConfirmDialogAsync(LocalizationHelper::UiText("ロード"), message, LocalizationHelper::UiText("ロード"), LocalizationHelper::UiText("キャンセル"), ct);
    if (!alive) co_return;
    if (confirmed) {
        ExecuteLoad(AutoSaveSlot);
    } else if (LoadPanelView* view = _view.Get()) {
        view->SelectAutoButton();
    }
}

void LoadPanelPresenter::ExecuteLoad(std::int32_t slotNumber) {
    // The slot is read again because it may have changed while the dialog was open. If nothing is
    // there now, the list is refreshed and the screen stays open.
    if (!Fetch(slotNumber)) {
        LoadSaveSlotList();
        return;
    }
    PlaySe(LoadSound);
    // Set before the source completes, because ShowAsync takes its result from this flag once
    // woken.
    _loadExecuted = true;
    _closeTcs.TrySetResult(true);
    if (_linkedCts) _linkedCts->Cancel();
    if (_onContinue) _onContinue(slotNumber);
}

// The texts are taken by value so that they live in the coroutine across its waits.
Task<bool> LoadPanelPresenter::ShowConfirmDialogAsync(std::string title, std::string message, std::string confirmText,
                                                      std::string cancelText, CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    // Turned off before the dialog is requested, so a second press cannot open another one. The
    // cleanup step turns it back on.
    _isTopPanel = false;
    bool answer = false;
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            auto bag = MakePanelParameter();
            bag->Set("title", title).Set("message", message).Set("confirmText", confirmText).Set("cancelText", cancelText);
            answer = co_await AskConfirmAsync(bag, ct);
        },
        [&]() -> platform::Task<> {
            // The press that answered the dialog must not reach the screen behind it as well.
            co_await platform::Yield();
            if (alive.IsAlive()) _isTopPanel = true;
        });
    co_return answer;
}

}  // namespace game
