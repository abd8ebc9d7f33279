#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// Display tuning of one comment type ("通常" ordinary, "ハイパー" hyper chat).
struct FanCommentConfigData {
    std::string CommentType{};
    float DisplayTime = 0.0f;
    std::int32_t Weight = 0;
    std::int32_t BonusDurationComments = 0;

    FanCommentConfigData Clone() const { return *this; }
    friend bool operator==(const FanCommentConfigData&, const FanCommentConfigData&) = default;
};

}  // namespace game
