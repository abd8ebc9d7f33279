#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Storage/SaveWriteQueue.h"
#include "Repository/Stores/IGameWatcher.h"

namespace game {

class SystemStorage;

// Writes the automatic slot whenever the in-game calendar enters another month. The game is taken
// in the frame the month begins and reaches the disk off the frame; until it has, the save counts
// as under way. A write that fails is logged and told to the player; the month still counts as
// saved, and the slot keeps its last whole save because every file is replaced in one step.
class AutoSaveManager : public IGameWatcher {
public:
    // Writes the automatic slot (game state, then its summary) and answers the write whose end
    // tells how both ended (empty: nothing to wait for); the save layer provides it.
    using SaveAction = std::function<platform::WriteHandle()>;

    static constexpr float FailureNoticeSeconds = 3.0f;
    // The notice of a failed automatic save, a key of "StringUITable".
    static constexpr const char* FailureNoticeKey = "オートセーブに失敗しました";

    AutoSaveManager(std::shared_ptr<SystemStorage> systemStorage, SaveAction saveAutoSlot);
    ~AutoSaveManager() override { Dispose(); }
    AutoSaveManager(const AutoSaveManager&) = delete;
    AutoSaveManager& operator=(const AutoSaveManager&) = delete;

    // Year x 12 + Month of the calendar's date for a day count (day 0, year 1 month 4, gives 16).
    static int MonthIndexOf(int dateCount);

    // Saves only while set; nothing in the game clears it.
    bool IsEnabled = true;

    void Dispose() override { _disposables.Dispose(); }

private:
    void OnDateCountChanged(int dateCount);
    void Save();
    platform::Task<> FinishSaveAsync(platform::WriteHandle write);
    void ReportFailure(const std::string& reason);

    std::shared_ptr<SystemStorage> _systemStorage;
    SaveAction _saveAutoSlot;
    int _lastSavedMonth = -1;
    bool _isSaving = false;
    platform::CompositeDisposable _disposables;
    platform::Liveness _liveness;
};

}  // namespace game
