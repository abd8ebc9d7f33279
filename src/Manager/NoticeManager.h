#pragma once

#include <deque>
#include <string>

#include "Common/SceneSingleton.h"
#include "Manager/NoticeType.h"

namespace game {

// Toast notices, queued by type and shown one at a time. This part keeps the queue; the toast view
// takes notices from its front while the game is in a state that shows them.
class NoticeManager : public SceneSingleton<NoticeManager> {
public:
    struct Notice {
        std::string Message;
        NoticeType Type = NoticeType::Info;
        float DisplayDuration = 0.0f;
    };

    void Show(std::string message, NoticeType type, float displayDuration) {
        _queue.push_back({std::move(message), type, displayDuration});
    }

    const std::deque<Notice>& PendingNotices() const { return _queue; }
    bool TryDequeue(Notice& notice) {
        if (_queue.empty()) return false;
        notice = std::move(_queue.front());
        _queue.pop_front();
        return true;
    }
    void Clear() { _queue.clear(); }

private:
    std::deque<Notice> _queue;
};

}  // namespace game
