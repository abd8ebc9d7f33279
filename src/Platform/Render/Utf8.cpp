/*
 * Converts between UTF-8 bytes and code points in both directions. Next decodes the character at
 * the reader's position and moves past it, while AppendUtf8 encodes one code point onto the end of
 * a string.
 */
#include "Platform/Render/Utf8.h"

namespace game::platform {

char32_t Utf8Reader::Next() {
    // The lead byte is read without a bounds check, so callers must see AtEnd() return false
    // first.
    auto byte = [this](std::size_t i) { return static_cast<unsigned char>(_text[i]); };
    unsigned char lead = byte(_pos);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++_pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++_pos;
        return Replacement;
    }
    if (_pos + length > _text.size()) {
        ++_pos;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char b = byte(_pos + i);
        if ((b & 0xC0) != 0x80) {
            // Only one byte is skipped, so the byte that broke the sequence is tried again as a
            // lead.
            ++_pos;
            return Replacement;
        }
        // For E2 82 AC, cp goes from 0x02 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by length, this refuses overlong forms: C0 80 decodes to 0, below the 0x80 a
    // two-byte sequence must reach.
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++_pos;
        return Replacement;
    }
    _pos += length;
    return cp;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace game::platform
