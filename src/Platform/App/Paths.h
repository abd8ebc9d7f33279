#pragma once

#include <string>

namespace game::platform {

// Where the game keeps the player's files (settings, save slots, preferences).
class Paths {
public:
    // The folder chosen with --data-dir, else the default below.
    static const std::string& DataDirectory();
    static void SetDataDirectory(std::string directory);
    // $XDG_DATA_HOME/ruvi, else ~/.local/share/ruvi, else ./ruvi-data when there is no home.
    static std::string DefaultDataDirectory();
};

}  // namespace game::platform
