#pragma once

#include <coroutine>
#include <deque>
#include <memory>
#include <optional>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game::platform {

// A one-slot gate: one holder at a time, the others wait in order.
class AsyncGate {
    struct State;

public:
    // Holding a lease holds the slot; destroying it passes the slot to the next waiter.
    class Lease {
    public:
        Lease() = default;
        Lease(Lease&& other) noexcept : _state(std::move(other._state)) {}
        Lease& operator=(Lease&& other) noexcept {
            if (this != &other) {
                Release();
                _state = std::move(other._state);
            }
            return *this;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { Release(); }
        void Release();
        explicit operator bool() const { return static_cast<bool>(_state); }

    private:
        friend class AsyncGate;
        explicit Lease(std::shared_ptr<State> state) : _state(std::move(state)) {}
        std::shared_ptr<State> _state;
    };

    AsyncGate();
    bool IsHeld() const;
    std::optional<Lease> TryAcquire();
    Task<Lease> WaitAsync(CancellationToken ct = {});

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        bool granted = false;
        bool cancelled = false;
    };
    struct State {
        bool held = false;
        std::deque<std::shared_ptr<Waiter>> waiters;
    };
    struct Awaiter;
    static Task<Lease> Wait(std::shared_ptr<State> state, CancellationToken ct);

    std::shared_ptr<State> _state;
};

}  // namespace game::platform
