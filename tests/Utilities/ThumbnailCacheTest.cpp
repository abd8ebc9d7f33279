#include "Platform/Assets/AssetStore.h"
#include "Utilities/ThumbnailCache.h"
#include "support/PlatformFixture.h"

using namespace game;
using namespace game::platform;

namespace {

class ThumbnailCacheTest : public game::testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        ThumbnailCache::ResetForTesting();
        cache = ThumbnailCache::Instance();
        ASSERT_NE(cache, nullptr);
        baseline = AssetStore::Instance().LiveHandleCount();
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        ThumbnailCache::ResetForTesting();
    }
    std::size_t LiveHandles() const { return AssetStore::Instance().LiveHandleCount() - baseline; }

    ThumbnailCache* cache = nullptr;
    std::size_t baseline = 0;
};

TEST_F(ThumbnailCacheTest, PreloadStartsOneLoadPerNameAndReadsOnlyWhenDone) {
    cache->PreloadThumbnails({BuildingName::Building_Apartment, BuildingName::Building_Apartment});
    EXPECT_EQ(LiveHandles(), 1u);
    EXPECT_EQ(cache->GetThumbnail(BuildingName::Building_Apartment), nullptr);
    EXPECT_TRUE(cache->IsLoading(BuildingName::Building_Apartment));
    Frames(2);
    auto image = cache->GetThumbnail(BuildingName::Building_Apartment);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Address(), "Assets/Project/Images/Thumbnails/Building_Apartment_thumbnail.png");
    EXPECT_FALSE(cache->IsLoading(BuildingName::Building_Apartment));

    cache->PreloadThumbnails({BuildingName::Building_Apartment});  // cached: nothing new
    EXPECT_EQ(LiveHandles(), 1u);
    cache->ClearAll();
    EXPECT_EQ(LiveHandles(), 0u);
    EXPECT_EQ(cache->GetThumbnail(BuildingName::Building_Apartment), nullptr);
    cache->ClearAll();  // empty: nothing happens
}

TEST_F(ThumbnailCacheTest, ABuildingWithoutAThumbnailStaysAbsentAndCanBeTriedAgain) {
    cache->PreloadThumbnails({BuildingName::Building_Path});
    Frames(2);
    EXPECT_EQ(cache->GetThumbnail(BuildingName::Building_Path), nullptr);
    EXPECT_FALSE(cache->IsLoading(BuildingName::Building_Path));
    EXPECT_EQ(LiveHandles(), 0u);
}

TEST_F(ThumbnailCacheTest, ALoadInFlightDuringClearAllStoresItsResultAfterwards) {
    cache->PreloadThumbnails({BuildingName::Building_Apartment});
    cache->ClearAll();
    Frames(2);
    EXPECT_NE(cache->GetThumbnail(BuildingName::Building_Apartment), nullptr);
    cache->ClearAll();
    EXPECT_EQ(LiveHandles(), 0u);
}

TEST_F(ThumbnailCacheTest, ConcurrentStreamerRequestsShareOneLoad) {
    ThumbnailCache::Image first, second, empty = std::make_shared<ImageAsset>("x", "", 0, 0);
    bool emptyDone = false;
    auto request = [](ThumbnailCache* c, std::string key, ThumbnailCache::Image* out, bool* done) -> Task<> {
        *out = co_await c->GetStreamerThumbnailAsync(key);
        if (done) *done = true;
    };
    Forget(request(cache, "Streamer07", &first, nullptr));
    Forget(request(cache, "Streamer07", &second, nullptr));
    Forget(request(cache, "", &empty, &emptyDone));
    EXPECT_TRUE(emptyDone);
    EXPECT_EQ(empty, nullptr);
    EXPECT_EQ(LiveHandles(), 1u);
    FramesUntil([&] { return first && second; }, 10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(cache->GetStreamerThumbnail("Streamer07"), first);

    ThumbnailCache::Image unknown = first;
    Forget(request(cache, "NoSuchStreamer", &unknown, nullptr));
    Frames(2);
    EXPECT_EQ(unknown, nullptr);
}

TEST_F(ThumbnailCacheTest, DestroyingTheCacheReleasesEverything) {
    cache->PreloadThumbnails({BuildingName::Building_Apartment});
    Frames(2);
    cache->PreloadThumbnails({BuildingName::Building_PlayerBase});  // still loading when destroyed
    GameObject::DestroyImmediate(&cache->GetGameObject());
    Frames(2);
    EXPECT_EQ(LiveHandles(), 0u);
}

}  // namespace
