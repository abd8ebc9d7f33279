#pragma once

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game {

// A sub-panel of a state: shows its panel, waits until it closes and answers its own outcome.
// Whoever creates one awaits ShowAsync and disposes it afterwards.
class ISubPanelHandler {
public:
    virtual ~ISubPanelHandler() = default;
    virtual platform::Task<bool> ShowAsync(platform::CancellationToken ct) = 0;
    virtual void Dispose() = 0;
};

}  // namespace game
