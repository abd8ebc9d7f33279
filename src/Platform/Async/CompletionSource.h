#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game::platform {

// A result set by hand; every task made by Task() completes with it. Awaiters resume
// synchronously inside TrySet... calls.
template <typename T = void>
class CompletionSource {
    struct Empty {};
    using Stored = std::conditional_t<std::is_void_v<T>, Empty, T>;

    // Shared by a waiting coroutine and the source, so a completion never resumes one that is gone.
    struct Waiter {
        std::coroutine_handle<> handle;
        bool gone = false;  // resumed by a cancellation, or destroyed while it waited
    };
    struct State {
        bool done = false;
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::shared_ptr<Waiter>> awaiters;
    };

public:
    CompletionSource() : _state(std::make_shared<State>()) {}

    bool IsCompleted() const { return _state->done; }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (_state->done) return false;
        _state->value.emplace(std::move(value));
        Complete();
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (_state->done) return false;
        _state->value.emplace();
        Complete();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }
    bool TrySetException(std::exception_ptr error) {
        if (_state->done) return false;
        _state->error = std::move(error);
        Complete();
        return true;
    }

    // A task that completes with this source; cancelling `ct` ends only that task.
    game::platform::Task<T> Task(CancellationToken ct = {}) const { return Await(_state, std::move(ct)); }

private:
    struct Awaiter {
        std::shared_ptr<State> state;
        CancellationToken token;
        CancellationRegistration registration;
        bool cancelled = false;
        std::shared_ptr<Waiter> waiter;

        bool await_ready() const noexcept { return state->done || token.IsCancellationRequested(); }
        void await_suspend(std::coroutine_handle<> h) {
            waiter = std::make_shared<Waiter>();
            waiter->handle = h;
            state->awaiters.push_back(waiter);
            registration = token.Register([this] {
                if (waiter->gone || state->done) return;
                waiter->gone = true;
                std::erase(state->awaiters, waiter);
                cancelled = true;
                waiter->handle.resume();
            });
        }
        void await_resume() {
            registration.Dispose();
            if (waiter) waiter->gone = true;
            if (cancelled || (!state->done && token.IsCancellationRequested())) throw OperationCanceledException();
        }
        ~Awaiter() {
            // The awaiting coroutine went away while it waited (perhaps while the source completes).
            if (!waiter || waiter->gone) return;
            waiter->gone = true;
            if (!state->done) std::erase(state->awaiters, waiter);
        }
    };

    static game::platform::Task<T> Await(std::shared_ptr<State> state, CancellationToken ct) {
        Awaiter awaiter{state, std::move(ct), {}, false, {}};  // a named awaiter: GCC 12 mishandles aggregate temporaries here
        co_await awaiter;
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) co_return *state->value;
    }

    void Complete() {
        auto state = _state;
        state->done = true;
        auto awaiters = std::move(state->awaiters);
        state->awaiters.clear();
        // A resumed awaiter may destroy or cancel the ones after it.
        for (auto& waiter : awaiters) {
            if (waiter->gone) continue;
            waiter->gone = true;
            waiter->handle.resume();
        }
    }

    std::shared_ptr<State> _state;
};

}  // namespace game::platform
