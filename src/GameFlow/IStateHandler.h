#pragma once

#include "GameFlow/GameState.h"
#include "GameFlow/GameStateContext.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game {

// Knows how to enter and leave one top-level state; registered under State().
class IStateHandler {
public:
    virtual ~IStateHandler() = default;
    virtual GameState State() const = 0;
    // The transition waits for it before fading in; it may request further transitions.
    virtual platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) = 0;
    virtual platform::Task<> ExitAsync(platform::CancellationToken ct) = 0;
    // Handlers that hold resources release them here; the flow calls it on reset and disposal.
    virtual void Dispose() {}
};

}  // namespace game
