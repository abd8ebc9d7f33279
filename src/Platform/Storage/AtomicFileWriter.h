#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace game::platform {

// Whole-file reads and crash-safe whole-file writes: the new bytes go to a temporary file in the
// same folder, are flushed to the disk, and only then replace the old file by a rename, so an
// interrupted write leaves the previous file whole.
class AtomicFileWriter {
public:
    // Called after the temporary file is written and synced, before the rename. Tests throw from it
    // to stand for a crash at the worst moment.
    using FaultHook = std::function<void(const std::filesystem::path& temporaryFile)>;

    // Creates missing parent folders. Throws StorageException (Io) on failure; the target is then
    // unchanged and no temporary file is left.
    static void Write(const std::filesystem::path& target, std::string_view bytes, const FaultHook& hook = {});

    // Throws StorageException: FileNotFound when absent, Io when unreadable.
    static std::string Read(const std::filesystem::path& file);

    // Temporary files start with this, after a dot, so folder scans can skip leftovers of a crash.
    static constexpr std::string_view TemporaryMarker = ".tmp-";

    // Whether a file name is one of our temporary files: "." + target name + marker + six letters.
    static bool IsTemporaryFileName(std::string_view name);
    // Deletes the temporary files a killed write left in the folder and below it (never a
    // finished file); best effort, returns how many went.
    static int RemoveLeftovers(const std::filesystem::path& folder);
};

}  // namespace game::platform
