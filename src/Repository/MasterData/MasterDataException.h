#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace game {

// A fault in the master data. Every load error derives from it, so the start-up catches one type.
class MasterDataException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A strict number or truth cell that does not parse.
class MasterDataFormatException : public MasterDataException {
public:
    using MasterDataException::MasterDataException;
};

// A strict enumeration cell that names no member, or a key that a table holds twice.
class MasterDataArgumentException : public MasterDataException {
public:
    using MasterDataException::MasterDataException;
};

// A row shorter than the columns its table needs.
class MasterDataIndexException : public MasterDataException {
public:
    using MasterDataException::MasterDataException;
};

// A required key missing from a key/value table.
class MasterDataKeyNotFoundException : public MasterDataException {
public:
    using MasterDataException::MasterDataException;
};

// A table's text that cannot be read (missing asset or file).
class MasterDataFileNotFoundException : public MasterDataException {
public:
    using MasterDataException::MasterDataException;
};

// A master table that cannot serve the game: the table and the file it was read from are kept
// apart, so the failure screen can name them to the player.
class MasterDataTableException : public MasterDataException {
public:
    MasterDataTableException(std::string table, std::string file, const std::string& reason)
        : MasterDataException(table + " (" + file + "): " + reason), _table(std::move(table)), _file(std::move(file)) {}
    const std::string& Table() const { return _table; }
    const std::string& File() const { return _file; }

private:
    std::string _table;
    std::string _file;
};

// The message of a table whose text has no header row (an empty file, or blanks only).
inline std::string NoHeaderMessage(const std::string& table) {
    return table + ": the table has no header row (the file is empty or cut before its first line ends)";
}

}  // namespace game
