/*
 * Builds the ready-made fade settings. Each factory makes a new object from the struct's defaults
 * and changes what its kind needs; the one-sided global fades start from GlobalFade and add a skip
 * flag. A duration left out stays unset, and TransitionService fills in its default when it fades.
 */
#include "GameFlow/Transition/StateTransitionConfig.h"

namespace game {

StateTransitionConfigPtr StateTransitionConfig::NoFade(bool keepBaseFrame) {
    auto config = std::make_shared<StateTransitionConfig>();
    config->KeepBaseFrame = keepBaseFrame;
    return config;
}

StateTransitionConfigPtr StateTransitionConfig::BaseFrameFade(bool keepBaseFrame, std::optional<float> fadeOutDuration,
                                                              std::optional<float> fadeInDuration) {
    auto config = std::make_shared<StateTransitionConfig>();
    config->FadeLayer = game::FadeLayer::BaseFrame;
    config->FadeTiming = game::FadeTiming::AfterExitBeforeEnter;
    config->KeepBaseFrame = keepBaseFrame;
    config->FadeOutDuration = fadeOutDuration;
    config->FadeInDuration = fadeInDuration;
    return config;
}

StateTransitionConfigPtr StateTransitionConfig::GlobalFade(std::optional<float> fadeOutDuration,
                                                           std::optional<float> fadeInDuration) {
    auto config = std::make_shared<StateTransitionConfig>();
    config->FadeLayer = game::FadeLayer::Global;
    config->FadeTiming = game::FadeTiming::BeforeExitAfterEnter;
    config->FadeOutDuration = fadeOutDuration;
    config->FadeInDuration = fadeInDuration;
    return config;
}

StateTransitionConfigPtr StateTransitionConfig::GlobalFadeOut(std::optional<float> fadeOutDuration) {
    auto config = GlobalFade(fadeOutDuration, std::nullopt);
    // TransitionService fades whenever it is asked and does not read this flag, so its caller has
    // to leave out the fade-in.
    config->SkipFadeIn = true;
    return config;
}

StateTransitionConfigPtr StateTransitionConfig::GlobalFadeIn(std::optional<float> fadeInDuration) {
    // GlobalFadeIn(0.5f) gives an unset FadeOutDuration, a FadeInDuration of 0.5 and SkipFadeOut
    // true.
    auto config = GlobalFade(std::nullopt, fadeInDuration);
    config->SkipFadeOut = true;
    return config;
}

}  // namespace game
