/*
 * Takes an exclusive flock without waiting and hands the descriptor to an object whose destructor
 * closes it, which gives the lock up.
 */
#include "Platform/Storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace game::platform {

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FileName;
    // O_CLOEXEC keeps the descriptor out of programs started with exec, which would otherwise hold
    // the lock on.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {Outcome::Unavailable, nullptr, "cannot open " + file.string() + ": " + std::strerror(errno)};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close() may change errno, so the reason flock failed is kept for the tests below.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return {Outcome::InUse, nullptr, "the data folder " + folder.string() + " is in use by another running copy of the game"};
        }
        return {Outcome::Unavailable, nullptr, "cannot lock " + file.string() + ": " + std::strerror(error)};
    }
    return {Outcome::Acquired, std::unique_ptr<DataFolderLock>(new DataFolderLock(fd)), {}};
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace game::platform
