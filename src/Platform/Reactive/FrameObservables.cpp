/*
 * Turns the frame loop's Update phase into streams. Each subscription registers its own callback
 * and returns a FrameSubscription whose disposal unregisters it. Clock readings are taken at
 * subscription, so two subscribers of one Interval or Timer count independently, while a bad
 * period already throws when the stream is created.
 */
#include "Platform/Reactive/FrameObservables.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "Platform/Async/FrameLoop.h"

namespace game::platform {

namespace {

double Now(bool ignoreTimeScale) {
    const auto& loop = FrameLoop::Instance();
    return ignoreTimeScale ? loop.UnscaledTime() : loop.Time();
}

void RequirePeriod(double seconds, const char* what) {
    // The finite test is needed as well: NaN compares false with 0 and would pass the second test
    // alone.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw std::invalid_argument(std::string(what) + ": the period must be a finite number of seconds >= 0, got " +
                                    std::to_string(seconds));
    }
}

// The frame callback of one subscription; disposing it unregisters.
class FrameSubscription final : public detail::IDisposable {
public:
    void Dispose() override { handle.Dispose(); }
    FrameCallbackHandle handle;
};

}  // namespace

Observable<std::uint64_t> EveryUpdate() {
    return Observable<std::uint64_t>([](const Observer<std::uint64_t>& observer) {
        auto sub = std::make_shared<FrameSubscription>();
        sub->handle = FrameLoop::Instance().Register(FramePhase::Update, [observer] {
            observer.OnNext(FrameLoop::Instance().FrameCount());
        });
        return Subscription(sub);
    });
}

Observable<std::int64_t> Interval(double seconds, bool ignoreTimeScale) {
    RequirePeriod(seconds, "Interval");
    return Observable<std::int64_t>([seconds, ignoreTimeScale](const Observer<std::int64_t>& observer) {
        auto sub = std::make_shared<FrameSubscription>();
        struct Clock {
            double next;
            std::int64_t count = 0;
        };
        // Shared so that the count and the next due time persist between calls, even if the
        // callback is copied.
        auto clock = std::make_shared<Clock>(Clock{Now(ignoreTimeScale) + seconds});
        sub->handle = FrameLoop::Instance().Register(FramePhase::Update, [observer, clock, seconds, ignoreTimeScale] {
            const double now = Now(ignoreTimeScale);
            if (now < clock->next) return;
            // Keep the phase, drop the periods a long frame swallowed.
            clock->next = seconds > 0.0 ? clock->next + seconds * (std::floor((now - clock->next) / seconds) + 1.0) : now;
            // The due time has already moved on. With a period of 1, next 10.0 and now 12.3,
            // floor(2.3) + 1 gives 3 periods, so next becomes 13.0 and just one value is emitted.
            observer.OnNext(clock->count++);
        });
        return Subscription(sub);
    });
}

Observable<std::int64_t> Timer(double seconds, bool ignoreTimeScale) {
    RequirePeriod(seconds, "Timer");
    return Observable<std::int64_t>([seconds, ignoreTimeScale](const Observer<std::int64_t>& observer) {
        auto sub = std::make_shared<FrameSubscription>();
        const double due = Now(ignoreTimeScale) + seconds;
        // Weak, so the callback does not keep alive the subscription that holds its own
        // registration.
        std::weak_ptr<FrameSubscription> weak = sub;
        sub->handle = FrameLoop::Instance().Register(FramePhase::Update, [observer, due, ignoreTimeScale, weak] {
            if (Now(ignoreTimeScale) < due) return;
            // Unregistered before emitting, so the timer is already off while the handlers run.
            if (auto self = weak.lock()) self->handle.Dispose();
            observer.OnNext(0);
            observer.OnCompleted();
        });
        return Subscription(sub);
    });
}

}  // namespace game::platform
