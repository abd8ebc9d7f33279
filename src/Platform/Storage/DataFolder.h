#pragma once

#include <filesystem>

namespace game::platform {

// The one folder that holds the player's saves and preferences. The app sets it from
// --data-dir before anything is saved; otherwise it follows the XDG layout.
class DataFolder {
public:
    // `$XDG_DATA_HOME/ruvi` when that variable holds an absolute path, else `~/.local/share/ruvi`,
    // else `./ruvi-data` when not even HOME is known.
    static std::filesystem::path DefaultRoot();

    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
};

}  // namespace game::platform
