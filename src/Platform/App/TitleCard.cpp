#include "Platform/App/TitleCard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::platform {

namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// An ellipse of horizontal spans: soft glows without textures.
void FillEllipse(IRenderer& r, float cx, float cy, float rx, float ry, Color color, float step) {
    for (float y = -ry; y < ry; y += step) {
        float mid = y + step / 2.0f;
        float half = rx * std::sqrt(std::max(0.0f, 1.0f - (mid * mid) / (ry * ry)));
        if (half > 0.5f) r.FillRect({cx - half, cy + y, half * 2.0f, step}, color);
    }
}

}  // namespace

void TitleCard::Draw(IRenderer& renderer, std::string_view title) {
    SizeI size = renderer.OutputSize();
    float w = static_cast<float>(size.width);
    float h = static_cast<float>(size.height);
    if (w <= 0 || h <= 0) return;

    // Sky: deep indigo at the top warming to plum near the horizon.
    const Color top{0.043f, 0.039f, 0.094f, 1.0f};
    const Color bottom{0.137f, 0.071f, 0.196f, 1.0f};
    const float band = std::max(2.0f, h / 180.0f);
    for (float y = 0; y < h; y += band) renderer.FillRect({0, y, w, band + 1.0f}, Mix(top, bottom, y / h));

    // Stars, placed by a fixed sequence so every run shows the same sky.
    std::uint32_t seed = 0x9E3779B9u;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return static_cast<float>(seed % 10000u) / 10000.0f;
    };
    float scale = h / 900.0f;
    for (int i = 0; i < 140; ++i) {
        float x = next() * w;
        float y = next() * h * 0.8f;
        float s = (next() < 0.85f ? 1.5f : 2.5f) * scale;
        float alpha = 0.15f + next() * 0.45f;
        renderer.FillRect({x, y, s, s}, Color{0.85f, 0.86f, 1.0f, alpha});
    }

    // A warm glow behind the name, like stage light through haze.
    float cx = w / 2.0f;
    float cy = h * 0.46f;
    constexpr int rings = 28;
    for (int i = 0; i < rings; ++i) {
        float t = static_cast<float>(i) / rings;
        FillEllipse(renderer, cx, cy, w * (0.44f - 0.32f * t), h * (0.27f - 0.18f * t),
                    Color{1.0f, 0.38f, 0.64f, 0.014f}, std::max(2.0f, 3.0f * scale));
    }

    // The town asleep on the horizon: a skyline with a few windows still lit.
    float horizon = h * 0.80f;
    renderer.FillRect({0, horizon - 1.0f, w, std::max(1.0f, 1.5f * scale)}, Color{1.0f, 0.55f, 0.75f, 0.22f});
    const Color silhouette{0.035f, 0.027f, 0.075f, 1.0f};
    for (float x = 0; x < w;) {
        float width = (40.0f + next() * 70.0f) * scale;
        float height = (18.0f + next() * next() * 120.0f) * scale;
        renderer.FillRect({x, horizon - height, width - 3.0f * scale, height}, silhouette);
        for (float wy = horizon - height + 10.0f * scale; wy < horizon - 12.0f * scale; wy += 16.0f * scale)
            for (float wx = x + 8.0f * scale; wx < x + width - 14.0f * scale; wx += 14.0f * scale)
                if (next() < 0.12f)
                    renderer.FillRect({wx, wy, 5.0f * scale, 7.0f * scale}, Color{1.0f, 0.78f, 0.45f, 0.35f + next() * 0.4f});
        x += width;
    }
    renderer.FillRect({0, horizon, w, h - horizon}, silhouette);

    // The name, as large as fits in four fifths of the width.
    FontSpec font{std::round(h * 0.085f), true, "en"};
    IFontMetrics& fonts = renderer.Fonts();
    while (font.size > 12.0f && fonts.MeasureWidth(title, font) > w * 0.8f) font.size -= 2.0f;
    float textWidth = fonts.MeasureWidth(title, font);
    float lineHeight = fonts.LineHeight(font);
    float x = std::round(cx - textWidth / 2.0f);
    float y = std::round(cy - lineHeight / 2.0f);
    renderer.DrawText(title, x + 3.0f * scale, y + 4.0f * scale, font, Color{0.05f, 0.0f, 0.1f, 0.55f});
    renderer.DrawText(title, x, y, font, Color{1.0f, 0.97f, 0.99f, 1.0f});

    // An accent bar under the name with a brighter core.
    float barWidth = std::min(textWidth * 0.35f, 260.0f * scale);
    float barY = y + lineHeight + 10.0f * scale;
    renderer.FillRect({cx - barWidth / 2.0f, barY, barWidth, 4.0f * scale}, Color{1.0f, 0.42f, 0.68f, 0.9f});
    renderer.FillRect({cx - barWidth / 6.0f, barY, barWidth / 3.0f, 4.0f * scale}, Color{1.0f, 0.8f, 0.9f, 1.0f});
}

}  // namespace game::platform
