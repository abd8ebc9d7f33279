#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Platform/UI/RichText.h"
#include "Platform/UI/TextLayout.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

// "text@size" with "+b" for bold, "#rrggbbaa" when not white and "^reading" for a ruby base.
std::string Describe(const RichTextDocument& doc) {
    std::string out;
    for (const auto& span : doc.spans) {
        if (!out.empty()) out += " | ";
        out += fmt::format("{}@{}", span.text, span.style.size);
        if (span.style.bold) out += "+b";
        Color c = span.style.color;
        if (!(c == Color::White()))
            out += fmt::format("#{:02x}{:02x}{:02x}{:02x}", static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                               static_cast<int>(c.b * 255 + 0.5f), static_cast<int>(c.a * 255 + 0.5f));
        if (span.rubyGroup >= 0) out += "^" + doc.rubyReadings[static_cast<std::size_t>(span.rubyGroup)];
    }
    return out;
}

TEST(RichTextTest, ParsesOurTagsAndLeavesEverythingElseAsText) {
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "plain@24"},
        {"a<b>b</b>c", "a@24 | b@24+b | c@24"},
        {"<B>loud</B>", "loud@24+b"},
        {"<size=30>big</size>small", "big@30 | small@24"},
        {"<size=50%>half", "half@12"},
        {"<size=+6>up<size=-4>down", "up@30 | down@20"},
        {"<color=#FF0000>red</color>", "red@24#ff0000ff"},
        {"<color=#00ff0080>x", "x@24#00ff0080"},
        {"<color=\"#00F\">q", "q@24#0000ffff"},
        {"<color=red>r", "r@24#ff0000ff"},
        {"<color=#FF0000>r<alpha=#80>h</alpha>f", "r@24#ff0000ff | h@24#ff000080 | f@24#ff0000ff"},
        {"<color=#12>bad", "<color=#12>bad@24"},
        {"<size=abc>x", "<size=abc>x@24"},
        {"<i>it</i>", "<i>it</i>@24"},
        {"a < b > c", "a < b > c@24"},
        {"x<y", "x<y@24"},
        {"<b", "<b@24"},
        {"</b>stray</color>", "stray@24"},
        {"<b>never closed", "never closed@24+b"},
        {"a<br>b", "a\nb@24"},
        {"<r=\"かんじ\">漢字</r>です", "漢字@24^かんじ | です@24"},
        {"<r=よみ>本</R>", "本@24^よみ"},
        {"<r=\"よみ\">本", "<r=\"よみ\">本@24"},
        {"<r=\"a\"><b>B</b>c</r>", "B@24+b^a | c@24^a"},
        {"<r=\"a\">x<r=\"b\">y</r></r>", "x<r=\"b\">y@24^a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.source, RichTextStyle{})), c.expected) << c.source;
}

TEST(RichTextTest, TagsInAnyCaseUnclosedTagsAndTagsAtTheVeryEnd) {
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"<B>x</b><SIZE=30>y</Size>z", "x@24+b | y@30 | z@24"},
        {"<COLOR=RED>r</CoLoR>", "r@24#ff0000ff"},
        {"<R=\"a\">x</r>", "x@24^a"},
        {"<I>kept</I>", "<I>kept</I>@24"},
        {"<color=red>x<b>y", "x@24#ff0000ff | y@24+b#ff0000ff"},
        {"<size=30><color=red>open", "open@30#ff0000ff"},
        // Only a closing tag after a ruby opens it: the one before it does not count.
        {"<r=a>x</r><r=b>y", "x@24^a | <r=b>y@24"},
        {"<r=a>x</R><r=b>y</r>", "x@24^a | y@24^b"},
        {"</r><r=a>x", "<r=a>x@24"},
        {"<<b>>", "<@24 | >@24+b"},
        {"a<b<b>c", "a<b@24 | c@24+b"},
        {"<b>x</B></b></b>y", "x@24+b | y@24"},
        {"text<b>", "text@24"},
        {"text</b>", "text@24"},
        {"text<br>", "text\n@24"},
        {"text<", "text<@24"},
        {"text<b", "text<b@24"},
        {"text</r>", "text@24"},
        {"<r=\"よみ\">", "<r=\"よみ\">@24"},
        {"<r=\"よみ\">本</r", "<r=\"よみ\">本</r@24"},
        {">", ">@24"},
        {"<>", "<>@24"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.source, RichTextStyle{})), c.expected) << c.source;
}

TEST(RichTextTest, ManyRubiesParseWhole) {
    std::string source;
    for (int i = 0; i < 2000; ++i) source += "<r=\"よみ\">本</R>と";
    source += "<r=\"x\">end";  // the last one never closes
    RichTextDocument doc = RichText::Parse(source, RichTextStyle{});
    EXPECT_EQ(doc.rubyReadings.size(), 2000u);
    EXPECT_EQ(doc.spans.back().text, "と<r=\"x\">end");
}

TEST(RichTextTest, RichTextOffKeepsTagsAsText) {
    EXPECT_EQ(Describe(RichText::Parse("<b>x</b>", RichTextStyle{}, false)), "<b>x</b>@24");
    EXPECT_EQ(RichText::Parse("a<b>b</b><r=\"r\">c</r>", RichTextStyle{}).PlainText(), "abc");
}

std::string Lines(std::string_view text, float width, float size = 10.0f) {
    FixedFontMetrics metrics;
    TextLayoutSettings settings;
    settings.boxWidth = width;
    RichTextStyle style;
    style.size = size;
    auto layout = TextLayout::Build(RichText::Parse(text, style), settings, metrics);
    std::string out;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) out += (i == 0 ? "" : "|") + layout.lines[i].text;
    return out;
}

TEST(LineBreakTest, BreaksCjkBetweenCharactersButKeepsPunctuationAndBracketsAttached) {
    struct Case {
        const char* text;
        float width;  // a CJK character is 10 wide, a Latin one 5
        const char* lines;
    };
    const Case cases[] = {
        {"あいうえおか", 40, "あいうえ|おか"},
        {"あいう。えお", 40, "あいう。|えお"},
        {"あいうえ。お", 40, "あいう|え。お"},     // 。 never starts a line
        {"あいうえ、お", 40, "あいう|え、お"},
        {"あいうえ」お", 40, "あいう|え」お"},
        {"あいうえ）お", 40, "あいう|え）お"},
        {"あいうえ！お", 40, "あいう|え！お"},
        {"あいうえ？お", 40, "あいう|え？お"},
        {"あいうえ!", 40, "あいう|え!"},
        {"あいうえー", 40, "あいう|えー"},         // nor the long-vowel mark
        {"あいうえっ", 40, "あいう|えっ"},         // nor small kana
        {"あいう「え", 40, "あいう|「え"},         // 「 never ends a line
        {"あい（うえお", 40, "あい（う|えお"},
        {"テスト、テスト", 40, "テスト、|テスト"},
        {"漢字漢字漢字", 20, "漢字|漢字|漢字"},
        {"abあい", 20, "abあ|い"},
        {"ab cd ef", 25, "ab cd|ef"},             // Latin breaks at spaces
        {"ab  cd", 15, "ab|cd"},                   // spaces at a break vanish
        {"abcdefghij", 25, "abcde|fghij"},         // a word longer than the line breaks where it must
        {"가나다 라마바", 20, "가나다|라마바"},    // Hangul words break at spaces
        {"あ\nい", 100, "あ|い"},
        {"\n", 100, "|"},
        {"", 100, ""},
        {"あいうえお", 0, "あいうえお"},           // no width: no wrapping
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
}

TEST(LineBreakTest, ARubyBaseIsOneUnitWithItsReadingCentredAbove) {
    EXPECT_EQ(Lines("あ<r=\"よみ\">漢字</r>", 20), "あ|漢字");

    FixedFontMetrics metrics;
    TextLayoutSettings settings;
    settings.boxWidth = 200;
    RichTextStyle style;
    style.size = 20;
    auto layout = TextLayout::Build(RichText::Parse("<r=\"かんじ\">漢字</r>", style), settings, metrics);
    ASSERT_EQ(layout.runs.size(), 2u);
    const auto& base = layout.runs[0];
    const auto& ruby = layout.runs[1];
    EXPECT_EQ(base.text, "漢字");
    EXPECT_FALSE(base.isRuby);
    EXPECT_EQ(ruby.text, "かんじ");
    EXPECT_TRUE(ruby.isRuby);
    EXPECT_FLOAT_EQ(ruby.font.size, 10.0f);
    EXPECT_FLOAT_EQ(ruby.x, 5.0f);   // 30 wide over a 40-wide base
    EXPECT_FLOAT_EQ(ruby.y, 0.0f);
    EXPECT_FLOAT_EQ(base.y, 10.0f);  // below the reading's line
    EXPECT_FLOAT_EQ(layout.height, 30.0f);

    // A reading wider than its base widens the unit and centres the base.
    auto wide = TextLayout::Build(RichText::Parse("<r=\"ながいよみかた\">字</r>", style), settings, metrics);
    EXPECT_FLOAT_EQ(wide.lines[0].width, 70.0f);
    EXPECT_FLOAT_EQ(wide.runs[0].x, 25.0f);
}

// A face whose advances do not add up character by character, as hinted faces do: a string is one
// unit wider than its characters for each character after the first.
class HintedFontMetrics final : public IFontMetrics {
public:
    float MeasureWidth(std::string_view utf8, const FontSpec& font) override {
        const float chars = fixed.MeasureWidth(utf8, font) / (font.size * 0.5f);
        return fixed.MeasureWidth(utf8, font) + std::max(0.0f, chars - 1.0f);
    }
    float LineHeight(const FontSpec& font) override { return fixed.LineHeight(font); }
    float Ascent(const FontSpec& font) override { return fixed.Ascent(font); }
    bool HasGlyphs(std::string_view, const FontSpec&) override { return true; }
    FixedFontMetrics fixed;
};

// Each run starts where the run before it ends as drawn: the space before a coloured figure
// ("Planning +5") stays a space.
TEST(LineBreakTest, EachRunStartsWhereTheRunBeforeItEndsAsDrawn) {
    HintedFontMetrics metrics;
    TextLayoutSettings settings;
    settings.boxWidth = 400.0f;
    RichTextStyle style;
    style.size = 10.0f;
    const auto layout =
        TextLayout::Build(RichText::Parse("Planning <color=#00FFFF>+5</color> Gaming <color=#00FFFF>+5</color>", style), settings, metrics);
    ASSERT_EQ(layout.runs.size(), 4u);
    for (std::size_t i = 1; i < layout.runs.size(); ++i) {
        const auto& before = layout.runs[i - 1];
        EXPECT_GE(layout.runs[i].x, before.x + metrics.MeasureWidth(before.text, before.font)) << layout.runs[i].text;
    }
}

TEST(LineBreakTest, AlignmentTruncationAndMixedSizes) {
    FixedFontMetrics metrics;
    RichTextStyle style;
    style.size = 10;
    TextLayoutSettings settings;
    settings.boxWidth = 100;
    settings.boxHeight = 100;
    settings.alignment = TextAnchor::MiddleCenter;
    auto centred = TextLayout::Build(RichText::Parse("ab", style), settings, metrics);
    EXPECT_FLOAT_EQ(centred.runs[0].x, 45.0f);
    EXPECT_FLOAT_EQ(centred.runs[0].y, 45.0f);

    settings.alignment = TextAnchor::LowerRight;
    settings.boxHeight = 25;
    settings.truncate = true;
    auto truncated = TextLayout::Build(RichText::Parse("a\nb\nc", style), settings, metrics);
    ASSERT_EQ(truncated.lines.size(), 2u);
    EXPECT_FLOAT_EQ(truncated.runs[0].x, 95.0f);
    EXPECT_FLOAT_EQ(truncated.runs[0].y, 5.0f);

    // Runs of different sizes share a baseline; line spacing stretches the lines.
    settings = {};
    settings.lineSpacing = 1.5f;
    auto mixed = TextLayout::Build(RichText::Parse("a<size=20>B</size>\nc", style), settings, metrics);
    ASSERT_EQ(mixed.runs.size(), 3u);
    EXPECT_FLOAT_EQ(mixed.runs[0].y, 8.0f);  // ascent 16 of the big run, 8 of the small one
    EXPECT_FLOAT_EQ(mixed.runs[1].y, 0.0f);
    EXPECT_FLOAT_EQ(mixed.lines[1].top, 30.0f);
    EXPECT_FLOAT_EQ(mixed.height, 45.0f);
}

TEST(LineBreakTest, MalformedUtf8IsReplacedNotTrustedForLength) {
    std::string bad = "a\xE3\x81";  // a three-byte sequence cut short
    std::size_t i = 1;
    EXPECT_EQ(TextLayout::DecodeUtf8(bad, i), 0xFFFDu);
    EXPECT_EQ(i, 2u);
    EXPECT_NO_THROW(Lines(bad, 10));
}

// "line|line" of what an ellipsis-ending layout shows, at 10 units (Latin 5 wide, CJK 10, "…" 5).
struct Shown {
    std::string lines;
    bool cut = false;
};
Shown Ellipsised(std::string_view text, float width, float height, bool wrap) {
    FixedFontMetrics metrics;
    TextLayoutSettings settings;
    settings.boxWidth = width;
    settings.boxHeight = height;
    settings.wrap = wrap;
    settings.truncate = height > 0;
    settings.ellipsis = true;
    RichTextStyle style;
    style.size = 10;
    auto layout = TextLayout::Build(RichText::Parse(text, style), settings, metrics);
    Shown shown{{}, layout.cut};
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        shown.lines += (i == 0 ? "" : "|") + layout.lines[i].text;
        EXPECT_LE(layout.lines[i].width, width + 0.001f) << text;
        EXPECT_EQ(layout.lines[i].ellipsis, layout.lines[i].text.ends_with(TextLayout::Ellipsis)) << text;
    }
    // The text drawn is the text shown: every run together gives the lines (readings aside).
    std::string drawn;
    for (const auto& run : layout.runs)
        if (!run.isRuby) drawn += run.text;
    std::string joined = shown.lines;
    std::erase(joined, '|');
    EXPECT_EQ(drawn, joined) << text;
    return shown;
}

TEST(EllipsisTest, CutTextEndsWithTheMarkAtAWholeCharacter) {
    struct Case {
        const char* text;
        float width;
        float height;  // 0: no height limit
        bool wrap;
        const char* lines;
        bool cut;
    };
    const Case cases[] = {
        // One line.
        {"abcdefghij", 30, 0, false, "abcde…", true},
        {"abcdef", 30, 0, false, "abcdef", false},       // exactly fits: no mark
        {"あいうえお", 30, 0, false, "あい…", true},     // whole three-byte characters
        {"가나다라마", 20, 0, false, "가나다…", true},
        {"简体中文标题", 45, 0, false, "简体中文…", true},
        {"ab cdef", 20, 0, false, "ab…", true},          // the space before the mark goes too
        {"<b>ab</b>cdef", 25, 0, false, "abcd…", true},  // tags are never cut: they are gone
        {"<r=\"よみ\">漢字</r>です", 30, 0, false, "漢字…", true},  // a ruby base stays whole
        {"<r=\"よみ\">漢字</r>です", 20, 0, false, "…", true},
        // Wrapped: the last line shown ends with the mark when lines are left out.
        {"ab cd ef gh ij kl", 25, 20, true, "ab cd|ef g…", true},
        {"あいうえおかきく", 30, 20, true, "あいう|えお…", true},
        {"あいうえおか", 30, 20, true, "あいう|えおか", false},
        {"one\ntwo\nthree", 100, 20, true, "one|two…", true},
        {"一行目\n二行目", 100, 5, true, "一行目…", true},  // the first line always stays
    };
    for (const auto& c : cases) {
        Shown shown = Ellipsised(c.text, c.width, c.height, c.wrap);
        EXPECT_EQ(shown.lines, c.lines) << c.text;
        EXPECT_EQ(shown.cut, c.cut) << c.text;
    }
}

TEST(EllipsisTest, TheMarkTakesTheFaceOfTheTextItFollows) {
    FixedFontMetrics metrics;
    TextLayoutSettings settings;
    settings.boxWidth = 40;
    settings.wrap = false;
    settings.ellipsis = true;
    auto layout = TextLayout::Build(RichText::Parse("ab<color=red><size=20>cdefgh</size></color>", RichTextStyle{10}), settings,
                                    metrics);
    ASSERT_FALSE(layout.runs.empty());
    const TextGlyphRun& mark = layout.runs.back();
    EXPECT_EQ(mark.text, TextLayout::Ellipsis);
    EXPECT_FLOAT_EQ(mark.font.size, 20.0f);
    EXPECT_EQ(mark.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(layout.lines[0].text, "abcd…");  // 10 + 20 wide, and the big mark takes the last 10
}

}  // namespace
}  // namespace game::testing
