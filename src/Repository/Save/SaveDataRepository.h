#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Storage/SaveWriteQueue.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/SaveDisplay.h"

namespace game::platform {
class SaveFileService;
}

namespace game {

class GameStorage;
class Setting;
class StaticDataStore;

// The only code that touches save files: the settings file and, per slot, the game state and its
// summary, each one compressed JSON text under one key. Reads never lose a file: a file that
// cannot be read is left in place (or moved aside as a backup before a fresh one replaces it),
// and a slot is cleaned up as half only when its other file is certainly gone.
class SaveDataRepository {
public:
    static constexpr std::string_view k_MountNameFolder = "SaveData";
    static constexpr std::string_view k_SettingDataSaveKeyName = "SettingData";
    static constexpr std::string_view k_GameStorageDataSaveKeyName = "GameStorageData";
    static constexpr std::string_view k_SaveDisplayKeyName = "SaveDisplay";
    static constexpr std::string_view k_GameStorageDataFileName = "GameStorageData{0}";
    static constexpr std::string_view k_SaveDisplayFileName = "SaveDisplay{0}";

    // How `_saveDate` is written: a fixed form, so a save reads the same in every language.
    static constexpr std::string_view SaveDateFormat = "%Y/%m/%d %H:%M:%S";

    // What one file of a slot holds, as far as the save-file service can tell.
    enum class FileState {
        Present,     // the file is there and holds its key
        Absent,      // there is no such file
        Keyless,     // the file is whole but lacks its key
        Unreadable,  // the service could not tell (damaged file, refused read)
    };

    // The current local date and time; tests give a fixed one.
    using LocalTimeSource = std::function<std::tm()>;
    using LanguageDetector = std::function<game::Language()>;

    // Repairs the settings file (writes the defaults when none is usable). A settings path or data
    // folder that cannot be used is left as it is and reported by UnusableLocation; the game then
    // runs on the settings in memory. `files` must outlive the repository.
    SaveDataRepository(std::shared_ptr<const StaticDataStore> staticData, platform::SaveFileService& files,
                       LocalTimeSource localTime = {}, LanguageDetector detectLanguage = {});
    // Over the game's save folder: the process's service is looked up at every use, since a change
    // of the data folder replaces it.
    explicit SaveDataRepository(std::shared_ptr<const StaticDataStore> staticData);

    SaveDataRepository(const SaveDataRepository&) = delete;
    SaveDataRepository& operator=(const SaveDataRepository&) = delete;

    // Holds nothing to release.
    void Dispose() {}

    // Where saving failed at start-up (the settings file, or what stands in its way), when it did:
    // then nothing the player changes can be kept.
    const std::optional<std::string>& UnusableLocation() const { return _unusableLocation; }
    // Writes reach the disk off the frame, in the order asked; each answers a handle that tells how
    // it ended. Reads see a write as soon as it is asked for.

    // ---- settings ----
    platform::WriteHandle SaveSettingData(const Setting& setting);
    // Missing or unreadable: the defaults. A damaged file is kept beside as a backup and the
    // defaults are written in its place. Volumes and enumerations are brought into range.
    std::shared_ptr<Setting> FetchSettingData();

    // ---- slots ----
    // Whether the automatic slot or any manual slot holds a whole save; half slots met on the way
    // are cleaned up.
    bool HasSaveDataList();
    bool HasGameStorageData(int slot);
    FileState GameStorageDataState(int slot);
    FileState SaveDisplayState(int slot);
    // Whether the slot's game state file is there, without reading it: Present means only that.
    FileState GameStorageDataFileState(int slot) const;

    // Writes throw std::invalid_argument for a number that is no save slot, and StorageException
    // when the write is refused; a write the disk fails ends its handle with the error (the
    // previous file then stays whole). The game state is taken now and turned into text off the
    // frame.
    platform::WriteHandle SaveGameStorageData(int slot, const std::shared_ptr<GameStorage>& storage);
    // Nothing when the slot is empty or its file cannot be read; a set-up state otherwise. A stored
    // text that does not give a game state raises SaveDataException ("Failed to load save data
    // from slot {0}") and leaves the file as it is.
    std::shared_ptr<GameStorage> FetchGameStorageData(int slot);
    // Written only once the slot's game state asked for before it has reached the disk; when that
    // write failed, this one fails with it and the previous summary stays.
    platform::WriteHandle SaveSaveDisplayData(int slot, const SaveDisplay& summary);
    // Nothing when the slot is empty or its summary cannot be read (logged).
    std::optional<SaveDisplay> FetchSaveDisplay(int slot);
    // Game state first, then summary; errors of the service reach the caller.
    void DeleteSaveData(int slot);
    // The state is written before its summary, so a summary last written before its state is the
    // previous save's (the game stopped between the two writes).
    bool IsSaveDisplayOlderThanGameStorage(int slot) const;
    // A summary made from the slot's state, which is read once, stamped with the state's time. The
    // state file's state says what the read found; the summary is none when the state's text gives
    // no game state (the old summary then stays, and loading tells the player).
    struct RebuiltSaveDisplay {
        FileState stateFile = FileState::Absent;
        std::optional<SaveDisplay> summary;
    };
    RebuiltSaveDisplay RebuildSaveDisplay(int slot);

    std::shared_ptr<GameStorage> GetInitGameStorageData() const;
    SaveDisplay CreateDisplaySaveData(std::int32_t index, std::int32_t dateCount, bool isStoryClear, bool isGameClear,
                                      std::int64_t money, std::int32_t fanCount) const;

    const StaticDataStore& StaticData() const { return *_staticData; }

    // "-01" for the automatic slot, "07" for slot 7.
    static std::string FormatSlotNumber(int slot);
    static std::string SettingDataPath();
    static std::string GameStorageDataPath(int slot);
    static std::string SaveDisplayPath(int slot);

private:
    void RepairSettingFileAtStartUp();
    void MarkUnusable(const std::string& reason, std::optional<std::string> location = std::nullopt);
    std::shared_ptr<Setting> RecoverDamagedSettings(const std::string& reason);
    bool IsValidSaveData(int slot);
    void DeleteCorruptedSaveData(int slot);
    Setting GetInitSettingData() const;
    game::Language DetectInitialLanguage() const;

    FileState Probe(std::string_view key, const std::string& path) const;
    // Saves one value; a damaged file in the way is moved aside first instead of blocking the write.
    platform::WriteHandle WriteValue(std::string_view key, const std::string& text, const std::string& path,
                                     platform::WriteHandle after = {});
    platform::WriteHandle WriteValue(std::string_view key, std::function<std::string()> makeText,
                                     const std::string& path, platform::WriteHandle after = {});
    // A start-up write whose end the start waits for: its failure reaches the caller.
    void WriteNow(std::string_view key, const std::string& text, const std::string& path);
    std::optional<std::string> ReadValue(std::string_view key, const std::string& path, std::string_view what) const;

    platform::SaveFileService& Files() const;

    std::shared_ptr<const StaticDataStore> _staticData;
    // None: the process's service.
    platform::SaveFileService* _files = nullptr;
    LocalTimeSource _localTime;
    LanguageDetector _detectLanguage;
    std::optional<std::string> _unusableLocation;
    // Per slot, the game state write that the next summary write waits for.
    std::map<int, platform::WriteHandle> _stateWrites;
};

}  // namespace game
