#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace game::platform {

struct RichTextStyle {
    float size = 24.0f;
    Color color = Color::White();
    bool bold = false;
    friend bool operator==(const RichTextStyle&, const RichTextStyle&) = default;
};

// A stretch of text in one style. Spans with the same `rubyGroup` (>= 0) form the base of one
// ruby, whose reading is `RichTextDocument::rubyReadings[rubyGroup]`.
struct RichTextSpan {
    std::string text;
    RichTextStyle style;
    int rubyGroup = -1;
};

struct RichTextDocument {
    std::vector<RichTextSpan> spans;
    std::vector<std::string> rubyReadings;
    // The text without tags (ruby bases only, not readings).
    std::string PlainText() const;
};

// The tags of our texts: <size=N|N%|+N|-N>, <color=#RGB[A]|#RRGGBB[AA]|name>, <alpha=#AA>, <b>,
// <br>, ruby <r="reading">base</r>, each closed by its </tag>. A tag we do not know, or one with a
// value we cannot read, stays in the text as written; a closing tag with nothing open is dropped;
// an open tag without its closing tag lasts to the end; a ruby without its </r> stays as text.
// One piece of a source text as the parser reads it: a stretch of plain text, a tag it applies (a
// closing tag with nothing open included, which it drops), or a ruby's opening or closing tag.
struct RichTextToken {
    enum class Kind { Text, Tag, RubyOpen, RubyClose };
    Kind kind = Kind::Text;
    std::size_t begin = 0;
    std::size_t length = 0;
};

class RichText {
public:
    static RichTextDocument Parse(std::string_view source, const RichTextStyle& base, bool richText = true);
    // The source cut into the pieces Parse reads, in order; joined they give the source back.
    // Whatever steps through a text as the label shows it (a typewriter reveal) reads these, so
    // both agree on what is a tag.
    static std::vector<RichTextToken> Tokenize(std::string_view source);
    // "#RRGGBB" and the other colour forms of the color tag.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace game::platform
