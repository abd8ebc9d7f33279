#include "Platform/Async/Awaitables.h"

namespace game::platform {

void FrameAwaiter::await_suspend(std::coroutine_handle<> handle) {
    _waiter = std::make_shared<FrameWaiter>();
    _waiter->handle = handle;
    _waiter->isReady = std::move(_isReady);
    FrameLoop::Instance().AddWaiter(_waiter);
    if (_token.CanBeCanceled()) {
        std::weak_ptr<FrameWaiter> weak = _waiter;
        _registration = _token.Register([this, weak] {
            auto waiter = weak.lock();
            if (!waiter || waiter->done) return;
            waiter->done = true;
            _cancelled = true;
            waiter->handle.resume();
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
    auto remaining = std::make_shared<int>(frames);
    return FrameAwaiter([remaining] { return --*remaining <= 0; }, std::move(ct));
}

FrameAwaiter Delay(double seconds, CancellationToken ct, DelayType type) {
    auto elapsed = std::make_shared<double>(0.0);
    return FrameAwaiter(
        [elapsed, seconds, type] {
            auto& loop = FrameLoop::Instance();
            *elapsed += type == DelayType::DeltaTime ? loop.DeltaTime() : loop.UnscaledDeltaTime();
            return *elapsed >= seconds;
        },
        std::move(ct));
}

FrameAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken ct) {
    return FrameAwaiter(std::move(predicate), std::move(ct));
}

}  // namespace game::platform
