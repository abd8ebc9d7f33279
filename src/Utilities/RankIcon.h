#pragma once

#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The rank icons ship in two sizes: the large one for the stream and its result, the small one for
// the archive's rows.
enum class RankIconSize { Small, Large };

// Any value outside E…S shows the E icon.
std::string RankIconAddress(StreamingRank rank, RankIconSize size);

}  // namespace game
