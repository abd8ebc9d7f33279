#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Storage/SaveDisplay.h"
#include "Constants/CommonSounds.h"

namespace game {

class SaveDataStore;
class SavePanelView;

// One showing of the save screen: fifty slots five to a page; a chosen slot is written after a
// confirmation (worded as an overwrite when it holds a save), and the screen stays open. While a
// confirmation or a notice is up the screen itself takes no input.
class SavePanelHandler : public ISubPanelHandler {
public:
    static constexpr std::int32_t SlotCount = 50;
    static constexpr const char* CursorSound = CommonSounds::Cursor;
    static constexpr const char* CancelSound = CommonSounds::Cancel;
    static constexpr const char* SaveSound = "Audio/SE/SE_Common_Save";

    // Without a store the game store's save store is used.
    explicit SavePanelHandler(SaveDataStore* saves = nullptr);
    ~SavePanelHandler() override;
    SavePanelHandler(const SavePanelHandler&) = delete;
    SavePanelHandler& operator=(const SavePanelHandler&) = delete;

    // Always false; ends once the screen has closed and its panels are gone.
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    SavePanelView* View() const { return _view.Get(); }
    std::int32_t CurrentPage() const { return _currentPage; }
    std::int32_t TotalPages() const { return _totalPages; }
    bool IsSubPanelOpen() const { return _isSubPanelOpen; }

private:
    SaveDataStore* Saves() const;
    std::optional<SaveDisplay> Fetch(std::int32_t slotNumber) const;
    void LoadSaveSlotList();
    void UpdatePageDisplay();
    void BindEvents();
    void ChangePage(std::int32_t delta);
    platform::Task<> OnSlotClickedAsync(std::int32_t slotNumber, platform::CancellationToken ct);
    // Ends once the slot has reached the disk, raising the write's error when it did not.
    platform::Task<> ExecuteSave(std::int32_t slotNumber, platform::CancellationToken ct);
    platform::Task<bool> ShowConfirmDialogAsync(std::string title, std::string message, std::string confirmText,
                                                std::string cancelText, bool showCancelButton,
                                                platform::CancellationToken ct);
    platform::Task<> CloseAsync();

    SaveDataStore* _saves;
    platform::WeakRef<SavePanelView> _view;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    std::vector<std::optional<SaveDisplay>> _saveDisplayList;
    std::int32_t _currentPage = 0;
    std::int32_t _totalPages = 1;
    bool _isSubPanelOpen = false;
    // Linked to the showing's token and cancelled when the handler goes, so no choice outlives it.
    std::unique_ptr<platform::CancellationTokenSource> _lifetimeCts;
    platform::Liveness _liveness;
};

}  // namespace game
