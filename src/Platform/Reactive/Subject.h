#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>

#include "Platform/Reactive/Detail/ObserverList.h"
#include "Platform/Reactive/Observable.h"

namespace game::platform {

// Publishes each value to the subscribers present at that moment, synchronously, in subscription
// order. Handlers may subscribe, dispose, or destroy the subject while it publishes. Destroying or
// disposing the subject drops its subscribers silently; a later subscription gets nothing.
template <class T>
class Subject {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { _core->Close(); }

    void OnNext(const T& value) {
        auto core = _core;
        core->OnNext(value);
    }
    void OnNext()
        requires std::is_same_v<T, Unit>
    {
        OnNext(Unit{});
    }
    void OnError(std::exception_ptr error) {
        auto core = _core;
        core->OnError(error);
    }
    void OnCompleted() {
        auto core = _core;
        core->OnCompleted();
    }
    void Dispose() { _core->Close(); }

    bool HasObservers() const { return _core->Count() > 0; }
    std::size_t ObserverCount() const { return _core->Count(); }
    bool IsDisposed() const { return _core->IsClosed(); }

    [[nodiscard]] Subscription Subscribe(const Observer<T>& observer) const { return _core->Add(observer); }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Observer<T>>)
    [[nodiscard]] Subscription Subscribe(F&& onNext) const {
        return Subscribe(Observer<T>(detail::AdaptOnNext<T>(std::forward<F>(onNext))));
    }

    Observable<T> AsObservable() const {
        return Observable<T>([core = _core](const Observer<T>& observer) { return core->Add(observer); });
    }
    operator Observable<T>() const { return AsObservable(); }

    // Feeds the subject from another stream: `source.Subscribe(subject.AsObserver())`.
    Observer<T> AsObserver() const {
        std::weak_ptr<detail::ObserverList<T>> weak = _core;
        return Observer<T>(
            [weak](const T& v) {
                if (auto c = weak.lock()) c->OnNext(v);
            },
            [weak](std::exception_ptr e) {
                if (auto c = weak.lock()) c->OnError(e);
            },
            [weak] {
                if (auto c = weak.lock()) c->OnCompleted();
            });
    }

private:
    std::shared_ptr<detail::ObserverList<T>> _core = std::make_shared<detail::ObserverList<T>>();
};

}  // namespace game::platform
