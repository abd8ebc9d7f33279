#include <gtest/gtest.h>

#include <stdexcept>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSceneRegistration.h"
#include "GameFlow/MainScreenWorldFixture.h"
#include "Manager/NoticeManager.h"
#include "Platform/Scene/SceneManager.h"
#include "Wander/SoliloquyCanvasManager.h"

namespace game::testing {
namespace {

// Back to the title from the main screen over a built town, with a game scene that cannot be
// built again: nothing of the old game may stay behind on the title.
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

TEST_F(MainReturnToTitleTest, TheTownItsLoopsAndItsBubblesAreGoneWhenTheSceneStays) {
    Enter();
    ASSERT_TRUE(world->IsInitialized());
    SoliloquyCanvasManager* bubbles = SoliloquyCanvasManager::Instance();
    ASSERT_NE(bubbles, nullptr);
    Await(bubbles->InitializeAsync());
    platform::GameObject* speaker = platform::GameObject::Create("Speaker");
    platform::Forget(bubbles->ShowSoliloquyAsync(speaker, "Soliloquy_Test", "Nice weather."));
    Frame();
    ASSERT_FALSE(bubbles->ActiveBubbles().empty());

    ReturnToTitle();
    EXPECT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Title);
    // The old town no longer runs under the title: built anew by the next game's loading.
    EXPECT_FALSE(world->IsInitialized());
    EXPECT_EQ(world->GetMapController(), nullptr);
    EXPECT_TRUE(bubbles->ActiveBubbles().empty());
    EXPECT_TRUE(bubbles->DisplayingSoliloquyKeys().empty());
}

}  // namespace
}  // namespace game::testing
