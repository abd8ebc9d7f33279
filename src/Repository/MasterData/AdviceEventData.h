#pragma once

#include <string>
#include <vector>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/AdviceChoiceData.h"

namespace game {

// An advice event of the stream with the manager's line, its outcomes and the player's choices.
struct AdviceEventData {
    AdviceEventTiming Timing = AdviceEventTiming::EarlyToMiddle;
    AdviceEventConditionType ConditionType = AdviceEventConditionType::Normal;
    StreamingStyle TargetStyle = StreamingStyle::None;
    std::string ManagerTextKey;
    std::string SuccessTextKeyEp1;
    std::string SuccessTextKeyEp13;
    std::string SuccessTextKeyEp17;
    std::string FailureTextKey;
    std::vector<AdviceChoiceData> Choices;
    float EffectDuration = 0.0f;
    float TriggerTime = 0.0f;

    AdviceEventData Clone() const { return *this; }
    friend bool operator==(const AdviceEventData&, const AdviceEventData&) = default;
};

}  // namespace game
