#include "Platform/Storage/SaveFileService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "Platform/Storage/BackupFile.h"
#include "Platform/Log.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/JsonNesting.h"
#include "Platform/Storage/StorageException.h"

namespace game::platform {
namespace {

[[noreturn]] void Refuse(std::string_view path, std::string_view why) {
    throw StorageException(StorageError::InvalidArgument,
                           "refused save file name \"" + std::string(path) + "\": " + std::string(why));
}

// Splits the name at each '/' and checks every part: "a/b" passes, while "a//b", "../a" and "a/."
// are refused.
void CheckName(std::string_view path) {
    if (path.empty()) Refuse(path, "empty");
    if (path.front() == '/') Refuse(path, "absolute path");
    if (path.find('\0') != std::string_view::npos) Refuse(path, "NUL character");
    if (path.find('\\') != std::string_view::npos) Refuse(path, "backslash");
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        // A trailing slash is caught here too: for "a/" the second round starts at 2, the text's
        // length, where substr gives an empty part.
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty()) Refuse(path, "empty path element");
        if (part == "." || part == "..") Refuse(path, "relative path element");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

// A file's text as its key -> text object.
nlohmann::json ParseObject(const std::string& text, const std::filesystem::path& file) {
    if (IsJsonNestedDeeperThan(text))
        throw StorageException(StorageError::Damaged, "save file is nested too deeply: " + file.string());
    nlohmann::json object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (object.is_discarded() || !object.is_object())
        throw StorageException(StorageError::Damaged, "save file is not a JSON object: " + file.string());
    // Load relies on this check when it takes a value as a string without testing its type.
    for (const auto& [key, value] : object.items())
        if (!value.is_string())
            throw StorageException(StorageError::Damaged,
                                   "save file holds a value that is not text under \"" + key + "\": " + file.string());
    return object;
}

// `key` serves only the error message; the whole object is written out, and text that is not UTF-8
// becomes InvalidArgument.
std::string FileText(nlohmann::json object, std::string_view key) {
    std::string text;
    try {
        text = object.dump();
    } catch (const nlohmann::json::type_error&) {
        throw StorageException(StorageError::InvalidArgument,
                               "text saved under \"" + std::string(key) + "\" is not valid UTF-8");
    }
    text += '\n';
    return text;
}

// A hook for checks of the real game: RUVI_SAVE_WRITE_DELAY_MS holds each write that long (capped at
// a minute) between its flush and the rename that replaces the file, so a check can close the
// window while a save is on its way to the disk.
AtomicFileWriter::FaultHook WriteDelayFromEnvironment() {
    const char* value = std::getenv("RUVI_SAVE_WRITE_DELAY_MS");
    if (!value || !*value) return {};
    char* end = nullptr;
    const long ms = std::strtol(value, &end, 10);
    if (*end != '\0' || ms <= 0) return {};
    const auto delay = std::chrono::milliseconds(std::min(ms, 60000L));
    return [delay](const std::filesystem::path&) { std::this_thread::sleep_for(delay); };
}

// Read when a service is built without a mode of its own, so a later change leaves existing
// services as they are.
SaveFileService::WriteMode& DefaultMode() {
    static SaveFileService::WriteMode mode = SaveFileService::WriteMode::Background;
    return mode;
}

std::unique_ptr<SaveFileService>& InstanceSlot() {
    static std::unique_ptr<SaveFileService> instance;
    return instance;
}

}  // namespace

SaveFileService::SaveFileService(std::filesystem::path root, std::optional<WriteMode> mode)
    : _root(std::filesystem::absolute(std::move(root)).lexically_normal()),
      _faultHook(WriteDelayFromEnvironment()),
      _writes(std::make_unique<SaveWriteQueue>(mode.value_or(DefaultWriteMode()))) {
    AtomicFileWriter::RemoveLeftovers(_root);
}

SaveFileService::~SaveFileService() {
    // Failures are logged while the queue still exists, since LogFailedWrites does nothing without
    // one.
    WaitForWrites();
    _writes.reset();
}

void SaveFileService::SetDefaultWriteMode(WriteMode mode) { DefaultMode() = mode; }

SaveFileService::WriteMode SaveFileService::DefaultWriteMode() { return DefaultMode(); }

SaveFileService& SaveFileService::Instance() {
    auto& instance = InstanceSlot();
    if (!instance || instance->Root() != DataFolder::Root()) {
        // The old folder's writes end first: the new service may be opened on the same files.
        instance.reset();
        // The old service is gone by now, so references from earlier calls do not survive a change
        // of folder.
        instance = std::make_unique<SaveFileService>(DataFolder::Root());
    }
    return *instance;
}

void SaveFileService::FinishInstanceWrites() {
    if (auto& instance = InstanceSlot()) instance->WaitForWrites();
}

void SaveFileService::WaitForWrites() {
    if (_writes) _writes->Drain();
    LogFailedWrites();
}

// Pending() has three answers: no value when nothing is queued, a null pointer for a queued
// deletion, and the bytes for a queued write. A deletion counts as a change here.
bool SaveFileService::HasQueuedChange(std::string_view path) const { return _writes->Pending(FullPath(path)).has_value(); }

void SaveFileService::LogFailedWrites() const {
    if (!_writes) return;
    std::vector<std::string> notes;
    {
        std::lock_guard lock(_notes->mutex);
        // Swapping the lines out keeps the lock short: the writer is not held up while they are
        // logged.
        notes.swap(_notes->lines);
    }
    for (const auto& note : notes) Log::Warning("#Save# {}", note);
    for (const auto& failure : _writes->TakeFailures())
        Log::Warning("#Save# {} could not be written: {}", failure.file.string(), failure.message);
}

nlohmann::json SaveFileService::ReadObject(const std::filesystem::path& file) const {
    LogFailedWrites();
    std::string text;
    bool read = false;
    if (auto pending = _writes->Pending(file)) {
        // A queued deletion hides the file even while the disk still has it.
        if (!*pending) throw StorageException(StorageError::FileNotFound, "no such file: " + file.string());
        try {
            // Get() gives the merged text of the queued write, or throws when it cannot be made.
            text = (*pending)->Get();
            read = true;
        } catch (const std::exception&) {
            // That write fails too: the file keeps what the disk holds.
        }
    }
    if (!read) text = AtomicFileWriter::Read(file);
    // Called before the parse, so damaged files are reported as well; a file that could not be
    // read is not.
    if (_readHook) _readHook(file);
    return ParseObject(text, file);
}

WriteHandle SaveFileService::Queue(const std::filesystem::path& file, std::shared_ptr<const PendingBytes> bytes,
                                   WriteHandle after) {
    WriteHandle handle = _writes->Write(file, std::move(bytes), _faultHook, std::move(after));
    LogFailedWrites();
    return handle;
}

std::optional<std::string> SaveFileService::ProbeWritable(std::string_view path) const {
    const std::filesystem::path probe = FullPath(path).parent_path() / ".write-probe";
    try {
        AtomicFileWriter::Write(probe, "", _faultHook);
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return std::nullopt;
}

std::filesystem::path SaveFileService::FullPath(std::string_view path) const {
    CheckName(path);
    // The extension is appended as text, not substituted: "a.b" becomes "a.b.sav".
    return _root / (std::string(path) + std::string(FileExtension));
}

std::optional<std::filesystem::file_time_type> SaveFileService::LastWriteTime(std::string_view path) const {
    const auto file = FullPath(path);
    // A queued write is the newest the file will be.
    if (auto pending = _writes->Pending(file)) {
        // A queued deletion means the file will be missing, so there is no time to give.
        if (!*pending) return std::nullopt;
        return std::filesystem::file_time_type::clock::now();
    }
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return time;
}

bool SaveFileService::FileExists(std::string_view path) const {
    const auto file = FullPath(path);
    // The queue's answer wins over the disk: false for a queued deletion, true for a queued write.
    if (auto pending = _writes->Pending(file)) return *pending != nullptr;
    // "Cannot tell" must not read as "absent": the save layer deletes half slots on that answer.
    const auto cannotTell = [&file](const std::string& why) {
        return StorageException(StorageError::Io, "cannot check " + file.string() + ": " + why);
    };
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (ec) throw cannotTell(ec.message());
    if (exists) return true;
    // Below something that is not a folder the system answers "absent" as well: the file is
    // certainly absent only when the nearest existing folder on its way is a real folder.
    for (auto folder = file.parent_path();; folder = folder.parent_path()) {
        const auto status = std::filesystem::status(folder, ec);
        // Tested before `ec`, which may be set for a missing folder too. With /d/a a plain file,
        // /d/a/b/c.sav finds /d/a/b missing, climbs to /d/a and throws; with /d/a a folder it
        // returns false.
        if (status.type() == std::filesystem::file_type::not_found) {
            // The climb ends at the service's root, or at the top of the file system if the root
            // was not met on the way.
            if (folder == _root || !folder.has_relative_path()) return false;
            continue;
        }
        if (ec) throw cannotTell(ec.message());
        if (status.type() != std::filesystem::file_type::directory) {
            throw cannotTell(folder.string() + " is not a folder");
        }
        return false;
    }
}

bool SaveFileService::KeyExists(std::string_view key, std::string_view path) const {
    auto file = FullPath(path);
    // Asked first because ReadObject throws for a missing file, where this method answers false.
    if (!FileExists(path)) return false;
    return ReadObject(file).contains(std::string(key));
}

// A queued deletion gives Nothing, so a save after it starts from an empty object and does not
// bring back keys still on the disk. FileExists may throw here, which fails the call itself and
// not the queued write.
SaveFileService::Base SaveFileService::BaseOf(std::string_view path, const std::filesystem::path& file) const {
    if (auto pending = _writes->Pending(file)) return {*pending ? Base::From::Queued : Base::From::Nothing, *pending};
    return {FileExists(path) ? Base::From::Disk : Base::From::Nothing, nullptr};
}

namespace {

// The file's other keys, as they stand when the write's bytes are made: on the writer, the writes
// queued before it have ended by then; on the frame (a read of the queued file) the one queued just
// before it is made first. `damaged` (when asked for) is set instead of raising for a damaged disk.
nlohmann::json ObjectUnder(const SaveFileService::Base& base, const std::filesystem::path& file, bool* damaged) {
    // Without a base the disk is not looked at, even if a file is there by now.
    if (base.from == SaveFileService::Base::From::Nothing) return nlohmann::json::object();
    if (base.queued) {
        try {
            return ParseObject(base.queued->Get(), file);
        } catch (const std::exception&) {
            // That write fails too: the file keeps what the disk holds.
        }
    }
    std::string text;
    try {
        text = AtomicFileWriter::Read(file);
    } catch (const StorageException& error) {
        // The file may have gone since the base was settled; the new key then starts a file of its
        // own.
        if (error.Error() == StorageError::FileNotFound) return nlohmann::json::object();
        throw;
    }
    try {
        return ParseObject(text, file);
    } catch (const StorageException& error) {
        // Only damage can be turned into the flag; other errors still fail the write, so a file
        // that cannot be read is not replaced.
        if (error.Error() != StorageError::Damaged || !damaged) throw;
        *damaged = true;
        return nlohmann::json::object();
    }
}

}  // namespace

// The returned closure holds copies and a shared pointer to the notes, not `this`, because it runs
// later and possibly on the writing thread.
std::shared_ptr<const PendingBytes> SaveFileService::MergedBytes(std::string_view key, std::string_view path,
                                                                 ValueMaker makeValue, OverDamaged overDamaged) const {
    auto file = FullPath(path);
    // Only where the other keys come from is settled now; reading them is left to whoever makes the
    // bytes, so the frame never reads nor parses the file it writes over.
    return std::make_shared<const PendingBytes>(
        [base = BaseOf(path, file), file, path = std::string(path), key = std::string(key),
         makeValue = std::move(makeValue), keepAside = overDamaged == OverDamaged::KeepAside, notes = _notes] {
            // Made first, so a maker that throws fails the write before any file is read or moved.
            std::string value = makeValue();
            bool damaged = false;
            nlohmann::json object = ObjectUnder(base, file, keepAside ? &damaged : nullptr);
            // Adds or replaces one key: {"a":"1"} with "b" set to "2" becomes {"a":"1","b":"2"}.
            object[key] = std::move(value);
            std::string text = FileText(std::move(object), key);
            // The damaged file is moved only once the new text exists; a failure to make that text
            // leaves it in place. If the move throws, the write fails as well.
            if (damaged) {
                const auto backup = BackupFile::MoveAside(file);
                std::lock_guard lock(notes->mutex);
                notes->lines.push_back(path + " could not be read; it is kept as " + backup.filename().string() +
                                       " and written afresh");
            }
            return text;
        });
}

WriteHandle SaveFileService::Save(std::string_view key, std::string_view value, std::string_view path,
                                  WriteHandle after, OverDamaged overDamaged) {
    if (key.empty()) throw StorageException(StorageError::InvalidArgument, "empty save key for " + std::string(path));
    // A text that cannot be stored is refused by the call itself.
    FileText(nlohmann::json::object({{std::string(key), std::string(value)}}), key);
    auto file = FullPath(path);
    // Must come before Queue: the base has to be the change queued before this write, not the
    // write itself.
    auto bytes = MergedBytes(key, path, [value = std::string(value)] { return value; }, overDamaged);
    return Queue(file, std::move(bytes), std::move(after));
}

// The value is not known yet, so text that is not UTF-8 shows up through the handle here, not as a
// throw from this call.
WriteHandle SaveFileService::Save(std::string_view key, ValueMaker makeValue, std::string_view path,
                                  WriteHandle after, OverDamaged overDamaged) {
    if (key.empty()) throw StorageException(StorageError::InvalidArgument, "empty save key for " + std::string(path));
    // An empty function would otherwise throw only when called, long after the caller had moved
    // on.
    if (!makeValue) throw StorageException(StorageError::InvalidArgument, "no value to save for " + std::string(path));
    auto file = FullPath(path);
    return Queue(file, MergedBytes(key, path, std::move(makeValue), overDamaged), std::move(after));
}

std::string SaveFileService::Load(std::string_view key, std::string_view path) const {
    auto file = FullPath(path);
    nlohmann::json object = ReadObject(file);
    auto it = object.find(std::string(key));
    if (it == object.end())
        throw StorageException(StorageError::KeyNotFound,
                               "no key \"" + std::string(key) + "\" in " + file.string());
    return it->get<std::string>();
}

bool SaveFileService::DeleteFile(std::string_view path) {
    auto file = FullPath(path);
    if (!FileExists(path)) return false;
    // Queued like a write, so it keeps its place after earlier writes; true means the deletion was
    // asked for, not that the disk has done it.
    _writes->Remove(file);
    LogFailedWrites();
    return true;
}

std::filesystem::path SaveFileService::MoveToBackup(std::string_view path) {
    // Acts on the disk at once and not through the queue, so it moves what the disk holds now,
    // whatever is still queued.
    return BackupFile::MoveAside(FullPath(path));
}

}  // namespace game::platform
