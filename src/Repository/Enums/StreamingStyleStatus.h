#pragma once

#include "Repository/Enums/GameEnums.h"

namespace game {

// The stream status a style raises, matched by name (the statuses' orders differ between tables).
inline StreamStatus StreamStatusOfStyle(StreamingStyle style) {
    switch (style) {
        case StreamingStyle::Planning: return StreamStatus::Status_Planning;
        case StreamingStyle::Game: return StreamStatus::Status_Gameplay;
        case StreamingStyle::Talk: return StreamStatus::Status_Talk;
        case StreamingStyle::Voice: return StreamStatus::Status_Voice;
        default: return StreamStatus::None;
    }
}

}  // namespace game
