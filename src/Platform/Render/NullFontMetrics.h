#pragma once

#include "Platform/Render/IRenderer.h"

namespace game::platform {

// Fixed metrics for headless runs and layout tests: an ASCII character advances half the font
// size, any other character the whole size; a line is 1.25 sizes, the ascent one size. Every
// character has a glyph except private-use ones.
class NullFontMetrics final : public IFontMetrics {
public:
    static constexpr float AsciiAdvance = 0.5f;
    static constexpr float WideAdvance = 1.0f;
    static constexpr float LineHeightFactor = 1.25f;

    float MeasureWidth(std::string_view utf8, const FontSpec& font) override;
    float LineHeight(const FontSpec& font) override { return font.size * LineHeightFactor; }
    float Ascent(const FontSpec& font) override { return font.size; }
    bool HasGlyphs(std::string_view utf8, const FontSpec& font) override;
};

}  // namespace game::platform
