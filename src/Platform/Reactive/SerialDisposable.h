#pragma once

#include "Platform/Reactive/Subscription.h"

namespace game::platform {

// Holds at most one subscription: setting a new one releases the previous one.
class SerialDisposable {
public:
    SerialDisposable() = default;
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;
    ~SerialDisposable() { Dispose(); }

    // Once disposed, a new subscription is released at once.
    void Set(Subscription subscription);
    SerialDisposable& operator=(Subscription subscription) {
        Set(std::move(subscription));
        return *this;
    }
    void Dispose();

    bool IsDisposed() const { return _disposed; }

private:
    Subscription _current;
    bool _disposed = false;
};

}  // namespace game::platform
