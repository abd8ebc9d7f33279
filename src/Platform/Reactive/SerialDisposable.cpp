#include "Platform/Reactive/SerialDisposable.h"

namespace game::platform {

void SerialDisposable::Set(Subscription subscription) {
    if (_disposed) {
        subscription.Dispose();
        return;
    }
    // Swap first: the old one's release may call back into Set or Dispose.
    Subscription old = std::move(_current);
    _current = std::move(subscription);
    old.Dispose();
}

void SerialDisposable::Dispose() {
    _disposed = true;
    Subscription old = std::move(_current);
    old.Dispose();
}

}  // namespace game::platform
