#pragma once

#include <cstdint>

#include "Platform/Reactive/Observable.h"

namespace game::platform {

// Streams on the frame clock (FrameLoop::Instance()), ticking in the Update phase. Intervals and
// timers count scaled frame time unless `ignoreTimeScale`; a subscription starts counting at the
// moment it is made, so one made inside an Update first ticks in a later frame.

// The frame count of every frame's Update.
Observable<std::uint64_t> EveryUpdate();

// 0, 1, 2... one period apart, the first one period after subscribing. Fires at most once per
// frame: a long frame loses the periods it skipped rather than bursting. A period of 0 fires every
// frame; a negative or non-finite period throws std::invalid_argument.
Observable<std::int64_t> Interval(double seconds, bool ignoreTimeScale = false);

// 0 once `seconds` after subscribing, then completes.
Observable<std::int64_t> Timer(double seconds, bool ignoreTimeScale = false);

}  // namespace game::platform
