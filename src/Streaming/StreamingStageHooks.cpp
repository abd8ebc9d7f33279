/*
 * Keeps the one process-wide set of hooks in a function-local static; Reset overwrites it in
 * place, so references from Current stay valid.
 */
#include "Streaming/StreamingStageHooks.h"

namespace game {

namespace {
StreamingStageHooks& Storage() {
    static StreamingStageHooks hooks;
    return hooks;
}
}  // namespace

StreamingStageHooks& StreamingStageHooks::Current() { return Storage(); }

void StreamingStageHooks::Reset() { Storage() = StreamingStageHooks{}; }

}  // namespace game
