#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// When a logo's sound effect and voice line start; both always start together.
enum class SplashSoundTiming : std::int32_t { OnStart = 0, OnFadeInComplete = 1, OnFadeOutStart = 2 };

// One logo of the splash: its image, its fade and hold times (seconds) and its sounds.
struct SplashLogoData {
    // The logo's image address; empty leaves the panel's image as it is.
    std::string LogoSprite;
    float DisplayDuration = 2.0f;
    float FadeInDuration = 0.5f;
    float FadeOutDuration = 0.5f;
    std::string SEPath;
    std::string VoicePath;
    SplashSoundTiming SoundTiming = SplashSoundTiming::OnFadeInComplete;
};

// The splash sequence: the logos in order, the pause after each but the last, and whether a tap,
// submit or cancel may skip what is left.
struct SplashData {
    std::vector<SplashLogoData> Logos;
    float DelayBetweenLogos = 0.3f;
    bool AllowSkip = true;
};

}  // namespace game
