#pragma once

#include <functional>
#include <memory>

namespace game::platform {

class CompositeDisposable;

namespace detail {
// What a subscription releases. Implementations must tolerate Dispose() being called more than once.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};
}  // namespace detail

// Move-only handle to a live subscription; releasing the handle ends the subscription.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::IDisposable> target) : _target(std::move(target)) {}
    // A subscription that runs `onDispose` once when it ends.
    static Subscription Create(std::function<void()> onDispose);

    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose();
    // True until disposed (an empty handle is never active).
    bool IsActive() const { return _target != nullptr; }
    explicit operator bool() const { return IsActive(); }

    // Hands the subscription to a group: `obs.Subscribe(f).AddTo(_disposables);`
    void AddTo(CompositeDisposable& group) &&;

private:
    std::shared_ptr<detail::IDisposable> _target;
};

}  // namespace game::platform
