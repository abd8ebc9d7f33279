/*
 * Turns the frame clock into a sine factor around 1 and applies its change since the last frame to
 * the object's scale.
 */
#include "UIParts/StoryStagePanel/CharacterBreathController.h"

#include <cmath>
#include <numbers>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"

namespace game {

void CharacterBreathController::Initialize(int slotIndex) {
    _prevBreathFactor = 1.0f;
    // Slots 0, 1 and 2 start at 0, 2.09 and 4.19 radians.
    _phaseOffset = static_cast<float>(slotIndex) * 2.0f * std::numbers::pi_v<float> / 3.0f;
    _initialized = true;
}

float CharacterBreathController::FactorAt(double time) const {
    const double angle = _phaseOffset + 2.0 * std::numbers::pi * time / BreathCycle;
    return 1.0f + BreathScale * static_cast<float>(std::sin(angle));
}

void CharacterBreathController::Update() {
    if (!_initialized) return;
    const float factor = FactorAt(platform::FrameLoop::Instance().Time());
    auto& scale = GetGameObject().GetTransform().localScale;
    // The factor stays between 0.996 and 1.004, so the divisor is never zero.
    const float ratio = factor / _prevBreathFactor;
    scale.x *= ratio;
    scale.y *= ratio;
    _prevBreathFactor = factor;
}

}  // namespace game
