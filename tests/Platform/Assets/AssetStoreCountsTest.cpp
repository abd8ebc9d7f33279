#include "Platform/Assets/AssetStore.h"

#include <gtest/gtest.h>

#include "Platform/Assets/TemplateRegistry.h"
#include "Platform/Log.h"

using namespace game::platform;

namespace {

constexpr const char* kAddress = "Assets/Test/Counted.prefab";

// Loads and releases are counted apart from the live count, so a test can tell a handle given
// back from one that was only dropped.
TEST(AssetStoreCounts, ADroppedHandleLeavesTheLiveCountButIsNoRelease) {
    TemplateRegistry::Register<int>(kAddress, [] { return std::make_shared<int>(7); });
    AssetStore store{AssetCatalog{}, "."};
    auto released = store.LoadAssetAsync<int>(kAddress);
    {
        auto dropped = store.LoadAssetAsync<int>(kAddress);
        EXPECT_EQ(store.LiveHandleCount(), 2u);
    }
    EXPECT_EQ(store.LiveHandleCount(), 1u);
    store.Release(released);
    {
        ScopedLogCapture quiet;
        store.Release(released);  // a second release is ignored and not counted
    }
    EXPECT_EQ(store.LiveHandleCount(), 0u);
    EXPECT_EQ(store.LoadCount(), 2u);
    EXPECT_EQ(store.ReleaseCount(), 1u);
    TemplateRegistry::Unregister(kAddress);
}

}  // namespace
