/*
 * Passes one slot between holders through state shared by the gate, its leases and its waiting
 * coroutines, so that state can outlive the gate. A free slot is taken at once; otherwise the
 * coroutine queues, and Release resumes the front waiter inside the releasing call. `held` stays
 * true across that handover, so TryAcquire fails until a Release finds the queue empty.
 */
#include "Platform/Async/AsyncGate.h"

namespace game::platform {

struct AsyncGate::Awaiter {
    std::shared_ptr<State> state;
    CancellationToken token;
    std::shared_ptr<Waiter> waiter;
    CancellationRegistration registration;

    bool await_ready() const noexcept { return token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h) {
        waiter = std::make_shared<Waiter>();
        waiter->handle = h;
        state->waiters.push_back(waiter);
        registration = token.Register([this] {
            if (waiter->granted || waiter->cancelled) return;
            waiter->cancelled = true;
            // Leaves the queue before resuming, so a Release run by the resumed coroutine cannot
            // pick this waiter.
            std::erase(state->waiters, waiter);
            waiter->handle.resume();
        });
    }
    void await_resume() {
        registration.Dispose();
        // No waiter means await_ready saw a cancelled token, so the coroutine never queued.
        if (!waiter || waiter->cancelled) throw OperationCanceledException();
    }
    ~Awaiter() {
        // The waiting coroutine was destroyed: leave the queue, or pass on a slot it was given.
        if (!waiter) return;
        if (!waiter->granted && !waiter->cancelled) std::erase(state->waiters, waiter);
    }
};

AsyncGate::AsyncGate() : _state(std::make_shared<State>()) {}

bool AsyncGate::IsHeld() const { return _state->held; }

std::optional<AsyncGate::Lease> AsyncGate::TryAcquire() {
    if (_state->held) return std::nullopt;
    _state->held = true;
    return Lease(_state);
}

Task<AsyncGate::Lease> AsyncGate::WaitAsync(CancellationToken ct) { return Wait(_state, std::move(ct)); }

Task<AsyncGate::Lease> AsyncGate::Wait(std::shared_ptr<State> state, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (!state->held) {
        state->held = true;
        co_return Lease(state);
    }
    Awaiter awaiter{state, ct, nullptr, {}};  // named: GCC 12 mishandles aggregate temporaries in co_await
    co_await awaiter;
    // The releasing lease handed the slot over without clearing `held`.
    co_return Lease(state);
}

void AsyncGate::Lease::Release() {
    // Emptied first, so a repeated or nested Release does nothing; the local copy keeps the state
    // alive through the resume.
    auto state = std::move(_state);
    _state.reset();
    if (!state) return;
    if (state->waiters.empty()) {
        state->held = false;
        return;
    }
    auto next = state->waiters.front();
    state->waiters.pop_front();
    // Marked before resuming, so a cancellation callback firing from here on returns early.
    next->granted = true;
    next->handle.resume();
}

}  // namespace game::platform
