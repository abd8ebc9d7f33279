#pragma once

#include <memory>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {

class GameObject;
class SceneManager;

// A behaviour attached to a GameObject. Lifecycle, in order: Awake (once, when its object is first
// active), OnEnable/OnDisable (as it becomes live or stops being live), Start (once, before its
// first Update), Update and LateUpdate (every frame while live), OnDestroy (once, if it was awake).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& GetGameObject() const { return *_gameObject; }
    const std::string& Name() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return !_life->alive; }

    // Cancelled when this component's object is destroyed.
    CancellationToken GetCancellationTokenOnDestroy() const { return _destroyed.Token(); }

    template <typename T = Component>
    WeakRef<T> Ref() {
        return WeakRef<T>(static_cast<T*>(this), _life);
    }

    virtual void OnApplicationQuit() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class SceneManager;

    void RunAwake();
    void RefreshLive();
    void RunDestroy();

    GameObject* _gameObject = nullptr;
    std::shared_ptr<ObjectLife> _life = std::make_shared<ObjectLife>();
    CancellationTokenSource _destroyed;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _live = false;  // OnEnable has run and OnDisable has not
    bool _destroyRan = false;
    bool _framed = true;  // has a Start, Update or LateUpdate of its own, so the scene walks it
    std::size_t _liveIndex = static_cast<std::size_t>(-1);
};

// A weak handle to a component that may be absent: an empty handle for none.
template <typename T>
WeakRef<T> RefOf(T* component) {
    return component ? component->template Ref<T>() : WeakRef<T>();
}

}  // namespace game::platform
