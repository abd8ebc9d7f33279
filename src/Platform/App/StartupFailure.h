#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace game::platform {

// A start-up that cannot go on ends at once and says why: the reason on stderr, and, when the
// game would have opened a window, in a message box as well, so a player who started it from a
// menu sees it. Answers the exit code to end the process with (never 0).
class StartupFailure {
public:
    static constexpr int ExitCode = 3;
    // Shows the box; the default is the system's message box (nothing happens without a display).
    using MessageBox = std::function<void(const std::string& title, const std::string& message)>;

    static int Report(const std::string& title, const std::string& reason, bool windowed,
                      const MessageBox& box = nullptr);

    // Why the game's asset catalogue cannot start the game (missing, empty or damaged), or none.
    static std::optional<std::string> CheckAssetCatalogue();
    // The same for a catalogue file of one's choosing.
    static std::optional<std::string> CheckAssetCatalogueFile(const std::filesystem::path& file);
};

}  // namespace game::platform
