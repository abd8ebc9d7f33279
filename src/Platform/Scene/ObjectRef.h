#pragma once

#include <memory>

namespace game::platform {

// Shared by an object and every weak reference to it; cleared when the object is destroyed.
struct ObjectLife {
    bool alive = true;
};

// A reference that never dangles: once its object is destroyed it compares as absent.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object, std::shared_ptr<ObjectLife> life) : _object(object), _life(std::move(life)) {
        if (!_object) _life.reset();
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    WeakRef(const WeakRef<U>& other) : _object(other.GetUnchecked()), _life(other.Life()) {}

    T* Get() const { return IsAlive() ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }
    bool IsAlive() const { return _life && _life->alive; }
    void Reset() {
        _object = nullptr;
        _life.reset();
    }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const WeakRef& a, std::nullptr_t) { return !a.IsAlive(); }
    friend bool operator==(const WeakRef& a, const T* b) { return a.Get() == b; }

    // For conversions between reference types only.
    T* GetUnchecked() const { return _object; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

private:
    T* _object = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace game::platform
