#include "Utilities/StatusFigureText.h"

#include "Utilities/CommissionTexts.h"

namespace game {

std::string SignedFigure(std::int64_t value) {
    // A loss carries its own minus sign; only a gain gets a plus.
    return (value > 0 ? "+" : "") + CommissionTexts::FormatN0(value);
}

std::string StatusFigureText(std::string_view name, std::int64_t value) {
    std::string text(name);
    text += " <color=#00FFFF>";
    text += SignedFigure(value);
    text += "</color>";
    return text;
}

}  // namespace game
