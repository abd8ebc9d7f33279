#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Math/Vector3.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"

namespace game::platform {

// Idle instances of one template, kept inactive under the pool's own object so that spawning reuses
// them. Destroying the pool's object destroys the idle instances with it; instances handed out stay
// in the scene as ordinary objects.
class ObjectPool : public Component {
public:
    // Builds one new instance under `parent` (nullptr: a root of the active scene).
    using Factory = std::function<GameObject*(GameObject* parent)>;

    // A pool on a new inactive object named `name`, so prewarmed instances wake only when first
    // handed out. It keeps at most `maxIdle` idle instances (0: no limit).
    static ObjectPool* Create(std::string name, Factory factory, std::size_t maxIdle = 0,
                              GameObject* parent = nullptr);

    ObjectPool(Factory factory, std::size_t maxIdle) : _factory(std::move(factory)), _maxIdle(maxIdle) {}

    // An active instance under `parent`: a released one when there is one, else a new one. A given
    // position is set before the instance is switched on.
    GameObject* Get(GameObject* parent = nullptr, std::optional<Vector3> localPosition = std::nullopt);
    // Switches a handed-out instance off and keeps it idle under the pool, or destroys it when the
    // pool is full or going away. Answers false, doing nothing, for anything else: an instance
    // released already, one destroyed or being destroyed, an object from elsewhere.
    bool Release(GameObject* instance);
    // Whether `instance` is alive and handed out by this pool.
    bool IsHandedOut(GameObject* instance) const;
    // Forgets a handed-out instance: it stays where it is, no longer the pool's.
    void Detach(GameObject* instance);
    // Builds idle instances until `count` are idle (within the pool's limit).
    void Prewarm(std::size_t count);
    // Destroys every idle instance.
    void Clear();

    std::size_t IdleCount() const;
    std::size_t HandedOutCount() const;

private:
    void PruneIdle() const;

    Factory _factory;
    std::size_t _maxIdle;
    mutable std::vector<WeakRef<GameObject>> _idle;
    // Keyed by address; the reference tells a live instance from a new object at a reused address.
    mutable std::unordered_map<GameObject*, WeakRef<GameObject>> _handedOut;
};

}  // namespace game::platform
