#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "Platform/Reactive/Detail/ObserverList.h"
#include "Platform/Reactive/Observable.h"

namespace game::platform {

namespace detail {
template <class T>
struct PropertyCore {
    explicit PropertyCore(T initial) : value(std::move(initial)) {}
    T value;
    std::shared_ptr<ObserverList<T>> list = std::make_shared<ObserverList<T>>();

    Subscription Add(const Observer<T>& observer) {
        auto node = list->AddNode(observer);
        if (!node) return {};
        // Registered before the replay, so a change made by the handler itself still reaches it.
        const T current = value;
        node->observer.OnNext(current);
        return Subscription(std::move(node));
    }
};
}  // namespace detail

// A read-only view of a ReactiveProperty: reads its value and subscribes to it, never sets it.
// Copies are views of the same property; a view outliving the property keeps the last value.
template <class T>
class ReadOnlyReactiveProperty {
public:
    // A view of a value that never changes (a stand-in where there is no property to show).
    explicit ReadOnlyReactiveProperty(T constant) : _core(std::make_shared<detail::PropertyCore<T>>(std::move(constant))) {}

    const T& Value() const { return _core->value; }
    bool HasObservers() const { return _core->list->Count() > 0; }

    // The subscriber gets the current value at once, then every change.
    [[nodiscard]] Subscription Subscribe(const Observer<T>& observer) const {
        auto core = _core;  // a handler may destroy the property during the first replay
        return core->Add(observer);
    }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Observer<T>>)
    [[nodiscard]] Subscription Subscribe(F&& onNext) const {
        return Subscribe(Observer<T>(detail::AdaptOnNext<T>(std::forward<F>(onNext))));
    }
    Observable<T> AsObservable() const {
        return Observable<T>([core = _core](const Observer<T>& observer) { return core->Add(observer); });
    }
    operator Observable<T>() const { return AsObservable(); }

protected:
    explicit ReadOnlyReactiveProperty(std::shared_ptr<detail::PropertyCore<T>> core) : _core(std::move(core)) {}
    std::shared_ptr<detail::PropertyCore<T>> _core;
};

}  // namespace game::platform
