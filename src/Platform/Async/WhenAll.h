/*
 * Runs several tasks together by giving each a small runner coroutine, with a shared counter that
 * resumes the awaiting coroutine when it reaches zero. Runners are created suspended and started
 * in order by the awaiter, each running on the caller's stack until its first real suspension. The
 * tasks, join state, result slots and runners live in the frame of WhenAll, declared so that the
 * runners are destroyed before anything they refer to. An error waits in the join until all tasks
 * have ended.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game::platform {
namespace detail {

// Runs several tasks at once and resumes one awaiter when the last has finished.
struct JoinState {
    // Runners not yet finished, plus one while JoinAwaiter is still starting them.
    std::size_t remaining = 0;
    std::coroutine_handle<> continuation;
    // First in time, not in the order of the tasks; later errors are dropped.
    std::exception_ptr firstError;
};

// A coroutine that awaits one child and counts it off the join. Started by hand.
struct JoinRunner {
    struct promise_type {
        // Set by JoinAwaiter before the first resume; the final suspension relies on it.
        JoinState* join = nullptr;
        std::size_t nestingDepth = 1;  // counts toward the depth of the tasks it awaits
        JoinRunner get_return_object() noexcept {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                JoinState* join = h.promise().join;
                // The last runner to end passes control straight to the awaiter; the others return
                // to whoever resumed them.
                if (--join->remaining == 0) return join->continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        // Suspending at the end keeps the frame alive, so that JoinRunner alone destroys it.
        Final final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Nothing to record: MakeJoinRunner catches what its task or sink throws.
        void unhandled_exception() noexcept {}
    };

    JoinRunner(std::coroutine_handle<promise_type> h) : handle(h) {}
    JoinRunner(JoinRunner&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    JoinRunner& operator=(JoinRunner&&) = delete;
    ~JoinRunner() {
        if (handle) handle.destroy();
    }
    std::coroutine_handle<promise_type> handle;
};

// The task is awaited in place and stays owned by the caller, so it and the join must outlive the
// runner. The sink is kept in the runner's frame.
template <typename T, typename Sink>
JoinRunner MakeJoinRunner(Task<T>& task, JoinState& join, Sink sink) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            sink();
        } else {
            sink(co_await task);
        }
    } catch (...) {
        if (!join.firstError) join.firstError = std::current_exception();
    }
}

// Starts every runner; suspends only if some did not finish synchronously.
struct JoinAwaiter {
    std::vector<JoinRunner>& runners;
    JoinState& join;
    bool await_ready() const noexcept { return runners.empty(); }
    template <typename AwaitingPromise>
    bool await_suspend(std::coroutine_handle<AwaitingPromise> h) {
        join.continuation = h;
        join.remaining = runners.size() + 1;  // +1 holds the join open while starting
        // Carries the nesting depth through the runners, so a chain that passes through WhenAll
        // still counts toward the limit: awaited in a coroutine at depth 4, the runners get 5 and
        // their tasks 6.
        std::size_t depth = 1;
        if constexpr (requires { h.promise().nestingDepth; }) depth = h.promise().nestingDepth + 1;
        for (auto& runner : runners) {
            runner.handle.promise().join = &join;
            runner.handle.promise().nestingDepth = depth;
            runner.handle.resume();
        }
        // With three tasks of which two finish at once, the count goes from 4 to 2 in the loop and
        // to 1 here, so the awaiter suspends until the third brings it to 0. If all three finish
        // at once, it reaches 0 here and the awaiter carries on.
        return --join.remaining != 0;
    }
    void await_resume() {
        if (join.firstError) std::rethrow_exception(join.firstError);
    }
};

}  // namespace detail

// Waits for every task; rethrows the first error once all have ended.
inline Task<> WhenAll(std::vector<Task<>> tasks) {
    detail::JoinState join;
    std::vector<detail::JoinRunner> runners;
    runners.reserve(tasks.size());
    for (auto& task : tasks) runners.push_back(detail::MakeJoinRunner(task, join, [] {}));
    co_await detail::JoinAwaiter{runners, join};
}

template <typename T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    detail::JoinState join;
    // Tasks may end in any order; a slot per index keeps the results in the order of the tasks,
    // and T needs no default constructor.
    std::vector<std::optional<T>> slots(tasks.size());
    std::vector<detail::JoinRunner> runners;
    runners.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i)
        runners.push_back(detail::MakeJoinRunner(tasks[i], join, [&slots, i](T v) { slots[i].emplace(std::move(v)); }));
    // Throws if a task failed, so past this point each slot holds a value.
    co_await detail::JoinAwaiter{runners, join};
    std::vector<T> results;
    results.reserve(slots.size());
    for (auto& slot : slots) results.push_back(std::move(*slot));
    co_return results;
}

template <typename... Tasks>
    requires(sizeof...(Tasks) > 1 && (std::is_same_v<Tasks, Task<>> && ...))
Task<> WhenAll(Tasks... tasks) {
    std::vector<Task<>> list;
    (list.push_back(std::move(tasks)), ...);
    co_await WhenAll(std::move(list));
}

}  // namespace game::platform
