#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "Platform/Async/Task.h"

namespace game::platform {

namespace detail {

template <typename T>
struct IsTaskType : std::false_type {};
template <typename T>
struct IsTaskType<Task<T>> : std::true_type {};

template <typename Body>
auto StartFinallyBody(Body& body) {
    if constexpr (IsTaskType<Body>::value) {
        return std::move(body);
    } else {
        return std::invoke(body);
    }
}

template <typename Body>
using FinallyValue = typename decltype(StartFinallyBody(std::declval<Body&>()))::ValueType;

}  // namespace detail

// Awaits `body`, then runs `cleanup` whatever happened: after success, after an error and after a
// cancellation. The body's error is rethrown once the cleanup is done; an error of the cleanup itself
// replaces it, as a `finally` block's would. `body` is a task or a callable that returns one (a
// lambda capturing by reference is safe: it is called inside this task's frame, while the caller
// awaits). `cleanup` returns nothing or a task, which is awaited. A task destroyed while suspended
// (shutdown) runs no cleanup: what it would touch may be gone.
template <typename Body, typename Cleanup>
Task<detail::FinallyValue<Body>> Finally(Body body, Cleanup cleanup) {
    using Value = detail::FinallyValue<Body>;
    std::exception_ptr error;
    [[maybe_unused]] std::conditional_t<std::is_void_v<Value>, bool, std::optional<Value>> result{};
    try {
        if constexpr (std::is_void_v<Value>) {
            co_await detail::StartFinallyBody(body);
        } else {
            result.emplace(co_await detail::StartFinallyBody(body));
        }
    } catch (...) {
        error = std::current_exception();
    }
    if constexpr (std::is_void_v<std::invoke_result_t<Cleanup&>>) {
        std::invoke(cleanup);
    } else {
        co_await std::invoke(cleanup);
    }
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<Value>) co_return std::move(*result);
}

}  // namespace game::platform
