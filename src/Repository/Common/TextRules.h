#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The text rules of master-data cells: blanks, letter case and culture-invariant numbers.
class TextRules {
public:
    // Blanks are Unicode's white space: the ASCII ones, the no-break, em, thin and ideographic
    // spaces and their kin. A cell, a stream title or any typed text is blank by this one rule.
    static std::string_view TrimBlanks(std::string_view text);
    static bool IsBlank(std::string_view text);
    // The first `count` characters (code points), never cutting inside one.
    static std::string CutToCodePoints(std::string_view text, int count);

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
