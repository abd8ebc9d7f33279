#pragma once

#include <cstdint>
#include <vector>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The money a hyper chat of one tier may carry (one amount is drawn) and its bonus weight.
struct HyperChatRewardData {
    HyperChatType Type = HyperChatType::None;
    std::vector<std::int32_t> MoneyAmounts;
    std::int32_t BonusProbabilityWeight = 0;

    HyperChatRewardData Clone() const { return *this; }
    friend bool operator==(const HyperChatRewardData&, const HyperChatRewardData&) = default;
};

}  // namespace game
