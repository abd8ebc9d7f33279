/*
 * Boots the game scene through the loader and reloads it, following the one scene handle the
 * loader keeps in static state. A successful load puts a new handle in place and releases the old
 * one, while a failed load leaves the old one alone. The tests hold copies of earlier handles, so
 * they can still read release counts after the loader has moved on.
 */
#include "Bootstrap/BootstrapLoader.h"
#include "Platform/Async/Forget.h"
#include "support/PlatformFixture.h"

using namespace game;
using namespace game::platform;

namespace {

class BootstrapLoaderTest : public game::testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The static handle survives the fixture, so it is cleared both before and after each
        // test.
        BootstrapLoader::ResetForTesting();
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        BootstrapLoader::ResetForTesting();
    }
    static void RegisterGameScene() {
        SceneManager::Instance().RegisterScene(BootstrapLoader::GameSceneAddress,
                                               [] { GameObject::Create("GameRoot"); });
    }
    static void Boot() {
        GameObject::Create("Boot")->AddComponent<BootstrapLoader>();
        Frames(2);
    }
    static Scene Reload() {
        Scene scene;
        // The coroutine writes through a pointer to the local scene, so it has to finish within
        // the single frame below, before this function returns.
        Forget([](Scene* out) -> Task<> { *out = co_await BootstrapLoader::ReloadGameSceneAsync(); }(&scene));
        Frames(1);
        return scene;
    }
};

TEST_F(BootstrapLoaderTest, BootsIntoTheGameSceneAndKeepsItsHandle) {
    RegisterGameScene();
    Boot();
    ASSERT_TRUE(BootstrapLoader::HasSceneHandle());
    EXPECT_EQ(SceneManager::Instance().ActiveScene().address, BootstrapLoader::GameSceneAddress);
    EXPECT_EQ(SceneManager::Instance().RootObjects().back()->Name(), "GameRoot");
}

TEST_F(BootstrapLoaderTest, EachReloadReleasesOnlyItsPredecessorOnce) {
    RegisterGameScene();
    Boot();
    auto boot = BootstrapLoader::CurrentSceneHandle();
    Reload();
    auto firstReload = BootstrapLoader::CurrentSceneHandle();
    Scene scene = Reload();
    EXPECT_TRUE(scene.IsValid());
    // After two reloads this count is still 1: the second reload released the first reload's
    // handle and did not touch this one again.
    EXPECT_EQ(boot.ReleaseCount(), 1);
    EXPECT_EQ(firstReload.ReleaseCount(), 1);
    EXPECT_EQ(BootstrapLoader::CurrentSceneHandle().ReleaseCount(), 0);
    EXPECT_EQ(BootstrapLoader::CurrentSceneHandle().Result().id, scene.id);
}

TEST_F(BootstrapLoaderTest, FailedLoadsKeepWhatWasThere) {
    Boot();  // no game scene registered: the first load fails quietly
    EXPECT_FALSE(BootstrapLoader::HasSceneHandle());
    RegisterGameScene();
    Reload();  // nothing earlier to release
    ASSERT_TRUE(BootstrapLoader::HasSceneHandle());
    auto good = BootstrapLoader::CurrentSceneHandle();

    // Registering the same address again replaces the builder, so the next reload runs one that
    // throws.
    SceneManager::Instance().RegisterScene(BootstrapLoader::GameSceneAddress,
                                           [] { throw std::runtime_error("broken scene"); });
    Scene failed = Reload();
    EXPECT_FALSE(failed.IsValid());
    // The loader still holds the scene from before the failure, and the zero count below shows it
    // was not released in preparation for the load.
    EXPECT_EQ(BootstrapLoader::CurrentSceneHandle().Result().id, good.Result().id);
    EXPECT_EQ(good.ReleaseCount(), 0);
}

}  // namespace
