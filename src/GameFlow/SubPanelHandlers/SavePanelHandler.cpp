/*
 * Runs the save screen from opening to close: a page of slots, a confirm dialog for the chosen
 * one, then the write to disk. ShowAsync owns the showing and waits for the close press, while
 * slot and page presses arrive through subscriptions made in BindEvents. A slot press goes through
 * OnSlotClickedAsync to the dialog and ExecuteSave, and the list is read again afterwards.
 * _isSubPanelOpen is the shared lock: while a dialog or a write is under way, paging, slot presses
 * and closing are ignored. Coroutines take a liveness token and test it after waits, since the
 * handler can be freed meanwhile.
 */
#include "GameFlow/SubPanelHandlers/SavePanelHandler.h"

#include <exception>

#include "GameInputs/InputProvider.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/Reactive/ObservableAsync.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelParameter.h"
#include "UIParts/ConfirmPanel/ConfirmDialog.h"
#include "UIParts/SavePanel/SavePanelView.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {

constexpr const char* UITable = "StringUITable";


void PlaySe(const char* path) { platform::AudioManager::Instance().PlaySe(path); }

}  // namespace

SavePanelHandler::SavePanelHandler(SaveDataStore* saves) : _saves(saves) {}

SavePanelHandler::~SavePanelHandler() {
    // Comes first: the cancel inside Dispose can resume a waiting coroutine, which must find its
    // token dead and return without touching the members.
    _liveness.Invalidate();
    Dispose();
    // Gone before its showing ended: the screen must not outlive it.
    if (PanelManager* panels = PanelManager::Instance(); panels && _view)
        platform::Forget(panels->DestroyPanelAsync(std::string(PanelNames::Save), {}));
}

// The store given at construction wins; otherwise the running GameStore is asked on each call, so
// the result can be null and callers check it.
SaveDataStore* SavePanelHandler::Saves() const {
    if (_saves) return _saves;
    GameStore* store = GameStore::Instance();
    return store ? store->Save.get() : nullptr;
}

// No store and an unreadable summary both give nullopt, so a caller cannot tell them from an
// unused slot.
std::optional<SaveDisplay> SavePanelHandler::Fetch(std::int32_t slotNumber) const {
    SaveDataStore* saves = Saves();
    if (!saves) return std::nullopt;
    try {
        return saves->FetchSaveDisplayData(slotNumber);
    } catch (const std::exception& e) {
        // Listed as empty: the player can still write over it.
        platform::Log::Warning("#Save# slot {} summary unreadable: {}", slotNumber, e.what());
        return std::nullopt;
    }
}

// The result is false on every normal end; a failure or cancellation is raised, but only after the
// panel has been taken down.
Task<bool> SavePanelHandler::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    const platform::LivenessToken alive = _liveness.Token();
    // Dispose closed the group at the end of the last showing; subscriptions added to a closed
    // group would be released at once.
    _disposables.Reopen();
    // Linked, so the waits below end both when the caller cancels and when Dispose does.
    _lifetimeCts = std::make_unique<platform::CancellationTokenSource>(platform::CancellationTokenSource::CreateLinked(ct));
    _currentPage = 0;
    _isSubPanelOpen = false;
    const CancellationToken token = _lifetimeCts->Token();

    std::exception_ptr error;
    try {
        // None once the window has closed: the panel manager goes with the scene.
        PanelManager* panels = PanelManager::Instance();
        SavePanelView* view = panels ? co_await panels->PreparePanelAsync<SavePanelView>(
                                           std::string(PanelNames::Save), PanelCatalog::TemplateAddress(PanelNames::Save),
                                           CanvasType::Main, token)
                                     : nullptr;
        if (!alive) co_return false;
        // The manager is asked for again because it may have gone while the panel was being
        // prepared.
        if (view && (panels = PanelManager::Instance())) {
            // Set before the next calls: filling the page and binding both read _view and do
            // nothing while it is empty.
            _view = view->Ref<SavePanelView>();
            view->SetTitle(LocalizationHelper::UiText("セーブするスロットを選んでください"));
            // Ahead of BindEvents, because it sets _totalPages, which ChangePage divides by.
            LoadSaveSlotList();
            BindEvents();
            co_await panels->ShowPreparedPanelAsync(std::string(PanelNames::Save), token);
            if (!alive) co_return false;
            platform::Observable<Unit> close = view->OnCloseButtonClicked();
            if (InputProvider* input = InputProvider::Instance()) close = close.Merge(input->OnCancelAsObservable());
            // A close or cancel press made while a dialog or a write is under way is dropped, not
            // kept for later; the next one after it closes the screen.
            co_await platform::FirstAsync<Unit>(close, [this](const Unit&) { return !_isSubPanelOpen; }, token);
            if (!alive) co_return false;
            PlaySe(CancelSound);
        }
    } catch (...) {
        // Kept and raised at the end, as C++ allows no co_await inside a catch handler and the
        // cleanup has to wait.
        error = std::current_exception();
    }
    if (!alive) co_return false;
    // Whatever ended the showing, no panel of it stays behind.
    if (PanelManager* panels = PanelManager::Instance(); error && panels && panels->HasPanel(PanelNames::Confirm))
        co_await panels->DestroyPanelAsync(std::string(PanelNames::Confirm), {});
    // Liveness is tested again before each step, since the handler may be freed during the wait
    // just before it.
    if (alive.IsAlive()) co_await CloseAsync();
    if (alive.IsAlive()) Dispose();
    if (error) std::rethrow_exception(error);
    co_return false;
}

// May be called twice: the source is moved out the first time, so a second call finds none to
// cancel.
void SavePanelHandler::Dispose() {
    _disposables.Dispose();
    // Cancelling ends the screen's own task, whose owner may free this handler there and then:
    // it is the last step, on a source taken out of the handler first.
    if (const auto lifetime = std::move(_lifetimeCts)) lifetime->Cancel();
}

Task<> SavePanelHandler::CloseAsync() {
    if (!_view) co_return;
    // Cleared before the wait, so a second call or the destructor does not ask for the same panel
    // to be destroyed again.
    _view = nullptr;
    if (PanelManager* panels = PanelManager::Instance())
        co_await panels->DestroyPanelAsync(std::string(PanelNames::Save), {});
}

void SavePanelHandler::LoadSaveSlotList() {
    _saveDisplayList.clear();
    if (Saves()) {
        // Empty slots are added too, which keeps slot n at index n - 1. Without a store the list
        // stays empty, though the page count still covers all slots.
        for (std::int32_t slot = 1; slot <= SlotCount; ++slot) _saveDisplayList.push_back(Fetch(slot));
    }
    _totalPages = LoadPanelView::PageCount(SlotCount);
    UpdatePageDisplay();
}

void SavePanelHandler::UpdatePageDisplay() {
    SavePanelView* view = _view.Get();
    if (!view) return;
    view->ShowSlotPage(_currentPage, _totalPages, SlotCount, _saveDisplayList);
}

void SavePanelHandler::ChangePage(std::int32_t delta) {
    // Wraps at both ends; adding _totalPages keeps the left side from going negative. With 3
    // pages, back from page 0 gives (0 - 1 + 3) % 3 = 2, and forward from page 2 gives (2 + 1 + 3)
    // % 3 = 0.
    _currentPage = (_currentPage + delta + _totalPages) % _totalPages;
    UpdatePageDisplay();
}

void SavePanelHandler::BindEvents() {
    SavePanelView* view = _view.Get();
    if (!view) return;
    platform::CompositeDisposable& group = _disposables;
    view->SetupSlotButtonEvents(group);
    view->OnSlotSelected()
        .Subscribe([this](const std::int32_t& slotNumber) {
            // After Dispose there is no source to take a token from, so the press is ignored.
            if (_isSubPanelOpen || !_lifetimeCts) return;
            PlaySe(CursorSound);
            // Closed at once, before the dialog's first frame: a second press cannot open another.
            _isSubPanelOpen = true;
            platform::Forget(OnSlotClickedAsync(slotNumber, _lifetimeCts->Token()));
        })
        .AddTo(group);
    view->OnPrevPageClicked()
        .Subscribe([this](const Unit&) {
            if (_isSubPanelOpen) return;
            PlaySe(CursorSound);
            ChangePage(-1);
        })
        .AddTo(group);
    view->OnNextPageClicked()
        .Subscribe([this](const Unit&) {
            if (_isSubPanelOpen) return;
            PlaySe(CursorSound);
            ChangePage(1);
        })
        .AddTo(group);
    // Sideways input does not pass through the page buttons, so their interactable state is
    // checked here by hand; purely vertical input is filtered out.
    if (InputProvider* input = InputProvider::Instance())
        input->OnNavigateAsObservable()
            .Where([this](const platform::Vector2& v) { return v.x != 0.0f && !_isSubPanelOpen; })
            .Subscribe([this](const platform::Vector2& v) {
                SavePanelView* current = _view.Get();
                if (!current) return;
                if (v.x > 0.0f && current->NextButtonInteractable()) ChangePage(1);
                else if (v.x < 0.0f && current->PrevButtonInteractable()) ChangePage(-1);
            })
            .AddTo(group);
}

Task<> SavePanelHandler::OnSlotClickedAsync(std::int32_t slotNumber, CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    // The overwrite wording appears only when a summary could be read; a slot with an unreadable
    // one is offered as a new save.
    const char* key = Fetch(slotNumber) ? "スロットXにセーブデータを上書きします" : "スロットXにセーブします";
    const std::string message = LocalizationHelper::GetString(UITable, key, {{"X", std::to_string(slotNumber)}});
    const bool confirmed =
        co_await ShowConfirmDialogAsync(LocalizationHelper::UiText("セーブ確認"), message, LocalizationHelper::UiText("セーブ"), LocalizationHelper::UiText("キャンセル"), true, ct);
    if (!alive) co_return;
    bool failed = false;
    if (confirmed) {
        try {
            co_await ExecuteSave(slotNumber, ct);
        } catch (const platform::OperationCanceledException&) {
            // Cancellation is the screen closing, not a failed save: it leaves here without the
            // error dialog.
            throw;
        } catch (const std::exception& e) {
            platform::Log::Error("#Save# slot {} could not be saved: {}", slotNumber, e.what());
            // Only noted here, because the dialog has to be awaited outside the handler.
            failed = true;
        }
        // The window may have closed while the disk worked: the shutdown frees this handler, and
        // the wait then ends without raising. The writer still finishes the slot.
        if (!alive) co_return;
    }
    if (failed) {
        // Half a slot lists as empty: the page shows what is really there.
        LoadSaveSlotList();
        co_await ShowConfirmDialogAsync(LocalizationHelper::UiText("セーブ"), LocalizationHelper::UiText("セーブに失敗しました"), LocalizationHelper::UiText("決定"), "", false, ct);
        if (!alive) co_return;
    }
    // Reached after a save, a refusal and a failure alike, but not after a cancellation.
    if (SavePanelView* view = _view.Get()) view->SelectSlotButtonByIndex(slotNumber);
}

// Raises when there is no store or no running game, and when the write fails; the caller turns
// these into the failure dialog. The game data is handed over first, then the summary the slot
// list shows.
Task<> SavePanelHandler::ExecuteSave(std::int32_t slotNumber, CancellationToken ct) {
    SaveDataStore* saves = Saves();
    if (!saves) throw std::runtime_error("no save store");
    const std::shared_ptr<GameStorage> storage = saves->CurrentGameStorage();
    if (!storage) throw std::runtime_error("no running game");
    saves->SaveGameStorage(slotNumber, storage);
    // Money, fans, days and the clear flags keep these zero or false defaults when the storage
    // holding them is absent.
    std::int64_t money = 0;
    std::int32_t fans = 0;
    if (const auto& items = storage->GetItemStorage()) {
        money = items->GetItemCountRP(ItemName::Item_Money).Value();
        fans = items->GetItemCountRP(ItemName::Item_Fans).Value();
    }
    std::int32_t days = 0;
    bool storyClear = false, gameClear = false;
    if (const auto& system = storage->GetSystemStorage()) {
        days = system->CurrentDateCount().Value();
        storyClear = system->IsStoryClear().Value();
        gameClear = system->IsGameClear().Value();
    }
    const platform::WriteHandle written = saves->SaveSaveDisplayData(
        slotNumber, saves->CreateDisplaySaveData(slotNumber, days, storyClear, gameClear, money, fans));
    // The files reach the disk off the frame; the screen takes no input until they have.
    const platform::LivenessToken alive = _liveness.Token();
    // Locked again, since the confirm dialog released the flag when it ended.
    _isSubPanelOpen = true;
    std::exception_ptr error;
    try {
        co_await platform::WaitForWriteAsync(written, ct);
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive) co_return;
    _isSubPanelOpen = false;
    // Raised after the flag is released, so a failed write does not leave the screen locked; the
    // save sound and the reload are skipped.
    if (error) std::rethrow_exception(error);
    PlaySe(SaveSound);
    // Shows the new summary at once; _currentPage is untouched, so the player stays on the same
    // page.
    LoadSaveSlotList();
}

Task<bool> SavePanelHandler::ShowConfirmDialogAsync(std::string title, std::string message, std::string confirmText,
                                                    std::string cancelText, bool showCancelButton,
                                                    CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    // Set here as well as on the slot press, because the failure dialog opens after the flag has
    // been released.
    _isSubPanelOpen = true;
    bool answer = false;
    // The second step runs even when the dialog is cancelled or fails, so the lock is released on
    // those paths too. Both lambdas may capture by reference: the locals live in this coroutine's
    // frame until the wait is over.
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            ct.ThrowIfCancellationRequested();
            auto bag = MakePanelParameter();
            bag->Set("title", title).Set("message", message).Set("confirmText", confirmText);
            if (showCancelButton) bag->Set("cancelText", cancelText);
            else bag->Set("showCancelButton", false);
            answer = co_await AskConfirmAsync(bag, ct);
        },
        [&]() -> platform::Task<> {
            // The press that answered the dialog must not reach the screen behind it as well.
            co_await platform::Yield();
            if (alive.IsAlive()) _isSubPanelOpen = false;
        });
    co_return answer;
}

}  // namespace game
