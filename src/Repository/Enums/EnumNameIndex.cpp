/*
 * Builds three hash maps from one entry list, then answers look-ups in either direction. The exact
 * and by-value maps hold views, so the entries' identifier text must outlive the index.
 */
#include "Repository/Enums/EnumNameIndex.h"

#include "Repository/Common/TextRules.h"

namespace game {

EnumNameIndex::EnumNameIndex(std::span<const EnumEntry> entries) {
    _exact.reserve(entries.size());
    _folded.reserve(entries.size());
    _byValue.reserve(entries.size());
    for (const EnumEntry& entry : entries) {
        // emplace keeps the first entry on a duplicate key, so of two members sharing a value, the
        // one listed first gives the identifier.
        _exact.emplace(entry.Identifier, entry.Value);
        _folded.emplace(TextRules::FoldAsciiCase(entry.Identifier), entry.Value);
        _byValue.emplace(entry.Value, entry.Identifier);
    }
}

std::optional<std::int32_t> EnumNameIndex::FindValue(std::string_view identifier, bool ignoreCase) const {
    // The exact spelling goes first, so identifiers differing only in case stay distinguishable.
    if (auto it = _exact.find(identifier); it != _exact.end()) return it->second;
    if (!ignoreCase) return std::nullopt;
    if (auto it = _folded.find(TextRules::FoldAsciiCase(identifier)); it != _folded.end()) return it->second;
    return std::nullopt;
}

std::string_view EnumNameIndex::FindIdentifier(std::int32_t value) const {
    auto it = _byValue.find(value);
    return it == _byValue.end() ? std::string_view{} : it->second;
}

}  // namespace game
