/*
 * Cuts table text into lines, drops the first as the header and splits the others into cells.
 * Lines are cut before quotes are looked at, so a line break inside a quoted cell still ends the
 * row; a cell carries one only as backslash and n, which SplitLine converts.
 */
#include "Repository/MasterData/Csv/CsvTableReader.h"

namespace game {

namespace {

std::string ReplaceEscapedLineFeeds(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The bound check lets a lone backslash at the end of the line through as itself.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(line[i]);
        }
    }
    return out;
}

std::string TrimQuotes(std::string_view cell) {
    while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
    return std::string(cell);
}

}  // namespace

CsvRow CsvTableReader::SplitLine(std::string_view rawLine) {
    const std::string line = ReplaceEscapedLineFeeds(rawLine);

    // Walk from the end so the quotes to the right of every comma are already counted; the rule
    // then holds as written even for a line with an unbalanced quote.
    std::vector<std::size_t> splits;
    std::size_t quotesToTheRight = 0;
    // For a,"b,c",d the last comma has 0 quotes to its right and splits, the middle one has 1 and
    // stays, the first has 2 and splits, giving a / b,c / d.
    for (std::size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"') {
            ++quotesToTheRight;
        } else if (line[i] == ',' && quotesToTheRight % 2 == 0) {
            splits.push_back(i);
        }
    }

    CsvRow cells;
    cells.reserve(splits.size() + 1);
    std::size_t start = 0;
    // The positions were gathered right to left, so reading them backwards restores column order.
    for (auto it = splits.rbegin(); it != splits.rend(); ++it) {
        cells.push_back(TrimQuotes(std::string_view(line).substr(start, *it - start)));
        start = *it + 1;
    }
    // The text after the last comma is always a cell: an empty line gives one empty cell, and "a,"
    // gives two.
    cells.push_back(TrimQuotes(std::string_view(line).substr(start)));
    return cells;
}

bool CsvTableReader::HasHeaderRow(std::string_view text) {
    // A byte-order mark before the header is no header.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::string_view header = text.substr(0, text.find_first_of("\r\n"));
    return header.find_first_not_of(" \t") != std::string_view::npos;
}

std::vector<CsvRow> CsvTableReader::Parse(std::string_view text) {
    std::vector<CsvRow> rows;
    bool header = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (end == std::string_view::npos) {
            pos = text.size();
        } else {
            pos = end + 1;
            // Without this step CR LF would count as two line ends and add an empty row after each
            // line.
            if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        }
        if (header) {
            // The first line is dropped unread, even when empty; callers check it with
            // HasHeaderRow.
            header = false;
            continue;
        }
        rows.push_back(SplitLine(line));
    }
    return rows;
}

}  // namespace game
