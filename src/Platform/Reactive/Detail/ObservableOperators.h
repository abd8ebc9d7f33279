/*
 * Builds stream operators as subscribe functions: subscribing wraps the downstream observer in an
 * observer core and subscribes that core to the source, so no source runs until somebody
 * subscribes, and values then travel down the chain of cores. Operators that can end early or read
 * several sources also own an UpstreamGroup, through which one Dispose releases what they
 * subscribed to. Counters and latest values are made anew for each subscription; Share instead
 * keeps one state for all its subscribers. A source may emit or even end inside Subscribe, so
 * state must be complete before the first upstream subscription is made.
 */
#pragma once
// Definitions of the members of Observable<T>; included at the end of Observable.h.

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Detail/ObserverList.h"
#include "Platform/Reactive/Observable.h"

namespace game::platform::detail {

// Passes the end of a stream on unchanged; operators override OnNext.
template <class In, class Out>
class ForwardingObserver : public ObserverCore<In> {
public:
    explicit ForwardingObserver(Observer<Out> down) : _down(std::move(down)) {}
    void OnError(std::exception_ptr error) override { _down.OnError(error); }
    void OnCompleted() override { _down.OnCompleted(); }

protected:
    // The base class depends on template parameters, so derived operators must write this->_down;
    // the bare name would not be looked up here.
    Observer<Out> _down;
};

// The upstream subscriptions of one downstream subscription. Anything added after it was disposed
// (an upstream that finished the stream while it was being subscribed) is released at once.
class UpstreamGroup final : public IDisposable {
public:
    void Dispose() override { group.Dispose(); }
    // Lets a subscribe function notice that the stream ended while it was still connecting its
    // sources.
    bool IsDisposed() const { return group.IsDisposed(); }
    CompositeDisposable group;
};

// T is the type the observer receives, and Core is the class built from the arguments. The
// returned handle shares ownership of the core, so no one else has to keep it.
template <class T, class Core, class... Args>
Observer<T> MakeObserver(Args&&... args) {
    return Observer<T>(std::make_shared<Core>(std::forward<Args>(args)...));
}

// ---- Where / Select -------------------------------------------------------------------------

template <class T>
class WhereObserver final : public ForwardingObserver<T, T> {
public:
    WhereObserver(Observer<T> down, std::shared_ptr<const std::function<bool(const T&)>> predicate)
        : ForwardingObserver<T, T>(std::move(down)), _predicate(std::move(predicate)) {}
    void OnNext(const T& value) override {
        bool pass = false;
        try {
            // Only the predicate runs inside the try. An exception thrown by a downstream handler
            // is therefore not mistaken for a failed predicate and turned into OnError.
            pass = (*_predicate)(value);
        } catch (...) {
            this->_down.OnError(std::current_exception());
            return;
        }
        if (pass) this->_down.OnNext(value);
    }

private:
    std::shared_ptr<const std::function<bool(const T&)>> _predicate;
};

template <class T, class U>
class SelectObserver final : public ForwardingObserver<T, U> {
public:
    SelectObserver(Observer<U> down, std::shared_ptr<const std::function<U(const T&)>> selector)
        : ForwardingObserver<T, U>(std::move(down)), _selector(std::move(selector)) {}
    void OnNext(const T& value) override {
        // The optional lets the result outlive the try block without U needing a default
        // constructor, and it keeps the downstream call outside the try.
        std::optional<U> mapped;
        try {
            mapped.emplace((*_selector)(value));
        } catch (...) {
            this->_down.OnError(std::current_exception());
            return;
        }
        this->_down.OnNext(*mapped);
    }

private:
    std::shared_ptr<const std::function<U(const T&)>> _selector;
};

// The selector is moved into one shared const object, so all subscriptions call the same function
// object; each still gets its own SelectObserver.
template <class T, class U>
Observable<U> SelectImpl(Observable<T> source, std::function<U(const T&)> selector) {
    auto shared = std::make_shared<const std::function<U(const T&)>>(std::move(selector));
    return Observable<U>([source = std::move(source), shared](const Observer<U>& down) {
        return source.Subscribe(MakeObserver<T, SelectObserver<T, U>>(down, shared));
    });
}

// ---- Skip / Take / DistinctUntilChanged -----------------------------------------------------

template <class T>
class SkipObserver final : public ForwardingObserver<T, T> {
public:
    SkipObserver(Observer<T> down, int count) : ForwardingObserver<T, T>(std::move(down)), _remaining(count) {}
    void OnNext(const T& value) override {
        // Counts down once per dropped value: with a count of 2, the values 5, 6, 7 leave only 7.
        // A stream that ends earlier just passes its end on.
        if (_remaining > 0) {
            --_remaining;
            return;
        }
        this->_down.OnNext(value);
    }

private:
    int _remaining;
};

template <class T>
class TakeObserver final : public ForwardingObserver<T, T> {
public:
    // The group is handed in before the source is subscribed, because the last wanted value may
    // arrive during that very call and must already be able to release the source.
    TakeObserver(Observer<T> down, int count, std::shared_ptr<UpstreamGroup> upstream)
        : ForwardingObserver<T, T>(std::move(down)), _remaining(count), _upstream(std::move(upstream)) {}
    void OnNext(const T& value) override {
        if (_remaining <= 0) return;
        // Counted before the value goes on, so a value emitted from inside the handler sees the
        // reduced count. With a count of 1, such a nested value finds 0 and is dropped.
        --_remaining;
        this->_down.OnNext(value);
        // Completion follows the last value at once instead of waiting for one more: with a count
        // of 2, the second value brings the counter from 1 to 0 and ends the stream.
        if (_remaining == 0) {
            this->_down.OnCompleted();
            _upstream->Dispose();
        }
    }

private:
    int _remaining;
    std::shared_ptr<UpstreamGroup> _upstream;
};

template <class T>
class DistinctObserver final : public ForwardingObserver<T, T> {
public:
    using ForwardingObserver<T, T>::ForwardingObserver;
    void OnNext(const T& value) override {
        // An empty _last means nothing has passed yet, so the first value gets through. Only
        // neighbours are compared: 1, 1, 2, 1 gives 1, 2, 1.
        if (_last && *_last == value) return;
        // Stored before the value is passed on, so a value emitted from inside the handler is
        // compared with this one and not with its predecessor.
        _last = value;
        this->_down.OnNext(value);
    }

private:
    std::optional<T> _last;
};

// ---- Merge ----------------------------------------------------------------------------------

template <class T>
struct MergeState {
    Observer<T> down;
    // Sources that have not completed yet. It is set to the full number before the first one is
    // subscribed.
    std::size_t active = 0;
    std::shared_ptr<UpstreamGroup> upstream = std::make_shared<UpstreamGroup>();
};

template <class T>
class MergeObserver final : public ObserverCore<T> {
public:
    explicit MergeObserver(std::shared_ptr<MergeState<T>> state) : _state(std::move(state)) {}
    void OnNext(const T& value) override { _state->down.OnNext(value); }
    void OnError(std::exception_ptr error) override {
        // One failing source ends the merged stream; disposing the group then leaves the remaining
        // sources.
        _state->down.OnError(error);
        _state->upstream->Dispose();
    }
    void OnCompleted() override {
        // The merged stream completes only with its last source: of three sources, the first two
        // completions bring the counter to 2 and 1 and stay silent.
        if (--_state->active == 0) _state->down.OnCompleted();
    }

private:
    std::shared_ptr<MergeState<T>> _state;
};

// ---- CombineLatest / WithLatestFrom ---------------------------------------------------------

template <class A, class B, class R>
struct CombineState {
    Observer<R> down;
    std::function<R(const A&, const B&)> selector;
    std::optional<A> a;
    std::optional<B> b;
    int completed = 0;
    std::shared_ptr<UpstreamGroup> upstream = std::make_shared<UpstreamGroup>();

    void Emit() {
        // Nothing is emitted until both sides have a value. Left 1, left 2, right 10 gives a
        // single result from (2, 10); a following left 3 gives one from (3, 10).
        if (!a || !b) return;
        std::optional<R> result;
        try {
            result.emplace(selector(*a, *b));
        } catch (...) {
            Fail(std::current_exception());
            return;
        }
        // Outside the try, so that only exceptions of the selector reach Fail.
        down.OnNext(*result);
    }
    void Fail(std::exception_ptr error) {
        down.OnError(error);
        upstream->Dispose();
    }
    void Complete() {
        // One finished side does not end the stream: its last value stays stored and is combined
        // with later values of the other side.
        if (++completed == 2) down.OnCompleted();
    }
};

// Both sides share one state. IsLeft picks the slot to fill, which the value type alone could not
// do when A and B are the same type.
template <class A, class B, class R, bool IsLeft>
class CombineObserver final : public ObserverCore<std::conditional_t<IsLeft, A, B>> {
    using In = std::conditional_t<IsLeft, A, B>;

public:
    explicit CombineObserver(std::shared_ptr<CombineState<A, B, R>> state) : _state(std::move(state)) {}
    void OnNext(const In& value) override {
        if constexpr (IsLeft) {
            _state->a = value;
        } else {
            _state->b = value;
        }
        _state->Emit();
    }
    void OnError(std::exception_ptr error) override { _state->Fail(error); }
    void OnCompleted() override { _state->Complete(); }

private:
    std::shared_ptr<CombineState<A, B, R>> _state;
};

template <class A, class B, class R>
Observable<R> CombineLatestImpl(Observable<A> left, Observable<B> right, std::function<R(const A&, const B&)> selector) {
    return Observable<R>([left = std::move(left), right = std::move(right),
                          selector = std::move(selector)](const Observer<R>& down) {
        auto state = std::make_shared<CombineState<A, B, R>>();
        state->down = down;
        // Each subscription copies the selector, so a function object that changes its own
        // captured data does so separately for each subscriber.
        state->selector = selector;
        auto upstream = state->upstream;
        // If both sides emit on subscription, the left value is only stored, and the first result
        // comes when the right one arrives.
        upstream->group.Add(left.Subscribe(MakeObserver<A, CombineObserver<A, B, R, true>>(state)));
        upstream->group.Add(right.Subscribe(MakeObserver<B, CombineObserver<A, B, R, false>>(state)));
        return Subscription(upstream);
    });
}

template <class A, class B, class R>
struct LatestState {
    Observer<R> down;
    std::function<R(const A&, const B&)> selector;
    // Written by the other stream and read by the source; empty until the other stream has
    // emitted.
    std::optional<B> latest;
    std::shared_ptr<UpstreamGroup> upstream = std::make_shared<UpstreamGroup>();
    void Fail(std::exception_ptr error) {
        down.OnError(error);
        upstream->Dispose();
    }
};

template <class A, class B, class R>
class WithLatestSourceObserver final : public ObserverCore<A> {
public:
    explicit WithLatestSourceObserver(std::shared_ptr<LatestState<A, B, R>> state) : _state(std::move(state)) {}
    void OnNext(const A& value) override {
        // Source values that come before the first value of the other stream are dropped, not
        // queued. Other 10, source 1 gives a result from (1, 10); other 20 emits nothing by
        // itself, and source 2 then gives one from (2, 20).
        if (!_state->latest) return;
        std::optional<R> result;
        try {
            result.emplace(_state->selector(value, *_state->latest));
        } catch (...) {
            _state->Fail(std::current_exception());
            return;
        }
        _state->down.OnNext(*result);
    }
    void OnError(std::exception_ptr error) override { _state->Fail(error); }
    void OnCompleted() override {
        // The source alone decides when the stream completes. The other subscription could produce
        // nothing more after that, so it is released here.
        _state->down.OnCompleted();
        _state->upstream->Dispose();
    }

private:
    std::shared_ptr<LatestState<A, B, R>> _state;
};

template <class A, class B, class R>
class WithLatestOtherObserver final : public ObserverCore<B> {
public:
    explicit WithLatestOtherObserver(std::shared_ptr<LatestState<A, B, R>> state) : _state(std::move(state)) {}
    void OnNext(const B& value) override { _state->latest = value; }
    void OnError(std::exception_ptr error) override { _state->Fail(error); }
    // The last value stays usable after the other stream ends.
    void OnCompleted() override {}

private:
    std::shared_ptr<LatestState<A, B, R>> _state;
};

template <class A, class B, class R>
Observable<R> WithLatestFromImpl(Observable<A> source, Observable<B> other, std::function<R(const A&, const B&)> selector) {
    return Observable<R>([source = std::move(source), other = std::move(other),
                          selector = std::move(selector)](const Observer<R>& down) {
        auto state = std::make_shared<LatestState<A, B, R>>();
        state->down = down;
        state->selector = selector;
        auto upstream = state->upstream;
        // The other side first, so a property's current value is there for the source's first value.
        upstream->group.Add(other.Subscribe(MakeObserver<B, WithLatestOtherObserver<A, B, R>>(state)));
        upstream->group.Add(source.Subscribe(MakeObserver<A, WithLatestSourceObserver<A, B, R>>(state)));
        return Subscription(upstream);
    });
}

// ---- TakeUntil ------------------------------------------------------------------------------

template <class T>
struct TakeUntilState {
    Observer<T> down;
    std::shared_ptr<UpstreamGroup> upstream = std::make_shared<UpstreamGroup>();
    // Reached both when the source completes and when the other stream emits; either way the
    // downstream completes and both subscriptions are released.
    void Stop() {
        down.OnCompleted();
        upstream->Dispose();
    }
    void Fail(std::exception_ptr error) {
        down.OnError(error);
        upstream->Dispose();
    }
};

template <class T>
class TakeUntilSourceObserver final : public ObserverCore<T> {
public:
    explicit TakeUntilSourceObserver(std::shared_ptr<TakeUntilState<T>> state) : _state(std::move(state)) {}
    void OnNext(const T& value) override { _state->down.OnNext(value); }
    void OnError(std::exception_ptr error) override { _state->Fail(error); }
    void OnCompleted() override { _state->Stop(); }

private:
    std::shared_ptr<TakeUntilState<T>> _state;
};

template <class T, class U>
class TakeUntilOtherObserver final : public ObserverCore<U> {
public:
    explicit TakeUntilOtherObserver(std::shared_ptr<TakeUntilState<T>> state) : _state(std::move(state)) {}
    // The value itself is ignored; its arrival is the signal.
    void OnNext(const U&) override { _state->Stop(); }
    void OnError(std::exception_ptr error) override { _state->Fail(error); }
    // An other stream that ends without a value never stops the source.
    void OnCompleted() override {}

private:
    std::shared_ptr<TakeUntilState<T>> _state;
};

// ---- Share ----------------------------------------------------------------------------------

template <class T>
struct ShareState : std::enable_shared_from_this<ShareState<T>> {
    explicit ShareState(Observable<T> source) : source(std::move(source)) {}

    Observable<T> source;
    // Replaced by a fresh list on each disconnect, because a list that has ended stays stopped and
    // would answer new observers with its old ending.
    std::shared_ptr<ObserverList<T>> subscribers = std::make_shared<ObserverList<T>>();
    Subscription connection;
    bool connected = false;
    // Bumped whenever the connection ends, so stale handles and late results are recognised.
    unsigned generation = 0;

    // Resets the state before disposing the old connection, so code that runs during that Dispose
    // and subscribes again finds an unconnected state with an empty list and a new generation.
    void Disconnect() {
        connected = false;
        ++generation;
        subscribers = std::make_shared<ObserverList<T>>();
        Subscription old = std::move(connection);
        old.Dispose();
    }
};

template <class T>
class ShareUpstreamObserver final : public ObserverCore<T> {
public:
    // The state is held weakly because it owns the connection, which may in turn own this
    // observer; a strong pointer could close a cycle. The list is held strongly because Disconnect
    // takes it out of the state while its observers still have to hear the end.
    ShareUpstreamObserver(std::weak_ptr<ShareState<T>> state, std::shared_ptr<ObserverList<T>> list, unsigned generation)
        : _state(std::move(state)), _list(std::move(list)), _generation(generation) {}
    void OnNext(const T& value) override { _list->OnNext(value); }
    void OnError(std::exception_ptr error) override {
        // Reset comes before the notification, so a handler that subscribes again on the error
        // joins the new list and starts a new connection, instead of being given the same error by
        // the stopped list.
        Reset();
        _list->OnError(error);
    }
    void OnCompleted() override {
        Reset();
        _list->OnCompleted();
    }

private:
    // The source ended: the next subscriber connects afresh.
    void Reset() {
        auto state = _state.lock();
        // After a disconnect the generations differ, so a late end from an old source cannot tear
        // down a newer connection.
        if (state && state->generation == _generation) state->Disconnect();
    }
    std::weak_ptr<ShareState<T>> _state;
    std::shared_ptr<ObserverList<T>> _list;
    unsigned _generation;
};

template <class T>
class ShareSubscription final : public IDisposable {
public:
    ShareSubscription(std::shared_ptr<ShareState<T>> state, Subscription inner, unsigned generation)
        : _state(std::move(state)), _inner(std::move(inner)), _generation(generation) {}
    void Dispose() override {
        // Taking the pointer out makes a second Dispose return at once.
        auto state = std::move(_state);
        if (!state) return;
        // The observer must leave the list before the count is read, or the last subscriber would
        // still see itself. With two subscribers, the first Dispose finds 1 left and keeps the
        // connection; the second finds 0 and disconnects.
        _inner.Dispose();
        if (state->connected && state->generation == _generation && state->subscribers->Count() == 0) {
            state->Disconnect();
        }
    }

private:
    std::shared_ptr<ShareState<T>> _state;
    Subscription _inner;
    unsigned _generation;
};

}  // namespace game::platform::detail

namespace game::platform {

template <class T>
Observable<T> Observable<T>::Empty() {
    // Everything happens inside Subscribe, so nothing is left to cancel and the returned
    // subscription is empty.
    return Observable([](const Observer<T>& observer) {
        observer.OnCompleted();
        return Subscription();
    });
}

template <class T>
Observable<T> Observable<T>::Return(T value) {
    return Observable([value = std::move(value)](const Observer<T>& observer) {
        observer.OnNext(value);
        observer.OnCompleted();
        return Subscription();
    });
}

template <class T>
Observable<T> Observable<T>::Throw(std::exception_ptr error) {
    return Observable([error](const Observer<T>& observer) {
        observer.OnError(error);
        return Subscription();
    });
}

template <class T>
Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
    auto shared = std::make_shared<const std::function<bool(const T&)>>(std::move(predicate));
    // Captures a copy of the stream, which shares its subscribe function, so the result does not
    // depend on the lifetime of the object it was called on.
    return Observable([source = *this, shared](const Observer<T>& down) {
        return source.Subscribe(detail::MakeObserver<T, detail::WhereObserver<T>>(down, shared));
    });
}

template <class T>
template <class F>
auto Observable<T>::Select(F&& selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    // The decayed type means that a selector returning a reference yields a stream of values, not
    // of references.
    static_assert(!std::is_void_v<U>, "Select needs a selector that returns a value");
    return detail::SelectImpl<T, U>(*this, std::function<U(const T&)>(std::forward<F>(selector)));
}

template <class T>
Observable<Unit> Observable<T>::AsUnitObservable() const {
    // A Unit stream needs no mapping, so no extra observer is put in the chain.
    if constexpr (std::is_same_v<T, Unit>) {
        return *this;
    } else {
        return detail::SelectImpl<T, Unit>(*this, [](const T&) { return Unit{}; });
    }
}

template <class T>
Observable<T> Observable<T>::Skip(int count) const {
    if (count <= 0) return *this;
    return Observable([source = *this, count](const Observer<T>& down) {
        return source.Subscribe(detail::MakeObserver<T, detail::SkipObserver<T>>(down, count));
    });
}

template <class T>
Observable<T> Observable<T>::Take(int count) const {
    // Answered without subscribing to the source. It also guarantees that TakeObserver starts with
    // at least 1; from 0 it would drop all values and never reach its own completion.
    if (count <= 0) return Empty();
    return Observable([source = *this, count](const Observer<T>& down) {
        auto upstream = std::make_shared<detail::UpstreamGroup>();
        upstream->group.Add(source.Subscribe(detail::MakeObserver<T, detail::TakeObserver<T>>(down, count, upstream)));
        return Subscription(upstream);
    });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    return Observable([source = *this](const Observer<T>& down) {
        return source.Subscribe(detail::MakeObserver<T, detail::DistinctObserver<T>>(down));
    });
}

template <class T>
Observable<T> Observable<T>::Merge(std::vector<Observable<T>> sources) {
    if (sources.empty()) return Empty();
    return Observable([sources = std::move(sources)](const Observer<T>& down) {
        auto state = std::make_shared<detail::MergeState<T>>();
        state->down = down;
        // Set in full before the loop, since a source may complete inside Subscribe. With two
        // Return streams the counter goes 2, 1, 0; counting up while subscribing would complete
        // the stream after the first.
        state->active = sources.size();
        auto upstream = state->upstream;
        for (const auto& source : sources) {
            // An earlier source may have failed while being subscribed, which disposes the group;
            // the remaining sources are then not started.
            if (upstream->IsDisposed()) break;
            upstream->group.Add(source.Subscribe(detail::MakeObserver<T, detail::MergeObserver<T>>(state)));
        }
        return Subscription(upstream);
    });
}

template <class T>
Observable<T> Observable<T>::Merge(Observable<T> other) const {
    return Merge(std::vector<Observable<T>>{*this, std::move(other)});
}

template <class T>
template <class U, class F>
auto Observable<T>::CombineLatest(Observable<U> other, F&& selector) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const U&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const T&, const U&>>;
    return detail::CombineLatestImpl<T, U, R>(*this, std::move(other),
                                              std::function<R(const T&, const U&)>(std::forward<F>(selector)));
}

template <class T>
template <class U, class F>
auto Observable<T>::WithLatestFrom(Observable<U> other, F&& selector) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const U&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const T&, const U&>>;
    return detail::WithLatestFromImpl<T, U, R>(*this, std::move(other),
                                               std::function<R(const T&, const U&)>(std::forward<F>(selector)));
}

template <class T>
template <class U>
Observable<T> Observable<T>::TakeUntil(Observable<U> other) const {
    return Observable([source = *this, other = std::move(other)](const Observer<T>& down) {
        auto state = std::make_shared<detail::TakeUntilState<T>>();
        state->down = down;
        auto upstream = state->upstream;
        // The other stream goes first: if it emits on subscription, the result completes without a
        // value and the source is never subscribed.
        upstream->group.Add(other.Subscribe(detail::MakeObserver<U, detail::TakeUntilOtherObserver<T, U>>(state)));
        if (!upstream->IsDisposed()) {
            upstream->group.Add(source.Subscribe(detail::MakeObserver<T, detail::TakeUntilSourceObserver<T>>(state)));
        }
        return Subscription(upstream);
    });
}

template <class T>
Observable<T> Observable<T>::Share() const {
    // Made once per call of Share, so copies of the returned stream use the same connection, while
    // a second call of Share gets its own. The source is not subscribed until the first observer
    // arrives.
    auto state = std::make_shared<detail::ShareState<T>>(*this);
    return Observable([state](const Observer<T>& down) {
        // List and generation are read before connecting, because a source that ends inside
        // Subscribe replaces both in the state.
        auto list = state->subscribers;
        const unsigned generation = state->generation;
        // Added before connecting, so that values the source emits during Subscribe reach this
        // first observer.
        Subscription inner = list->Add(down);
        if (!state->connected) {
            // Set before subscribing, so an observer that joins from a handler during the
            // connection shares it and does not start a second one.
            state->connected = true;
            Subscription connection = state->source.Subscribe(
                detail::MakeObserver<T, detail::ShareUpstreamObserver<T>>(state, list, generation));
            // For a shared Return(7), the generation read above is 0; the source emits 7,
            // completes and raises it to 1, so the finished connection is not stored. Comparing
            // generations also covers a handler that has reconnected meanwhile, when connected is
            // true again but belongs to the newer connection.
            if (state->connected && state->generation == generation) {
                state->connection = std::move(connection);
            } else {
                connection.Dispose();  // the source ended while connecting
            }
        }
        return Subscription(std::make_shared<detail::ShareSubscription<T>>(state, std::move(inner), generation));
    });
}

}  // namespace game::platform
