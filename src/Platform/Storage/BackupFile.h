#pragma once

#include <filesystem>
#include <string_view>

namespace game::platform {

// Damaged files are moved aside rather than deleted, so they can still be looked at or rescued.
// Each gets a name of its own: the first "<file>.damaged", later ones "<file>.damaged.2", ".3" ...
// so a second damaged file never replaces the first one's backup.
class BackupFile {
public:
    static constexpr std::string_view Suffix = ".damaged";

    // The first backup name not yet taken (a dangling link counts as taken).
    static std::filesystem::path FreeName(const std::filesystem::path& file);

    // Moves `file` to FreeName(file) and returns where it went. Throws StorageException:
    // FileNotFound when there is no file, Io when it cannot be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& file);
};

}  // namespace game::platform
