#include "World/WorldTestSupport.h"

#include "Platform/Scene/GameObject.h"
#include "World/WorldController.h"

using namespace game;
using namespace game::testing;

namespace {

class WorldControllerInstanceTest : public WorldFixture {};

// The controller is asked for every frame; it is found exactly while a search of the scene would.
TEST_F(WorldControllerInstanceTest, TheControllerIsFoundOnlyWhileItsObjectIsActiveAndNotBeingDestroyed) {
    EXPECT_EQ(WorldController::Instance(), _world);
    _object->SetActive(false);
    EXPECT_EQ(WorldController::Instance(), nullptr);
    _object->SetActive(true);
    EXPECT_EQ(WorldController::Instance(), _world);
    _world = nullptr;  // its destroy cleans it up
    platform::GameObject::Destroy(_object);
    EXPECT_EQ(WorldController::Instance(), nullptr);
}

}  // namespace
