#pragma once

#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "World/WorldController.h"
#include "World/WorldTestSupport.h"

namespace game::testing {

// The main screen over a built small town, so its fields, switcher and cursors are the real ones.
class MainScreenWorldFixture : public MainScreenFixture {
protected:
    // Changes to the small town's tables, made before the world is built.
    virtual void PrepareData() {}
    void SetUp() override {
        static_cast<TestMasterData&>(data) = SmallTown{};
        PrepareData();
        MainScreenFixture::SetUp();
        world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        Await(world->InitializeAsync());
    }
    void TearDown() override {
        if (world) world->Cleanup();
        MainScreenFixture::TearDown();
    }

    WorldController* world = nullptr;
};

}  // namespace game::testing
