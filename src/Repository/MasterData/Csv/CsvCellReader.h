#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Repository/MasterData/MasterDataException.h"

namespace game {

// The cell rules every row builder follows.
class CsvCellReader {
public:
    // A column the builder reads directly: a shorter row is an index error.
    static const std::string& Cell(const CsvRow& row, std::size_t index);

    // The safe readers: a missing, empty or unparsable cell gives the fallback.
    static std::string SafeGetString(const CsvRow& row, std::size_t index);
    static std::int32_t SafeParseInt(const CsvRow& row, std::size_t index);
    static float SafeParseFloat(const CsvRow& row, std::size_t index);
    template <GameEnum E>
    static E SafeParseEnum(const CsvRow& row, std::size_t index, E defaultValue) {
        if (index >= row.size() || row[index].empty()) return defaultValue;
        return EnumUtility::ParseOr(row[index], defaultValue);
    }

    static std::int32_t ParseInt(std::string_view cell, std::int32_t fallback) {
        return TextRules::TryParseInt32(cell).value_or(fallback);
    }
    static float ParseFloat(std::string_view cell, float fallback) { return TextRules::TryParseFloat(cell).value_or(fallback); }
    static bool ParseBool(std::string_view cell) { return TextRules::TryParseBool(cell).value_or(false); }
    // Strict readers: a cell that does not parse ends the table's load with a format error.
    static std::int32_t ParseIntStrict(std::string_view cell);
    static bool ParseBoolStrict(std::string_view cell);

    // The cell must name a member, else the load ends with the message.
    template <GameEnum E>
    static E RequiredEnum(std::string_view cell, const std::string& message) {
        if (auto value = EnumUtility::TryParse<E>(cell)) return *value;
        throw MasterDataException(message);
    }
    // An empty or blank cell gives the fallback; any other must name a member.
    template <GameEnum E>
    static E BlankOrEnum(std::string_view cell, E fallback, const std::string& message) {
        if (TextRules::IsBlank(cell)) return fallback;
        return RequiredEnum<E>(cell, message);
    }
    // Only the empty cell gives the fallback; a blank one must still name a member.
    template <GameEnum E>
    static E EmptyOrEnum(std::string_view cell, E fallback, const std::string& message) {
        if (cell.empty()) return fallback;
        return RequiredEnum<E>(cell, message);
    }
    // The exact identifier with its letter case, or a number; else an argument error.
    template <GameEnum E>
    static E StrictEnum(std::string_view cell) {
        if (auto value = EnumUtility::TryParse<E>(cell, /*ignoreCase=*/false)) return *value;
        throw MasterDataArgumentException("Requested value '" + std::string(cell) + "' was not found in " +
                                          std::string(EnumTraits<E>::Name) + ".");
    }
};

}  // namespace game
