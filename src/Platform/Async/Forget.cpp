#include "Platform/Async/Forget.h"

#include <unordered_set>

#include "Platform/Async/Cancellation.h"
#include "Platform/Log.h"

namespace game::platform {
namespace {

struct DetachedTask {
    struct promise_type {
        DetachedTask get_return_object() noexcept {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

std::unordered_set<void*>& Live() {
    static std::unordered_set<void*> live;
    return live;
}

std::suspend_never DetachedTask::promise_type::final_suspend() noexcept {
    Live().erase(std::coroutine_handle<promise_type>::from_promise(*this).address());
    return {};
}

DetachedTask RunDetached(Task<> task) {
    try {
        co_await std::move(task);
    } catch (const OperationCanceledException&) {
        // Cancellation is an ordinary way for a task to end.
    } catch (const std::exception& e) {
        Log::Error("A background task failed: {}", e.what());
    } catch (...) {
        Log::Error("A background task failed with an unknown error");
    }
}

}  // namespace

void Forget(Task<> task) {
    if (!task.IsValid()) return;
    auto detached = RunDetached(std::move(task));
    Live().insert(detached.handle.address());
    detached.handle.resume();
}

std::size_t DetachedTaskCount() { return Live().size(); }

void DestroyDetachedTasks() {
    // One at a time, taking each out of the set first: destroying one task may resume another (a
    // lease handed on, a source completed), which may then finish and leave the set on its own, or
    // start new detached tasks. The set stays the one record of what is still alive.
    auto& live = Live();
    while (!live.empty()) {
        void* address = *live.begin();
        live.erase(live.begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
}

}  // namespace game::platform
