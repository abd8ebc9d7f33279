#pragma once

#include <memory>

#include "Platform/Async/Cancellation.h"
#include "Platform/Reactive/ReactiveProperty.h"

namespace game {

// The protagonist's auto mode: one process-wide manager, created on first use.
class RuviAutoModeManager {
public:
    static RuviAutoModeManager& Instance();
    // The instance if one was made, never making one.
    static RuviAutoModeManager* ExistingInstance();
    // Return to title and tests.
    static void Reset();

    platform::ReadOnlyReactiveProperty<bool> IsAutoMode() const { return _isAutoMode; }

    // Switches auto mode on under the given activity source (cancelled when it stops).
    void StartAutoMode(std::unique_ptr<platform::CancellationTokenSource> activity);
    // Switches it off and cancels the running activity; nothing when it is off.
    void StopAutoMode();

private:
    platform::ReactiveProperty<bool> _isAutoMode{false};
    std::unique_ptr<platform::CancellationTokenSource> _activity;
};

}  // namespace game
