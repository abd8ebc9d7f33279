#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "Manager/NoticeType.h"

namespace game {

// One toast notice, owned by the queue until it is shown. The queue reads the message, the type
// and the display time; the other fields are for callers that build richer notices.
struct NoticeData {
    std::string Id;
    NoticeType Type = NoticeType::Info;
    std::string Title;
    std::string Message;
    std::string IconAddress;
    std::string ActionText;
    std::function<void()> OnAction;
    // Seconds on screen; 0 or less uses the box's own display time.
    float Duration = 3.0f;
    bool AutoHide = true;
    std::chrono::system_clock::time_point CreatedAt = std::chrono::system_clock::now();
};

}  // namespace game
