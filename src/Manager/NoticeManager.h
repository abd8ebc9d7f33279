#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <string>

#include "Common/SceneSingleton.h"
#include "GameFlow/GameState.h"
#include "Manager/NoticeData.h"
#include "Manager/NoticeType.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"

namespace game {

class NoticeBoxView;

// Toast notices: queued first in, first out and shown one at a time in the pop-up box, only while
// the game is on the main screen or in building mode. A notice posted anywhere else waits and is
// shown once the flow is back there, before anything posted later.
class NoticeManager : public SceneSingleton<NoticeManager> {
public:
    using Notice = NoticeData;
    // The box's gap between two notices.
    static constexpr double GapSeconds = 0.2;

    void Show(std::string message, NoticeType type, float displayDuration);
    void Show(std::string message, float displayDuration) { Show(std::move(message), NoticeType::Info, displayDuration); }
    void EnqueueNotice(NoticeData notice);

    // Main or Building.
    static bool IsAllowedState(GameState state) {
        return std::find(_allowedStates.begin(), _allowedStates.end(), state) != _allowedStates.end();
    }
    bool IsAllowedState() const;

    // Ends the notice on screen at once.
    void SkipCurrentNotice();
    // Drops every queued notice and the one on screen; the manager is idle afterwards.
    void ClearAllNotices();
    void Clear() { ClearAllNotices(); }

    const std::deque<NoticeData>& PendingNotices() const { return _noticeQueue; }
    bool IsDisplaying() const { return _isDisplaying; }
    bool IsWaitingForState() const { return _isWaitingForState; }

    static const char* SoundOf(NoticeType type);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The states in which notices are shown; shared by every manager.
    static constexpr std::array<GameState, 2> _allowedStates{GameState::Main, GameState::Building};
    void BindStateChange();
    void OnStateChanged(GameState state);
    void StartProcessing();
    platform::Task<> ProcessQueueAsync();
    platform::Task<> ShowNoticeAsync(NoticeData notice);
    void PlayNoticeSE(NoticeType type);
    void ReleaseCurrentCts();

    std::deque<NoticeData> _noticeQueue;
    bool _isDisplaying = false;
    bool _isWaitingForState = false;
    platform::WeakRef<NoticeBoxView> _currentNoticeBox;
    platform::CompositeDisposable _disposables;
    std::unique_ptr<platform::CancellationTokenSource> _currentNoticeCts;
    // Detached steps check it after each wait: the manager may be gone by then.
    platform::Liveness _liveness;
    bool _boundToFlow = false;
};

}  // namespace game
