/*
 * Holds the shipped parameter tables against the localization tables, so that a key named by a row
 * has a non-empty text in each of five languages. Each test gathers keys from a CSV into a set,
 * then looks them up in the JSON of one locale after another. Rows are cut at plain commas with no
 * quote handling, so a comma inside a quoted cell would shift the columns after it. An unreadable
 * CSV reads as empty text and shows up as missing keys, while an unreadable JSON makes the parser
 * throw.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

// Binary mode keeps line ends as stored, so a CRLF file still carries its '\r' and the callers
// have to strip it.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Pads to two digits: 1 gives StreamingFanComment01 and 90 gives StreamingFanComment90.
std::string FallbackKey(int n) {
    char key[32];
    std::snprintf(key, sizeof key, "StreamingFanComment%02d", n);
    return key;
}

// A stream falls back to the keys 01 to 90 when its pool is empty, and draws from the table's rows
// otherwise: every one of them must read as a line in every language, so no chat entry is blank.
TEST(StreamingContent, EveryFanCommentLineHasATextInEveryLanguage) {
    const std::filesystem::path root(RUVI_ASSET_ROOT);
    const std::string csv = ReadText(root / "Project/Repository/Params/StreamingFanCommentList.csv");
    std::set<std::string> rows;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Without a comma, find gives npos and the whole line becomes the key. Repeated keys
        // collapse in the set.
        rows.insert(line.substr(0, line.find(',')));
    }
    for (int n = 1; n <= 90; ++n) EXPECT_TRUE(rows.contains(FallbackKey(n))) << FallbackKey(n);

    for (const char* locale : {"ja", "en", "ko", "zh-CN", "zh-TW"}) {
        SCOPED_TRACE(locale);
        const auto table = nlohmann::json::parse(ReadText(root / "Localization/StringStreamingFanCommentTable" /
                                                          (std::string("StringStreamingFanCommentTable_") + locale + ".json")));
        std::set<std::string> texts;
        for (const std::string& key : rows) {
            // The assertion ends the test at the first missing key, because operator[] on a const
            // json object has no defined result for an absent key.
            ASSERT_TRUE(table.contains(key)) << key;
            const std::string text = table[key].get<std::string>();
            EXPECT_FALSE(text.empty()) << key;
            // Equal texts collapse, so the size counts different lines: with 90 rows, at most five
            // may repeat another.
            texts.insert(text);
        }
        // Enough different lines that a stream does not repeat itself every few seconds.
        EXPECT_GE(texts.size(), 85u);
    }
}

// Starts with one cell, so an empty line gives one empty cell, and "a,,b" gives "a", "" and "b".
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == ',')
            cells.emplace_back();
        else if (c != '\r')
            cells.back() += c;
    }
    return cells;
}

// Every condition an advice offer can look for has an event, each with choices, and every text
// the events name reads in every language.
TEST(StreamingContent, AdviceEventsCoverEveryConditionWithTextsInEveryLanguage) {
    const std::filesystem::path root(RUVI_ASSET_ROOT);
    std::istringstream lines(ReadText(root / "Project/Repository/Params/AdviceEventList.csv"));
    std::string line;
    std::getline(lines, line);
    std::set<std::string> conditions;
    std::set<std::string> keys;
    while (std::getline(lines, line)) {
        const auto cells = Cells(line);
        // Blank and short rows drop out here, which makes the fixed indexes up to 10 below valid.
        if (cells.size() < 11) continue;
        conditions.insert(cells[1]);
        // Columns 18 and 26 lie past the eleven cells known to exist, so each index is checked
        // against the row. An empty cell names no text and adds no key.
        for (int column : {3, 4, 5, 6, 7, 10, 18, 26})
            if (static_cast<std::size_t>(column) < cells.size() && !cells[static_cast<std::size_t>(column)].empty())
                keys.insert(cells[static_cast<std::size_t>(column)]);
        EXPECT_FALSE(cells[10].empty()) << cells[3] << " offers no choice";
        EXPECT_FALSE(cells[4].empty()) << cells[3] << " has no success text";
    }
    for (const char* condition : {"Normal", "ScriptPolicy", "AfterEp01", "AfterEp13", "AfterEp15", "AfterEp17"})
        EXPECT_TRUE(conditions.contains(condition)) << condition;
    // These keys come from no CSV cell read above, so they join the set by hand and pass through
    // the same lookup.
    for (const char* key : {"advice_cost_label", "advice_cost_none", "advice_boost_label", "advice_fan_multiplier",
                            "advice_status_multiplier", "advice_result_success", "advice_result_failure", "advice_skip",
                            "advice_loading"})
        keys.insert(key);
    for (const char* locale : {"ja", "en", "ko", "zh-CN", "zh-TW"}) {
        SCOPED_TRACE(locale);
        const auto table = nlohmann::json::parse(
            ReadText(root / "Localization/StringAdviceEventTable" / (std::string("StringAdviceEventTable_") + locale + ".json")));
        for (const std::string& key : keys) {
            ASSERT_TRUE(table.contains(key)) << key;
            EXPECT_FALSE(table[key].get<std::string>().empty()) << key;
        }
    }
}

}  // namespace
}  // namespace game::testing
