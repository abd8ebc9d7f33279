#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumNameIndex.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

template <typename E>
concept GameEnum = std::is_enum_v<E> && requires { EnumTraits<E>::Name; };

class EnumUtility {
public:
    // The member's identifier, or empty when the value names no member.
    template <GameEnum E>
    static std::string_view ToIdentifier(E value) {
        return EnumTraits<E>::Index().FindIdentifier(static_cast<std::int32_t>(value));
    }

    // The identifier, or the number for a value that names no member.
    template <GameEnum E>
    static std::string ToString(E value) {
        std::string_view identifier = ToIdentifier(value);
        return identifier.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(identifier);
    }

    template <GameEnum E>
    static bool IsDefined(E value) {
        return !ToIdentifier(value).empty();
    }

    // Table text to member: blanks around it do not matter; a whole number is the member of that value,
    // whether or not a member has it; otherwise an identifier, ignoring letter case unless asked not to.
    template <GameEnum E>
    static std::optional<E> TryParse(std::string_view text, bool ignoreCase = true) {
        text = TextRules::TrimBlanks(text);
        if (text.empty()) return std::nullopt;
        const char first = text.front();
        if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
            if (auto number = TextRules::TryParseInt32(text)) return static_cast<E>(*number);
        }
        if (auto value = EnumTraits<E>::Index().FindValue(text, ignoreCase)) return static_cast<E>(*value);
        return std::nullopt;
    }

    template <GameEnum E>
    static E ParseOr(std::string_view text, E fallback, bool ignoreCase = true) {
        return TryParse<E>(text, ignoreCase).value_or(fallback);
    }
};

}  // namespace game
