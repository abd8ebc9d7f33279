#include "Platform/Reactive/CompositeDisposable.h"

namespace game::platform {

void CompositeDisposable::Add(Subscription subscription) {
    if (_disposed) {
        subscription.Dispose();
        return;
    }
    if (subscription) _items.push_back(std::move(subscription));
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    Clear();
}

void CompositeDisposable::Reopen() {
    Clear();
    _disposed = false;
}

void CompositeDisposable::Clear() {
    // A member's release may add to or clear this group; work on a detached list until none is left.
    while (!_items.empty()) {
        std::vector<Subscription> items = std::move(_items);
        _items.clear();
        for (auto& item : items) item.Dispose();
    }
}

}  // namespace game::platform
