#include "Platform/Storage/SaveFileService.h"

#include <nlohmann/json.hpp>

#include <system_error>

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

void CheckName(std::string_view path) {
    if (path.empty()) Refuse(path, "empty");
    if (path.front() == '/') Refuse(path, "absolute path");
    if (path.find('\0') != std::string_view::npos) Refuse(path, "NUL character");
    if (path.find('\\') != std::string_view::npos) Refuse(path, "backslash");
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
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
    for (const auto& [key, value] : object.items())
        if (!value.is_string())
            throw StorageException(StorageError::Damaged,
                                   "save file holds a value that is not text under \"" + key + "\": " + file.string());
    return object;
}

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
      _writes(std::make_unique<SaveWriteQueue>(mode.value_or(DefaultWriteMode()))) {
    AtomicFileWriter::RemoveLeftovers(_root);
}

SaveFileService::~SaveFileService() {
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

bool SaveFileService::HasQueuedChange(std::string_view path) const { return _writes->Pending(FullPath(path)).has_value(); }

void SaveFileService::LogFailedWrites() const {
    if (!_writes) return;
    for (const auto& failure : _writes->TakeFailures())
        Log::Warning("#Save# {} could not be written: {}", failure.file.string(), failure.message);
}

nlohmann::json SaveFileService::ReadObject(const std::filesystem::path& file) const {
    LogFailedWrites();
    std::string text;
    bool read = false;
    if (auto pending = _writes->Pending(file)) {
        if (!*pending) throw StorageException(StorageError::FileNotFound, "no such file: " + file.string());
        try {
            text = (*pending)->Get();
            read = true;
        } catch (const std::exception&) {
            // That write fails too: the file keeps what the disk holds.
        }
    }
    if (!read) text = AtomicFileWriter::Read(file);
    if (_readHook) _readHook(file);
    return ParseObject(text, file);
}

WriteHandle SaveFileService::Queue(const std::filesystem::path& file, std::shared_ptr<const PendingBytes> bytes,
                                   WriteHandle after) {
    WriteHandle handle = _writes->Write(file, std::move(bytes), _faultHook, std::move(after));
    LogFailedWrites();
    return handle;
}

std::filesystem::path SaveFileService::FullPath(std::string_view path) const {
    CheckName(path);
    return _root / (std::string(path) + std::string(FileExtension));
}

std::optional<std::filesystem::file_time_type> SaveFileService::LastWriteTime(std::string_view path) const {
    const auto file = FullPath(path);
    // A queued write is the newest the file will be.
    if (auto pending = _writes->Pending(file)) {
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
        if (status.type() == std::filesystem::file_type::not_found) {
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
    if (!FileExists(path)) return false;
    return ReadObject(file).contains(std::string(key));
}

WriteHandle SaveFileService::Save(std::string_view key, std::string_view value, std::string_view path,
                                  WriteHandle after) {
    if (key.empty()) throw StorageException(StorageError::InvalidArgument, "empty save key for " + std::string(path));
    auto file = FullPath(path);
    nlohmann::json object = FileExists(path) ? ReadObject(file) : nlohmann::json::object();
    object[std::string(key)] = std::string(value);
    return Queue(file, std::make_shared<const PendingBytes>(FileText(std::move(object), key)), std::move(after));
}

WriteHandle SaveFileService::Save(std::string_view key, ValueMaker makeValue, std::string_view path,
                                  WriteHandle after) {
    if (key.empty()) throw StorageException(StorageError::InvalidArgument, "empty save key for " + std::string(path));
    if (!makeValue) throw StorageException(StorageError::InvalidArgument, "no value to save for " + std::string(path));
    auto file = FullPath(path);
    // The other keys are read now, so a damaged file is refused before anything is queued.
    nlohmann::json object = FileExists(path) ? ReadObject(file) : nlohmann::json::object();
    auto bytes = std::make_shared<const PendingBytes>(
        [object = std::move(object), key = std::string(key), makeValue = std::move(makeValue)]() mutable {
            object[key] = makeValue();
            return FileText(std::move(object), key);
        });
    return Queue(file, std::move(bytes), std::move(after));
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
    _writes->Remove(file);
    LogFailedWrites();
    return true;
}

std::filesystem::path SaveFileService::MoveToBackup(std::string_view path) {
    return BackupFile::MoveAside(FullPath(path));
}

}  // namespace game::platform
