#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One reward of a commission; SubCategory names a StreamStatus (Status) or ItemName (Item) member.
struct CommissionReward {
    CommissionRewardCategory Category = CommissionRewardCategory::None;
    std::string SubCategory{};
    std::int32_t Count = 0;

    CommissionReward Clone() const { return *this; }
    friend bool operator==(const CommissionReward&, const CommissionReward&) = default;
};

}  // namespace game
