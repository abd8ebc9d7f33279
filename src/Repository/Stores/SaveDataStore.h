#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Storage/SaveWriteQueue.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/SaveDisplay.h"
#include "Repository/Stores/IGameWatcher.h"

namespace game {

class GameStorage;
class SaveDataRepository;
class Setting;

// The face of the save layer: the current settings and game, new games, slot loads and writes,
// the slot lists of the save and load pages, and the two services that watch the running game.
class SaveDataStore {
public:
    // Reads the settings and builds a fresh game, so both exist as soon as the store does.
    explicit SaveDataStore(std::shared_ptr<SaveDataRepository> repository);
    // A store with no save files, only settings and a current game: for code that needs no more
    // (tests of the storages). Operations on slots throw std::logic_error.
    SaveDataStore();
    SaveDataStore(std::shared_ptr<game::Setting> setting, std::shared_ptr<GameStorage> currentGameStorage);
    ~SaveDataStore();

    SaveDataStore(const SaveDataStore&) = delete;
    SaveDataStore& operator=(const SaveDataStore&) = delete;

    const std::shared_ptr<game::Setting>& Setting() const { return _setting; }
    const std::shared_ptr<GameStorage>& CurrentGameStorage() const { return _currentGameStorage; }
    // Nothing before the first game is started or loaded.
    game::UnlockManager* UnlockManager() const { return _unlockManager.Service.get(); }
    game::AutoSaveManager* AutoSaveManager() const { return _autoSaveManager.Service.get(); }

    // Makes the unlock and automatic-save managers of every store; installed once at start-up by the
    // game layer (InstallGameServices). Without one, creating them raises std::logic_error.
    static void SetGameWatcherFactory(std::shared_ptr<IGameWatcherFactory> factory);
    static bool HasGameWatcherFactory();

    // Fires with the slot number just before a game state is written, so whoever keeps part of the
    // game outside the storages (the protagonist's action state) copies it in first.
    platform::Observable<int> OnBeforeSaveGameStorage() const { return _onBeforeSaveGameStorage.AsObservable(); }

    // A new or loaded game becomes current before it is set up, so its set-up sees itself.
    void SetCurrentGameStorage(std::shared_ptr<GameStorage> storage) { _currentGameStorage = std::move(storage); }

    void LoadSettingData();
    // Writes reach the disk off the frame, one after another; the handle tells how each ended.
    platform::WriteHandle SaveSettingData(const game::Setting& setting);
    // Where saving failed at start-up, when it did (nothing the player changes is kept then).
    std::optional<std::string> UnusableSaveLocation() const;
    // A new game: made current, then set up.
    void InitializeGameStorageData();

    bool HasSaveData();
    // The slot's summary, or nothing. A summary whose game state file is gone is cleaned up with
    // a warning; one whose game state cannot be read is listed as empty and left alone. The state
    // is read only when the summary is older than it, and then once.
    std::optional<SaveDisplay> FetchSaveDisplayData(int slot);
    // Exactly `count` entries from slot `start` on, empty ones for empty slots.
    std::vector<std::optional<SaveDisplay>> FetchSaveDisplayDataRange(int start, int count);

    // False, with the current game untouched, when the slot is empty or cannot be read; a stored
    // state that does not give a game raises SaveDataException. Otherwise the slot's game becomes
    // current, is set up again as the current one, and one frame passes.
    platform::Task<bool> LoadGameStorage(int slot, platform::CancellationToken ct);
    // Announces the write first (OnBeforeSaveGameStorage), so the latest action state is in the game.
    platform::WriteHandle SaveGameStorage(int slot, std::shared_ptr<GameStorage> storage);
    SaveDisplay CreateDisplaySaveData(std::int32_t index, std::int32_t dateCount, bool isStoryClear, bool isGameClear,
                                      std::int64_t money, std::int32_t fanCount) const;
    // Reaches the disk only after the slot's game state saved before it did (and fails with it).
    platform::WriteHandle SaveSaveDisplayData(int slot, const SaveDisplay& summary);

    void InitializeUnlockManager(std::map<GameAchievementName, std::string> achievementTitleKeys);
    void InitializeAutoSaveManager();

    void Dispose();

private:
    SaveDataRepository& Repository() const;
    // The automatic slot: the current game, then its summary; the summary's write tells how both ended.
    platform::WriteHandle SaveAutoSlot();

    std::shared_ptr<SaveDataRepository> _repository;
    std::shared_ptr<game::Setting> _setting;
    std::shared_ptr<GameStorage> _currentGameStorage;
    GameWatcher<game::UnlockManager> _unlockManager;
    GameWatcher<game::AutoSaveManager> _autoSaveManager;
    platform::Subject<int> _onBeforeSaveGameStorage;
    platform::CompositeDisposable _disposable;
};

}  // namespace game
