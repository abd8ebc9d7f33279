#include "Platform/Async/Awaitables.h"

namespace game::platform {

void FrameAwaiter::await_suspend(std::coroutine_handle<> handle) {
    _waiter = std::make_shared<FrameWaiter>();
    _waiter->handle = handle;
    _waiter->isReady = std::move(_isReady);
    FrameLoop::Instance().AddWaiter(_waiter);
    if (_token.CanBeCanceled()) {
        // The registration is this awaiter's own and goes with it, so `this` is all it needs; a
        // capture that small is kept without an allocation, and a wait a frame is the common case.
        _registration = _token.Register([this] {
            if (_waiter->done) return;
            _waiter->done = true;
            _cancelled = true;
            _waiter->handle.resume();
        });
    }
}

void FrameAwaiter::await_resume() {
    _registration.Dispose();
    if (_cancelled || _token.IsCancellationRequested()) throw OperationCanceledException();
}

FrameAwaiter Yield(CancellationToken ct) { return FrameAwaiter(nullptr, std::move(ct)); }

FrameAwaiter DelayFrame(int frames, CancellationToken ct) {
    if (frames <= 1) return Yield(std::move(ct));
    return FrameAwaiter([remaining = frames]() mutable { return --remaining <= 0; }, std::move(ct));
}

FrameAwaiter Delay(double seconds, CancellationToken ct, DelayType type) {
    return FrameAwaiter(
        [elapsed = 0.0, seconds, type]() mutable {
            auto& loop = FrameLoop::Instance();
            elapsed += type == DelayType::DeltaTime ? loop.DeltaTime() : loop.UnscaledDeltaTime();
            return elapsed >= seconds;
        },
        std::move(ct));
}

FrameAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken ct) {
    return FrameAwaiter(std::move(predicate), std::move(ct));
}

}  // namespace game::platform
