#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One story episode or tutorial script and how it unlocks.
struct StoryData {
    game::StoryEpisodeKey StoryEpisodeKey = game::StoryEpisodeKey::Ep01;
    std::int32_t Num = 0;
    std::string TitleKey{};
    std::string OverviewKey{};
    std::string ReleaseConditionKey{};
    std::int32_t RequiredFans = 0;
    StoryUnlockCondition2Type Condition2Type = StoryUnlockCondition2Type::None;
    std::string Condition2Param{};

    StoryData Clone() const { return *this; }
    friend bool operator==(const StoryData&, const StoryData&) = default;
};

}  // namespace game
