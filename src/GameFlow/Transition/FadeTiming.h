#pragma once

#include <cstdint>

namespace game {

// Where a transition fades. The fade-in always follows the new state's entry, also for
// AfterExitBeforeEnter.
enum class FadeTiming : std::int32_t {
    None = 0,
    BeforeExitAfterEnter = 1,
    AfterExitBeforeEnter = 2,
    FadeOutOnly = 3,
    FadeInOnly = 4,
};

}  // namespace game
