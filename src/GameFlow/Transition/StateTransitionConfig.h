/*
 * Describes how one transition fades, as plain data with named factories for the usual
 * combinations. A default-constructed value means no fade. TransitionService keeps these in a
 * table by state pair and reads the layer and the durations from them.
 */
#pragma once

#include <memory>
#include <optional>

#include "GameFlow/Transition/FadeLayer.h"
#include "GameFlow/Transition/FadeTiming.h"

namespace game {

// The fade setting of one transition: which layer fades, on which side of the switch, for how
// long, and whether the main screen's frame panel survives.
struct StateTransitionConfig {
    // The type is written with game:: because the member has the same name and would hide it
    // inside the struct.
    game::FadeLayer FadeLayer = game::FadeLayer::None;
    game::FadeTiming FadeTiming = game::FadeTiming::None;
    bool KeepBaseFrame = false;
    // Unset means the service's default duration; an explicit 0 is kept as 0.
    std::optional<float> FadeOutDuration;
    std::optional<float> FadeInDuration;
    bool SkipFadeIn = false;
    bool SkipFadeOut = false;

    static std::shared_ptr<StateTransitionConfig> NoFade(bool keepBaseFrame = false);
    // The frame is kept by default here, unlike in NoFade, because its overlay is what fades.
    static std::shared_ptr<StateTransitionConfig> BaseFrameFade(bool keepBaseFrame = true,
                                                                std::optional<float> fadeOutDuration = std::nullopt,
                                                                std::optional<float> fadeInDuration = std::nullopt);
    static std::shared_ptr<StateTransitionConfig> GlobalFade(std::optional<float> fadeOutDuration = std::nullopt,
                                                             std::optional<float> fadeInDuration = std::nullopt);
    static std::shared_ptr<StateTransitionConfig> GlobalFadeOut(std::optional<float> fadeOutDuration = std::nullopt);
    static std::shared_ptr<StateTransitionConfig> GlobalFadeIn(std::optional<float> fadeInDuration = std::nullopt);
};

using StateTransitionConfigPtr = std::shared_ptr<StateTransitionConfig>;

}  // namespace game
