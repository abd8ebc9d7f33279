#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace game::platform {

class AssetCatalog;

// Turns an asset address into the file that holds it, for the backends that read files
// themselves (images, sounds). By default the asset catalogue answers; tests may install their own.
class AssetFileResolver {
public:
    using Resolver = std::function<std::optional<std::string>(const std::string& address)>;

    // nullptr restores the catalogue look-up.
    static void Set(Resolver resolver);
    static std::optional<std::string> Resolve(const std::string& address);

    // Only addresses with a file of their own that exists are answered (virtual ones have none).
    static std::optional<std::string> ResolveInCatalog(const AssetCatalog& catalog,
                                                       const std::filesystem::path& assetRoot,
                                                       const std::string& address);
};

}  // namespace game::platform
