#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "Platform/Assets/AssetCatalog.h"
#include "Platform/Assets/AssetFile.h"
#include "Platform/Assets/AssetHandle.h"
#include "Platform/Assets/TemplateRegistry.h"

namespace game::platform {

// Loads assets by address into handles. A load completes on the frame loop (in the next Update
// phase), never inside the call, so callers see the ordering of a real asynchronous store;
// WaitForCompletion finishes it at once. A missing or unreadable asset gives a failed handle with
// the reason logged. Loads of one address and type share the asset while any handle holds it.
class AssetStore {
public:
    AssetStore(AssetCatalog catalog, std::filesystem::path assetRoot);

    // The process store over the build's catalogue and assets/ (or what Configure set). Throws
    // AssetCatalogException naming the file and line when the catalogue is corrupt.
    static AssetStore& Instance();
    // Points the process store at another catalogue and asset folder; it is read on next use.
    static void Configure(std::filesystem::path catalogFile, std::filesystem::path assetRoot);

    template <typename T>
    AssetHandle<T> LoadAssetAsync(std::string_view address) {
        auto operation = std::make_shared<detail::AssetOperation>(std::string(address), std::type_index(typeid(T)),
                                                                  MakeLoader<T>(address), _liveCount);
        Schedule(operation);
        ++_loadCount;
        return AssetHandle<T>(std::move(operation));
    }

    // Gives the handle back; a handle that is empty or already released is logged and ignored.
    void Release(const AssetHandleBase& handle);

    // Forgets every loaded asset that no handle holds any longer, so its memory goes back; answers
    // how many were forgotten.
    std::size_t UnloadUnusedAssets();

    // Handles obtained and neither released nor dropped.
    std::size_t LiveHandleCount() const { return *_liveCount; }
    // Handles handed out, and handles given back through Release (ignored second releases not
    // counted). A handle that is merely dropped leaves the live count as a released one does;
    // loads minus releases still counts it, so only these two tell a release from a leak.
    std::size_t LoadCount() const { return _loadCount; }
    std::size_t ReleaseCount() const { return _releaseCount; }
    const AssetCatalog& Catalog() const { return _catalog; }
    const std::filesystem::path& AssetRoot() const { return _assetRoot; }

private:
    using Loader = detail::AssetOperation::Loader;
    struct CacheKey {
        std::string address;
        std::type_index type;
        bool operator==(const CacheKey&) const = default;
    };
    struct CacheKeyHash {
        std::size_t operator()(const CacheKey& key) const;
    };
    using Cache = std::unordered_map<CacheKey, std::weak_ptr<void>, CacheKeyHash>;

    template <typename T>
    Loader MakeLoader(std::string_view address) {
        const std::type_index type(typeid(T));
        if (const auto* entry = TemplateRegistry::Find(address)) {
            if (entry->type != type) return Failing("registered in code as another type of template");
            return Cached(std::string(address), type, entry->build);
        }
        const AssetCatalogEntry* entry = _catalog.Find(address);
        if (!entry) return Failing("the address is not in the asset catalogue");
        if (entry->IsVirtual()) {
            if constexpr (requires { T::Placeholder(std::string()); }) {
                return [address = std::string(address)]() -> std::shared_ptr<void> { return T::Placeholder(address); };
            } else {
                return Failing("a virtual address with nothing registered in code");
            }
        }
        if constexpr (FileAsset<T>) {
            return Cached(std::string(address), type,
                          FileLoader(std::string(address), _assetRoot / entry->path,
                                     [](const AssetFile& file) -> std::shared_ptr<void> { return T::FromFile(file); }));
        } else {
            return Failing("this kind of asset cannot be read from a file");
        }
    }

    static Loader Failing(std::string reason);
    static Loader FileLoader(std::string address, std::filesystem::path file,
                             std::function<std::shared_ptr<void>(const AssetFile&)> build);
    Loader Cached(std::string address, std::type_index type, Loader build);
    void Schedule(const std::shared_ptr<detail::AssetOperation>& operation);

    AssetCatalog _catalog;
    std::filesystem::path _assetRoot;
    std::shared_ptr<std::size_t> _liveCount = std::make_shared<std::size_t>(0);
    std::size_t _loadCount = 0;
    std::size_t _releaseCount = 0;
    std::shared_ptr<Cache> _cache = std::make_shared<Cache>();
};

}  // namespace game::platform
