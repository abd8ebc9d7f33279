#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

using CsvRow = std::vector<std::string>;

// The comma-separated text form of the master-data tables.
class CsvTableReader {
public:
    // Every line after the header becomes a row, an empty line included; a line end at the very
    // end adds none. Lines end at LF, CR or CR LF.
    static std::vector<CsvRow> Parse(std::string_view text);

    // Whether the text starts with a header line that holds anything but blanks. A table without
    // one (an empty file above all) is not a table with no rows: it is a broken table.
    static bool HasHeaderRow(std::string_view text);

    // One line: the two characters backslash and n become a line feed; the line splits at every
    // comma followed by an even number of double quotes up to its end; leading and trailing double
    // quotes are removed from each cell, nothing else.
    static CsvRow SplitLine(std::string_view line);
};

}  // namespace game
