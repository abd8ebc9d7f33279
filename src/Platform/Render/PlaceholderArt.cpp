#include "Platform/Render/PlaceholderArt.h"

#include <cmath>
#include <cstdint>

namespace game::platform {

namespace {

Color FromHsv(float hue, float saturation, float value) {
    float c = value * saturation;
    float h = std::fmod(hue, 360.0f) / 60.0f;
    float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    float m = value - c;
    return {r + m, g + m, b + m, 1.0f};
}

}  // namespace

Color PlaceholderArt::ColorFor(std::string_view address) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : address) {
        hash ^= c;
        hash *= 16777619u;
    }
    // The golden-angle step spreads near hashes over the colour wheel.
    float hue = std::fmod(static_cast<float>(hash % 1024u) * 137.508f, 360.0f);
    float saturation = 0.50f + static_cast<float>((hash >> 10) % 16u) / 100.0f;
    float value = 0.48f + static_cast<float>((hash >> 14) % 12u) / 100.0f;
    return FromHsv(hue, saturation, value);
}

std::string PlaceholderArt::LabelFor(std::string_view address) {
    auto slash = address.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
    auto dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    if (name.empty()) name = address;
    return std::string(name);
}

}  // namespace game::platform
