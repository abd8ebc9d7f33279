#pragma once

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game {

// The frame that covers the screen while the field switches (the main screen's base frame).
class IFieldFadeView {
public:
    virtual ~IFieldFadeView() = default;
    virtual platform::Task<> FadeOutAsync(float duration, platform::CancellationToken ct) = 0;
    virtual platform::Task<> FadeInAsync(float duration, platform::CancellationToken ct) = 0;
};

}  // namespace game
