#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One effect of an equipment skill; Status_All in Style addresses all four statuses.
struct SkillEffectData {
    ItemCategory Category = ItemCategory::None;
    StreamStatus Style = StreamStatus::None;
    game::ItemName ItemName = game::ItemName::None;
    EffectValueType ValueType = EffectValueType::None;
    float Value = 0.0f;

    SkillEffectData Clone() const { return *this; }
    friend bool operator==(const SkillEffectData&, const SkillEffectData&) = default;
};

}  // namespace game
