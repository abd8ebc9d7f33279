/*
 * Turns plain callbacks into a shared receiver that takes values until its first error or
 * completion. Observer checks and sets the stopped flag, then calls the virtual methods of the
 * core it shares with its copies. FunctionObserver passes those calls on to the stored callbacks;
 * a missing one is skipped, except that an error without a handler goes to the log. AdaptOnNext
 * lets handlers come with or without a parameter.
 */
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Platform/Reactive/Unit.h"

namespace game::platform {

namespace detail {
// Logs an error that reached a subscriber without an error handler.
void ReportUnhandledError(std::exception_ptr error);

template <class T>
class ObserverCore {
public:
    virtual ~ObserverCore() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
    // Kept in the core and not in the handle, so an end signalled through one copy of an Observer
    // silences the other copies too.
    bool stopped = false;
};

template <class T>
class FunctionObserver final : public ObserverCore<T> {
public:
    FunctionObserver(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                     std::function<void()> onCompleted)
        : _onNext(std::move(onNext)), _onError(std::move(onError)), _onCompleted(std::move(onCompleted)) {}
    void OnNext(const T& value) override {
        // Calling an empty std::function throws std::bad_function_call, hence the test.
        if (_onNext) _onNext(value);
    }
    void OnError(std::exception_ptr error) override {
        if (_onError) {
            _onError(error);
        } else {
            ReportUnhandledError(error);
        }
    }
    void OnCompleted() override {
        if (_onCompleted) _onCompleted();
    }

private:
    std::function<void(const T&)> _onNext;
    std::function<void(std::exception_ptr)> _onError;
    std::function<void()> _onCompleted;
};

// Lets a Unit stream take handlers with no parameter.
template <class T, class F>
std::function<void(const T&)> AdaptOnNext(F&& f) {
    // Tested first, so a handler on a Unit stream that does accept the value still receives it.
    if constexpr (std::is_invocable_v<F&, const T&>) {
        return std::function<void(const T&)>(std::forward<F>(f));
    } else {
        static_assert(std::is_same_v<T, Unit> && std::is_invocable_v<F&>,
                      "the handler must take the stream's value (or nothing, on a Unit stream)");
        // Mutable because the handler's own call operator may be non-const, as with a mutable
        // lambda.
        return [fn = std::forward<F>(f)](const T&) mutable { fn(); };
    }
}
}  // namespace detail

// The receiving end of a stream. A cheap shared handle: copies are the same observer.
// After OnError or OnCompleted it ignores everything; a default-constructed observer ignores everything.
template <class T>
class Observer {
public:
    Observer() = default;
    explicit Observer(std::shared_ptr<detail::ObserverCore<T>> core) : _core(std::move(core)) {}
    Observer(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError = {},
             std::function<void()> onCompleted = {})
        : _core(std::make_shared<detail::FunctionObserver<T>>(std::move(onNext), std::move(onError),
                                                              std::move(onCompleted))) {}

    void OnNext(const T& value) const {
        if (_core && !_core->stopped) _core->OnNext(value);
    }
    void OnError(std::exception_ptr error) const {
        if (!_core || _core->stopped) return;
        // Set before the call, so a handler that signals this observer again, or throws, cannot
        // cause a second end.
        _core->stopped = true;
        _core->OnError(error);
    }
    void OnCompleted() const {
        if (!_core || _core->stopped) return;
        _core->stopped = true;
        _core->OnCompleted();
    }
    // A default-constructed observer counts as stopped.
    bool IsStopped() const { return !_core || _core->stopped; }

private:
    std::shared_ptr<detail::ObserverCore<T>> _core;
};

}  // namespace game::platform
