/*
 * Plain values describing a commission's bonus; IsBonus is stored, not computed, so code that
 * changes Multiplier or ItemCategory must set it again.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The optional reward bonus of a commission.
struct CommissionBonusData {
    game::ItemCategory ItemCategory = game::ItemCategory::None;
    std::string SubCategory{};
    std::int32_t ThresholdValue = 0;
    float Multiplier = 0.0f;
    bool IsBonus = false;

    CommissionBonusData Clone() const { return *this; }
    friend bool operator==(const CommissionBonusData&, const CommissionBonusData&) = default;
};

}  // namespace game
