/*
 * Loads the whole shipped static data set through the asset store, as one end-to-end check.
 * BuildStore has to finish without throwing, the tables it fills must have the expected sizes, and
 * the build config must parse from the same text source. The store's load and release counters are
 * read before and after, so the test also shows that the loading gave back what it took.
 */
#include "Platform/Assets/AssetStore.h"
#include "Repository/MasterData/MasterDataException.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

TEST(ShippedDataSet, LoadsThroughTheAssetStoreIntoTheStaticDataStore) {
    auto& store = platform::AssetStore::Instance();
    // The store is a shared instance whose counters may already be above zero, so only the growth
    // from here on is compared.
    const std::size_t loadsBefore = store.LoadCount();
    const std::size_t releasesBefore = store.ReleaseCount();
    std::unique_ptr<StaticDataStore> data;
    try {
        data = StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource());
    } catch (const std::exception& e) {
        // FAIL leaves the test at once, so nothing below reads an unset pointer.
        FAIL() << "the shipped data set does not load: " << e.what();
    }
    ASSERT_NE(data, nullptr);
    // The counts the game is built around.
    EXPECT_EQ(data->StreamingCategoryDataDictionary().size(), 27u);
    EXPECT_EQ(data->StreamingPolicyDataDictionary().size(), 5u);
    EXPECT_EQ(data->StreamerRankingDataDictionary().size(), 30u);
    EXPECT_EQ(data->GameAchievementDataDictionary().size(), 60u);
    EXPECT_EQ(data->CommissionDataDictionary().size(), 11u);
    EXPECT_EQ(data->StoryDataDictionary().size(), 25u);
    EXPECT_EQ(data->HyperChatRewardDataList().size(), 3u);
    // The comment column's avatars are the eight shipped fan icons.
    ASSERT_TRUE(data->FanIconSprites().has_value());
    EXPECT_EQ(data->FanIconSprites()->size(), 8u);
    EXPECT_FALSE(data->TerrainDataDictionary().empty());
    auto config = StaticDataLoader::ParseBuildConfig(StaticDataLoader::AssetStoreTextSource());
    (void)config;
    // Without this, a text source that bypassed the store would pass the balance below as 0 == 0.
    EXPECT_GT(store.LoadCount(), loadsBefore);
    // Every blocking load gave its handle back (released, not dropped).
    EXPECT_EQ(store.ReleaseCount() - releasesBefore, store.LoadCount() - loadsBefore);
}

}  // namespace
