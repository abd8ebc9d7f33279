/*
 * Limits or postpones stream values by the frame loop's clock. The throttles decide inside OnNext
 * whether a value passes and store none. Delay and debounce give each subscription a shared state
 * object: the upstream observer pushes into it, the push registers an Update callback, and OnTick
 * later delivers downstream. In those two an error goes through at once and discards what is
 * waiting, while completion lets waiting values out first.
 */
#pragma once
// Frame-clock members of Observable<T>; included at the end of Observable.h.

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Reactive/Detail/ObservableOperators.h"

namespace game::platform::detail {

// Lets the first value through and drops later ones until enough frames have gone by since that
// pass. With 3 frames and a pass at frame 10, values at 11 and 12 are dropped and one at 13
// passes. Dropped values don't extend the wait.
template <class T>
class ThrottleFrameObserver final : public ForwardingObserver<T, T> {
public:
    ThrottleFrameObserver(Observer<T> down, int frames) : ForwardingObserver<T, T>(std::move(down)), _frames(frames) {}
    void OnNext(const T& value) override {
        const std::uint64_t now = FrameLoop::Instance().FrameCount();
        // A frame count behind the last pass means the loop was reset: the gate is open again.
        if (_passed && now >= _lastPass && now - _lastPass < static_cast<std::uint64_t>(_frames)) return;
        // The gate closes before the downstream call, so a value its handler sends back in the
        // same frame is dropped.
        _passed = true;
        _lastPass = now;
        this->_down.OnNext(value);
    }

private:
    int _frames;
    bool _passed = false;
    std::uint64_t _lastPass = 0;
};

// The same gate measured in unscaled seconds: with 0.5 and a pass at 2.0, a value at 2.25 is
// dropped and one at 2.5 passes.
template <class T>
class ThrottleTimeObserver final : public ForwardingObserver<T, T> {
public:
    ThrottleTimeObserver(Observer<T> down, double seconds)
        : ForwardingObserver<T, T>(std::move(down)), _seconds(seconds) {}
    void OnNext(const T& value) override {
        const double now = FrameLoop::Instance().UnscaledTime();
        if (_passed && now >= _lastPass && now - _lastPass < _seconds) return;
        _passed = true;
        _lastPass = now;
        this->_down.OnNext(value);
    }

private:
    double _seconds;
    bool _passed = false;
    double _lastPass = 0.0;
};

// Per-subscription state of an operator that works from an Update callback. The callback holds it
// weakly and is registered only while there is something to deliver.
template <class T>
class FrameDeferredState : public IDisposable, public std::enable_shared_from_this<FrameDeferredState<T>> {
public:
    explicit FrameDeferredState(Observer<T> down) : down(std::move(down)) {}
    void Dispose() override {
        if (disposed) return;
        // Set before anything is released, so a release that calls back into Dispose returns at
        // once.
        disposed = true;
        tick.Dispose();
        upstream.Dispose();
        OnDisposed();
    }

    Observer<T> down;
    CompositeDisposable upstream;
    bool disposed = false;

protected:
    virtual void OnTick() = 0;
    virtual void OnDisposed() {}
    void EnsureTicking() {
        if (tick.IsActive() || disposed) return;
        // The state owns the callback handle, so a strong reference here would form a cycle and
        // keep the state alive. The state must already be owned by a shared_ptr.
        std::weak_ptr<FrameDeferredState> weak = this->shared_from_this();
        tick = FrameLoop::Instance().Register(FramePhase::Update, [weak] {
            if (auto self = weak.lock()) self->OnTick();
        });
    }
    void StopTicking() { tick.Dispose(); }

private:
    FrameCallbackHandle tick;
};

// Queues each item with the frame it is due. The delay is constant, so while the frame count rises
// the queue stays in due order and checking the front is enough. With a delay of 2, a value pushed
// at frame 10 goes out on the first tick at frame 12 or later.
template <class T>
class DelayFrameState final : public FrameDeferredState<T> {
public:
    DelayFrameState(Observer<T> down, int frames) : FrameDeferredState<T>(std::move(down)), _frames(frames) {}

    // nullopt marks the end of the stream.
    void Push(std::optional<T> item) {
        if (this->disposed) return;
        _queue.emplace_back(FrameLoop::Instance().FrameCount() + static_cast<std::uint64_t>(_frames), std::move(item));
        this->EnsureTicking();
    }
    void Fail(std::exception_ptr error) {
        _queue.clear();
        this->down.OnError(error);
        this->Dispose();
    }

protected:
    void OnTick() override {
        auto keepAlive = this->shared_from_this();
        const std::uint64_t now = FrameLoop::Instance().FrameCount();
        while (!this->disposed && !_queue.empty() && _queue.front().first <= now) {
            // The item leaves the queue before delivery, because the handler may push another item
            // or dispose this state, which clears the queue.
            std::optional<T> item = std::move(_queue.front().second);
            _queue.pop_front();
            if (item) {
                this->down.OnNext(*item);
            } else {
                this->down.OnCompleted();
                this->Dispose();
            }
        }
        // An item pushed by a handler during the loop keeps the callback registered; otherwise the
        // next Push registers it again.
        if (_queue.empty()) this->StopTicking();
    }
    void OnDisposed() override { _queue.clear(); }

private:
    int _frames;
    std::deque<std::pair<std::uint64_t, std::optional<T>>> _queue;
};

template <class T>
class DelayFrameObserver final : public ObserverCore<T> {
public:
    explicit DelayFrameObserver(std::shared_ptr<DelayFrameState<T>> state) : _state(std::move(state)) {}
    void OnNext(const T& value) override { _state->Push(value); }
    void OnError(std::exception_ptr error) override { _state->Fail(error); }
    // The end travels through the queue too, so it is delayed like a value and can't overtake
    // earlier ones.
    void OnCompleted() override { _state->Push(std::nullopt); }

private:
    std::shared_ptr<DelayFrameState<T>> _state;
};

template <class T>
class DebounceState final : public FrameDeferredState<T> {
public:
    DebounceState(Observer<T> down, double seconds) : FrameDeferredState<T>(std::move(down)), _seconds(seconds) {}

    void Push(const T& value) {
        if (this->disposed) return;
        _pending = value;
        _due = FrameLoop::Instance().UnscaledTime() + _seconds;
        this->EnsureTicking();
    }
    // The last value is not lost when the stream ends early.
    void Complete() {
        // Downstream handlers may release the subscription, so this reference keeps the state
        // valid until Dispose has returned.
        auto keepAlive = this->shared_from_this();
        Flush();
        this->down.OnCompleted();
        this->Dispose();
    }
    void Fail(std::exception_ptr error) {
        _pending.reset();
        this->down.OnError(error);
        this->Dispose();
    }

protected:
    void OnTick() override {
        if (_pending && FrameLoop::Instance().UnscaledTime() >= _due) {
            auto keepAlive = this->shared_from_this();
            // Stops before delivering: a handler that pushes a new value registers a fresh
            // callback, which a later stop would cancel.
            this->StopTicking();
            Flush();
        }
    }
    void OnDisposed() override { _pending.reset(); }

private:
    void Flush() {
        if (!_pending) return;
        // Emptied before the call, so a value pushed by the handler stays pending instead of being
        // wiped.
        std::optional<T> value = std::move(_pending);
        _pending.reset();
        this->down.OnNext(*value);
    }
    double _seconds;
    double _due = 0.0;
    std::optional<T> _pending;
};

template <class T>
class DebounceObserver final : public ObserverCore<T> {
public:
    explicit DebounceObserver(std::shared_ptr<DebounceState<T>> state) : _state(std::move(state)) {}
    void OnNext(const T& value) override { _state->Push(value); }
    void OnError(std::exception_ptr error) override { _state->Fail(error); }
    void OnCompleted() override { _state->Complete(); }

private:
    std::shared_ptr<DebounceState<T>> _state;
};

// Builds the per-subscription state, connects the upstream observer to it and returns a
// subscription over the state. Disposing that one stops the callback and releases upstream.
template <class State, class Core, class T, class... Args>
Subscription SubscribeDeferred(const Observable<T>& source, const Observer<T>& down, Args... args) {
    auto state = std::make_shared<State>(down, args...);
    Subscription upstream = source.Subscribe(MakeObserver<T, Core>(state));
    state->upstream.Add(std::move(upstream));  // released at once if the stream already ended
    return Subscription(state);
}

}  // namespace game::platform::detail

namespace game::platform {

template <class T>
Observable<T> Observable<T>::ThrottleFirstFrame(int frames) const {
    if (frames <= 0) return *this;
    return Observable([source = *this, frames](const Observer<T>& down) {
        return source.Subscribe(detail::MakeObserver<T, detail::ThrottleFrameObserver<T>>(down, frames));
    });
}

template <class T>
Observable<T> Observable<T>::ThrottleFirst(double seconds) const {
    // Written as a negated comparison so that NaN also returns the stream unchanged.
    if (!(seconds > 0.0)) return *this;
    return Observable([source = *this, seconds](const Observer<T>& down) {
        return source.Subscribe(detail::MakeObserver<T, detail::ThrottleTimeObserver<T>>(down, seconds));
    });
}

template <class T>
Observable<T> Observable<T>::DelayFrame(int frames) const {
    // Without a delay, values pass straight through in the same call instead of waiting for a
    // tick.
    if (frames <= 0) return *this;
    return Observable([source = *this, frames](const Observer<T>& down) {
        return detail::SubscribeDeferred<detail::DelayFrameState<T>, detail::DelayFrameObserver<T>>(source, down, frames);
    });
}

template <class T>
Observable<T> Observable<T>::Debounce(double seconds) const {
    if (!(seconds > 0.0)) seconds = 0.0;  // NaN would hold values forever
    // Zero seconds still defers to a tick, so several values pushed before it collapse into the
    // last one.
    return Observable([source = *this, seconds](const Observer<T>& down) {
        return detail::SubscribeDeferred<detail::DebounceState<T>, detail::DebounceObserver<T>>(source, down, seconds);
    });
}

}  // namespace game::platform
