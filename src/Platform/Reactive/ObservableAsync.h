#pragma once

#include <exception>
#include <functional>
#include <stdexcept>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"

namespace game::platform {

// Raised by FirstAsync when the stream ends without a matching value.
class SequenceEmptyException : public std::runtime_error {
public:
    SequenceEmptyException() : std::runtime_error("The stream ended without a matching value.") {}
};

// The first value of `source` that satisfies `predicate` (any value when it is empty). The
// subscription ends with the task; cancelling `ct` ends the task with OperationCanceledException.
template <class T>
Task<T> FirstAsync(Observable<T> source, std::function<bool(const T&)> predicate, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    CompletionSource<T> first;
    Subscription subscription = source.Subscribe(Observer<T>(
        [first, predicate](const T& value) mutable {
            bool match = false;
            try {
                match = !predicate || predicate(value);
            } catch (...) {
                first.TrySetException(std::current_exception());
                return;
            }
            if (match) first.TrySetResult(value);
        },
        [first](std::exception_ptr error) mutable { first.TrySetException(error); },
        [first]() mutable { first.TrySetException(std::make_exception_ptr(SequenceEmptyException())); }));
    T result = co_await first.Task(ct);
    co_return result;
}

template <class T>
Task<T> FirstAsync(Observable<T> source, CancellationToken ct = {}) {
    return FirstAsync<T>(std::move(source), nullptr, std::move(ct));
}

}  // namespace game::platform
