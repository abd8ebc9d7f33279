#include "UIParts/StoryStagePanel/EmoteIconClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

EmoteIconClip::EmoteIconClip(std::string address) : _address(std::move(address)) {
    const std::size_t dot = _address.rfind('.');
    const std::size_t slash = _address.rfind('/');
    _sprite = (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? _address.substr(0, dot) : _address) +
              ".png";
}

std::shared_ptr<EmoteIconClip> EmoteIconClip::FromFile(const platform::AssetFile& file) {
    return std::make_shared<EmoteIconClip>(file.address);
}

std::shared_ptr<EmoteIconClip> EmoteIconClip::Placeholder(const std::string& address) {
    return std::make_shared<EmoteIconClip>(address);
}

float EmoteIconClip::ScaleAt(float time) const {
    if (time >= PopDuration) return 1.0f;
    const float t = std::clamp(time / PopDuration, 0.0f, 1.0f);
    // A small overshoot, then settled.
    return t < 0.7f ? 1.15f * t / 0.7f : 1.15f - 0.15f * (t - 0.7f) / 0.3f;
}

float EmoteIconClip::LiftAt(float time) const {
    return BobHeight * std::abs(std::sin(std::numbers::pi_v<float> * time / BobCycle));
}

}  // namespace game
