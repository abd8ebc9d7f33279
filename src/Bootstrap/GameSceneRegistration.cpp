#include "Bootstrap/GameSceneRegistration.h"

#include "Bootstrap/BootstrapLoader.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"

namespace game {

void RegisterGameScene() {
    platform::SceneManager::Instance().RegisterScene(BootstrapLoader::GameSceneAddress, [] {
        // The root every object of the game scene hangs under.
        platform::GameObject::Create("Game");
    });
}

}  // namespace game
