#pragma once

namespace game::platform {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The eased fraction for a time fraction t (0..1, clamped): 0 at 0 and 1 at 1; Back overshoots.
float Evaluate(Ease ease, float t);

}  // namespace game::platform
