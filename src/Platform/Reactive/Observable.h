#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Reactive/Observer.h"
#include "Platform/Reactive/Subscription.h"
#include "Platform/Reactive/Unit.h"

namespace game::platform {

template <class T>
class Observable;

namespace detail {
template <class O>
struct IsObservable : std::false_type {};
template <class U>
struct IsObservable<Observable<U>> : std::true_type {};

// Subjects and properties: anything that is not a stream itself but can give one.
template <class S>
concept StreamSource = !IsObservable<std::decay_t<S>>::value && requires(const S& s) {
    { s.AsObservable() } -> std::convertible_to<Observable<typename decltype(s.AsObservable())::ValueType>>;
};
}  // namespace detail

// A stream of values: a shared subscribe function. Copies are cheap and subscribe to the same source;
// a default-constructed stream never emits. Operators are thin members so chains read left to right:
//   input.OnSubmit().Where(isOpen).Select(toIndex).Subscribe([this](int i) { Open(i); }).AddTo(_disposables);
template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<Subscription(const Observer<T>&)>;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe)
        : _subscribe(subscribe ? std::make_shared<const SubscribeFunction>(std::move(subscribe)) : nullptr) {}

    // Completes at once without a value.
    static Observable Empty();
    // Never emits, never ends.
    static Observable Never() { return Observable(); }
    // Emits one value, then completes.
    static Observable Return(T value);
    static Observable Throw(std::exception_ptr error);
    static Observable Merge(std::vector<Observable> sources);

    [[nodiscard]] Subscription Subscribe(const Observer<T>& observer) const {
        if (!_subscribe) return {};
        return (*_subscribe)(observer);
    }
    // The handler takes `const T&`; on a Unit stream it may take nothing.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Observer<T>>)
    [[nodiscard]] Subscription Subscribe(F&& onNext) const {
        return Subscribe(Observer<T>(detail::AdaptOnNext<T>(std::forward<F>(onNext))));
    }
    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& onNext, std::function<void(std::exception_ptr)> onError,
                                         std::function<void()> onCompleted = {}) const {
        return Subscribe(Observer<T>(detail::AdaptOnNext<T>(std::forward<F>(onNext)), std::move(onError),
                                     std::move(onCompleted)));
    }

    // Value operators (per subscriber state).
    Observable Where(std::function<bool(const T&)> predicate) const;
    template <class F>
    auto Select(F&& selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    Observable<Unit> AsUnitObservable() const;
    Observable Skip(int count) const;
    Observable Take(int count) const;
    // Drops a value equal (operator==) to the previous one passed.
    Observable DistinctUntilChanged() const;

    // Combining.
    Observable Merge(Observable other) const;
    // Emits selector(a, b) whenever either side emits, once both have emitted; completes when both have.
    template <class U, class F>
    auto CombineLatest(Observable<U> other, F&& selector) const
        -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const U&>>>;
    // Emits selector(value, latest of other) for each value of this stream once other has emitted.
    template <class U, class F>
    auto WithLatestFrom(Observable<U> other, F&& selector) const
        -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const U&>>>;
    // Completes (and leaves both) at the first value of other.
    template <class U>
    Observable TakeUntil(Observable<U> other) const;
    // The same, taking a subject or property directly.
    template <detail::StreamSource S, class F>
    auto CombineLatest(const S& other, F&& selector) const {
        return CombineLatest(other.AsObservable(), std::forward<F>(selector));
    }
    template <detail::StreamSource S, class F>
    auto WithLatestFrom(const S& other, F&& selector) const {
        return WithLatestFrom(other.AsObservable(), std::forward<F>(selector));
    }
    template <detail::StreamSource S>
    Observable TakeUntil(const S& other) const {
        return TakeUntil(other.AsObservable());
    }

    // One upstream subscription shared by all subscribers: made for the first, released after the last.
    Observable Share() const;

    // Frame-clock operators (FrameLoop::Instance()); each subscriber has its own gate or queue.
    // Lets a value through, then drops values until `frames` frames have begun since it passed.
    Observable ThrottleFirstFrame(int frames) const;
    // Lets a value through, then drops values for `seconds` of unscaled frame time.
    Observable ThrottleFirst(double seconds) const;
    // Delivers each value (and the end) in the Update phase `frames` frames later.
    Observable DelayFrame(int frames) const;
    // Delivers a value once `seconds` of unscaled frame time passed without a newer one.
    Observable Debounce(double seconds) const;

private:
    std::shared_ptr<const SubscribeFunction> _subscribe;
};

// Free spelling of Merge for any number of streams of one type.
template <class T, class... Rest>
    requires(std::is_same_v<Rest, Observable<T>> && ...)
Observable<T> Merge(Observable<T> first, Rest... rest) {
    return Observable<T>::Merge(std::vector<Observable<T>>{std::move(first), std::move(rest)...});
}

template <class A, class B, class F>
auto CombineLatest(Observable<A> a, Observable<B> b, F&& selector) {
    return a.CombineLatest(std::move(b), std::forward<F>(selector));
}

}  // namespace game::platform

#include "Platform/Reactive/Detail/ObservableOperators.h"
#include "Platform/Reactive/Detail/FrameOperators.h"
