#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Storage/AtomicFileWriter.h"

namespace game::platform {

// The key/value save-file service. A file name such as "SaveData/SettingData" is relative to the
// service's root and gets FileExtension appended; each file holds one JSON object of key -> string.
// Failures throw StorageException; its Error() tells missing (FileNotFound, KeyNotFound) from
// damaged (Damaged) and from a refused name (InvalidArgument).
class SaveFileService {
public:
    static constexpr std::string_view FileExtension = ".sav";
    // The first backup of a file; later ones are numbered (BackupFile).
    static constexpr std::string_view BackupSuffix = ".damaged";

    explicit SaveFileService(std::filesystem::path root);

    // The service over DataFolder::Root(); follows a later DataFolder::SetRoot.
    static SaveFileService& Instance();

    const std::filesystem::path& Root() const { return _root; }

    // True when the file is there. Throws for a refused name, and (Io) when the system cannot tell.
    bool FileExists(std::string_view path) const;
    // False when the file is missing; throws Damaged when it cannot be read as a save file.
    bool KeyExists(std::string_view key, std::string_view path) const;
    // Sets the key, keeping the other keys of the file. Refuses to write over a damaged file.
    void Save(std::string_view key, std::string_view value, std::string_view path);
    std::string Load(std::string_view key, std::string_view path) const;
    // Returns false when there was nothing to delete.
    bool DeleteFile(std::string_view path);
    // When the file was last written; none when it is missing or the system cannot tell.
    std::optional<std::filesystem::file_time_type> LastWriteTime(std::string_view path) const;
    // Moves a file aside under a backup name of its own (BackupSuffix, then numbered; an older
    // backup is never replaced) so a damaged file can be kept for inspection while a fresh one
    // takes its place. Returns the backup's full path.
    std::filesystem::path MoveToBackup(std::string_view path);

    // The file behind a name; throws InvalidArgument for a name that would leave the root.
    std::filesystem::path FullPath(std::string_view path) const;

    void SetWriteFaultHookForTests(AtomicFileWriter::FaultHook hook) { _faultHook = std::move(hook); }

private:
    std::filesystem::path _root;
    AtomicFileWriter::FaultHook _faultHook;
};

}  // namespace game::platform
