#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// One member of an enumeration as tables and saves name it.
struct EnumEntry {
    std::int32_t Value;
    std::string_view Identifier;
};

class EnumNameIndex;

// Specialised for every game enumeration by the generated Repository/Enums/GameEnums.h.
template <typename E>
struct EnumTraits;

}  // namespace game
