/*
 * Loads the game scene through the scene manager and keeps the handle of the last successful load
 * in static state. Start launches the first load without waiting for it; a later reload puts the
 * new handle in place first and then releases the one it replaced.
 */
#include "Bootstrap/BootstrapLoader.h"

#include "Platform/Async/Forget.h"
#include "Platform/Log.h"

namespace game {

using platform::SceneLoadStatus;
using platform::SceneManager;

void BootstrapLoader::Start() { platform::Forget(LoadFirstAsync()); }

platform::Task<> BootstrapLoader::LoadFirstAsync() {
    try {
        auto handle = SceneManager::Instance().LoadSceneAsync(GameSceneAddress);
        co_await handle.Completion();
        if (handle.Status() != SceneLoadStatus::Succeeded) {
            platform::Log::Error("The game scene could not be loaded; the game cannot start");
            co_return;
        }
        // Stored only after a successful load, so a failed first load leaves HasSceneHandle false.
        _currentSceneHandle = handle;
        _hasSceneHandle = true;
    } catch (const std::exception& e) {
        platform::Log::Error("Loading the game scene failed: {}", e.what());
    }
}

platform::Task<platform::Scene> BootstrapLoader::ReloadGameSceneAsync() {
    // Copied before the load, because success overwrites the static handle while the old one still
    // has to be released.
    auto previous = _currentSceneHandle;
    bool hadPrevious = _hasSceneHandle;
    auto handle = SceneManager::Instance().LoadSceneAsync(GameSceneAddress);
    co_await handle.Completion();
    if (handle.Status() == SceneLoadStatus::Succeeded) {
        _currentSceneHandle = handle;
        _hasSceneHandle = true;
        if (hadPrevious && previous.IsValid()) SceneManager::Instance().Release(previous);
    }
    auto scene = handle.Result();
    co_return scene;
}

void BootstrapLoader::ResetForTesting() {
    _currentSceneHandle = {};
    _hasSceneHandle = false;
}

}  // namespace game
