/*
 * Works out the data folder from the environment on first use and keeps it in one shared optional,
 * which an explicit choice replaces.
 */
#include "Platform/App/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace game::platform {

namespace {

std::optional<std::string>& Chosen() {
    static std::optional<std::string> directory;
    return directory;
}

}  // namespace

std::string Paths::DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative value is passed over in favour of the home folder.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return (std::filesystem::path(xdg) / "ruvi").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (std::filesystem::path(home) / ".local" / "share" / "ruvi").string();
    return "ruvi-data";
}

const std::string& Paths::DataDirectory() {
    // Once filled, later changes to the environment have no effect.
    if (!Chosen()) Chosen() = DefaultDataDirectory();
    return *Chosen();
}

void Paths::SetDataDirectory(std::string directory) { Chosen() = std::move(directory); }

}  // namespace game::platform
