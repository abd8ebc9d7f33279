#pragma once

#include "Platform/Async/Task.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneManager.h"

namespace game {

// Lives in the boot scene: loads the game scene as the only scene, and keeps the game scene's
// handle for the whole process so a return to title can load it afresh and release the old one.
class BootstrapLoader : public platform::Component {
public:
    static constexpr const char* GameSceneAddress = "Assets/Project/Scenes/Game.scene";

    // Loads the game scene again; the previous handle is released only after the new scene loaded.
    static platform::Task<platform::Scene> ReloadGameSceneAsync();

    static bool HasSceneHandle() { return _hasSceneHandle; }
    static const platform::SceneLoadHandle& CurrentSceneHandle() { return _currentSceneHandle; }
    static void ResetForTesting();

protected:
    void Start() override;

private:
    static platform::Task<> LoadFirstAsync();

    static inline platform::SceneLoadHandle _currentSceneHandle;
    static inline bool _hasSceneHandle = false;
};

}  // namespace game
