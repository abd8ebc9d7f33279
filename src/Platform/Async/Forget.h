#pragma once

#include <cstddef>

#include "Platform/Async/Task.h"

namespace game::platform {

// Starts a task detached. Cancellation ends it quietly; any other error is logged and swallowed.
void Forget(Task<> task);

template <typename T>
void Forget(Task<T> task) {
    Forget([](Task<T> t) -> Task<> { (void)co_await std::move(t); }(std::move(task)));
}

// Detached tasks still suspended (not yet finished).
std::size_t DetachedTaskCount();
// Destroys every detached task that is still suspended, with all it awaits (shutdown, tests).
void DestroyDetachedTasks();

}  // namespace game::platform
