#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// A fan comment: its text key in "StringStreamingFanCommentTable" and its tone.
struct FanCommentData {
    std::string CommentKey{};
    CommentEmotion Emotion = CommentEmotion::Positive;

    FanCommentData Clone() const { return *this; }
    friend bool operator==(const FanCommentData&, const FanCommentData&) = default;
};

}  // namespace game
