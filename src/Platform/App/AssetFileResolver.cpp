/*
 * Finds the file behind an asset address, through an installed resolver if there is one and
 * otherwise through the asset store's catalogue; failures there are logged and answered as no
 * file.
 */
#include "Platform/App/AssetFileResolver.h"

#include <filesystem>

#include "Platform/Assets/AssetStore.h"
#include "Platform/Log.h"

namespace game::platform {

namespace {

AssetFileResolver::Resolver& Custom() {
    static AssetFileResolver::Resolver resolver;
    return resolver;
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error code overload answers false for an unreadable path instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void AssetFileResolver::Set(Resolver resolver) { Custom() = std::move(resolver); }

std::optional<std::string> AssetFileResolver::Resolve(const std::string& address) {
    if (address.empty()) return std::nullopt;
    // An installed resolver has the last word: its empty answer is not retried in the catalogue,
    // and its exceptions reach the caller.
    if (Custom()) return Custom()(address);
    try {
        const auto& store = AssetStore::Instance();
        return ResolveInCatalog(store.Catalog(), store.AssetRoot(), address);
    } catch (const std::exception& e) {
        Log::Error("Assets cannot be found: {}", e.what());
        return std::nullopt;
    }
}

std::optional<std::string> AssetFileResolver::ResolveInCatalog(const AssetCatalog& catalog,
                                                               const std::filesystem::path& assetRoot,
                                                               const std::string& address) {
    const AssetCatalogEntry* entry = catalog.Find(address);
    // Unknown and virtual addresses end here, before a path is built.
    if (!entry || entry->IsVirtual()) return std::nullopt;
    auto file = assetRoot / entry->path;
    if (!IsFile(file)) return std::nullopt;
    return file.string();
}

}  // namespace game::platform
