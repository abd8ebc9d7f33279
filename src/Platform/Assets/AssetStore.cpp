/*
 * Supplies the shared store and the loaders that its handles run. A loader is a closure that does
 * nothing until AssetOperation::Complete calls it; Failing and FileLoader make such closures, and
 * Cached wraps one so that a live asset is reused. Schedule queues the call for the frame loop's
 * Update phase, though waiting on a handle can run it sooner.
 */
#include "Platform/Assets/AssetStore.h"

#include "Platform/BuildPaths.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"

namespace game::platform {
namespace {

struct InstanceSource {
    std::filesystem::path catalogFile = RUVI_ASSET_CATALOG;
    std::filesystem::path assetRoot = RUVI_ASSET_ROOT;
};

InstanceSource& Source() {
    static InstanceSource source;
    return source;
}

std::unique_ptr<AssetStore>& InstanceSlot() {
    static std::unique_ptr<AssetStore> instance;
    return instance;
}

}  // namespace

std::size_t AssetStore::CacheKeyHash::operator()(const CacheKey& key) const {
    return std::hash<std::string>()(key.address) * 31 + key.type.hash_code();
}

AssetStore::AssetStore(AssetCatalog catalog, std::filesystem::path assetRoot)
    : _catalog(std::move(catalog)), _assetRoot(std::move(assetRoot)) {}

AssetStore& AssetStore::Instance() {
    auto& instance = InstanceSlot();
    // The slot is filled only once the catalogue has loaded, so a LoadFile that throws leaves it
    // empty and the next call tries again.
    if (!instance)
        instance = std::make_unique<AssetStore>(AssetCatalog::LoadFile(Source().catalogFile), Source().assetRoot);
    return *instance;
}

void AssetStore::Configure(std::filesystem::path catalogFile, std::filesystem::path assetRoot) {
    Source() = {std::move(catalogFile), std::move(assetRoot)};
    // The next Instance() call builds a store from the new paths; a reference to the old store
    // must not be used past this line.
    InstanceSlot().reset();
}

void AssetStore::Release(const AssetHandleBase& handle) {
    if (!handle._operation) {
        Log::Warning("released an asset handle that holds no load; ignored");
        return;
    }
    if (handle._operation->Release()) ++_releaseCount;
}

AssetStore::Loader AssetStore::Failing(std::string reason) {
    return [reason = std::move(reason)]() -> std::shared_ptr<void> { throw std::runtime_error(reason); };
}

AssetStore::Loader AssetStore::FileLoader(std::string address, std::filesystem::path file,
                                          std::function<std::shared_ptr<void>(const AssetFile&)> build) {
    return [address = std::move(address), file = std::move(file), build = std::move(build)]() {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + file.string());
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // An empty file is no read error: it reaches build with empty bytes.
        if (in.bad()) throw std::runtime_error("cannot read " + file.string());
        return build(AssetFile{address, file, std::move(bytes).str()});
    };
}

AssetStore::Loader AssetStore::Cached(std::string address, std::type_index type, Loader build) {
    return [cache = _cache, key = CacheKey{std::move(address), type}, build = std::move(build)]() {
        // The entry is weak and may outlive its asset; lock() then gives nothing and the asset is
        // built again under the same key.
        if (auto it = cache->find(key); it != cache->end()) {
            if (auto alive = it->second.lock()) return alive;
        }
        auto asset = build();
        if (asset) (*cache)[key] = asset;
        return asset;
    };
}

std::size_t AssetStore::UnloadUnusedAssets() {
    return std::erase_if(*_cache, [](const auto& entry) { return entry.second.expired(); });
}

void AssetStore::Schedule(const std::shared_ptr<detail::AssetOperation>& operation) {
    // A weak pointer keeps the queue from holding the load alive: if every handle is gone by
    // Update, it is skipped.
    FrameLoop::Instance().Post(FramePhase::Update, [weak = std::weak_ptr<detail::AssetOperation>(operation)] {
        if (auto operation = weak.lock()) operation->Complete();
    });
}

}  // namespace game::platform
