#pragma once

#include <coroutine>
#include <functional>
#include <memory>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Async/Task.h"

namespace game::platform {

enum class DelayType { DeltaTime, UnscaledDeltaTime };

// Suspends until a condition polled once per frame holds, or the token is cancelled (then it
// raises OperationCanceledException at the awaiting point). If the awaiting coroutine is destroyed
// while it waits, the waiter is dropped with it.
class FrameAwaiter {
public:
    FrameAwaiter(std::function<bool()> isReady, CancellationToken ct)
        : _isReady(std::move(isReady)), _token(std::move(ct)) {}
    FrameAwaiter(FrameAwaiter&&) = default;
    FrameAwaiter& operator=(FrameAwaiter&&) = default;
    ~FrameAwaiter() {
        if (_waiter) _waiter->done = true;
    }

    bool await_ready() const noexcept { return _token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();

private:
    std::function<bool()> _isReady;
    CancellationToken _token;
    std::shared_ptr<FrameWaiter> _waiter;
    CancellationRegistration _registration;
    bool _cancelled = false;
};

// Resumes at the next frame's awaiter point.
FrameAwaiter Yield(CancellationToken ct = {});
// Resumes after `frames` frames (0 behaves as Yield).
FrameAwaiter DelayFrame(int frames, CancellationToken ct = {});
// Resumes once the frame-clock time since the call reaches `seconds`; checked once per frame.
FrameAwaiter Delay(double seconds, CancellationToken ct = {}, DelayType type = DelayType::DeltaTime);
// Resumes at the first frame where `predicate` holds (checked from the next frame on).
FrameAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken ct = {});

}  // namespace game::platform
