#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The text rules of master-data cells: blanks, letter case and culture-invariant numbers.
class TextRules {
public:
    // Blanks are the ASCII white-space characters, the no-break space and the ideographic space.
    static std::string_view TrimBlanks(std::string_view text);
    static bool IsBlank(std::string_view text);

    static std::string FoldAsciiCase(std::string_view text);

    // Optional surrounding white space, an optional sign and decimal digits, within 32 bits.
    static std::optional<std::int32_t> TryParseInt32(std::string_view text);
    // Decimal notation with an optional exponent, a point as the decimal separator; never the
    // machine's locale. Infinities and NaN are not numbers here.
    static std::optional<float> TryParseFloat(std::string_view text);
    // "true" or "false", ignoring letter case and surrounding white space.
    static std::optional<bool> TryParseBool(std::string_view text);
};

}  // namespace game
