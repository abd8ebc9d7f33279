#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Repository/Enums/EnumTraits.h"

namespace game {

// Look-up of one enumeration's members by identifier (exact or ignoring ASCII letter case) and by value.
class EnumNameIndex {
public:
    explicit EnumNameIndex(std::span<const EnumEntry> entries);

    std::optional<std::int32_t> FindValue(std::string_view identifier, bool ignoreCase) const;
    // The identifier of the member with this value; empty when no member has it.
    std::string_view FindIdentifier(std::int32_t value) const;

private:
    std::unordered_map<std::string_view, std::int32_t> _exact;
    std::unordered_map<std::string, std::int32_t> _folded;
    std::unordered_map<std::int32_t, std::string_view> _byValue;
};

}  // namespace game
