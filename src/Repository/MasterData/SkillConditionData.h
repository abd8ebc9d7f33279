#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// When and under which condition an equipment skill fires.
struct SkillConditionData {
    SkillActivationTiming ActivationTiming = SkillActivationTiming::None;
    SkillConditionType ConditionType = SkillConditionType::None;
    StreamStatus ConditionTargetStatus = StreamStatus::None;
    std::int32_t ConditionThreshold = 0;

    SkillConditionData Clone() const { return *this; }
    friend bool operator==(const SkillConditionData&, const SkillConditionData&) = default;
};

}  // namespace game
