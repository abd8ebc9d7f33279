/*
 * Turns a table's text into rows only when the whole text fits its shape, so a caller gets either
 * all rows or an exception, never a part. ReadRows checks the header, then the final line end,
 * then the row count, then each row's cell count, and the first failure decides the message.
 * ReadRecords runs it before any builder and passes builder errors to ThrowRowError, so both kinds
 * of error count rows alike.
 */
#include "Repository/MasterData/Csv/TableShape.h"

#include <fmt/format.h>

#include "Repository/MasterData/MasterDataException.h"

namespace game {

std::string TableShape::CellsText() const {
    if (MinCells == MaxCells) return std::to_string(MinCells);
    // Must come before the loop below, which would otherwise list sizes almost without end.
    if (MaxCells == ToTheEnd)
        return CellStep == 1 ? fmt::format("{} or more", MinCells) : fmt::format("{} or more in steps of {}", MinCells, CellStep);
    std::string text = std::to_string(MinCells);
    // Looks one step ahead to choose the joiner: 18 to 34 in steps of 8 gives "18, 26 or 34".
    for (std::size_t cells = MinCells + CellStep; cells <= MaxCells; cells += CellStep)
        text += (cells + CellStep > MaxCells ? " or " : ", ") + std::to_string(cells);
    return text;
}

std::vector<CsvRow> MasterTableReader::ReadRows(std::string_view text, const TableShape& shape, const std::string& file) {
    const std::string table(shape.Table);
    if (!CsvTableReader::HasHeaderRow(text))
        throw MasterDataTableException(table, file, "the table has no header row (the file is empty or cut before its first line ends)");
    // Every table is written with a line end after its last row: a file without one was cut
    // inside its last line, and that row (or the header) is not whole.
    if (!text.ends_with('\n') && !text.ends_with('\r')) {
        // With no line break anywhere, the text never got past its header.
        const bool headerOnly = text.find_first_of("\r\n") == std::string_view::npos;
        throw MasterDataTableException(table, file,
                                       headerOnly ? "the file ends inside its header line: the table was cut"
                                                  : "the file ends inside its last row: the table was cut");
    }
    std::vector<CsvRow> rows = CsvTableReader::Parse(text);
    if (rows.empty() && !shape.MayBeEmpty)
        throw MasterDataTableException(table, file, "the table has a header and no rows; the game needs its rows");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (shape.AcceptsCells(rows[i].size())) continue;
        throw MasterDataTableException(
            table, file,
            fmt::format("row {} (line {}) has {} cells where the table's rows have {}", i + 1, i + 2, rows[i].size(),
                        shape.CellsText()));
    }
    return rows;
}

// Takes the zero-based row index; only the text of the builder's error survives, not its type.
void MasterTableReader::ThrowRowError(const TableShape& shape, const std::string& file, std::size_t row,
                                      const std::exception& error) {
    throw MasterDataTableException(std::string(shape.Table), file,
                                   fmt::format("row {} (line {}): {}", row + 1, row + 2, error.what()));
}

}  // namespace game
