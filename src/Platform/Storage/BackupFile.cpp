#include "Platform/Storage/BackupFile.h"

#include <string>
#include <system_error>

#include "Platform/Storage/StorageException.h"

namespace game::platform {

namespace {

// Far more than any player keeps; past it the folder is not one a backup can be made in.
constexpr int MaxBackups = 1000;

bool Taken(const std::filesystem::path& name) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(name, ec);
    // Anything we cannot tell about is treated as taken: never rename onto it.
    return ec ? ec != std::errc::no_such_file_or_directory : std::filesystem::exists(status);
}

}  // namespace

std::filesystem::path BackupFile::FreeName(const std::filesystem::path& file) {
    const std::string base = file.string() + std::string(Suffix);
    if (!Taken(base)) return base;
    for (int n = 2; n <= MaxBackups; ++n) {
        std::filesystem::path candidate = base + "." + std::to_string(n);
        if (!Taken(candidate)) return candidate;
    }
    throw StorageException(StorageError::Io, "no free backup name beside " + file.string());
}

std::filesystem::path BackupFile::MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        const bool missing = !ec || ec == std::errc::no_such_file_or_directory;
        throw StorageException(missing ? StorageError::FileNotFound : StorageError::Io,
                               "cannot move " + file.string() + " aside: " + (ec ? ec.message() : "no such file"));
    }
    const auto backup = FreeName(file);
    std::filesystem::rename(file, backup, ec);
    if (ec) {
        const StorageError error = ec == std::errc::no_such_file_or_directory ? StorageError::FileNotFound : StorageError::Io;
        throw StorageException(error, "cannot move " + file.string() + " aside: " + ec.message());
    }
    return backup;
}

}  // namespace game::platform
