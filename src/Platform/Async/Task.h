#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace game::platform {

// How many tasks may await one another at once. Starting and tearing down a chain recurse once per
// task (finishing may too, where symmetric transfer is not compiled to a jump), so an unbounded
// chain would overflow the native stack; past this bound the await fails with a clear error
// instead. It is far beyond any real chain and far below the depth that overflows, sanitizer
// builds included (about 25,000 there).
inline constexpr std::size_t MaxTaskNestingDepth = 5'000;

template <typename T = void>
class Task;

namespace detail {

[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowNestedTooDeep() {
    throw std::runtime_error("Tasks are nested more than " + std::to_string(MaxTaskNestingDepth) +
                             " deep; an await chain without end?");
}

// How a child reports completion to the awaiter that started it.
//
// A child that finishes while its awaiter is still inside await_suspend (a synchronous completion)
// just returns there, and the awaiter continues without suspending. Only a child that finished
// later, resumed by the frame loop, transfers control to its awaiter. Loops of synchronous awaits
// therefore never deepen the stack, whether or not the compiler turns symmetric transfer into a
// tail call.
struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    bool startingInline = false;
    bool finished = false;
    std::size_t nestingDepth = 1;  // this task and the tasks awaiting it

    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            auto& promise = self.promise();
            promise.finished = true;
            if (promise.startingInline || !promise.continuation) return std::noop_coroutine();
            return promise.continuation;
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
    void RethrowIfFailed() {
        if (exception) std::rethrow_exception(exception);
    }
};

template <typename T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T TakeResult() {
        RethrowIfFailed();
        return std::move(*value);
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() { RethrowIfFailed(); }
};

}  // namespace detail

// A lazily started coroutine: nothing runs until it is awaited (or handed to Forget).
// Move-only; destroying a task that never ran frees its frame and its arguments.
// Take coroutine parameters by value: references would dangle across a suspension.
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;
    using ValueType = T;

    Task() noexcept = default;
    explicit Task(Handle handle) noexcept : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool IsValid() const noexcept { return static_cast<bool>(_handle); }
    bool IsCompleted() const noexcept { return _handle && _handle.promise().finished; }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.promise().finished; }
        template <typename AwaitingPromise>
        bool await_suspend(std::coroutine_handle<AwaitingPromise> awaiting) {
            auto& promise = handle.promise();
            if constexpr (requires { awaiting.promise().nestingDepth; }) {
                promise.nestingDepth = awaiting.promise().nestingDepth + 1;
                // Thrown before the child starts, so it surfaces at this await in the awaiter.
                if (promise.nestingDepth > MaxTaskNestingDepth) [[unlikely]]
                    detail::ThrowNestedTooDeep();
            }
            promise.continuation = awaiting;
            promise.startingInline = true;
            handle.resume();
            promise.startingInline = false;
            // Finished synchronously: keep running the awaiter without suspending it.
            return !promise.finished;
        }
        T await_resume() {
            if (!handle) throw std::logic_error("Awaited an empty task");
            return handle.promise().TakeResult();
        }
    };

    Awaiter operator co_await() & noexcept { return Awaiter{_handle}; }
    Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }

    // For the runtime (Forget, WhenAll): releases ownership of the frame.
    Handle Release() noexcept { return std::exchange(_handle, {}); }

private:
    void Destroy() noexcept {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

namespace detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// An already finished task, for functions that complete at once on some paths.
inline Task<> CompletedTask() { co_return; }

}  // namespace game::platform
