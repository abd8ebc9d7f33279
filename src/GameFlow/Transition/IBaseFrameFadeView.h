#pragma once

#include <optional>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game {

// The fading overlay of the main screen's frame panel, as the transitions between the main screen
// and building mode use it. The frame's view implements it.
class IBaseFrameFadeView {
public:
    virtual ~IBaseFrameFadeView() = default;
    // Covers the frame's content with its overlay.
    virtual platform::Task<> FadeOutAsync(platform::CancellationToken ct, std::optional<float> duration) = 0;
    virtual platform::Task<> FadeInAsync(platform::CancellationToken ct, std::optional<float> duration) = 0;
    virtual void SetFadeInImmediate() = 0;
};

}  // namespace game
