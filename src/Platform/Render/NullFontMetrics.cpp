/*
 * Derives text widths from two fixed advances and glyph answers from character classes, so no font
 * is consulted.
 */
#include "Platform/Render/NullFontMetrics.h"

#include "Platform/Render/Utf8.h"

namespace game::platform {

float NullFontMetrics::MeasureWidth(std::string_view utf8, const FontSpec& font) {
    float width = 0.0f;
    for (Utf8Reader reader(utf8); !reader.AtEnd();) {
        char32_t c = reader.Next();
        if (NeedsNoGlyph(c)) continue;
        // At size 24 an "A" adds 12 pixels and a kana 24.
        width += (c < 0x80 ? AsciiAdvance : WideAdvance) * font.size;
    }
    return width;
}

bool NullFontMetrics::HasGlyphs(std::string_view utf8, const FontSpec&) {
    for (Utf8Reader reader(utf8); !reader.AtEnd();) {
        char32_t c = reader.Next();
        // One such character fails the whole run; an empty run passes.
        if (IsPrivateUse(c) || c == Utf8Reader::Replacement) return false;
    }
    return true;
}

}  // namespace game::platform
