#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Async/WhenAll.h"

namespace game::platform {

using TaskFactory = std::function<Task<>(CancellationToken)>;

namespace detail {

struct AnyState {
    std::optional<std::size_t> winner;
    std::exception_ptr winnerError;
    CancellationTokenSource losers;
};

inline Task<> RunAnyOperation(TaskFactory operation, std::size_t index, AnyState* state) {
    std::exception_ptr failure;
    try {
        co_await operation(state->losers.Token());
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the first to end decides; the losers' endings (cancelled, as a rule) are dropped.
    if (!state->winner) {
        state->winner = index;
        state->winnerError = failure;
        state->losers.Cancel();
    }
}

}  // namespace detail

// Runs every operation with a token linked to `ct`. When the first one ends, the others are
// cancelled and awaited, so none is still running when this returns. Answers the index of the
// first to end; rethrows its error.
inline Task<std::size_t> WhenAny(std::vector<TaskFactory> operations, CancellationToken ct = {}) {
    if (operations.empty()) throw std::invalid_argument("WhenAny needs at least one operation");
    detail::AnyState state{std::nullopt, nullptr, CancellationTokenSource::CreateLinked(ct)};
    std::vector<Task<>> running;
    running.reserve(operations.size());
    for (std::size_t i = 0; i < operations.size(); ++i)
        running.push_back(detail::RunAnyOperation(std::move(operations[i]), i, &state));
    co_await WhenAll(std::move(running));
    if (state.winnerError) std::rethrow_exception(state.winnerError);
    std::size_t winner = *state.winner;
    co_return winner;
}

template <typename... Factories>
Task<std::size_t> WhenAny(CancellationToken ct, Factories... factories) {
    return WhenAny(std::vector<TaskFactory>{TaskFactory(std::move(factories))...}, std::move(ct));
}

}  // namespace game::platform
