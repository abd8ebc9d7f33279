#include "Platform/App/AssetFileResolver.h"

#include <filesystem>

namespace game::platform {

namespace {

AssetFileResolver::Resolver& Custom() {
    static AssetFileResolver::Resolver resolver;
    return resolver;
}

std::string& Root() {
    static std::string root = RUVI_ASSET_ROOT;
    return root;
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void AssetFileResolver::Set(Resolver resolver) { Custom() = std::move(resolver); }

std::optional<std::string> AssetFileResolver::Resolve(const std::string& address) {
    if (address.empty()) return std::nullopt;
    if (Custom()) return Custom()(address);
    return ResolveByConvention(address, Root());
}

std::optional<std::string> AssetFileResolver::ResolveByConvention(const std::string& address,
                                                                  const std::string& assetRoot) {
    if (address.empty() || address.find("..") != std::string::npos) return std::nullopt;
    std::filesystem::path root(assetRoot);
    static constexpr std::string_view projectPrefix = "Assets/Project/";
    std::filesystem::path candidate = address.starts_with(projectPrefix)
                                          ? root / "Project" / address.substr(projectPrefix.size())
                                          : root / address;
    if (IsFile(candidate)) return candidate.string();
    if (address.starts_with("Audio/")) {
        for (const char* extension : {".ogg", ".wav", ".mp3"}) {
            auto withExtension = candidate;
            withExtension += extension;
            if (IsFile(withExtension)) return withExtension.string();
        }
    }
    return std::nullopt;
}

const std::string& AssetFileResolver::AssetRoot() { return Root(); }

void AssetFileResolver::SetAssetRoot(std::string root) { Root() = std::move(root); }

}  // namespace game::platform
