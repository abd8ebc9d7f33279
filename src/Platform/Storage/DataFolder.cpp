/*
 * Works out the data folder on the first Root() call and keeps it in a single function-local
 * static, which SetRoot can replace later.
 */
#include "Platform/Storage/DataFolder.h"

#include <cstdlib>
#include <optional>

namespace game::platform {
namespace {

std::optional<std::filesystem::path>& ConfiguredRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

}  // namespace

std::filesystem::path DataFolder::DefaultRoot() {
    // XDG says a relative value is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "ruvi";
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ruvi";
    return std::filesystem::current_path() / "ruvi-data";
}

const std::filesystem::path& DataFolder::Root() {
    auto& root = ConfiguredRoot();
    if (!root) root = DefaultRoot();
    return *root;
}

void DataFolder::SetRoot(std::filesystem::path root) {
    // absolute() pins a relative root to the working directory of this moment: "a/../b" set from
    // /tmp becomes /tmp/b, and stays so after a change of directory.
    ConfiguredRoot() = std::filesystem::absolute(std::move(root)).lexically_normal();
}

}  // namespace game::platform
