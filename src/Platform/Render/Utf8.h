#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game::platform {

// Walks UTF-8 text one code point at a time; malformed bytes come out as U+FFFD, one per byte,
// so damaged text still measures and draws instead of stopping the frame.
class Utf8Reader {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    explicit Utf8Reader(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos >= _text.size(); }
    std::size_t Position() const { return _pos; }
    char32_t Next();

private:
    std::string_view _text;
    std::size_t _pos = 0;
};

void AppendUtf8(std::string& out, char32_t codepoint);

// Private-use code points have no meaning outside a font made for them.
constexpr bool IsPrivateUse(char32_t c) {
    return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0x10FFFF);
}

// Characters that need no glyph: controls and the zero-width formatting marks.
constexpr bool NeedsNoGlyph(char32_t c) {
    return c < 0x20 || c == 0x7F || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF;
}

}  // namespace game::platform
