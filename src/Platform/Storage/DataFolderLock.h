#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace game::platform {

// One running game per data folder: two would clean up each other's half-written files and write
// over each other's saves. The lock is an advisory lock on a small file inside the folder, held
// for as long as the object lives; the system releases it when the process ends, however it ends.
class DataFolderLock {
public:
    static constexpr std::string_view FileName = ".lock";

    enum class Outcome {
        Acquired,
        // Another running process holds the folder.
        InUse,
        // The lock file cannot be made (a read-only or missing folder): nothing can be saved there
        // by anyone, so the game may run without the lock.
        Unavailable,
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<DataFolderLock> lock;
        std::string reason;
    };

    static Result Acquire(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace game::platform
