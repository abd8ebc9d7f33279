#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Render/IRenderer.h"
#include "Platform/UI/RichText.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {

struct TextLayoutSettings {
    float boxWidth = 0.0f;       // the text's rectangle, for wrapping and alignment
    float boxHeight = 0.0f;
    bool wrap = true;            // break lines at the box width (otherwise only at line breaks)
    bool truncate = false;       // drop the lines that do not fit the box height (the first always stays)
    // End cut text with "…": the last line kept when lines were dropped, and any line wider than
    // the box (whole characters and whole ruby bases are taken off its end to make room).
    bool ellipsis = false;
    float lineSpacing = 1.0f;    // multiplies the line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string language = "en";
};

// One run of text in one face, placed in box coordinates: x right, y down from the box's top.
struct TextGlyphRun {
    std::string text;
    FontSpec font;
    Color color;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    bool isRuby = false;  // a reading drawn small above its base
};

struct TextLine {
    std::string text;  // the line's base text, trailing spaces removed
    float width = 0.0f;
    float top = 0.0f;
    float height = 0.0f;
    bool ellipsis = false;  // the line was cut and ends with the ellipsis
};

struct TextLayoutResult {
    std::vector<TextGlyphRun> runs;
    std::vector<TextLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // all lines, before truncation
    bool cut = false;     // some text is not shown (lines dropped or cut with the ellipsis)
};

// Lays rich text out in lines. Latin text breaks at spaces (a word longer than the line breaks
// where it must); CJK text breaks between any two characters, but never before closing
// punctuation (。、」）！？ small kana, the long-vowel mark...) nor after an opening bracket.
// A ruby base never breaks; its reading is centred above it at half the size.
class TextLayout {
public:
    static constexpr float RubyScale = 0.5f;
    static constexpr std::string_view Ellipsis = "\xE2\x80\xA6";  // …

    static TextLayoutResult Build(const RichTextDocument& document, const TextLayoutSettings& settings,
                                  IFontMetrics& metrics);

    // The break rules, on single code points.
    static bool IsWide(char32_t c);          // a CJK character: lines may break on either side
    static bool IsNoBreakBefore(char32_t c); // closing punctuation and the like
    static bool IsNoBreakAfter(char32_t c);  // opening brackets
    static bool CanBreakBetween(char32_t before, char32_t after);

    // Decodes one code point at `i` (advancing it); malformed bytes give U+FFFD.
    static char32_t DecodeUtf8(std::string_view s, std::size_t& i);
};

}  // namespace game::platform
