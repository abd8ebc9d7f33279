#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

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
        rows.insert(line.substr(0, line.find(',')));
    }
    for (int n = 1; n <= 90; ++n) EXPECT_TRUE(rows.contains(FallbackKey(n))) << FallbackKey(n);

    for (const char* locale : {"ja", "en", "ko", "zh-CN", "zh-TW"}) {
        SCOPED_TRACE(locale);
        const auto table = nlohmann::json::parse(ReadText(root / "Localization/StringStreamingFanCommentTable" /
                                                          (std::string("StringStreamingFanCommentTable_") + locale + ".json")));
        std::set<std::string> texts;
        for (const std::string& key : rows) {
            ASSERT_TRUE(table.contains(key)) << key;
            const std::string text = table[key].get<std::string>();
            EXPECT_FALSE(text.empty()) << key;
            texts.insert(text);
        }
        // Enough different lines that a stream does not repeat itself every few seconds.
        EXPECT_GE(texts.size(), 85u);
    }
}

}  // namespace
}  // namespace game::testing
