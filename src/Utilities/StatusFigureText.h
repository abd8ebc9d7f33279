#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// A status or item figure as every screen writes it: the name, one space, then the signed amount in
// cyan with group separators ("Talk +3", "Funds +2,500", "Talk -2"), so no two screens differ.
std::string StatusFigureText(std::string_view name, std::int64_t value);
// The amount alone, for a figure whose name stands in a label of its own: "+3", "+1,200", "-2", "0".
std::string SignedFigure(std::int64_t value);

}  // namespace game
