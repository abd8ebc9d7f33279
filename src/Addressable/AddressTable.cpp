/*
 * Builds a hash index from the entry list at construction and answers look-ups from that index; a
 * missing name gives an empty optional from Find and an exception from At.
 */
#include "Addressable/AddressTable.h"

#include <stdexcept>
#include <string>

#include "Addressable/KeyNotFoundException.h"

namespace game {

AddressTable::AddressTable(std::initializer_list<Entry> entries) : AddressTable(std::vector<Entry>(entries)) {}

AddressTable::AddressTable(std::vector<Entry> entries) : _entries(std::move(entries)) {
    _index.reserve(_entries.size());
    // emplace leaves an existing key alone and reports false, so a repeated name stops
    // construction.
    for (const auto& [name, address] : _entries)
        if (!_index.emplace(name, address).second)
            throw std::invalid_argument("asset name '" + std::string(name) + "' appears twice in the address table");
}

std::optional<std::string_view> AddressTable::Find(std::string_view name) const {
    auto it = _index.find(name);
    if (it == _index.end()) return std::nullopt;
    return it->second;
}

std::string_view AddressTable::At(std::string_view name) const {
    auto it = _index.find(name);
    if (it == _index.end()) throw KeyNotFoundException(name);
    return it->second;
}

}  // namespace game
