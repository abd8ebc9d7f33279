#pragma once

#include <functional>
#include <memory>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Repository/Stores/IGameWatcher.h"

namespace game {

class SystemStorage;

// Writes the automatic slot whenever the in-game calendar enters another month.
class AutoSaveManager : public IGameWatcher {
public:
    // Writes the automatic slot (game state, then its summary); the save layer provides it.
    using SaveAction = std::function<void()>;

    AutoSaveManager(std::shared_ptr<SystemStorage> systemStorage, SaveAction saveAutoSlot);
    ~AutoSaveManager() override { Dispose(); }
    AutoSaveManager(const AutoSaveManager&) = delete;
    AutoSaveManager& operator=(const AutoSaveManager&) = delete;

    // year x 12 + month of a day count (336 days a year, 28 a month, day 0 in month 4 of year 1).
    static int MonthIndexOf(int dateCount);

    void Dispose() override { _disposables.Dispose(); }

private:
    void OnDateCountChanged(int dateCount);

    std::shared_ptr<SystemStorage> _systemStorage;
    SaveAction _saveAutoSlot;
    int _lastMonth = 0;
    bool _isSaving = false;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
