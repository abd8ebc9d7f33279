/*
 * Loads thumbnail images through the asset system and keeps both the image and the handle that
 * holds it. Building and streamer thumbnails follow the same path in separate collections: a name
 * enters the loading set, the load is awaited, and on success handle and image are stored together
 * before the name leaves the set. The plain getters only read the cache, while the awaitable
 * streamer getter starts or joins a load. Clearing releases the stored handles before it drops
 * them.
 */
#include "Utilities/ThumbnailCache.h"

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Addressable/AddressableWrapper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Repository/Enums/EnumUtility.h"

namespace game {

using platform::AssetHandle;
using platform::AsyncOperationStatus;
using platform::ImageAsset;

namespace {

// Gives the handles back but leaves them in the map; the caller must clear the map afterwards, or
// a second pass would release them again.
template <typename Map>
void ReleaseAll(Map& handles) {
    for (auto& [name, handle] : handles)
        if (handle.IsValid()) AddressableWrapper::Release(handle);
}

}  // namespace

// Null means not loaded yet, still loading or failed; the call never starts a load.
ThumbnailCache::Image ThumbnailCache::GetThumbnail(BuildingName buildingName) const {
    auto it = _thumbnailCache.find(buildingName);
    return it == _thumbnailCache.end() ? nullptr : it->second;
}

// Returns without waiting for the loads, so the images turn up in GetThumbnail later. Names
// already cached or in flight are skipped, which makes repeated lists and duplicates harmless.
void ThumbnailCache::PreloadThumbnails(const std::vector<BuildingName>& buildingNames) {
    for (BuildingName name : buildingNames) {
        if (_thumbnailCache.contains(name) || _loadingSet.contains(name)) continue;
        platform::Forget(LoadThumbnailAsync(name));
    }
}

platform::Task<> ThumbnailCache::LoadThumbnailAsync(BuildingName buildingName) {
    if (_thumbnailCache.contains(buildingName) || _loadingSet.contains(buildingName)) co_return;
    // Entered before the first wait, so that a request made while this load is suspended sees it
    // and does not load the image twice.
    _loadingSet.insert(buildingName);
    // The cache may be destroyed while a load is in flight; its token ends the wait.
    auto alive = GetCancellationTokenOnDestroy();
    AssetHandle<ImageAsset> handle;
    try {
        std::string assetName = EnumUtility::ToString(buildingName) + "_thumbnail";
        handle = AddressableWrapper::LoadAssetAsync<ImageAsset>(AddressableAssetAddressUtility::GetValueByName(assetName));
        auto image = co_await handle.Task(alive);
        if (handle.Status() == AsyncOperationStatus::Succeeded && image) {
            _thumbnailHandles[buildingName] = handle;
            _thumbnailCache[buildingName] = image;
            // Ownership has passed to the map. Emptying the local handle keeps the release at the
            // end from giving back an asset the cache still uses.
            handle = {};
        }
    } catch (const platform::OperationCanceledException&) {
        // Destroyed: its collections are gone; only the handle is ours to give back.
        if (handle.IsValid()) AddressableWrapper::Release(handle);
        co_return;
    } catch (const std::exception&) {
        // A building without a thumbnail in the name table simply has none.
    }
    // The handle is still valid here only if the load did not end in a cached image.
    if (handle.IsValid()) AddressableWrapper::Release(handle);
    // A failed name leaves the set without a cache entry, so a later preload tries it again.
    _loadingSet.erase(buildingName);
}

ThumbnailCache::Image ThumbnailCache::GetStreamerThumbnail(const std::string& thumbnailKey) const {
    auto it = _streamerThumbnailCache.find(thumbnailKey);
    return it == _streamerThumbnailCache.end() ? nullptr : it->second;
}

// Takes the key by value because the coroutine needs it after its waits, when the caller's string
// may be gone. The result is null for an empty key or a failed load.
platform::Task<ThumbnailCache::Image> ThumbnailCache::GetStreamerThumbnailAsync(std::string thumbnailKey) {
    if (thumbnailKey.empty()) co_return nullptr;
    if (auto cached = GetStreamerThumbnail(thumbnailKey)) co_return cached;
    // Another request may be loading this key already. Waiting frame by frame until it leaves the
    // set joins that load instead of starting a second one.
    auto alive = GetCancellationTokenOnDestroy();
    while (_streamerLoadingSet.contains(thumbnailKey)) co_await platform::Yield(alive);
    // The load just waited for may have succeeded; if it failed, this request makes its own
    // attempt.
    if (auto cached = GetStreamerThumbnail(thumbnailKey)) co_return cached;
    co_await LoadStreamerThumbnailAsync(thumbnailKey);
    // The load reports no result itself, so success shows only as an entry in the cache.
    auto image = GetStreamerThumbnail(thumbnailKey);
    co_return image;
}

platform::Task<> ThumbnailCache::LoadStreamerThumbnailAsync(std::string thumbnailKey) {
    if (_streamerThumbnailCache.contains(thumbnailKey) || _streamerLoadingSet.contains(thumbnailKey)) co_return;
    _streamerLoadingSet.insert(thumbnailKey);
    auto alive = GetCancellationTokenOnDestroy();
    AssetHandle<ImageAsset> handle;
    try {
        auto address = AddressableAssetAddressUtility::FindValueByName(thumbnailKey);
        // A key without an address loads nothing, and falls through to the clean-up that takes it
        // out of the loading set.
        if (!address.empty()) {
            handle = AddressableWrapper::LoadAssetAsync<ImageAsset>(address);
            auto image = co_await handle.Task(alive);
            if (handle.Status() == AsyncOperationStatus::Succeeded && image) {
                _streamerThumbnailHandles[thumbnailKey] = handle;
                _streamerThumbnailCache[thumbnailKey] = image;
                handle = {};
            }
        }
    } catch (const platform::OperationCanceledException&) {
        if (handle.IsValid()) AddressableWrapper::Release(handle);
        throw;  // the awaiting request ends with the cache
    } catch (const std::exception&) {
    }
    if (handle.IsValid()) AddressableWrapper::Release(handle);
    _streamerLoadingSet.erase(thumbnailKey);
}

void ThumbnailCache::ClearAll() {
    ReleaseAll(_thumbnailHandles);
    _thumbnailHandles.clear();
    _thumbnailCache.clear();
    _loadingSet.clear();
    ReleaseAll(_streamerThumbnailHandles);
    _streamerThumbnailHandles.clear();
    _streamerThumbnailCache.clear();
    _streamerLoadingSet.clear();
}

// Handles go back while the collections still exist, before the base class does its own part.
void ThumbnailCache::OnDestroy() {
    ClearAll();
    SceneSingleton::OnDestroy();
}

}  // namespace game
