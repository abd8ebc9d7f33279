/*
 * Trims, cuts, folds and parses pieces of text. Two notions of white space are at work: the blank
 * functions decode UTF-8 and follow Unicode, while the parsers strip ASCII white space only. A
 * no-break space beside "12" is therefore removed by TrimBlanks but makes TryParseInt32 return
 * none. The parsers accept a text only when all of it is consumed, and report failure through an
 * empty optional.
 */
#include "Repository/Common/TextRules.h"

#include <charconv>
#include <cmath>

#include "Platform/Render/Utf8.h"

namespace game {

namespace {

bool IsAsciiWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// White space as Unicode counts it: the ASCII controls, the no-break and ideographic spaces and
// every width of space between them.
bool IsUnicodeSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Length in bytes of a blank at the start of text (0 when none).
std::size_t LeadingBlank(std::string_view text) {
    if (text.empty()) return 0;
    platform::Utf8Reader reader(text);
    return IsUnicodeSpace(reader.Next()) ? reader.Position() : 0;
}

// Steps back at most three bytes, as a UTF-8 character has no more than four. For a text ending in
// the ideographic space, E3 80 80, the start moves back two bytes and the result is 3.
std::size_t TrailingBlank(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t start = text.size() - 1;
    // Back over the continuation bytes to the start of the last character.
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    platform::Utf8Reader reader(text.substr(start));
    const char32_t last = reader.Next();
    // The decoded character must end exactly where the text does. A space followed by a stray 0x80
    // decodes as one byte out of two, so nothing is cut.
    return reader.Position() == text.size() - start && IsUnicodeSpace(last) ? text.size() - start : 0;
}

std::string_view TrimAsciiWhite(std::string_view text) {
    while (!text.empty() && IsAsciiWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiWhite(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view TextRules::TrimBlanks(std::string_view text) {
    // Each pass drops one blank, and the helpers return 0 for empty text, which ends both loops on
    // an all-blank input. The result is a view into the caller's buffer.
    for (std::size_t n; (n = LeadingBlank(text)) != 0;) text.remove_prefix(n);
    for (std::size_t n; (n = TrailingBlank(text)) != 0;) text.remove_suffix(n);
    return text;
}

bool TextRules::IsBlank(std::string_view text) { return TrimBlanks(text).empty(); }

// A zero or negative count gives an empty string, and a shorter text is returned whole. A
// combining mark counts as its own code point, so it can be parted from its letter.
std::string TextRules::CutToCodePoints(std::string_view text, int count) {
    platform::Utf8Reader reader(text);
    std::size_t end = 0;
    for (int used = 0; used < count && !reader.AtEnd(); ++used) {
        reader.Next();
        end = reader.Position();
    }
    return std::string(text.substr(0, end));
}

// Bytes of multi-byte UTF-8 characters lie outside 'A' to 'Z', so they pass unchanged and accented
// letters keep their case.
std::string TextRules::FoldAsciiCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::optional<std::int32_t> TextRules::TryParseInt32(std::string_view text) {
    text = TrimAsciiWhite(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a minus sign itself, so without the digit test "--5" would parse as 5.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // The magnitude of -2147483648 does not fit in 32 bits, so the sign is applied at 64 bits and
    // the range checked afterwards.
    std::int64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<float> TextRules::TryParseFloat(std::string_view text) {
    text = TrimAsciiWhite(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan", and a second sign.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return std::nullopt;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Refuses trailing characters, as in "1.5x", values beyond float such as "1e99", and a lone
    // ".", which passes the test above but holds no digits.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<bool> TextRules::TryParseBool(std::string_view text) {
    // Only the two words count: "1", "yes" and an empty text give none.
    const std::string folded = FoldAsciiCase(TrimAsciiWhite(text));
    if (folded == "true") return true;
    if (folded == "false") return false;
    return std::nullopt;
}

}  // namespace game
