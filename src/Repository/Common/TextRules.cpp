#include "Repository/Common/TextRules.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

bool IsAsciiWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of a blank at the start of text (0 when none).
std::size_t LeadingBlank(std::string_view text) {
    if (text.empty()) return 0;
    if (IsAsciiWhite(text[0])) return 1;
    if (text.starts_with("\xC2\xA0")) return 2;      // no-break space
    if (text.starts_with("\xE3\x80\x80")) return 3;  // ideographic space
    return 0;
}

std::size_t TrailingBlank(std::string_view text) {
    if (text.empty()) return 0;
    if (IsAsciiWhite(text.back())) return 1;
    if (text.ends_with("\xC2\xA0")) return 2;
    if (text.ends_with("\xE3\x80\x80")) return 3;
    return 0;
}

std::string_view TrimAsciiWhite(std::string_view text) {
    while (!text.empty() && IsAsciiWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiWhite(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view TextRules::TrimBlanks(std::string_view text) {
    for (std::size_t n; (n = LeadingBlank(text)) != 0;) text.remove_prefix(n);
    for (std::size_t n; (n = TrailingBlank(text)) != 0;) text.remove_suffix(n);
    return text;
}

bool TextRules::IsBlank(std::string_view text) { return TrimBlanks(text).empty(); }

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
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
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
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

std::optional<bool> TextRules::TryParseBool(std::string_view text) {
    const std::string folded = FoldAsciiCase(TrimAsciiWhite(text));
    if (folded == "true") return true;
    if (folded == "false") return false;
    return std::nullopt;
}

}  // namespace game
