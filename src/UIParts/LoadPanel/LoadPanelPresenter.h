#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Storage/SaveDisplay.h"
#include "Constants/CommonSounds.h"

namespace game {

class LoadPanelView;
class SaveDataStore;

// One showing of the load screen: lists the automatic slot and the fifty manual slots five to a
// page, pages through them, confirms a choice and hands the chosen slot on. The sub-panel
// handler of the title screen wraps it and continues the game from the slot it is given.
class LoadPanelPresenter {
public:
    static constexpr std::int32_t AutoSaveSlot = -1;
    static constexpr std::int32_t SlotCount = 50;
    static constexpr const char* CursorSound = CommonSounds::Cursor;
    static constexpr const char* CancelSound = CommonSounds::Cancel;
    static constexpr const char* LoadSound = CommonSounds::Load;

    // Called once with the confirmed slot (-1 for the automatic one), after the load sound and
    // while the screen closes.
    using ContinueAction = std::function<void(std::int32_t slotNumber)>;

    // Without a store the game store's save store is read.
    explicit LoadPanelPresenter(ContinueAction onContinue, SaveDataStore* saves = nullptr);
    ~LoadPanelPresenter();
    LoadPanelPresenter(const LoadPanelPresenter&) = delete;
    LoadPanelPresenter& operator=(const LoadPanelPresenter&) = delete;

    // Shows the screen and ends once it has closed: true when a slot was confirmed and handed on.
    platform::Task<bool> ShowAsync(platform::CancellationToken ct);
    void Dispose();

    LoadPanelView* View() const;
    std::int32_t CurrentPage() const { return _currentPage; }
    std::int32_t TotalPages() const { return _totalPages; }
    bool IsTopPanel() const { return _isTopPanel; }

private:
    SaveDataStore* Saves() const;
    std::optional<SaveDisplay> Fetch(std::int32_t slotNumber) const;
    void LoadSaveSlotList();
    std::vector<std::optional<SaveDisplay>> GetSaveDisplayList() const;
    void UpdatePageDisplay();
    void BindEvents();
    void BindCloseEvents();
    void RequestClose();
    void OnPrevPage();
    void OnNextPage();
    platform::Task<> OnSlotClickedAsync(std::int32_t slotNumber, platform::CancellationToken ct);
    platform::Task<> OnAutoSaveClickedAsync(platform::CancellationToken ct);
    void ExecuteLoad(std::int32_t slotNumber);
    platform::Task<bool> ShowConfirmDialogAsync(std::string title, std::string message, std::string confirmText,
                                                std::string cancelText, platform::CancellationToken ct);
    platform::Task<> CloseAsync();

    ContinueAction _onContinue;
    SaveDataStore* _saves;
    platform::WeakRef<LoadPanelView> _view;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    std::unique_ptr<platform::CancellationTokenSource> _linkedCts;
    platform::CompletionSource<bool> _closeTcs;
    std::vector<std::optional<SaveDisplay>> _saveDisplayList;
    std::optional<SaveDisplay> _autoSaveDisplay;
    std::int32_t _currentPage = 0;
    std::int32_t _totalPages = 1;
    bool _loadExecuted = false;
    bool _isTopPanel = true;
    // Set while alive; the fire-and-forget choices check it after each wait.
    platform::Liveness _liveness;
};

}  // namespace game
