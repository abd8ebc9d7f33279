#include "Platform/Storage/SaveFileService.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "Platform/Storage/BackupFile.h"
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

// The whole file as its key -> text object.
nlohmann::json ReadObject(const std::filesystem::path& file) {
    std::string text = AtomicFileWriter::Read(file);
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

}  // namespace

SaveFileService::SaveFileService(std::filesystem::path root)
    : _root(std::filesystem::absolute(std::move(root)).lexically_normal()) {
    AtomicFileWriter::RemoveLeftovers(_root);
}

SaveFileService& SaveFileService::Instance() {
    static std::unique_ptr<SaveFileService> instance;
    if (!instance || instance->Root() != DataFolder::Root())
        instance = std::make_unique<SaveFileService>(DataFolder::Root());
    return *instance;
}

std::filesystem::path SaveFileService::FullPath(std::string_view path) const {
    CheckName(path);
    return _root / (std::string(path) + std::string(FileExtension));
}

std::optional<std::filesystem::file_time_type> SaveFileService::LastWriteTime(std::string_view path) const {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(FullPath(path), ec);
    if (ec) return std::nullopt;
    return time;
}

bool SaveFileService::FileExists(std::string_view path) const {
    const auto file = FullPath(path);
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

void SaveFileService::Save(std::string_view key, std::string_view value, std::string_view path) {
    if (key.empty()) throw StorageException(StorageError::InvalidArgument, "empty save key for " + std::string(path));
    auto file = FullPath(path);
    nlohmann::json object = FileExists(path) ? ReadObject(file) : nlohmann::json::object();
    object[std::string(key)] = std::string(value);
    std::string text;
    try {
        text = object.dump();
    } catch (const nlohmann::json::type_error&) {
        throw StorageException(StorageError::InvalidArgument,
                               "text saved under \"" + std::string(key) + "\" is not valid UTF-8");
    }
    text += '\n';
    AtomicFileWriter::Write(file, text, _faultHook);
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
    std::error_code ec;
    bool removed = std::filesystem::remove(file, ec);
    if (ec) throw StorageException(StorageError::Io, "cannot delete " + file.string() + ": " + ec.message());
    return removed;
}

std::filesystem::path SaveFileService::MoveToBackup(std::string_view path) {
    return BackupFile::MoveAside(FullPath(path));
}

}  // namespace game::platform
