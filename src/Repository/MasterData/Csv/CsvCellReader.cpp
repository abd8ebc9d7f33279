/*
 * Reads single cells of a split row under two policies. Cell and the strict parsers throw when the
 * column is absent or the text does not parse, while the Safe readers put an empty string or zero
 * in its place.
 */
#include "Repository/MasterData/Csv/CsvCellReader.h"

#include <fmt/format.h>

namespace game {

const std::string& CsvCellReader::Cell(const CsvRow& row, std::size_t index) {
    if (index >= row.size()) {
        throw MasterDataIndexException(fmt::format(
            "Index was outside the bounds of the array: column {} of a row of {} cells", index, row.size()));
    }
    // The reference points into the row, so it holds only while the row lives unchanged.
    return row[index];
}

std::string CsvCellReader::SafeGetString(const CsvRow& row, std::size_t index) {
    return index < row.size() ? row[index] : std::string();
}

std::int32_t CsvCellReader::SafeParseInt(const CsvRow& row, std::size_t index) {
    // A missing column, a bad number and a written 0 all give 0; callers needing another default
    // test the length themselves.
    return index < row.size() ? ParseInt(row[index], 0) : 0;
}

float CsvCellReader::SafeParseFloat(const CsvRow& row, std::size_t index) {
    return index < row.size() ? ParseFloat(row[index], 0.0f) : 0.0f;
}

std::int32_t CsvCellReader::ParseIntStrict(std::string_view cell) {
    if (auto value = TextRules::TryParseInt32(cell)) return *value;
    throw MasterDataFormatException(fmt::format("The input string '{}' was not in a correct format.", cell));
}

bool CsvCellReader::ParseBoolStrict(std::string_view cell) {
    if (auto value = TextRules::TryParseBool(cell)) return *value;
    throw MasterDataFormatException(fmt::format("String '{}' was not recognized as a valid Boolean.", cell));
}

}  // namespace game
