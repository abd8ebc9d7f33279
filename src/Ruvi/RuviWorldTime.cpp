/*
 * Measures world time by summing scaled frame deltas, reading the running flag and the speed again
 * as the wait goes on, so pauses and speed changes take effect midway.
 */
#include "Ruvi/RuviWorldTime.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

bool RuviWorldTime::IsRunning() {
    const StateStore* state = StoreAccess::State();
    return !state || state->IsWorldTimeRunning().Value();
}

float RuviWorldTime::SpeedMultiplier() {
    const SaveDataStore* save = StoreAccess::Save();
    if (!save || !save->Setting()) return 1.0f;
    return save->Setting()->CurrentGameSpeed().Value() == GameSpeed::High ? 2.0f : 1.0f;
}

platform::Task<> RuviWorldTime::WaitAsync(double seconds, platform::CancellationToken ct) {
    // Summed in double: thousands of small frame steps must not fall short of the length.
    double elapsed = 0.0;
    while (elapsed < seconds) {
        co_await platform::Yield(ct);
        // The yield comes first, so a paused wait still gives up the frame instead of spinning.
        if (!IsRunning()) continue;
        // At High, a 10-second wait ends after about 5 seconds of frame time.
        elapsed += static_cast<double>(SpeedMultiplier()) * platform::FrameLoop::Instance().DeltaTime();
    }
}

}  // namespace game
