#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A hash map that keeps its entries in insertion order, so lists built from master data show the
// table's order while look-ups stay constant time. Entries are never removed.
template <typename TKey, typename TValue, typename THash = std::hash<TKey>>
class OrderedDictionary {
public:
    using Entry = std::pair<TKey, TValue>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Adds the entry; false (and nothing changed) when the key is already present.
    bool TryAdd(TKey key, TValue value) {
        auto [it, inserted] = _index.try_emplace(key, _entries.size());
        if (!inserted) return false;
        _entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    // Replaces the value of a present key in its place, or adds the entry at the end.
    void Set(TKey key, TValue value) {
        auto [it, inserted] = _index.try_emplace(key, _entries.size());
        if (inserted) {
            _entries.emplace_back(std::move(key), std::move(value));
        } else {
            _entries[it->second].second = std::move(value);
        }
    }

    const TValue* Find(const TKey& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }

    // A copy of the value, or none.
    std::optional<TValue> TryGetValue(const TKey& key) const {
        if (const TValue* value = Find(key)) return *value;
        return std::nullopt;
    }

    bool ContainsKey(const TKey& key) const { return _index.contains(key); }

    void Reserve(std::size_t count) {
        _entries.reserve(count);
        _index.reserve(count);
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    friend bool operator==(const OrderedDictionary& a, const OrderedDictionary& b) { return a._entries == b._entries; }

private:
    std::vector<Entry> _entries;
    std::unordered_map<TKey, std::size_t, THash> _index;
};

}  // namespace game
