/*
 * Hands out game objects from a stack of idle ones and calls the factory when that stack holds
 * nothing usable. Get moves an instance from `_idle` to `_handedOut`, and Release moves it back or
 * destroys it. Both records hold weak references, so an object destroyed elsewhere leaves a dead
 * entry behind; Get, Release, Prewarm and the counting methods drop such entries as they meet
 * them.
 */
#include "Platform/Scene/ObjectPool.h"

#include <stdexcept>

namespace game::platform {

ObjectPool* ObjectPool::Create(std::string name, Factory factory, std::size_t maxIdle, GameObject* parent) {
    if (!factory) throw std::invalid_argument("An object pool needs a factory");
    auto* object = GameObject::Create(std::move(name), parent);
    object->SetActive(false);
    return object->AddComponent<ObjectPool>(std::move(factory), maxIdle);
}

GameObject* ObjectPool::Get(GameObject* parent, std::optional<Vector3> localPosition) {
    GameObject* instance = nullptr;
    while (!instance && !_idle.empty()) {
        GameObject* candidate = _idle.back().Get();
        _idle.pop_back();
        if (candidate && !candidate->IsPendingDestroy()) instance = candidate;
    }
    if (instance) {
        instance->SetParent(parent);
    } else {
        instance = _factory(parent);
        if (!instance) throw std::runtime_error("The factory of the object pool '" + Name() + "' built nothing");
    }
    // Written after the parent is set, so a reused instance ends at this position whatever the
    // move did to its transform.
    if (localPosition) instance->GetTransform().localPosition = *localPosition;
    _handedOut[instance] = instance->Ref();
    instance->SetActive(true);
    return instance;
}

bool ObjectPool::Release(GameObject* instance) {
    auto entry = _handedOut.find(instance);
    if (entry == _handedOut.end()) return false;
    // The pointer may dangle by now, so the stored reference is asked first and `instance` is
    // dereferenced only when that says it is alive.
    bool alive = entry->second.IsAlive();
    _handedOut.erase(entry);
    if (!alive || instance->IsPendingDestroy()) return false;
    // Dead entries must not use up the limit: with a limit of 2 and two entries, one of them
    // destroyed, pruning leaves 1 and this instance is kept.
    PruneIdle();
    if (IsDestroyed() || GetGameObject().IsPendingDestroy() || (_maxIdle != 0 && _idle.size() >= _maxIdle)) {
        GameObject::Destroy(instance);
        return true;
    }
    instance->SetActive(false);
    instance->SetParent(&GetGameObject());
    _idle.push_back(instance->Ref());
    return true;
}

bool ObjectPool::IsHandedOut(GameObject* instance) const {
    auto entry = _handedOut.find(instance);
    return entry != _handedOut.end() && entry->second.IsAlive();
}

void ObjectPool::Detach(GameObject* instance) { _handedOut.erase(instance); }

void ObjectPool::Prewarm(std::size_t count) {
    PruneIdle();
    if (_maxIdle != 0 && count > _maxIdle) count = _maxIdle;
    while (_idle.size() < count) {
        GameObject* instance = _factory(&GetGameObject());
        if (!instance) throw std::runtime_error("The factory of the object pool '" + Name() + "' built nothing");
        instance->SetActive(false);
        _idle.push_back(instance->Ref());
    }
}

void ObjectPool::Clear() {
    // The loop runs over a local list, so a destroy callback that releases into this pool cannot
    // change the vector being walked.
    auto idle = std::move(_idle);
    _idle.clear();
    for (auto& ref : idle) GameObject::DestroyImmediate(ref.Get());
}

std::size_t ObjectPool::IdleCount() const {
    PruneIdle();
    return _idle.size();
}

std::size_t ObjectPool::HandedOutCount() const {
    std::erase_if(_handedOut, [](const auto& entry) { return !entry.second.IsAlive(); });
    return _handedOut.size();
}

void ObjectPool::PruneIdle() const {
    std::erase_if(_idle, [](const WeakRef<GameObject>& ref) {
        const GameObject* o = ref.Get();
        return !o || o->IsPendingDestroy();
    });
}

}  // namespace game::platform
