#pragma once

#include <array>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace game::platform {

// The order of work inside one frame. Awaiters (Yield, Delay, WaitUntil...) resume at
// `Awaiters`, right after the Update callbacks.
enum class FramePhase { Input, Update, Awaiters, LateUpdate, Render, EndOfFrame };
inline constexpr std::size_t FramePhaseCount = 6;

class FrameLoop;

// Keeps a per-frame callback registered; destroying it (even from inside the callback) stops it.
class FrameCallbackHandle {
public:
    FrameCallbackHandle() = default;
    FrameCallbackHandle(FrameCallbackHandle&& other) noexcept : _alive(std::move(other._alive)) {}
    FrameCallbackHandle& operator=(FrameCallbackHandle&& other) noexcept {
        if (this != &other) {
            Dispose();
            _alive = std::move(other._alive);
        }
        return *this;
    }
    FrameCallbackHandle(const FrameCallbackHandle&) = delete;
    FrameCallbackHandle& operator=(const FrameCallbackHandle&) = delete;
    ~FrameCallbackHandle() { Dispose(); }

    void Dispose() {
        if (_alive) *_alive = false;
        _alive.reset();
    }
    bool IsActive() const { return _alive && *_alive; }

private:
    friend class FrameLoop;
    explicit FrameCallbackHandle(std::shared_ptr<bool> alive) : _alive(std::move(alive)) {}
    std::shared_ptr<bool> _alive;
};

// A coroutine waiting for a condition checked once per frame at the awaiter point.
struct FrameWaiter {
    std::coroutine_handle<> handle;
    std::function<bool()> isReady;  // polled once per frame; true resumes the coroutine
    bool done = false;              // resumed, cancelled, or its awaiter went away
};

class FrameLoop {
public:
    static FrameLoop& Instance();

    // Runs one whole frame of `deltaSeconds` (before the time scale).
    void Tick(float deltaSeconds);

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    std::uint64_t FrameCount() const { return _frameCount; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    [[nodiscard]] FrameCallbackHandle Register(FramePhase phase, std::function<void()> callback);
    // Runs once, at the next occurrence of `phase` (this frame's, if it has not run yet).
    void Post(FramePhase phase, std::function<void()> callback);

    // Awaiter support: the waiter is polled from the next awaiter point on.
    void AddWaiter(std::shared_ptr<FrameWaiter> waiter);
    std::size_t PendingWaiterCount() const;

    // Back to frame 0 with no callbacks; destroys every detached task still waiting (tests, shutdown).
    void Reset();

private:
    struct Callback {
        std::shared_ptr<bool> alive;
        std::function<void()> fn;
    };
    void RunPhase(FramePhase phase);
    void ResumeWaiters();

    std::array<std::deque<Callback>, FramePhaseCount> _callbacks;
    std::array<std::vector<std::function<void()>>, FramePhaseCount> _posted;
    std::vector<std::shared_ptr<FrameWaiter>> _waiters;
    std::vector<std::shared_ptr<FrameWaiter>> _spareWaiters;  // last frame's list, kept for its room
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    std::uint64_t _frameCount = 0;
    float _timeScale = 1.0f;
    bool _insideFrame = false;
};

}  // namespace game::platform
