#pragma once

#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace game {

// A save slot whose stored game state cannot be turned back into a game.
class SaveDataException : public std::runtime_error {
public:
    SaveDataException(int slot, const std::string& message) : std::runtime_error(message), _slot(slot) {}

    static SaveDataException FailedToLoad(int slot) {
        return SaveDataException(slot, fmt::format("Failed to load save data from slot {0}", slot));
    }

    int Slot() const { return _slot; }

private:
    int _slot;
};

}  // namespace game
