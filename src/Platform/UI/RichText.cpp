/*
 * Cuts marked-up text into tokens and folds them into spans of one style each. Parse hands the
 * pieces from Tokenize to a Parser in order: text goes to Append, which stamps it with the current
 * style, and tags go to Apply, which changes that style. Classify decides what counts as a tag,
 * and Apply later reads the same tag again with the same value parsers. A new tag therefore has to
 * be added to both, or it is either left in the text or swallowed without effect.
 */
#include "Platform/UI/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace game::platform {
namespace {

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through and the
// result does not depend on the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Takes off one pair of equal quotes. Mismatched quotes or a lone quote character stay as they
// are.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseFloat(std::string_view s) {
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole string has to be used up: "12pt" stops at the 'p' and is refused.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseSize(std::string_view v, float baseSize) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    // A percentage is of the base size: with base 24, "150%" gives 36.
    if (v.back() == '%') {
        auto p = ParseFloat(v.substr(0, v.size() - 1));
        if (!p || *p < 0) return std::nullopt;
        return baseSize * *p / 100.0f;
    }
    // A signed value is relative to the base size. The sign is cut off first because from_chars
    // does not accept a leading '+'. With base 24, "+6" gives 30, and "-30" is raised from -6 to
    // 0.
    if (v.front() == '+' || v.front() == '-') {
        auto d = ParseFloat(v.substr(1));
        if (!d) return std::nullopt;
        float size = v.front() == '+' ? baseSize + *d : baseSize - *d;
        return std::max(size, 0.0f);
    }
    // The length check leaves a bare "px" whole, so ParseFloat refuses it.
    if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
    auto p = ParseFloat(v);
    if (!p || *p < 0) return std::nullopt;
    return *p;
}

std::optional<float> ParseAlpha(std::string_view v) {
    v = Unquote(v);
    // Exactly '#' and two hex digits: "#80" gives 128 / 255, about 0.5.
    if (v.size() != 3 || v[0] != '#') return std::nullopt;
    int hi = HexDigit(v[1]), lo = HexDigit(v[2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where the last "</r>" (in any case) of `source` begins, or npos: a ruby opened before it has
// its closing tag somewhere after. Found once per parse, so many rubies stay linear.
std::size_t LastRubyClose(std::string_view source) {
    constexpr std::string_view close = "</r>";
    // Runs backwards, so the first match is the last closing tag. The loop condition keeps the
    // subtraction from wrapping when the source is shorter than the tag.
    for (std::size_t i = source.size(); i >= close.size(); --i) {
        const std::size_t at = i - close.size();
        bool match = true;
        for (std::size_t k = 0; k < close.size() && match; ++k) match = LowerChar(source[at + k]) == close[k];
        if (match) return at;
    }
    return std::string_view::npos;
}

// What the tag between '<' and '>' (which ends at `tagEnd` in the source) is, or nothing when it
// is not one of ours and stays in the text as written.
std::optional<RichTextToken::Kind> Classify(std::string_view tag, std::size_t tagEnd, bool rubyOpen,
                                            std::size_t lastRubyClose) {
    using Kind = RichTextToken::Kind;
    std::string_view name = tag, value;
    bool hasValue = false;
    if (auto eq = tag.find('='); eq != std::string_view::npos) {
        name = tag.substr(0, eq);
        value = tag.substr(eq + 1);
        hasValue = true;
    }
    const std::string n = Lower(name);
    // A name without '=' can only be a closing tag, "b" or "br". The names below need a value, so
    // "<size>" and "</b=1>" both stay in the text.
    if (!hasValue) {
        if (n == "/r") return Kind::RubyClose;
        if (n == "/size" || n == "/color" || n == "/alpha" || n == "/b" || n == "b" || n == "br") return Kind::Tag;
        return std::nullopt;
    }
    // Only whether the value can be read matters here, and that does not depend on the base size,
    // so 0 will do. Apply reads it again with the real base.
    if (n == "size") return ParseSize(value, 0.0f) ? std::optional(Kind::Tag) : std::nullopt;
    if (n == "color") {
        Color c;
        return RichText::ParseColor(Unquote(value), c) ? std::optional(Kind::Tag) : std::nullopt;
    }
    if (n == "alpha") return ParseAlpha(value) ? std::optional(Kind::Tag) : std::nullopt;
    // Rubies do not nest, and one without its closing tag is left as written.
    if (n == "r" && !rubyOpen && lastRubyClose != std::string_view::npos && lastRubyClose >= tagEnd)
        return Kind::RubyOpen;
    return std::nullopt;
}

// Holds the open tags as a separate stack or counter per property, so tags of different kinds may
// overlap: in "<b><size=30></b>" the size stays in force after the bold ends. Closing a tag brings
// back the enclosing value of that property, or the base style.
struct Parser {
    RichTextStyle base;
    std::vector<float> sizes;
    std::vector<Color> colors;
    std::vector<float> alphas;
    int bold = 0;
    int ruby = -1;
    RichTextDocument doc;

    RichTextStyle Current() const {
        RichTextStyle s = base;
        if (!sizes.empty()) s.size = sizes.back();
        if (!colors.empty()) s.color = colors.back();
        // Goes after the colour, whichever tag was opened last: "<alpha=#80><color=red>" is red at
        // about half alpha.
        if (!alphas.empty()) s.color.a = alphas.back();
        // Bold from the base style cannot be closed by "</b>"; the counter covers only bold opened
        // by tags.
        s.bold = base.bold || bold > 0;
        return s;
    }
    void Append(std::string_view text) {
        if (text.empty()) return;
        RichTextStyle s = Current();
        // Joins text to the last span when nothing visible changed between them. The ruby group
        // has to match too, so two neighbouring rubies in the same style keep their own readings.
        if (!doc.spans.empty() && doc.spans.back().style == s && doc.spans.back().rubyGroup == ruby)
            doc.spans.back().text.append(text);
        else
            doc.spans.push_back({std::string(text), s, ruby});
    }

    // Applies a tag the tokenizer took for one of ours (the text between '<' and '>').
    void Apply(std::string_view tag) {
        std::string_view name = tag, value;
        if (auto eq = tag.find('='); eq != std::string_view::npos) {
            name = tag.substr(0, eq);
            value = tag.substr(eq + 1);
        }
        const std::string n = Lower(name);
        if (n == "/size") { if (!sizes.empty()) sizes.pop_back(); }
        else if (n == "/color") { if (!colors.empty()) colors.pop_back(); }
        else if (n == "/alpha") { if (!alphas.empty()) alphas.pop_back(); }
        else if (n == "/b") { if (bold > 0) --bold; }
        else if (n == "/r") ruby = -1;
        else if (n == "b") ++bold;
        else if (n == "br") Append("\n");
        else if (n == "size") { if (auto size = ParseSize(value, base.size)) sizes.push_back(*size); }
        else if (n == "color") { Color c; if (RichText::ParseColor(Unquote(value), c)) colors.push_back(c); }
        else if (n == "alpha") { if (auto a = ParseAlpha(value)) alphas.push_back(*a); }
        else if (n == "r") {
            // The reading is stored first, so its index becomes the group of the text that follows
            // until "</r>". A ruby with no base text leaves a reading that no span refers to.
            doc.rubyReadings.emplace_back(Unquote(value));
            ruby = static_cast<int>(doc.rubyReadings.size()) - 1;
        }
    }
};

}  // namespace

std::string RichTextDocument::PlainText() const {
    std::string out;
    for (const auto& span : spans) out += span.text;
    return out;
}

// Writes `out` only on success, so a caller keeps its old colour when the value cannot be read.
bool RichText::ParseColor(std::string_view v, Color& out) {
    static constexpr struct { const char* name; Color color; } named[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},        {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},  {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    if (v.empty()) return false;
    if (v[0] != '#') {
        std::string n = Lower(v);
        for (const auto& entry : named)
            if (n == entry.name) { out = entry.color; return true; }
        return false;
    }
    std::string_view hex = v.substr(1);
    // Checked before the conversions below, which would otherwise put HexDigit's -1 into their
    // arithmetic.
    for (char c : hex)
        if (HexDigit(c) < 0) return false;
    auto byte = [&](std::size_t i) { return static_cast<float>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
    // Times 17 repeats the digit: 'f' gives 255 and '8' gives 136, the same as "88".
    auto nibble = [&](std::size_t i) { return static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f; };
    switch (hex.size()) {
        case 3: out = {nibble(0), nibble(1), nibble(2), 1}; return true;
        case 4: out = {nibble(0), nibble(1), nibble(2), nibble(3)}; return true;
        case 6: out = {byte(0), byte(2), byte(4), 1}; return true;
        case 8: out = {byte(0), byte(2), byte(4), byte(6)}; return true;
        default: return false;
    }
}

std::vector<RichTextToken> RichText::Tokenize(std::string_view source) {
    using Kind = RichTextToken::Kind;
    std::vector<RichTextToken> tokens;
    const std::size_t lastRubyClose = LastRubyClose(source);
    bool rubyOpen = false;
    // Start of the text not yet put into a token. A refused tag moves `i` but not this, so it ends
    // up in one text token with its surroundings.
    std::size_t textStart = 0;
    std::size_t i = source.find('<');
    // Each step scans only up to the next '<' or '>', so no stretch of text is read twice over.
    while (i != std::string_view::npos && i < source.size()) {
        const std::size_t close = source.find_first_of("<>", i + 1);
        if (close == std::string_view::npos) break;
        // A second '<' before a '>' starts over there: in "a < b <b>" the first '<' is text and
        // the tag is still found.
        if (source[close] == '<') { i = close; continue; }
        const auto kind = Classify(source.substr(i + 1, close - i - 1), close + 1, rubyOpen, lastRubyClose);
        if (!kind) {
            i = source.find('<', close + 1);  // not a tag of ours: it stays in the text
            continue;
        }
        if (i > textStart) tokens.push_back({Kind::Text, textStart, i - textStart});
        tokens.push_back({*kind, i, close + 1 - i});
        // Classify needs this to refuse a second opening tag inside a ruby.
        if (*kind == Kind::RubyOpen) rubyOpen = true;
        if (*kind == Kind::RubyClose) rubyOpen = false;
        textStart = close + 1;
        i = source.find('<', close + 1);
    }
    if (textStart < source.size()) tokens.push_back({Kind::Text, textStart, source.size() - textStart});
    return tokens;
}

RichTextDocument RichText::Parse(std::string_view source, const RichTextStyle& base, bool richText) {
    Parser p;
    p.base = base;
    // The source becomes one span with its tags showing; an empty source gives no spans.
    if (!richText) {
        p.Append(source);
        // A member of a local object is not moved implicitly on return, so without std::move the
        // document would be copied.
        return std::move(p.doc);
    }
    for (const RichTextToken& token : Tokenize(source)) {
        const std::string_view piece = source.substr(token.begin, token.length);
        if (token.kind == RichTextToken::Kind::Text) p.Append(piece);
        else p.Apply(piece.substr(1, piece.size() - 2));
    }
    return std::move(p.doc);
}

}  // namespace game::platform
