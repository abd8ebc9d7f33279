#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One fan comment, from the stream model to the chat column.
struct FanCommentEvent {
    // Key in "StringStreamingFanCommentTable".
    std::string CommentKey;
    // Seconds the entry stays fully visible.
    float DisplayTime = 0.0f;
    // Address of the fan's avatar; empty for none.
    std::string IconSprite;
    game::HyperChatType HyperChatType = game::HyperChatType::None;
    std::int32_t HyperChatAmount = 0;

    bool IsHyperChat() const { return HyperChatType != game::HyperChatType::None; }
};

}  // namespace game
