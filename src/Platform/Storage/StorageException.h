#pragma once

#include <stdexcept>
#include <string>

namespace game::platform {

enum class StorageError {
    FileNotFound,     // the file is not there
    KeyNotFound,      // the file is whole but lacks the key
    Damaged,          // the file is there but cannot be read as a save file
    InvalidArgument,  // a name that leaves the data folder, an empty key, text that is not UTF-8
    Io,               // the system refused a read or a write
};

// Every failure of the save-file service and the preference store. `Error()` lets the save layer
// tell a missing file from a damaged one.
class StorageException : public std::runtime_error {
public:
    StorageException(StorageError error, const std::string& message) : std::runtime_error(message), _error(error) {}
    StorageError Error() const { return _error; }

private:
    StorageError _error;
};

}  // namespace game::platform
