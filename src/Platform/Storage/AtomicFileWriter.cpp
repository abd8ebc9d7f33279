/*
 * Replaces whole files by way of a temporary neighbour, reads them back, and clears away
 * temporaries that an interrupted write left. Write depends on its order: write all bytes, fsync,
 * close, rename over the target, then sync the folder. TemporaryFile owns both descriptor and
 * name, so an exception before the rename closes and removes the file. The marker in the name is
 * what RemoveLeftovers later recognises it by.
 */
#include "Platform/Storage/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "Platform/Log.h"
#include "Platform/Storage/StorageException.h"

namespace game::platform {
namespace {

[[noreturn]] void ThrowIo(const std::string& what, const std::filesystem::path& path, int error) {
    throw StorageException(StorageError::Io, what + " " + path.string() + ": " + std::strerror(error));
}

void SyncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable; a failure here leaves a complete file, so it is not fatal.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Closes and removes the temporary file unless it was handed over by the rename.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        // The file sits beside its target because a rename cannot cross file systems. For
        // `saves/slot1.json` the pattern is `saves/.slot1.json.tmp-XXXXXX`.
        std::string pattern = (target.parent_path() / ("." + target.filename().string() + std::string(AtomicFileWriter::TemporaryMarker) + "XXXXXX")).string();
        // mkstemp writes the chosen letters into its argument, so it needs a writable buffer
        // ending in a null character.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        _fd = ::mkstemp(name.data());
        if (_fd < 0) ThrowIo("cannot create a temporary file for", target, errno);
        _path = name.data();
    }
    ~TemporaryFile() {
        if (_fd >= 0) ::close(_fd);
        if (!_committed) ::unlink(_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Descriptor() const { return _fd; }
    const std::filesystem::path& Path() const { return _path; }
    void Close() {
        if (_fd >= 0) {
            int result = ::close(_fd);
            // Forgotten before the result is checked: the destructor must not close the number
            // again, as it may belong to another file by then.
            _fd = -1;
            if (result != 0) ThrowIo("cannot close", _path, errno);
        }
    }
    void Commit() { _committed = true; }

private:
    int _fd = -1;
    std::filesystem::path _path;
    bool _committed = false;
};

}  // namespace

void AtomicFileWriter::Write(const std::filesystem::path& target, std::string_view bytes, const FaultHook& hook) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) ThrowIo("cannot create the folder of", target, ec.value());

    TemporaryFile temp(target);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    // One write may take fewer bytes than asked: if 4096 of 10000 go out, the pointer moves on by
    // 4096 and 5904 are left. A call interrupted by a signal is simply repeated.
    while (left > 0) {
        ssize_t written = ::write(temp.Descriptor(), data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowIo("cannot write", temp.Path(), errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // Without this flush before the rename, a power cut could leave the target's name on contents
    // that never reached the disk.
    if (::fsync(temp.Descriptor()) != 0) ThrowIo("cannot flush", temp.Path(), errno);
    temp.Close();

    // If the hook throws, the target is still untouched and the destructor of `temp` removes the
    // new file.
    if (hook) hook(temp.Path());

    if (::rename(temp.Path().c_str(), target.c_str()) != 0) ThrowIo("cannot replace", target, errno);
    // From here the temporary name no longer exists, so the destructor must not unlink it.
    temp.Commit();
    SyncFolder(target.parent_path());
}

std::string AtomicFileWriter::Read(const std::filesystem::path& file) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    // A link loop or a path the system refuses is not a missing file.
    if (ec && ec != std::errc::no_such_file_or_directory) ThrowIo("cannot check", file, ec.value());
    if (!std::filesystem::exists(status))
        throw StorageException(StorageError::FileNotFound, "no such file: " + file.string());
    // A folder (or anything else) in the file's place cannot be opened; it holds no damaged text.
    if (!std::filesystem::is_regular_file(status))
        throw StorageException(StorageError::Io, "not a regular file: " + file.string());
    std::ifstream in(file, std::ios::binary);
    if (!in) ThrowIo("cannot open", file, errno);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) ThrowIo("cannot read", file, errno);
    return text;
}

bool AtomicFileWriter::IsTemporaryFileName(std::string_view name) {
    constexpr std::size_t SuffixLength = 6;  // what mkstemp fills in
    // The 2 stands for the dot and at least one character of the target's name, so the shortest
    // match has 2 + 5 + 6 = 13 characters, as in `.a.tmp-AbC123`, where the marker is found at
    // index 2. The last six characters are not checked themselves.
    if (name.size() < 2 + TemporaryMarker.size() + SuffixLength || name.front() != '.') return false;
    const std::size_t marker = name.size() - SuffixLength - TemporaryMarker.size();
    return name.substr(marker, TemporaryMarker.size()) == TemporaryMarker;
}

int AtomicFileWriter::RemoveLeftovers(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    // A service finishes its writes before it goes and one process holds a folder, so any temporary
    // file found on opening is a leftover.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Checking and deleting use their own error codes, so a failure there skips one file,
        // while an error in `ec` ends the walk.
        std::error_code kind;
        if (!it->is_regular_file(kind) || !IsTemporaryFileName(it->path().filename().string())) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    if (removed > 0) Log::Info("removed {} unfinished save write(s) under {}", removed, folder.string());
    return removed;
}

}  // namespace game::platform
