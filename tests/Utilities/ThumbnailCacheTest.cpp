/*
 * Checks that ThumbnailCache shares loads and gives its asset handles back, whether a load is
 * stored, still in flight or shared by several callers. Loads finish as frames pass, so a test
 * starts a request, runs frames and then looks at the result. Ownership is judged from
 * AssetStore's load and release counters, compared with snapshots taken in SetUp.
 */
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
        // Drops the instance an earlier test may have left, so that Instance below starts with
        // nothing cached.
        ThumbnailCache::ResetForTesting();
        cache = ThumbnailCache::Instance();
        ASSERT_NE(cache, nullptr);
        // The store is a singleton whose counters run on from test to test, so only differences
        // from these values mean anything. They are taken after the cache exists, which keeps its
        // creation out of the count.
        loadsBefore = AssetStore::Instance().LoadCount();
        releasedBefore = AssetStore::Instance().ReleaseCount();
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        ThumbnailCache::ResetForTesting();
    }
    // Handles obtained and not given back. Counted from loads and releases, not from the live
    // count, which a dropped handle leaves as a released one does.
    std::size_t Unreleased() const { return Loads() - Releases(); }
    std::size_t Loads() const { return AssetStore::Instance().LoadCount() - loadsBefore; }
    std::size_t Releases() const { return AssetStore::Instance().ReleaseCount() - releasedBefore; }

    ThumbnailCache* cache = nullptr;
    std::size_t loadsBefore = 0;
    std::size_t releasedBefore = 0;
};

TEST_F(ThumbnailCacheTest, PreloadStartsOneLoadPerNameAndReadsOnlyWhenDone) {
    // The same name twice in one call: the second finds the first in flight and starts nothing.
    cache->PreloadThumbnails({BuildingName::Building_Apartment, BuildingName::Building_Apartment});
    EXPECT_EQ(Unreleased(), 1u);
    // Reading neither waits nor starts a load; it returns null until the image is stored.
    EXPECT_EQ(cache->GetThumbnail(BuildingName::Building_Apartment), nullptr);
    EXPECT_TRUE(cache->IsLoading(BuildingName::Building_Apartment));
    Frames(2);
    auto image = cache->GetThumbnail(BuildingName::Building_Apartment);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Address(), "Assets/Project/Images/Thumbnails/Building_Apartment_thumbnail.png");
    EXPECT_FALSE(cache->IsLoading(BuildingName::Building_Apartment));

    cache->PreloadThumbnails({BuildingName::Building_Apartment});  // cached: nothing new
    EXPECT_EQ(Unreleased(), 1u);
    EXPECT_EQ(Releases(), 0u);
    cache->ClearAll();
    EXPECT_EQ(Releases(), 1u);
    EXPECT_EQ(Unreleased(), 0u);
    EXPECT_EQ(cache->GetThumbnail(BuildingName::Building_Apartment), nullptr);
    cache->ClearAll();  // empty: nothing happens
    EXPECT_EQ(Releases(), 1u);
}

TEST_F(ThumbnailCacheTest, ABuildingWithoutAThumbnailStaysAbsentAndCanBeTriedAgain) {
    cache->PreloadThumbnails({BuildingName::Building_Path});
    Frames(2);
    EXPECT_EQ(cache->GetThumbnail(BuildingName::Building_Path), nullptr);
    EXPECT_FALSE(cache->IsLoading(BuildingName::Building_Path));
    // No address, so no load was started and nothing is held.
    EXPECT_EQ(Loads(), 0u);
}

TEST_F(ThumbnailCacheTest, ALoadInFlightDuringClearAllStoresItsResultAfterwards) {
    cache->PreloadThumbnails({BuildingName::Building_Apartment});
    // Clearing gives back stored images only and does not cancel the running load. Its result
    // lands in the emptied cache and is held until the second ClearAll.
    cache->ClearAll();
    Frames(2);
    EXPECT_NE(cache->GetThumbnail(BuildingName::Building_Apartment), nullptr);
    EXPECT_EQ(Unreleased(), 1u);
    cache->ClearAll();
    EXPECT_EQ(Releases(), 1u);
    EXPECT_EQ(Unreleased(), 0u);
}

TEST_F(ThumbnailCacheTest, ConcurrentStreamerRequestsShareOneLoad) {
    // Starts out non-null, so that the null check below proves the request wrote its result.
    ThumbnailCache::Image first, second, empty = std::make_shared<ImageAsset>("x", "", 0, 0);
    bool emptyDone = false;
    // A coroutine keeps its parameters in its own frame, so the key is taken by value to survive
    // the suspension. The out pointers refer to locals of the test, which must outlive the
    // requests.
    auto request = [](ThumbnailCache* c, std::string key, ThumbnailCache::Image* out, bool* done) -> Task<> {
        *out = co_await c->GetStreamerThumbnailAsync(key);
        if (done) *done = true;
    };
    Forget(request(cache, "Streamer07", &first, nullptr));
    Forget(request(cache, "Streamer07", &second, nullptr));
    Forget(request(cache, "", &empty, &emptyDone));
    // No frame has run yet: an empty key completes at once, without a load.
    EXPECT_TRUE(emptyDone);
    EXPECT_EQ(empty, nullptr);
    EXPECT_EQ(Unreleased(), 1u);
    FramesUntil([&] { return first && second; }, 10);
    ASSERT_NE(first, nullptr);
    // Compares pointers, so both callers got the same image object and not two equal ones.
    EXPECT_EQ(first, second);
    EXPECT_EQ(cache->GetStreamerThumbnail("Streamer07"), first);

    // Preset to a real image for the same reason as above: the failed request must overwrite it
    // with null.
    ThumbnailCache::Image unknown = first;
    Forget(request(cache, "NoSuchStreamer", &unknown, nullptr));
    Frames(2);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(Unreleased(), 1u);

    cache->ClearAll();
    EXPECT_EQ(Releases(), 1u);  // the one shared load
    EXPECT_EQ(cache->GetStreamerThumbnail("Streamer07"), nullptr);
}

TEST_F(ThumbnailCacheTest, DestroyingTheCacheReleasesEverything) {
    cache->PreloadThumbnails({BuildingName::Building_Apartment});
    Frames(2);
    cache->PreloadThumbnails({BuildingName::Building_PlayerBase});  // still loading when destroyed
    // The cache pointer must not be used after this, so the checks below read only the store's
    // counters.
    GameObject::DestroyImmediate(&cache->GetGameObject());
    // Gives the load in flight time to finish, as its handle still has to be released although its
    // owner is gone.
    Frames(2);
    EXPECT_EQ(Releases(), 2u);  // the stored one and the one in flight
    EXPECT_EQ(Unreleased(), 0u);
}

}  // namespace
