#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Storage/AtomicFileWriter.h"
#include "Platform/Storage/SaveWriteQueue.h"

namespace game::platform {

// The key/value save-file service. A file name such as "SaveData/SettingData" is relative to the
// service's root and gets FileExtension appended; each file holds one JSON object of key -> string.
// Failures throw StorageException; its Error() tells missing (FileNotFound, KeyNotFound) from
// damaged (Damaged) and from a refused name (InvalidArgument).
//
// Writes and deletions go to a queue and reach the disk in order on a thread of their own; every
// read sees them as soon as they are asked for. The disk's own errors come back through the
// WriteHandle (and are logged on the next call); refusals of the call itself still throw at once.
class SaveFileService {
public:
    static constexpr std::string_view FileExtension = ".sav";
    // The first backup of a file; later ones are numbered (BackupFile).
    static constexpr std::string_view BackupSuffix = ".damaged";
    using WriteMode = SaveWriteQueue::Mode;
    using ValueMaker = std::function<std::string()>;
    // What a write does when the file it goes over is damaged: fail (the file stays as it is), or
    // move it aside under a backup name (MoveToBackup) and write the file afresh.
    enum class OverDamaged { Refuse, KeepAside };
    // Where a queued write takes the file's other keys from.
    struct Base {
        enum class From { Nothing, Queued, Disk } from = From::Nothing;
        std::shared_ptr<const PendingBytes> queued;  // Queued: the write queued before it
    };

    // Without a mode, the process's (DefaultWriteMode).
    explicit SaveFileService(std::filesystem::path root, std::optional<WriteMode> mode = {});
    // Finishes every queued write first.
    ~SaveFileService();
    SaveFileService(const SaveFileService&) = delete;
    SaveFileService& operator=(const SaveFileService&) = delete;

    // The service over DataFolder::Root(); follows a later DataFolder::SetRoot.
    static SaveFileService& Instance();
    // Waits for the writes of the process's service, if there is one (the end of the game).
    static void FinishInstanceWrites();
    // Background for the game; test processes run writes inline so their frames stay deterministic.
    static void SetDefaultWriteMode(WriteMode mode);
    static WriteMode DefaultWriteMode();

    const std::filesystem::path& Root() const { return _root; }

    // True when the file is there. Throws for a refused name, and (Io) when the system cannot tell.
    bool FileExists(std::string_view path) const;
    // False when the file is missing; throws Damaged when it cannot be read as a save file.
    bool KeyExists(std::string_view key, std::string_view path) const;
    // Sets the key, keeping the other keys of the file; they are read off the frame, with the write.
    // A damaged file is never written over: the write fails (through its handle) unless asked to
    // keep the damaged file aside first.
    // `after`: a write that must have reached the disk for this one to be written at all.
    WriteHandle Save(std::string_view key, std::string_view value, std::string_view path, WriteHandle after = {},
                     OverDamaged overDamaged = OverDamaged::Refuse);
    // The same with a value that is made off the frame (a large text's compression); what it
    // raises fails the write.
    WriteHandle Save(std::string_view key, ValueMaker makeValue, std::string_view path, WriteHandle after = {},
                     OverDamaged overDamaged = OverDamaged::Refuse);
    std::string Load(std::string_view key, std::string_view path) const;
    // Returns false when there was nothing to delete.
    bool DeleteFile(std::string_view path);
    // Blocks until every queued write has ended (a change of folder, tests).
    void WaitForWrites();
    // Whether a write or deletion of the file is still on its way to the disk.
    bool HasQueuedChange(std::string_view path) const;
    // When the file was last written (now, for a write still queued); none when it is missing or
    // the system cannot tell.
    std::optional<std::filesystem::file_time_type> LastWriteTime(std::string_view path) const;
    // Moves a file aside under a backup name of its own (BackupSuffix, then numbered; an older
    // backup is never replaced) so a damaged file can be kept for inspection while a fresh one
    // takes its place. Returns the backup's full path.
    std::filesystem::path MoveToBackup(std::string_view path);

    // Whether the folder of the named file takes a write: a small file is written there (through
    // the write path and its fault hook, as a save would be) and removed again. Answers the
    // system's reason when it does not. Runs on the calling thread, at once.
    std::optional<std::string> ProbeWritable(std::string_view path) const;

    // The file behind a name; throws InvalidArgument for a name that would leave the root.
    std::filesystem::path FullPath(std::string_view path) const;

    // Runs on the writing thread, for every write queued after it is set.
    void SetWriteFaultHookForTests(AtomicFileWriter::FaultHook hook) { _faultHook = std::move(hook); }
    // Told of every file read and parsed on the asking thread, a queued one included (not of the
    // merge of a write with the file's other keys, which is made with the write).
    void SetReadHookForTests(std::function<void(const std::filesystem::path&)> hook) { _readHook = std::move(hook); }

private:
    // The whole file as its key -> text object, as the queue will leave it.
    nlohmann::json ReadObject(const std::filesystem::path& file) const;
    WriteHandle Queue(const std::filesystem::path& file, std::shared_ptr<const PendingBytes> bytes, WriteHandle after);
    void LogFailedWrites() const;
    Base BaseOf(std::string_view path, const std::filesystem::path& file) const;
    std::shared_ptr<const PendingBytes> MergedBytes(std::string_view key, std::string_view path, ValueMaker makeValue,
                                                    OverDamaged overDamaged) const;

    // What the writes tell the frame's log (a damaged file kept aside); filled on the writer.
    struct Notes {
        std::mutex mutex;
        std::vector<std::string> lines;
    };

    std::filesystem::path _root;
    AtomicFileWriter::FaultHook _faultHook;
    std::function<void(const std::filesystem::path&)> _readHook;
    std::shared_ptr<Notes> _notes = std::make_shared<Notes>();
    std::unique_ptr<SaveWriteQueue> _writes;
};

}  // namespace game::platform
