#pragma once

#include <string_view>

#include "Platform/Assets/AssetHandle.h"
#include "Platform/Assets/AssetStore.h"

namespace game {

// The game's door to the asset store: load by address, give every handle back once.
// Adds no checks of its own; a failed load shows in the handle's status.
class AddressableWrapper {
public:
    template <typename T>
    static platform::AssetHandle<T> LoadAssetAsync(std::string_view key) {
        return platform::AssetStore::Instance().LoadAssetAsync<T>(key);
    }

    template <typename T>
    static void Release(const platform::AssetHandle<T>& handle) {
        platform::AssetStore::Instance().Release(handle);
    }

    // For owners that keep handles of mixed types in one list.
    static void Release(const platform::AssetHandleBase& handle);
};

}  // namespace game
