/*
 * Loads fixture assets through a store and follows each handle from request to release. A request
 * only hands out a handle; the load itself runs on the next frame tick or inside a blocking wait,
 * so the tests drive the frame loop by hand and look at the handle before and after. The frame
 * loop and the template registry are shared by the whole process, so the fixture clears both
 * around its tests. The last test works on the shared store instance instead and has to put its
 * configuration back.
 */
#include "Platform/BuildPaths.h"
#include "Platform/Assets/AssetStore.h"

#include <gtest/gtest.h>

#include "Addressable/AddressableWrapper.h"
#include "Platform/Assets/AssetCatalogBuilder.h"
#include "Platform/Assets/AssetCatalogException.h"
#include "Platform/Assets/ImageAsset.h"
#include "Platform/Assets/JsonAsset.h"
#include "Platform/Assets/TextAsset.h"
#include "Platform/Async/Async.h"
#include "Platform/Log.h"
#include "support/TestFolder.h"

using namespace game::platform;
using game::test::ServicesFixtures;

namespace {

struct PanelTemplate {
    std::string name;
};

class AssetStoreTest : public ::testing::Test {
protected:
    // Both are cleared here as well as in TearDown, so a test starts clean even if an earlier one
    // outside this fixture left loads or templates behind.
    void SetUp() override {
        FrameLoop::Instance().Reset();
        TemplateRegistry::ClearForTests();
    }
    void TearDown() override {
        FrameLoop::Instance().Reset();
        // A registered factory may capture a test's local by reference, as the builds counter
        // below does, so it must not stay callable once that test is over.
        TemplateRegistry::ClearForTests();
    }

    static AssetCatalog FixtureCatalog() {
        // The scan goes out as catalogue text and is parsed back, so the fixture store passes
        // through the written format rather than taking the scan's entries directly.
        return AssetCatalog::Parse(AssetCatalogBuilder::CatalogText(AssetCatalogBuilder::Scan(ServicesFixtures() / "assets")),
                                   "fixture.catalog");
    }

    // GoogleTest builds a new fixture object for each test, so the store is new too and its live
    // handle count starts at zero. It is constructed before SetUp runs.
    AssetStore store{FixtureCatalog(), ServicesFixtures() / "assets"};
};

TEST_F(AssetStoreTest, LoadsCompleteOnTheNextFrameNotInsideTheCall) {
    auto handle = store.LoadAssetAsync<TextAsset>("Assets/Project/Repository/Params/Map_World.csv");
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    // Until the tick, a pending load reads as valid but not done, with status None and a null
    // result; callers must not take that null for a failure.
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(handle.Result(), nullptr);

    FrameLoop::Instance().Tick(1.0f / 60);
    ASSERT_TRUE(handle.IsDone());
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(handle.Result()->Text(), "X,Y,Terrain\n0,0,Grass\n");
    store.Release(handle);
    EXPECT_FALSE(handle.IsValid());
    // The count returns to zero only through the explicit release; completing the load does not
    // lower it.
    EXPECT_EQ(store.LiveHandleCount(), 0u);
}

TEST_F(AssetStoreTest, BlockingWaitCompletesAtOnceAndTheFrameDoesNotLoadAgain) {
    auto handle = store.LoadAssetAsync<JsonAsset>("Assets/Project/Config/BuildConfig.json");
    // No tick has happened yet, so the wait must run the load itself and return its result.
    auto json = handle.WaitForCompletion();
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->Document().at("Name"), "ルヴィ");  // the byte-order mark is no obstacle
    FrameLoop::Instance().Tick(0.016f);
    // The json pointer keeps the first document alive, so a second load could not reuse its
    // address. Equal pointers therefore show that the tick left the finished load alone.
    EXPECT_EQ(handle.Result(), json);
    store.Release(handle);
}

TEST_F(AssetStoreTest, AwaitingAHandleResumesWithTheAssetOrNothing) {
    std::shared_ptr<ImageAsset> image;
    // It starts out non-null so that the null checked at the end can only come from the awaited
    // result.
    std::shared_ptr<TextAsset> missing = std::make_shared<TextAsset>("sentinel");
    bool finished = false;
    auto good = store.LoadAssetAsync<ImageAsset>("Assets/Project/UI/Rank/rank_S_lg.png");
    auto bad = store.LoadAssetAsync<TextAsset>("Assets/Project/UI/Rank/NoSuch.png");
    // The handles and pointers are parameters, not captures: a coroutine copies its parameters
    // into its frame, while captures would die with the temporary lambda at the end of this
    // statement. The pointed-to locals outlive the coroutine because the tick below finishes it.
    Forget([](AssetHandle<ImageAsset> g, AssetHandle<TextAsset> b, std::shared_ptr<ImageAsset>* image,
              std::shared_ptr<TextAsset>* missing, bool* finished) -> Task<> {
        *image = co_await g.Task();
        *missing = co_await b.Task();
        *finished = true;
    }(good, bad, &image, &missing, &finished));
    EXPECT_FALSE(finished);
    // The capture has to open before the tick, because the warning is written while the load runs
    // and not when it is requested.
    ScopedLogCapture log;
    // One tick is enough for both awaits, although the second is reached only after the first has
    // resumed.
    FrameLoop::Instance().Tick(0.016f);
    ASSERT_TRUE(finished);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 3);
    EXPECT_EQ(image->Height(), 2);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Assets/Project/UI/Rank/NoSuch.png"));
    store.Release(good);
    store.Release(bad);
}

TEST_F(AssetStoreTest, LoadsThatCannotSucceedFailWithTheirReasonLogged) {
    // Registering the address under PanelTemplate lets the last case ask for it as TextAsset and
    // fail on the type, not on an unknown address.
    TemplateRegistry::Register<PanelTemplate>("Assets/Project/UIParts/ConfirmDialog/ConfirmDialog.prefab",
                                              [] { return std::make_shared<PanelTemplate>(); });
    // Returning the untyped base lets handles of four different asset types share one table.
    struct Case { std::function<AssetHandleBase()> load; const char* reason; };
    const Case cases[] = {
        {[&] { return store.LoadAssetAsync<TextAsset>("Assets/Project/NotCatalogued.csv"); }, "not in the asset catalogue"},
        {[&] { return store.LoadAssetAsync<TextAsset>("English (en)"); }, "virtual address"},
        {[&] { return store.LoadAssetAsync<ImageAsset>("Assets/Project/UI/Rank/Broken.png"); }, "is not a PNG image"},
        {[&] { return store.LoadAssetAsync<JsonAsset>("Assets/Project/Config/Damaged.json"); }, "is not valid JSON"},
        {[&] { return store.LoadAssetAsync<PanelTemplate>("Assets/Project/UI/Rank/rank_S_lg.png"); }, "cannot be read from a file"},
        {[&] { return store.LoadAssetAsync<TextAsset>("Assets/Project/UIParts/ConfirmDialog/ConfirmDialog.prefab"); },
         "another type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // A new capture for each case keeps a warning from an earlier case from satisfying this
        // one.
        ScopedLogCapture log;
        AssetHandleBase handle = c.load();
        FrameLoop::Instance().Tick(0.016f);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(handle.Error().find(c.reason), std::string::npos) << handle.Error();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
        // A failed load still occupies its handle, so it is released just like a successful one.
        store.Release(handle);
    }
}

TEST_F(AssetStoreTest, FileRemovedAfterCataloguingFailsItsLoad) {
    auto root = game::test::FreshTestFolder();
    game::test::WriteWholeFile(root / "Project/Gone.csv", "a,b\n");
    // The scan must come before the removal: the address is then catalogued and the load gets as
    // far as opening the file. The other way round it would fail as an address the catalogue
    // lacks. The scanned root maps to "Assets/", so Project/Gone.csv becomes
    // Assets/Project/Gone.csv.
    AssetStore local(AssetCatalog::Parse(AssetCatalogBuilder::CatalogText(AssetCatalogBuilder::Scan(root)), "x"), root);
    std::filesystem::remove(root / "Project/Gone.csv");
    auto handle = local.LoadAssetAsync<TextAsset>("Assets/Project/Gone.csv");
    // A failed blocking wait returns null and does not throw; the reason stays on the handle.
    EXPECT_EQ(handle.WaitForCompletion(), nullptr);
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(handle.Error().find("cannot open"), std::string::npos);
    local.Release(handle);
}

TEST_F(AssetStoreTest, ASecondReleaseIsALoggedNoOp) {
    auto handle = store.LoadAssetAsync<TextAsset>("StringUITable_en");
    auto copy = handle;
    handle.WaitForCompletion();
    // Two handle objects exist but the count is 1, since it counts loads and not copies of a
    // handle.
    EXPECT_EQ(store.LiveHandleCount(), 1u);
    store.Release(handle);
    EXPECT_FALSE(copy.IsValid());  // every copy sees the release
    EXPECT_EQ(copy.Result(), nullptr);

    ScopedLogCapture log;
    store.Release(copy);
    // The cast hands the wrapper the untyped base, so this repeated release goes through a
    // different entry point than the one above.
    game::AddressableWrapper::Release(static_cast<const AssetHandleBase&>(copy));
    store.Release(AssetHandle<TextAsset>());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "released twice"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "holds no load"));
    // The count is unsigned, so an extra decrement by a repeated release would show up as a huge
    // number here.
    EXPECT_EQ(store.LiveHandleCount(), 0u);
}

TEST_F(AssetStoreTest, ReleaseBeforeCompletionSkipsTheLoadAndLetsAwaitersGo) {
    bool resumed = false;
    std::shared_ptr<TextAsset> result = std::make_shared<TextAsset>("sentinel");
    auto handle = store.LoadAssetAsync<TextAsset>("StringUITable_ja");
    Forget([](AssetHandle<TextAsset> h, bool* resumed, std::shared_ptr<TextAsset>* result) -> Task<> {
        *result = co_await h.Task();
        *resumed = true;
    }(handle, &resumed, &result));
    // The awaiter is resumed inside this call, before any tick, and receives null. Without that, a
    // coroutine waiting on a released load would stay suspended.
    store.Release(handle);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(result, nullptr);
    // The released request must not be carried out by a later frame, so the status stays None
    // rather than turning to Succeeded or Failed.
    FrameLoop::Instance().Tick(0.016f);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::None);
}

TEST_F(AssetStoreTest, LoadsOfOneAssetShareItWhileAHandleHoldsIt) {
    auto first = store.LoadAssetAsync<TextAsset>("Assets/Project/Repository/DataList/BuildingDataListSO.asset");
    auto second = store.LoadAssetAsync<TextAsset>("Assets/Project/Repository/DataList/BuildingDataListSO.asset");
    FrameLoop::Instance().Tick(0.016f);
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_NE(first.Result()->Text().find("Apartment, tall"), std::string::npos);  // the alias reads its table
    // The asset is shared but the handles are not: equality compares the loads, so each request
    // needs its own release.
    EXPECT_FALSE(first == second);
    store.Release(first);
    // Releasing one handle must not take the asset away from another that still holds it.
    EXPECT_NE(second.Result(), nullptr);
    store.Release(second);
}

TEST_F(AssetStoreTest, TemplatesRegisteredInCodeLoadByTheirAddress) {
    int builds = 0;
    TemplateRegistry::Register<PanelTemplate>("Assets/Project/UIParts/ConfirmDialog/ConfirmDialog.prefab", [&builds] {
        ++builds;
        return std::make_shared<PanelTemplate>(PanelTemplate{"ConfirmDialog"});
    });
    auto handle = game::AddressableWrapper::LoadAssetAsync<PanelTemplate>(
        "Assets/Project/UIParts/ConfirmDialog/ConfirmDialog.prefab");
    // The factory has not run yet; it is called once, during the tick, and not while the handle is
    // being made.
    EXPECT_EQ(builds, 0);
    FrameLoop::Instance().Tick(0.016f);
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(handle.Result()->name, "ConfirmDialog");
    EXPECT_EQ(builds, 1);
    game::AddressableWrapper::Release(handle);
}

TEST(AssetStoreInstance, CorruptCatalogueFailsAtStartUpNamingFileAndLine) {
    const auto file = ServicesFixtures() / "catalogues" / "corrupt.catalog";
    AssetStore::Configure(file, ServicesFixtures() / "assets");
    try {
        // Configure stands outside the try block, so it has to accept the bad path quietly; the
        // catalogue is read, and the exception thrown, at this first use.
        AssetStore::Instance();
        ADD_FAILURE() << "a corrupt catalogue was accepted";
    } catch (const AssetCatalogException& e) {
        // The expected text is the full path followed by ":3:", which places the fault on the
        // third line of the file.
        EXPECT_NE(std::string(e.what()).find(file.string() + ":3:"), std::string::npos) << e.what();
    }
    // The shared instance outlives this test, so the build's own paths go back in, and the check
    // below shows that a failed start does not block a later good one.
    AssetStore::Configure(RUVI_ASSET_CATALOG, RUVI_ASSET_ROOT);
    EXPECT_NO_THROW(AssetStore::Instance());
}

}  // namespace
