#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Repository/MasterData/Csv/CsvTableReader.h"

namespace game {

// What a master table must look like to serve the game: how many cells each row holds and whether
// it may hold no rows. A file cut short (a lost end, a half-written copy) breaks one of these, so
// it is refused instead of starting a game on part of its data.
struct TableShape {
    static constexpr std::size_t ToTheEnd = static_cast<std::size_t>(-1);

    // The table's name, which is also its file's name without ".csv".
    std::string_view Table;
    // A row holds MinCells, MinCells + CellStep, ... up to MaxCells cells.
    std::size_t MinCells = 1;
    std::size_t MaxCells = 1;
    std::size_t CellStep = 1;
    bool MayBeEmpty = false;

    static constexpr TableShape Exactly(std::string_view table, std::size_t cells) {
        return TableShape{table, cells, cells, 1, false};
    }
    // Rows from the columns its builder must read up to the whole layout; the later columns fall back.
    static constexpr TableShape UpTo(std::string_view table, std::size_t required, std::size_t cells) {
        return TableShape{table, required, cells, 1, false};
    }
    constexpr bool AcceptsCells(std::size_t cells) const {
        return cells >= MinCells && cells <= MaxCells && (cells - MinCells) % CellStep == 0;
    }
    std::string CellsText() const;
};

// Reads master tables against their shapes; every refusal names the table and its file.
class MasterTableReader {
public:
    // The rows of a table's text. Refused: no header line, a last line without its line end (the
    // file ends inside a row, or inside its header), no rows where the table needs rows, a row
    // whose number of cells its shape does not allow.
    static std::vector<CsvRow> ReadRows(std::string_view text, const TableShape& shape, const std::string& file);

    // Every row through its builder; a builder's error is given again naming the table, the file
    // and the row.
    template <typename T, typename Builder>
    static std::vector<T> ReadRecords(std::string_view text, const TableShape& shape, const std::string& file,
                                      const Builder& builder) {
        const std::vector<CsvRow> rows = ReadRows(text, shape, file);
        std::vector<T> records;
        records.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            try {
                records.push_back(builder(rows[i]));
            } catch (const std::exception& error) {
                ThrowRowError(shape, file, i, error);
            }
        }
        return records;
    }

    [[noreturn]] static void ThrowRowError(const TableShape& shape, const std::string& file, std::size_t row,
                                           const std::exception& error);
};

}  // namespace game
