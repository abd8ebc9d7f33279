/*
 * Keeps the player's settings in one file and each save slot in two, a large game state and a
 * small summary, all reached through one file service. Objects become JSON, then compressed text
 * stored under a key, and reading runs the same path backwards. Construction already touches the
 * disk: it checks the settings file and replaces it with defaults or notes that the folder cannot
 * be used. A slot is saved state first and summary second, the summary's write being chained to
 * the state's through _stateWrites. Most readers answer a missing or unreadable file with an empty
 * result or defaults; an unusable game state record throws SaveDataException.
 */
#include "Repository/Save/SaveDataRepository.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Constants/GameInfo.h"
#include "Platform/Log.h"
#include "Platform/Storage/JsonNesting.h"
#include "Platform/Storage/SaveFileService.h"
#include "Platform/Storage/StorageException.h"
#include "Repository/Save/SaveConstants.h"
#include "Repository/Save/SaveDataException.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Utilities/CompressionUtils.h"

namespace game {

using platform::StorageError;
using platform::StorageException;

namespace {

// Stands in for the clock when the constructor is given none. localtime_r fills the caller's own
// buffer, so calls on different threads do not overwrite each other's result.
std::tm CurrentLocalTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Puts the formatted slot number in place of the first "{0}", so slot 7 inserts "07" and the
// automatic slot -1 inserts "-01". The pattern must contain "{0}": otherwise find gives npos and
// replace throws std::out_of_range.
std::string SlotFileName(std::string_view pattern, int slot) {
    std::string name(pattern);
    name.replace(name.find("{0}"), 3, SaveDataRepository::FormatSlotNumber(slot));
    return name;
}

// Guards the calls that write or delete a slot: -1 and 1 to 50 pass, while 0 or 51 throws. The
// fetching methods answer a wrong slot with an empty result instead.
void RequireSlot(int slot) {
    if (!SaveConstants::IsSaveSlot(slot)) throw std::invalid_argument(fmt::format("{} is not a save slot", slot));
}

// The JSON object of a stored text, or none when the text does not give one. A text nested
// deeper than any record of ours is refused before a value is built from it.
std::optional<SaveJsonValue> ParseObject(const std::string& stored) {
    const std::string text = CompressionUtils::DecompressJson(stored);
    if (platform::IsJsonNestedDeeperThan(text)) return std::nullopt;
    SaveJsonValue json = SaveJsonValue::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, broken text comes back as a discarded value. A valid array or bare
    // number is refused as well, because the records are read by key.
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

// What stands in the way of a save file: the nearest existing entry on its path (the file itself, a
// file where a folder should be, a folder that cannot be written), or the data folder itself when
// not even that exists.
std::filesystem::path BlockingPath(const platform::SaveFileService& files, const std::string& name) {
    // For "/data/save/x.bin" where "/data/save" is a plain file, the first step reports "not a
    // folder" and the next one returns "/data/save".
    std::filesystem::path file;
    try {
        file = files.FullPath(name);
    } catch (const StorageException&) {
        return files.Root();
    }
    // The walk ends at the root, which has no relative part. Its parent is itself, so testing for
    // an empty path would loop forever.
    for (auto at = file; at.has_relative_path(); at = at.parent_path()) {
        std::error_code ec;
        // The link itself is examined, not its target, so a link pointing nowhere still counts as
        // the entry in the way.
        const auto status = std::filesystem::symlink_status(at, ec);
        // Below a file the system answers "not a folder": what is in the way lies further up.
        if (ec == std::errc::not_a_directory || ec == std::errc::no_such_file_or_directory) continue;
        // Another error, such as a refused permission, also stops the walk here, since that entry
        // is what blocks the path.
        if (ec || std::filesystem::exists(status)) return at;
    }
    return files.Root();
}

}  // namespace

// An empty clock or language function is replaced by the default, so both can be called without a
// check later. Only the service's address is kept, so the service must outlive this object. The
// repair runs in the body because it needs the language detector and the files already set.
SaveDataRepository::SaveDataRepository(std::shared_ptr<const StaticDataStore> staticData,
                                       platform::SaveFileService& files, LocalTimeSource localTime,
                                       LanguageDetector detectLanguage)
    : _staticData(std::move(staticData)),
      _files(&files),
      _localTime(localTime ? std::move(localTime) : LocalTimeSource(CurrentLocalTime)),
      _detectLanguage(detectLanguage ? std::move(detectLanguage) : LanguageDetector(Setting::DetectSystemLanguage)) {
    RepairSettingFileAtStartUp();
}

SaveDataRepository::SaveDataRepository(std::shared_ptr<const StaticDataStore> staticData)
    : _staticData(std::move(staticData)),
      _localTime(CurrentLocalTime),
      _detectLanguage(Setting::DetectSystemLanguage) {
    RepairSettingFileAtStartUp();
}

// Without a service given at construction, the shared instance is looked up on each call.
platform::SaveFileService& SaveDataRepository::Files() const {
    return _files ? *_files : platform::SaveFileService::Instance();
}

// ---- names ----

std::string SaveDataRepository::FormatSlotNumber(int slot) {
    // Two digits at least, the sign in front of them: -1 is "-01".
    if (slot < 0) return "-" + fmt::format("{:02d}", -static_cast<long long>(slot));
    // Two is a minimum width: 7 gives "07", 50 gives "50" and 123 would give "123".
    return fmt::format("{:02d}", slot);
}

std::string SaveDataRepository::SettingDataPath() {
    return fmt::format("{}/{}", k_MountNameFolder, k_SettingDataSaveKeyName);
}

std::string SaveDataRepository::GameStorageDataPath(int slot) {
    return fmt::format("{}/{}/{}", k_MountNameFolder, k_GameStorageDataSaveKeyName,
                       SlotFileName(k_GameStorageDataFileName, slot));
}

std::string SaveDataRepository::SaveDisplayPath(int slot) {
    return fmt::format("{}/{}/{}", k_MountNameFolder, k_SaveDisplayKeyName, SlotFileName(k_SaveDisplayFileName, slot));
}

// ---- file access ----

SaveDataRepository::FileState SaveDataRepository::Probe(std::string_view key, const std::string& path) const {
    try {
        if (!Files().FileExists(path)) return FileState::Absent;
        // A file that exists without its key is kept apart from a missing one, because
        // IsValidSaveData deletes the other half of a slot only when a file is Absent.
        return Files().KeyExists(key, path) ? FileState::Present : FileState::Keyless;
    } catch (const StorageException& error) {
        platform::Log::Warning("#Save# cannot check {}: {}", path, error.what());
        return FileState::Unreadable;
    }
}

// A damaged file in the way is kept aside and the file written afresh, off the frame with the write.
platform::WriteHandle SaveDataRepository::WriteValue(std::string_view key, const std::string& text,
                                                     const std::string& path, platform::WriteHandle after) {
    // The returned handle stands for this write, and a handle passed as after puts the write
    // behind an earlier one.
    return Files().Save(key, text, path, std::move(after), platform::SaveFileService::OverDamaged::KeepAside);
}

// Takes a function instead of finished text, so that costly dumping and compressing can be left to
// the service.
platform::WriteHandle SaveDataRepository::WriteValue(std::string_view key, std::function<std::string()> makeText,
                                                     const std::string& path, platform::WriteHandle after) {
    return Files().Save(key, std::move(makeText), path, std::move(after),
                        platform::SaveFileService::OverDamaged::KeepAside);
}

// The blocking form, used by the start-up repair, which must know at once whether the folder takes
// writes.
void SaveDataRepository::WriteNow(std::string_view key, const std::string& text, const std::string& path) {
    const platform::WriteHandle written = Files().Save(key, text, path);
    // This waits for the service's pending writes, not just this one. Without it, Failed() could
    // be asked before the write had run.
    Files().WaitForWrites();
    // The stored error is thrown again on the calling thread, so the caller's catch for
    // StorageException sees it like a direct failure.
    if (written && written->Failed()) std::rethrow_exception(written->Error());
}

std::optional<std::string> SaveDataRepository::ReadValue(std::string_view key, const std::string& path,
                                                         std::string_view what) const {
    // No file, no key and a failed read all give none; only the failed read is logged. Callers
    // that must tell these cases apart use Probe or load the file themselves.
    try {
        if (!Files().FileExists(path)) return std::nullopt;
        // One read: a file without the key answers so itself.
        return Files().Load(key, path);
    } catch (const StorageException& error) {
        if (error.Error() == StorageError::KeyNotFound) return std::nullopt;
        platform::Log::Warning("#Save# cannot read the {} ({}): {}", what, path, error.what());
        return std::nullopt;
    }
}

// ---- settings ----

game::Language SaveDataRepository::DetectInitialLanguage() const {
    // A language must come out even when detection throws, since the default settings are built
    // from it during construction.
    try {
        return _detectLanguage();
    } catch (const std::exception&) {
        return game::Language::en;
    }
}

Setting SaveDataRepository::GetInitSettingData() const {
    return Setting::CreateDefault(GameInfo::Version, DetectInitialLanguage());
}

namespace {
// The counterpart of ParseObject: what is dumped and compressed here is decompressed and parsed
// there.
std::string StoredText(const Setting& setting) {
    SaveJsonValue json = SaveJsonValue::object();
    setting.WriteJson(json);
    return CompressionUtils::CompressJson(json.dump());
}
}  // namespace

// Three outcomes: a file with its key stays as it is, a missing, keyless or damaged one gives way
// to defaults, and an unusable location is marked and left alone. Storage errors are caught here,
// as one escaping would make the constructor fail.
void SaveDataRepository::RepairSettingFileAtStartUp() {
    const std::string path = SettingDataPath();
    const std::string defaults = StoredText(GetInitSettingData());
    try {
        if (Files().FileExists(path)) {
            if (Files().KeyExists(k_SettingDataSaveKeyName, path)) {
                // Settings that read back do not say the folder takes writes: a folder that can
                // be read but not written would otherwise be found out only by the first save.
                if (auto refused = Files().ProbeWritable(path))
                    MarkUnusable(*refused, Files().FullPath(path).parent_path().string());
                // Only the presence of the key was checked. Whether its text is a settings record
                // is found out later by FetchSettingData.
                return;
            }
            // Moving the file away comes before the write, so its content survives under the
            // backup name.
            const auto backup = Files().MoveToBackup(path);
            platform::Log::Warning("#Save# the settings file holds no settings; it is kept as {} and the defaults are "
                                   "written",
                                   backup.filename().string());
        }
        // Reached with no file at all or after a keyless one was moved away. A failure here lands
        // in the catch below.
        WriteNow(k_SettingDataSaveKeyName, defaults, path);
        return;
    } catch (const StorageException& error) {
        if (error.Error() != StorageError::Damaged) {
            // Not damaged but unusable (cannot be opened, a folder in its place, no folder to write
            // in): nothing is moved or written over, and the game runs on the settings in memory.
            MarkUnusable(error.what());
            return;
        }
        platform::Log::Warning("#Save# the settings file cannot be read ({}); the defaults are written", error.what());
    }
    // Only a damaged file gets here. The move comes first: if it throws, the write is skipped and
    // the damaged file is not replaced.
    try {
        const auto backup = Files().MoveToBackup(path);
        platform::Log::Warning("#Save# the damaged settings file is kept as {}", backup.filename().string());
        WriteNow(k_SettingDataSaveKeyName, defaults, path);
    } catch (const StorageException& error) {
        MarkUnusable(error.what());
    }
}

// Callers that know the folder pass it, as when the settings read well but the folder refuses
// writes. Otherwise the path is searched for the entry in the way. The location is set before the
// log line, which reads it.
void SaveDataRepository::MarkUnusable(const std::string& reason, std::optional<std::string> location) {
    _unusableLocation = location ? std::move(*location) : BlockingPath(Files(), SettingDataPath()).string();
    platform::Log::Error("#Save# nothing can be saved in {} ({}); the game runs on the settings in memory",
                         *_unusableLocation, reason);
}

platform::WriteHandle SaveDataRepository::SaveSettingData(const Setting& setting) {
    // The text is made before the call returns, so later changes to the setting object do not
    // reach this write.
    return WriteValue(k_SettingDataSaveKeyName, StoredText(setting), SettingDataPath());
}

// Used when the file turns out damaged while being fetched. The caller gets defaults whether or
// not the backup and the write succeed.
std::shared_ptr<Setting> SaveDataRepository::RecoverDamagedSettings(const std::string& reason) {
    const std::string path = SettingDataPath();
    auto defaults = std::make_shared<Setting>(GetInitSettingData());
    // Stays in the log message when there was no file to move or the move failed.
    std::string kept = "nowhere";
    try {
        if (Files().FileExists(path)) kept = Files().MoveToBackup(path).filename().string();
        // The write is not waited for, as the defaults are handed back from memory. If the move
        // above throws, this line is skipped.
        Files().Save(k_SettingDataSaveKeyName, StoredText(*defaults), path);
    } catch (const StorageException& error) {
        platform::Log::Warning("#Save# the default settings could not be written back: {}", error.what());
    }
    platform::Log::Warning("#Save# the settings file is damaged ({}); it is kept as {} and the defaults are used",
                           reason, kept);
    return defaults;
}

// Gives a usable object in every handled case, never null. A missing file or key yields defaults
// without writing anything.
std::shared_ptr<Setting> SaveDataRepository::FetchSettingData() {
    const std::string path = SettingDataPath();
    std::string stored;
    try {
        if (!Files().FileExists(path) || !Files().KeyExists(k_SettingDataSaveKeyName, path)) {
            return std::make_shared<Setting>(GetInitSettingData());
        }
        stored = Files().Load(k_SettingDataSaveKeyName, path);
    } catch (const StorageException& error) {
        // Only damage leads to replacing the file. With other errors, such as a file that cannot
        // be opened, it is left untouched and the defaults serve for now.
        if (error.Error() == StorageError::Damaged) return RecoverDamagedSettings(error.what());
        platform::Log::Warning("#Save# cannot read the settings ({}); the defaults are used", error.what());
        return std::make_shared<Setting>(GetInitSettingData());
    }
    std::optional<SaveJsonValue> json = ParseObject(stored);
    if (!json) return RecoverDamagedSettings("its text is not a settings record");
    // Keys that are missing take the defaults; the version is always the running one.
    return std::make_shared<Setting>(Setting::FromJson(*json, GetInitSettingData(), GameInfo::Version));
}

// ---- slots ----

SaveDataRepository::FileState SaveDataRepository::GameStorageDataState(int slot) {
    return Probe(k_GameStorageDataSaveKeyName, GameStorageDataPath(slot));
}

SaveDataRepository::FileState SaveDataRepository::SaveDisplayState(int slot) {
    return Probe(k_SaveDisplayKeyName, SaveDisplayPath(slot));
}

// Keyless and Unreadable count as no data here; use GameStorageDataState to tell them from Absent.
bool SaveDataRepository::HasGameStorageData(int slot) { return GameStorageDataState(slot) == FileState::Present; }

// Looks only for the file, not the key, so a keyless file counts as Present here but as Keyless in
// GameStorageDataState.
SaveDataRepository::FileState SaveDataRepository::GameStorageDataFileState(int slot) const {
    const std::string path = GameStorageDataPath(slot);
    try {
        return Files().FileExists(path) ? FileState::Present : FileState::Absent;
    } catch (const StorageException& error) {
        platform::Log::Warning("#Save# cannot check {}: {}", path, error.what());
        return FileState::Unreadable;
    }
}

// More than a query: a slot with one good file and the other one absent loses the good one too.
// With a summary present and the state absent, the summary is deleted; with a summary present and
// the state Unreadable or Keyless, both stay.
bool SaveDataRepository::IsValidSaveData(int slot) {
    const FileState summary = SaveDisplayState(slot);
    const FileState state = GameStorageDataState(slot);
    if (summary == FileState::Present && state == FileState::Present) return true;
    if (summary == FileState::Absent && state == FileState::Absent) return false;
    // Half a slot is cleaned up only when its other file is certainly gone; anything the service
    // could not tell about is left for the player's next try.
    const bool half = (summary == FileState::Present && state == FileState::Absent) ||
                      (state == FileState::Present && summary == FileState::Absent);
    if (half) {
        platform::Log::Warning("#Save# slot {} holds only one of its two files; it is cleaned up", slot);
        DeleteCorruptedSaveData(slot);
    } else {
        platform::Log::Warning("#Save# slot {} has a file that cannot be read; it is left as it is", slot);
    }
    return false;
}

void SaveDataRepository::DeleteCorruptedSaveData(int slot) {
    for (const std::string& path : {SaveDisplayPath(slot), GameStorageDataPath(slot)}) {
        // The try sits inside the loop so that a failure on the summary still lets the state file
        // be deleted.
        try {
            if (Files().FileExists(path)) Files().DeleteFile(path);
        } catch (const StorageException&) {
            // Clean-up is best effort: the slot already reads as empty.
        }
    }
}

// Stops at the first valid slot, the automatic one being tried first. Each slot visited on the way
// goes through IsValidSaveData and may be cleaned up.
bool SaveDataRepository::HasSaveDataList() {
    if (IsValidSaveData(SaveConstants::AutoSaveDataSlotNum)) return true;
    for (int slot = SaveConstants::SaveDataStartSlotNum; slot <= SaveConstants::SaveDataEndSlotNum; ++slot) {
        if (IsValidSaveData(slot)) return true;
    }
    return false;
}

platform::WriteHandle SaveDataRepository::SaveGameStorageData(int slot, const std::shared_ptr<GameStorage>& storage) {
    RequireSlot(slot);
    if (!storage) throw std::invalid_argument(fmt::format("no game state to save in slot {}", slot));
    // The game as it is now; its text and compression are made off the frame.
    auto makeText = [json = std::make_shared<const SaveJsonValue>(storage->ToJson())] {
        // The lambda holds the JSON through a shared pointer, so copying it into a std::function
        // does not copy a whole game state. The tree is const and separate from the running game,
        // which can go on changing.
        return CompressionUtils::CompressJson(json->dump());
    };
    platform::WriteHandle written = WriteValue(k_GameStorageDataSaveKeyName, makeText, GameStorageDataPath(slot));
    // Remembered so that the next summary of this slot can be put behind it. A second state save
    // before that summary replaces the handle with the newer one.
    _stateWrites[slot] = written;
    return written;
}

// Null means there is nothing to load: a wrong slot, no file, no key or a failed read. Data that
// was read but cannot become a game throws SaveDataException, so callers have to handle both.
std::shared_ptr<GameStorage> SaveDataRepository::FetchGameStorageData(int slot) {
    if (!SaveConstants::IsSaveSlot(slot)) return nullptr;
    std::optional<std::string> stored =
        ReadValue(k_GameStorageDataSaveKeyName, GameStorageDataPath(slot), fmt::format("game state of slot {}", slot));
    if (!stored) return nullptr;
    std::optional<SaveJsonValue> json = ParseObject(*stored);
    if (!json) {
        platform::Log::Warning("#Save# the game state of slot {} is not a readable record", slot);
        throw SaveDataException::FailedToLoad(slot);
    }
    std::shared_ptr<GameStorage> storage;
    try {
        storage = GameStorage::FromJson(*json);
        // Set-up belongs inside the try: a record that parses but fails here is reported as the
        // same load failure, and no half-built game is returned.
        storage->Initialize();
    } catch (const std::exception& error) {
        platform::Log::Warning("#Save# the game state of slot {} cannot be set up: {}", slot, error.what());
        throw SaveDataException::FailedToLoad(slot);
    }
    return storage;
}

// Call it after SaveGameStorageData for the same slot; only then is there a state write for the
// summary to wait on.
platform::WriteHandle SaveDataRepository::SaveSaveDisplayData(int slot, const SaveDisplay& summary) {
    RequireSlot(slot);
    SaveJsonValue json = SaveJsonValue::object();
    summary.WriteJson(json);
    // A summary describes a state that reached the disk before it.
    platform::WriteHandle state;
    if (auto it = _stateWrites.find(slot); it != _stateWrites.end()) {
        // The handle is taken out of the map, so one state write is used by one summary. A later
        // summary without a new state save passes a null handle and has nothing to follow.
        state = std::move(it->second);
        _stateWrites.erase(it);
    }
    auto makeText = [json = std::make_shared<const SaveJsonValue>(std::move(json))] {
        return CompressionUtils::CompressJson(json->dump());
    };
    return WriteValue(k_SaveDisplayKeyName, makeText, SaveDisplayPath(slot), std::move(state));
}

// Unlike the game state, an unreadable summary does not throw, so one bad record cannot stop a
// whole list of slots from being shown.
std::optional<SaveDisplay> SaveDataRepository::FetchSaveDisplay(int slot) {
    if (!SaveConstants::IsSaveSlot(slot)) return std::nullopt;
    std::optional<std::string> stored =
        ReadValue(k_SaveDisplayKeyName, SaveDisplayPath(slot), fmt::format("summary of slot {}", slot));
    if (!stored) return std::nullopt;
    std::optional<SaveJsonValue> json = ParseObject(*stored);
    if (!json) {
        platform::Log::Warning("#Save# the summary of slot {} is not a readable record; the slot is listed as empty",
                               slot);
        return std::nullopt;
    }
    SaveDisplay summary;
    summary.ReadJson(*json);
    return summary;
}

// Tells whether the summary on disk may describe an earlier game than the state beside it, which
// RebuildSaveDisplay can then make good.
bool SaveDataRepository::IsSaveDisplayOlderThanGameStorage(int slot) const {
    if (!SaveConstants::IsSaveSlot(slot)) return false;
    // A summary on its way to the disk follows the state it describes; a state on its way is newer
    // than any summary already there.
    if (Files().HasQueuedChange(SaveDisplayPath(slot))) return false;
    const auto summary = Files().LastWriteTime(SaveDisplayPath(slot));
    // Asked before the state's file time, because that time still belongs to the old file while
    // the new one is waiting. Without a summary there is nothing to be older.
    if (Files().HasQueuedChange(GameStorageDataPath(slot))) return summary.has_value();
    const auto state = Files().LastWriteTime(GameStorageDataPath(slot));
    // Both files must exist, and equal times count as up to date. A summary from 10:00 beside a
    // state from 10:05 gives true.
    return summary && state && *summary < *state;
}

// Makes a summary from the game state itself. The result carries the state file's condition along
// with the summary, which is filled in only if everything worked.
SaveDataRepository::RebuiltSaveDisplay SaveDataRepository::RebuildSaveDisplay(int slot) {
    RebuiltSaveDisplay result;
    if (!SaveConstants::IsSaveSlot(slot)) return result;
    const std::string statePath = GameStorageDataPath(slot);
    std::string stored;
    try {
        // The one read of the state: a large one takes seconds.
        stored = Files().Load(k_GameStorageDataSaveKeyName, statePath);
    } catch (const StorageException& error) {
        // No file and no key are ordinary answers and are not logged; other errors become
        // Unreadable with a warning.
        switch (error.Error()) {
            case StorageError::FileNotFound: result.stateFile = FileState::Absent; break;
            case StorageError::KeyNotFound: result.stateFile = FileState::Keyless; break;
            default:
                platform::Log::Warning("#Save# cannot read the game state of slot {} ({}): {}", slot, statePath,
                                       error.what());
                result.stateFile = FileState::Unreadable;
                break;
        }
        return result;
    }
    // Set before parsing, so a file whose text is broken comes back as Present without a summary,
    // distinct from a missing file.
    result.stateFile = FileState::Present;
    std::optional<SaveJsonValue> json = ParseObject(stored);
    if (!json) return result;
    std::shared_ptr<GameStorage> storage;
    try {
        storage = GameStorage::FromJson(*json);
    } catch (const std::exception& error) {
        platform::Log::Warning("#Save# the summary of slot {} cannot be made again: {}", slot, error.what());
        return result;
    }
    // Only the two records the summary reads are set up; the map's set-up touches the world.
    std::int32_t days = 0;
    // These starting values stand when the state holds no system record, giving a summary of day 0
    // with nothing cleared. Money and fans work the same way.
    bool storyClear = false, gameClear = false;
    if (const auto& system = storage->GetSystemStorage()) {
        system->Initialize();
        days = system->CurrentDateCount().Value();
        storyClear = system->IsStoryClear().Value();
        gameClear = system->IsGameClear().Value();
    }
    std::int64_t money = 0;
    std::int32_t fans = 0;
    if (const auto& items = storage->GetItemStorage()) {
        // The record is initialized before its counts are read, as with the system record above.
        items->Initialize();
        money = items->GetItemCountRP(ItemName::Item_Money).Value();
        fans = items->GetItemCountRP(ItemName::Item_Fans).Value();
    }
    // Saved when its state was written, not now.
    std::tm local = _localTime();
    if (const auto written = Files().LastWriteTime(statePath)) {
        // File times use their own clock, so the time is converted to the system clock and its
        // precision before to_time_t can take it.
        const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(*written));
        const std::time_t time = std::chrono::system_clock::to_time_t(system);
        // Replaces the current time taken above, which remains only when the file's write time
        // cannot be had.
        localtime_r(&time, &local);
    }
    char text[32] = {};
    const std::string format(SaveDateFormat);
    std::strftime(text, sizeof text, format.c_str(), &local);
    // Only shown, not written: reading the slots never changes a file, and the next save of the
    // slot writes a summary of its own.
    platform::Log::Warning("#Save# the summary of slot {} is older than its game state; it is read from the state", slot);
    result.summary = SaveDisplay(slot, days, storyClear, gameClear, text, money, fans);
    return result;
}

// The state goes first: should the second delete fail, a lone summary remains, which
// IsValidSaveData later treats as half a slot. Errors are not caught here, unlike in
// DeleteCorruptedSaveData.
void SaveDataRepository::DeleteSaveData(int slot) {
    RequireSlot(slot);
    Files().DeleteFile(GameStorageDataPath(slot));
    Files().DeleteFile(SaveDisplayPath(slot));
}

std::shared_ptr<GameStorage> SaveDataRepository::GetInitGameStorageData() const {
    // The static data is dereferenced without a check, so the repository must have been built with
    // a non-null store for new games.
    return GameStorage::CreateInitial(*_staticData);
}

// Stamps the summary with the current time from _localTime, for a game being saved now.
// RebuildSaveDisplay uses the state file's write time instead, in the same format.
SaveDisplay SaveDataRepository::CreateDisplaySaveData(std::int32_t index, std::int32_t dateCount, bool isStoryClear,
                                                      bool isGameClear, std::int64_t money,
                                                      std::int32_t fanCount) const {
    const std::tm local = _localTime();
    char text[32] = {};
    const std::string format(SaveDateFormat);
    std::strftime(text, sizeof text, format.c_str(), &local);
    return SaveDisplay(index, dateCount, isStoryClear, isGameClear, text, money, fanCount);
}

}  // namespace game
