#pragma once

#include <functional>
#include <optional>
#include <string>

namespace game::platform {

// Turns an asset address into the file that holds it, for the backends that read files
// themselves (images, sounds). The asset catalogue installs its own look-up; until then the
// folder conventions of assets/ are followed directly.
class AssetFileResolver {
public:
    using Resolver = std::function<std::optional<std::string>(const std::string& address)>;

    // nullptr restores the folder conventions.
    static void Set(Resolver resolver);
    static std::optional<std::string> Resolve(const std::string& address);

    // The folder conventions: "Assets/Project/X" is assets/Project/X, "Audio/SE/N" and
    // "Audio/BGM/N" are the .ogg, .wav or .mp3 of that name; only files that exist are answered.
    static std::optional<std::string> ResolveByConvention(const std::string& address, const std::string& assetRoot);
    static const std::string& AssetRoot();
    static void SetAssetRoot(std::string root);
};

}  // namespace game::platform
