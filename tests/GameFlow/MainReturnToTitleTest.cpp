#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSceneRegistration.h"
#include "GameFlow/MainScreenWorldFixture.h"
#include "Platform/Scene/SceneManager.h"

namespace game::testing {
namespace {

// Back to the title from the main screen over a built town; the game scene cannot be built
// again, so the title comes up on the screens that are still there.
class MainReturnToTitleTest : public MainScreenWorldFixture {
protected:
    void SetUp() override {
        MainScreenWorldFixture::SetUp();
        RegisterGameScene();
        platform::SceneManager::Instance().RegisterScene(BootstrapLoader::GameSceneAddress,
                                                         [] { throw std::runtime_error("broken scene"); });
    }
    void ReturnToTitle() {
        Await(GameFlowManager::Instance().ReturnToTitleAsync({}));
        FramesUntil([] { return GameFlowManager::Instance().CurrentState() == GameState::Title; }, 120);
    }
};

TEST_F(MainReturnToTitleTest, TheTownStopsBeforeTheGameItPlaysInIsReset) {
    Enter();
    ASSERT_TRUE(world->IsInitialized());
    const platform::WeakRef<WorldController> town = world->Ref<WorldController>();
    world = nullptr;
    // She is on the stage, so the reset of her state shows when it comes.
    RuviActionManager::Instance().StartStreaming();
    ASSERT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::Streaming);
    std::optional<bool> townRunningAtReset;
    auto watch = RuviActionManager::Instance().CurrentState().Subscribe([&](RuviActionState state) {
        if (state == RuviActionState::IdleAtOffice && !townRunningAtReset) townRunningAtReset = town && town->IsInitialized();
    });

    ReturnToTitle();
    EXPECT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Title);
    // The town's loops were stopped before her state and the stores were reset under them.
    ASSERT_TRUE(townRunningAtReset.has_value());
    EXPECT_FALSE(*townRunningAtReset);
    EXPECT_TRUE(!town || !town->IsInitialized());
}

}  // namespace
}  // namespace game::testing
