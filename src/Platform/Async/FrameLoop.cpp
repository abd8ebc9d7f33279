/*
 * Advances the clocks once per Tick and then runs the phases in a fixed order, resuming suspended
 * coroutines between the Update callbacks and those of the Awaiters phase. Registered callbacks
 * stay in a list per phase until their shared flag turns false, posted ones run once, and waiters
 * are polled each frame until they are ready. Any of these may add more work while it runs, so a
 * pass fixes its list or its length first and leaves newcomers for later.
 */
#include "Platform/Async/FrameLoop.h"

#include "Platform/Async/Forget.h"
#include "Platform/Log.h"

namespace game::platform {

FrameLoop& FrameLoop::Instance() {
    static FrameLoop loop;
    return loop;
}

void FrameLoop::Tick(float deltaSeconds) {
    // Together with SetTimeScale, which refuses negative scales, this keeps both clocks from
    // running backwards.
    if (deltaSeconds < 0.0f) deltaSeconds = 0.0f;
    _insideFrame = true;
    ++_frameCount;
    _unscaledDeltaTime = deltaSeconds;
    // At a time scale of 0.5, a delta of 0.02 adds 0.02 to the unscaled time and 0.01 to the
    // scaled one.
    _deltaTime = deltaSeconds * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;

    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Update);
    // The Update callbacks have run by now, so the wait conditions see what they changed in this
    // frame.
    ResumeWaiters();
    RunPhase(FramePhase::Awaiters);
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
    _insideFrame = false;
}

FrameCallbackHandle FrameLoop::Register(FramePhase phase, std::function<void()> callback) {
    // The handle and the list entry share this flag. Disposing the handle only clears it; the
    // entry itself is removed by a later RunPhase, so a callback may dispose itself while its
    // function is still running.
    auto alive = std::make_shared<bool>(true);
    _callbacks[static_cast<std::size_t>(phase)].push_back({alive, std::move(callback)});
    return FrameCallbackHandle(std::move(alive));
}

void FrameLoop::Post(FramePhase phase, std::function<void()> callback) {
    _posted[static_cast<std::size_t>(phase)].push_back(std::move(callback));
}

void FrameLoop::AddWaiter(std::shared_ptr<FrameWaiter> waiter) { _waiters.push_back(std::move(waiter)); }

std::size_t FrameLoop::PendingWaiterCount() const {
    std::size_t count = 0;
    for (const auto& w : _waiters)
        if (!w->done) ++count;
    return count;
}

void FrameLoop::RunPhase(FramePhase phase) {
    auto index = static_cast<std::size_t>(phase);
    // Work over a snapshot: callbacks may register, dispose or post while they run.
    auto posted = std::move(_posted[index]);
    // A moved-from vector has no guaranteed content. Once emptied, it collects what is posted from
    // here on for the next run of this phase.
    _posted[index].clear();
    for (auto& fn : posted) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("A frame task failed: {}", e.what());
        }
    }
    auto& list = _callbacks[index];
    // Counted after the posted functions: a callback they register for this phase still runs in
    // this pass, while one registered by a callback waits for the next.
    std::size_t count = list.size();
    bool anyDisposed = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!*list[i].alive) {
            anyDisposed = true;
            continue;
        }
        try {
            list[i].fn();  // a deque: callbacks registered meanwhile do not move this one
        } catch (const std::exception& e) {
            Log::Error("A frame callback failed: {}", e.what());
        }
    }
    // One disposed during its own run is seen, and dropped, the next time round.
    if (anyDisposed) std::erase_if(list, [](const Callback& c) { return !*c.alive; });
}

void FrameLoop::ResumeWaiters() {
    // Waiters added while these resume are first polled next frame.
    auto waiters = std::move(_waiters);
    // Hundreds of waits go round every frame: two lists trade places rather than being rebuilt.
    _waiters = std::move(_spareWaiters);
    _waiters.clear();
    for (auto& waiter : waiters) {
        // Checked just before its turn, so a waiter marked done by a coroutine resumed earlier in
        // this pass is dropped and its handle is not touched.
        if (waiter->done) continue;
        // Stays true when the condition throws: the coroutine is then resumed instead of being
        // polled, and failing, every frame.
        bool ready = true;
        try {
            ready = !waiter->isReady || waiter->isReady();
        } catch (const std::exception& e) {
            Log::Error("A wait condition failed: {}", e.what());
        }
        if (!ready) {
            _waiters.push_back(std::move(waiter));
            continue;
        }
        waiter->done = true;
        waiter->handle.resume();
    }
    // Drops the references but keeps the capacity for the next frame.
    waiters.clear();
    _spareWaiters = std::move(waiters);
}

void FrameLoop::Reset() {
    // Goes first, because ending tasks may register callbacks, post or wait again; the clearing
    // below sweeps that up too.
    DestroyDetachedTasks();
    for (auto& list : _callbacks) {
        // Handles can outlive the list. The cleared flag makes their IsActive false, which tells
        // an owner to register again.
        for (auto& c : list) *c.alive = false;
        list.clear();
    }
    for (auto& list : _posted) list.clear();
    _waiters.clear();
    _spareWaiters.clear();
    _deltaTime = _unscaledDeltaTime = 0.0f;
    _time = _unscaledTime = 0.0;
    _frameCount = 0;
    _timeScale = 1.0f;
    _insideFrame = false;
}

}  // namespace game::platform
