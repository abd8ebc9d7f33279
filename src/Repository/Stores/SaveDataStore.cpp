/*
 * Keeps the current settings and game between the screens and the save repository, and owns the
 * two services that watch the running game. Slot operations go through Repository(), which throws
 * when the store has no save files. A game is made current before it is set up, because set-up
 * code may read the current game through this store. The watchers come from a process-wide
 * factory, which has to be installed before the two Initialize...Manager calls; each of these ends
 * the former watcher before making the next. An automatic save queues the game state first and its
 * summary second.
 */
#include "Repository/Stores/SaveDataStore.h"

#include <stdexcept>

#include "Platform/Async/Awaitables.h"
#include "Platform/Log.h"
#include "Platform/Storage/StorageException.h"
#include "Repository/Save/SaveConstants.h"
#include "Repository/Save/SaveDataRepository.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/StaticDataStore.h"

namespace game {

namespace {
// The factory is a function-local static, so it exists from the first call on, whatever the order
// in which other statics are built. All stores share it.
std::shared_ptr<IGameWatcherFactory>& WatcherFactory() {
    static std::shared_ptr<IGameWatcherFactory> factory;
    return factory;
}

IGameWatcherFactory& RequireWatcherFactory() {
    auto& factory = WatcherFactory();
    if (!factory) throw std::logic_error("no game watcher factory is installed (InstallGameServices)");
    return *factory;
}
}  // namespace

// Replacing the factory affects only watchers made afterwards, and passing null uninstalls it.
void SaveDataStore::SetGameWatcherFactory(std::shared_ptr<IGameWatcherFactory> factory) {
    WatcherFactory() = std::move(factory);
}

bool SaveDataStore::HasGameWatcherFactory() { return static_cast<bool>(WatcherFactory()); }

// The repository is checked first because both calls below need it.
SaveDataStore::SaveDataStore(std::shared_ptr<SaveDataRepository> repository) : _repository(std::move(repository)) {
    if (!_repository) throw std::invalid_argument("the save data store needs a save repository");
    LoadSettingData();
    InitializeGameStorageData();
}

SaveDataStore::SaveDataStore() = default;

SaveDataStore::SaveDataStore(std::shared_ptr<game::Setting> setting, std::shared_ptr<GameStorage> currentGameStorage)
    : _setting(std::move(setting)), _currentGameStorage(std::move(currentGameStorage)) {}

// The managers hold callbacks into this store, so they end with it.
SaveDataStore::~SaveDataStore() { Dispose(); }

// The one gate to the save files, so that a store built without them raises std::logic_error and
// not a null access.
SaveDataRepository& SaveDataStore::Repository() const {
    if (!_repository) throw std::logic_error("this save data store has no save files");
    return *_repository;
}

// Asks the pointer itself and not Repository(), so a store without save files answers nothing here
// and does not throw.
std::optional<std::string> SaveDataStore::UnusableSaveLocation() const {
    return _repository ? _repository->UnusableLocation() : std::nullopt;
}

void SaveDataStore::LoadSettingData() { _setting = Repository().FetchSettingData(); }

platform::WriteHandle SaveDataStore::SaveSettingData(const game::Setting& setting) {
    return Repository().SaveSettingData(setting);
}

// The watchers are not touched: those made for the former game stay until InitializeUnlockManager
// and InitializeAutoSaveManager replace them.
void SaveDataStore::InitializeGameStorageData() {
    _currentGameStorage = Repository().GetInitGameStorageData();
    _currentGameStorage->Initialize();
}

bool SaveDataStore::HasSaveData() { return Repository().HasSaveDataList(); }

std::optional<SaveDisplay> SaveDataStore::FetchSaveDisplayData(int slot) {
    SaveDataRepository& repository = Repository();
    std::optional<SaveDisplay> summary = repository.FetchSaveDisplay(slot);
    if (!summary) return std::nullopt;
    // A state may be large: listing only looks for its file, and reads it (once) only when the
    // summary beside it is older.
    SaveDataRepository::FileState state = repository.GameStorageDataFileState(slot);
    // The age is asked only when the state file is present, as the short-circuit skips it
    // otherwise.
    if (state == SaveDataRepository::FileState::Present && repository.IsSaveDisplayOlderThanGameStorage(slot)) {
        SaveDataRepository::RebuiltSaveDisplay rebuilt = repository.RebuildSaveDisplay(slot);
        // Rebuilding reads the file, so its finding replaces the earlier one: a state that was
        // Present may turn out Unreadable, and the switch below then lists the slot as empty.
        state = rebuilt.stateFile;
        // When the state is present but no new summary came back, control falls through to the
        // switch and the older summary is returned.
        if (state == SaveDataRepository::FileState::Present && rebuilt.summary) return rebuilt.summary;
    }
    switch (state) {
        case SaveDataRepository::FileState::Present:
            return summary;
        case SaveDataRepository::FileState::Absent:
            platform::Log::Warning(
                "#Save# SaveDisplay exists but GameStorageData is missing (slot {0}). Cleaning up orphaned data.",
                slot);
            // A storage failure during clean-up is only logged, so listing the remaining slots
            // goes on; the slot counts as empty either way.
            try {
                repository.DeleteSaveData(slot);
            } catch (const platform::StorageException& error) {
                platform::Log::Warning("#Save# slot {} could not be cleaned up: {}", slot, error.what());
            }
            return std::nullopt;
        // Nothing is deleted here, unlike for Absent: the file still exists.
        case SaveDataRepository::FileState::Keyless:
        case SaveDataRepository::FileState::Unreadable:
            break;
    }
    platform::Log::Warning("#Save# the game state of slot {} cannot be read; the slot is listed as empty", slot);
    return std::nullopt;
}

std::vector<std::optional<SaveDisplay>> SaveDataStore::FetchSaveDisplayDataRange(int start, int count) {
    std::vector<std::optional<SaveDisplay>> page;
    // Returning early also keeps a negative count from becoming a huge size in the cast below.
    if (count <= 0) return page;
    page.reserve(static_cast<std::size_t>(count));
    // The page grows by one entry per slot, empty or not, so the index maps back to the slot:
    // start 4 and count 3 give slots 4, 5 and 6.
    for (int slot = start; static_cast<int>(page.size()) < count; ++slot) page.push_back(FetchSaveDisplayData(slot));
    return page;
}

platform::Task<bool> SaveDataStore::LoadGameStorage(int slot, platform::CancellationToken ct) {
    // Read while the previous game is still current; its first set-up has run by then.
    std::shared_ptr<GameStorage> loaded = Repository().FetchGameStorageData(slot);
    // Leaving before the assignment is what keeps the current game untouched.
    if (!loaded) co_return false;
    _currentGameStorage = loaded;
    // Parts of the set-up read the current game (the town takes its story progress), so only
    // this second run gives the loaded slot its own world.
    _currentGameStorage->Initialize();
    // The new game is already current and set up when this wait begins, so a cancellation here
    // does not bring the former one back.
    co_await platform::Yield(ct);
    co_return true;
}

platform::WriteHandle SaveDataStore::SaveGameStorage(int slot, std::shared_ptr<GameStorage> storage) {
    // Fetched before the announcement, so a store without save files throws before any observer is
    // told of a write.
    SaveDataRepository& repository = Repository();
    _onBeforeSaveGameStorage.OnNext(slot);
    return repository.SaveGameStorageData(slot, storage);
}

SaveDisplay SaveDataStore::CreateDisplaySaveData(std::int32_t index, std::int32_t dateCount, bool isStoryClear,
                                                 bool isGameClear, std::int64_t money, std::int32_t fanCount) const {
    return Repository().CreateDisplaySaveData(index, dateCount, isStoryClear, isGameClear, money, fanCount);
}

platform::WriteHandle SaveDataStore::SaveSaveDisplayData(int slot, const SaveDisplay& summary) {
    return Repository().SaveSaveDisplayData(slot, summary);
}

void SaveDataStore::InitializeUnlockManager(std::map<GameAchievementName, std::string> achievementTitleKeys) {
    _unlockManager.Dispose();
    // Cleared before the checks below, so if one throws, UnlockManager() gives null and not the
    // disposed service.
    _unlockManager = {};
    const std::shared_ptr<GameStorage>& current = _currentGameStorage;
    if (!current) throw std::logic_error("no current game to watch for unlocks");
    _unlockManager = RequireWatcherFactory().CreateUnlockManager(*current, std::move(achievementTitleKeys),
                                                                 Repository().StaticData().StoryDataDictionary());
}

void SaveDataStore::InitializeAutoSaveManager() {
    _autoSaveManager.Dispose();
    _autoSaveManager = {};
    if (!_currentGameStorage) throw std::logic_error("no current game to save automatically");
    // The manager gets the system storage of the game current now, while the callback looks up the
    // current game at each save. After a change of game, call this again so that both mean the
    // same game.
    _autoSaveManager = RequireWatcherFactory().CreateAutoSaveManager(_currentGameStorage->GetSystemStorage(),
                                                                     [this] { return SaveAutoSlot(); });
}

platform::WriteHandle SaveDataStore::SaveAutoSlot() {
    // With automatic saving off or no current game, the caller gets an empty handle and nothing is
    // queued.
    if (!SaveConstants::IsAutoSaveEnabled) return {};
    std::shared_ptr<GameStorage> current = _currentGameStorage;
    if (!current) return {};
    constexpr int slot = SaveConstants::AutoSaveDataSlotNum;
    // The handle can be dropped because the summary's write fails when this one does. Observers of
    // the announcement run inside this call, so the summary values are read after it.
    SaveGameStorage(slot, current);
    const auto& system = *current->GetSystemStorage();
    const auto& items = *current->GetItemStorage();
    const SaveDisplay summary = CreateDisplaySaveData(
        slot, system.CurrentDateCount().Value(), system.IsStoryClear().Value(), system.IsGameClear().Value(),
        items.GetItemCountRP(ItemName::Item_Money).Value(), items.GetItemCountRP(ItemName::Item_Fans).Value());
    return SaveSaveDisplayData(slot, summary);
}

// Watcher pointers are kept, and the destructor calls this again, so a watcher's Dispose has to
// bear being repeated.
void SaveDataStore::Dispose() {
    _disposable.Dispose();
    _unlockManager.Dispose();
    _autoSaveManager.Dispose();
}

}  // namespace game
