#pragma once

#include <cstddef>
#include <vector>

#include "Platform/Reactive/Subscription.h"

namespace game::platform {

// A group of subscriptions released together. Once disposed, anything added is released at once,
// so a late subscription of a closed screen can never outlive it.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Dispose(); }

    void Add(Subscription subscription);
    CompositeDisposable& operator+=(Subscription subscription) {
        Add(std::move(subscription));
        return *this;
    }

    // Releases everything and refuses further members.
    void Dispose();
    // Releases everything but stays usable.
    void Clear();
    // Releases everything and takes members again, disposed or not: a screen shown once more starts
    // from an empty open group, and until then a late addition of the closed showing is released.
    void Reopen();

    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
    bool _disposed = false;
};

}  // namespace game::platform
