/*
 * Pins down how raw table text becomes rows and how a single cell becomes a typed value. Parse
 * drops the first line and turns the rest into rows, while SplitLine settles where one line breaks
 * into cells. The TextRules parsers then read a cell as a number or truth value, with nullopt
 * standing for text that does not fit. The tests use literal input and share no state, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include "support/Game/GameTestFixture.h"
#include "Repository/Common/TextRules.h"

namespace game {
namespace {

struct SplitCase {
    std::string_view line;
    std::vector<std::string> cells;
};

// A comma splits only if the count of quotes to its right is even. In "x, y",z the first comma has
// one quote after it and stays in the cell; the second has none and splits. A written \n becomes a
// line feed, but a written \t stays two characters.
TEST(CsvTableReaderTest, SplitsLinesByTheEvenQuotesRule) {
    const SplitCase cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"", {""}},
        {",", {"", ""}},
        {"\"x, y\",z", {"x, y", "z"}},
        // Doubled quotes inside stay doubled; only the outermost quotes go, any number of them.
        {"\"say \"\"hi\"\"\",b", {"say \"\"hi", "b"}},
        {"\"\"\"a\"\"\"", {"a"}},
        // An unbalanced quote: only the second comma has an even count to its right.
        {"a,\"b,c", {"a,\"b", "c"}},
        {" a , b ", {" a ", " b "}},
        {"line\\nbreak,x", {"line\nbreak", "x"}},
        {"back\\slash\\t", {"back\\slash\\t"}},
        {"\"q\\n\",w", {"q\n", "w"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        EXPECT_EQ(CsvTableReader::SplitLine(c.line), c.cells);
    }
}

TEST(CsvTableReaderTest, DropsTheHeaderAndKeepsEveryLineAfterIt) {
    using Rows = std::vector<CsvRow>;
    EXPECT_EQ(CsvTableReader::Parse(""), Rows{});
    EXPECT_EQ(CsvTableReader::Parse("Building_Path,x"), Rows{});
    EXPECT_EQ(CsvTableReader::Parse("h\n"), Rows{});
    EXPECT_EQ(CsvTableReader::Parse("h\na,b\n"), (Rows{{"a", "b"}}));
    EXPECT_EQ(CsvTableReader::Parse("h\r\na\r\nb"), (Rows{{"a"}, {"b"}}));
    EXPECT_EQ(CsvTableReader::Parse("h\ra\rb\r"), (Rows{{"a"}, {"b"}}));
    // An empty line is a row of one empty cell; CR LF counts as one line end.
    EXPECT_EQ(CsvTableReader::Parse("h\n\nb\n"), (Rows{{""}, {"b"}}));
    EXPECT_EQ(CsvTableReader::Parse("h\r\n\r\nb"), (Rows{{""}, {"b"}}));
    // The lone CR ends an empty second line, which makes one row. In "h\n" nothing follows the
    // header's line end, so there is no row.
    EXPECT_EQ(CsvTableReader::Parse("h\n\r"), (Rows{{""}}));
}

// One past INT32_MAX must give nullopt, not a wrapped value.
TEST(TextRulesTest, WholeNumbers) {
    const std::pair<std::string_view, std::optional<std::int32_t>> cases[] = {
        {"12", 12},          {"  12 ", 12},     {"+5", 5},           {"-0", 0},
        {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"2147483648", std::nullopt},
        {"1.5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"1 2", std::nullopt},
        {"--1", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(TextRules::TryParseInt32(text), value) << text;
}

TEST(TextRulesTest, RealNumbersIgnoreTheMachineLocale) {
    // 1e99 is well formed but too large for a float, so it fails like malformed text instead of
    // becoming infinity.
    const std::pair<std::string_view, std::optional<float>> cases[] = {
        {"1.5", 1.5f}, {" -2.25 ", -2.25f}, {"+3", 3.0f}, {"1e3", 1000.0f}, {".5", 0.5f},
        {"1,5", std::nullopt}, {"abc", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"", std::nullopt}, {"1e99", std::nullopt}, {"+-1", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(TextRules::TryParseFloat(text), value) << text;
}

TEST(TextRulesTest, TruthValuesAndBlanks) {
    EXPECT_EQ(TextRules::TryParseBool("TRUE"), true);
    // An empty optional never equals false, so this tells a parsed false from a failed parse.
    EXPECT_EQ(TextRules::TryParseBool(" false "), false);
    EXPECT_EQ(TextRules::TryParseBool("yes"), std::nullopt);
    EXPECT_EQ(TextRules::TryParseBool(""), std::nullopt);
    EXPECT_TRUE(TextRules::IsBlank(" \t"));
    // Blank is wider than ASCII white space: this multi-byte character counts too.
    EXPECT_TRUE(TextRules::IsBlank("\xE3\x80\x80"));
    EXPECT_FALSE(TextRules::IsBlank(" a "));
}

}  // namespace
}  // namespace game
