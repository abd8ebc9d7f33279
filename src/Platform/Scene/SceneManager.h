#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"

namespace game::platform {

struct Scene {
    std::string address;
    int id = 0;
    bool IsValid() const { return id != 0; }
};

enum class SceneLoadStatus { None, Succeeded, Failed };

// The handle of one scene load; its owner releases it once.
class SceneLoadHandle {
public:
    SceneLoadHandle() = default;
    bool IsValid() const { return _state && !_state->released; }
    bool IsDone() const { return _state && _state->status != SceneLoadStatus::None; }
    SceneLoadStatus Status() const { return _state ? _state->status : SceneLoadStatus::None; }
    Scene Result() const { return _state ? _state->scene : Scene{}; }
    const std::string& Address() const;
    int ReleaseCount() const { return _state ? _state->releaseCount : 0; }
    // Completes when the load has succeeded or failed.
    Task<> Completion(CancellationToken ct = {}) const;

private:
    friend class SceneManager;
    struct State {
        std::string address;
        SceneLoadStatus status = SceneLoadStatus::None;
        Scene scene;
        bool released = false;
        int releaseCount = 0;
        CompletionSource<> done;
    };
    std::shared_ptr<State> _state;
};

// Owns the scene tree and drives the component lifecycle from the frame loop.
class SceneManager {
public:
    using SceneBuilder = std::function<void()>;

    static SceneManager& Instance();

    void RegisterScene(std::string address, SceneBuilder build);

    // Single mode: at the next update, every object not marked to outlive scene loads is destroyed
    // and the scene's builder creates the new one; then the handle completes.
    SceneLoadHandle LoadSceneAsync(std::string address);
    void Release(SceneLoadHandle& handle);

    Scene ActiveScene() const { return _activeScene; }
    void DontDestroyOnLoad(GameObject* object);
    bool IsBuildingScene() const { return _building; }

    // The application is running (false once it has quit).
    bool IsPlaying() const { return _playing; }
    // Tells every component that the application quits, then destroys every object.
    void Quit();

    // Visits every object, persistent ones first, depth first; stops when `visit` returns false.
    void ForEachObject(const std::function<bool(GameObject&)>& visit) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject& object) {
            if (object.IsPendingDestroy() || (!includeInactive && !object.ActiveInHierarchy())) return true;
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    std::vector<GameObject*> RootObjects() const;

    // Destroys everything and starts over (tests, return to the boot state).
    void Reset();

private:
    friend class GameObject;
    friend class Component;

    void EnsureHooked();
    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject* object);
    void AddLive(Component* component);
    void RemoveLive(Component* component);
    void QueueDestroy(GameObject* object);
    void RunUpdate(bool late);
    void ProcessDestroys();
    void PerformLoad(const std::shared_ptr<SceneLoadHandle::State>& state);
    static void DestroyRoots(std::vector<std::unique_ptr<GameObject>>& roots);
    void FreeGraveyard();

    std::unordered_map<std::string, SceneBuilder> _builders;
    std::vector<std::unique_ptr<GameObject>> _persistentRoots;
    std::vector<std::unique_ptr<GameObject>> _sceneRoots;
    std::vector<Component*> _live;
    std::vector<WeakRef<GameObject>> _pendingDestroy;
    std::vector<WeakRef<Component>> _awaitingAwake;  // added while a scene was being built
    // Objects destroyed while a destroy is still running further up the stack; freed when it ends.
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    int _destroyDepth = 0;
    Scene _activeScene{"", 1};
    int _nextSceneId = 2;
    bool _building = false;
    bool _playing = true;
    FrameCallbackHandle _updateHook;
    FrameCallbackHandle _lateUpdateHook;
    FrameCallbackHandle _endOfFrameHook;
};

}  // namespace game::platform
