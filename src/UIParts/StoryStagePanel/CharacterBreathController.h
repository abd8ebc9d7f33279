#pragma once

#include "Platform/Scene/Component.h"

namespace game {

// Breathes a story character: its x and y scale swing by 0.4 % in a 3.5 s sine wave, the three
// slots a third of a cycle apart. It multiplies by the change of the factor instead of setting
// the scale, so a zoom or a mirroring written in between is carried along.
class CharacterBreathController : public platform::Component {
public:
    static constexpr float BreathScale = 0.004f;
    static constexpr float BreathCycle = 3.5f;

    void Initialize(int slotIndex);
    bool IsInitialized() const { return _initialized; }
    // The factor for a moment of the engine's scaled time since start-up.
    float FactorAt(double time) const;

protected:
    void Update() override;

private:
    float _phaseOffset = 0.0f;
    float _prevBreathFactor = 1.0f;
    // A controller nobody initialised leaves the scale alone.
    bool _initialized = false;
};

}  // namespace game
