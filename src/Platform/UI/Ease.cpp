/*
 * Maps a time fraction to an eased fraction with a formula per curve and no stored state. Out
 * curves mirror their In curves as 1 - In(1 - t). InOut curves run a halved In curve up to 0.5 and
 * a halved Out curve after it, InOutBack with a larger overshoot.
 */
#include "Platform/UI/Ease.h"

#include <cmath>
#include <numbers>

namespace game::platform {
namespace {

constexpr float BackOvershoot = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    // Four parabolas, each shifted to its own low point. An input of 0.5 takes the second: 0.5 -
    // 0.5455 = -0.0455, and 7.5625 * 0.00207 + 0.75 = 0.7656.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are returned exactly because some formulas miss them: InExpo would give 2^-10,
    // about 0.001, at 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine: return std::sin(t * pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InBack: return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: {
            // Negative inside the range, so the cubic term pulls down and the square term lifts
            // past 1: at t = 0.5 the result is 1 - 0.338 + 0.425 = 1.088.
            float u = t - 1.0f;
            return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = BackOvershoot * 1.525f;
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // At 0.25 the first half uses OutBounce(0.5) = 0.7656 and gives (1 - 0.7656) / 2 =
            // 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace game::platform
