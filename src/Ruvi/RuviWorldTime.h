#pragma once

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game {

// World time as the protagonist's timers count it: running while the state store's flag says so
// (and when there is no store yet), twice as fast at the High game speed.
class RuviWorldTime {
public:
    static bool IsRunning();
    // 2 at the High game speed of the settings, else 1 (also without settings).
    static float SpeedMultiplier();
    // Waits until `seconds` of world time have passed, one frame at a time: frames while world time
    // stands still do not count. Cancellable at every frame.
    static platform::Task<> WaitAsync(double seconds, platform::CancellationToken ct);
};

}  // namespace game
