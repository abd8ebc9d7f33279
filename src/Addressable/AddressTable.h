#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// Asset name -> address, read-only once built: keeps the table's order for iteration and answers
// look-ups from a hash map. Views point at the generated string literals.
class AddressTable {
public:
    using Entry = std::pair<std::string_view, std::string_view>;

    // Throws std::invalid_argument when a name appears twice.
    explicit AddressTable(std::initializer_list<Entry> entries);
    explicit AddressTable(std::vector<Entry> entries);
    explicit AddressTable(std::span<const Entry> entries) : AddressTable(std::vector<Entry>(entries.begin(), entries.end())) {}

    std::optional<std::string_view> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return _index.contains(name); }
    // Throws KeyNotFoundException naming `name`.
    std::string_view At(std::string_view name) const;

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string_view, std::string_view> _index;
};

}  // namespace game
