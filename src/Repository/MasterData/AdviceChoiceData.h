#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One option of an advice event; rates are fractions from 0 to 1.
struct AdviceChoiceData {
    std::string ChoiceTextKey{};
    std::int32_t PowerCost = 0;
    game::MentalCostKey MentalCostKey = game::MentalCostKey::None;
    std::int32_t MoneyCost = 0;
    float SuccessValue = 0.0f;
    float SuccessRate = 0.0f;
    float FailureValue = 0.0f;
    float FailureRate = 0.0f;

    AdviceChoiceData Clone() const { return *this; }
    friend bool operator==(const AdviceChoiceData&, const AdviceChoiceData&) = default;
};

}  // namespace game
