/*
 * Shows queued notices one after another in a popup box, and only while the game flow is in an
 * allowed state. A new notice starts the processing loop at once, or sets a waiting flag that a
 * state change or the per-frame update later turns into a start. The displaying flag keeps a
 * single loop running; the loop takes a notice, opens the box, plays its sound, waits and destroys
 * the box. Liveness tokens guard members after each suspension, and a separate cancellation source
 * lets a skip cut the wait short.
 */
#include "Manager/NoticeManager.h"

#include <cmath>
#include <exception>

#include "GameFlow/GameFlowManager.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/NoticeBox/NoticeBoxView.h"
#include "Constants/CommonSounds.h"

namespace game {

namespace {

std::string BoxName() { return std::string(PanelNames::NoticeBox); }

}  // namespace

// Types without a sound of their own fall to the common decide sound.
const char* NoticeManager::SoundOf(NoticeType type) {
    switch (type) {
        case NoticeType::StoryUnlock:
            return "Audio/SE/SE_Common_NotifyScenarioUnlock";
        case NoticeType::Achievement:
            return "Audio/SE/SE_Common_NotifyAchieveUnlock";
        case NoticeType::EquipmentBreak:
            return "Audio/SE/SE_Common_NotifyEquipBreak";
        default:
            return CommonSounds::Decide;
    }
}

void NoticeManager::Awake() {
    SceneSingleton<NoticeManager>::Awake();
    BindStateChange();
}

void NoticeManager::OnDestroy() {
    // Comes first, so that a coroutine resumed by the cancellation that follows sees the manager
    // as gone and leaves its members alone.
    _liveness.Invalidate();
    ReleaseCurrentCts();
    _disposables.Dispose();
    SceneSingleton<NoticeManager>::OnDestroy();
}

void NoticeManager::BindStateChange() {
    GameFlowManager* flow = GameFlowManager::ExistingInstance();
    // Called on every frame, so it must subscribe once at most; a second subscription would
    // deliver each state twice.
    if (!flow || _boundToFlow) return;
    _boundToFlow = true;
    flow->OnStateChanged().Subscribe([this](GameState state) { OnStateChanged(state); }).AddTo(_disposables);
}

void NoticeManager::Update() {
    // The flow may be made after the manager, or replace its state stream on a return to title:
    // a deferred start is then taken here, on the first frame the flow is back on the main screen.
    BindStateChange();
    if (_isWaitingForState && !_isDisplaying && !_noticeQueue.empty() && IsAllowedState()) {
        _isWaitingForState = false;
        StartProcessing();
    }
}

// Without a flow no state is allowed, so notices wait in the queue.
bool NoticeManager::IsAllowedState() const {
    GameFlowManager* flow = GameFlowManager::ExistingInstance();
    return flow && IsAllowedState(flow->CurrentState());
}

void NoticeManager::Show(std::string message, NoticeType type, float displayDuration) {
    NoticeData notice;
    notice.Message = std::move(message);
    notice.Type = type;
    notice.Duration = displayDuration;
    EnqueueNotice(std::move(notice));
}

void NoticeManager::EnqueueNotice(NoticeData notice) {
    _noticeQueue.push_back(std::move(notice));
    // A running loop will reach the new notice by itself, and a waiting queue will start later;
    // starting here as well is needless.
    if (_isDisplaying || _isWaitingForState) return;
    if (IsAllowedState())
        StartProcessing();
    else
        _isWaitingForState = true;
}

void NoticeManager::OnStateChanged(GameState state) {
    if (!IsAllowedState(state) || !_isWaitingForState || _isDisplaying || _noticeQueue.empty()) return;
    _isWaitingForState = false;
    StartProcessing();
}

void NoticeManager::StartProcessing() { platform::Forget(ProcessQueueAsync()); }

platform::Task<> NoticeManager::ProcessQueueAsync() {
    if (_isDisplaying) co_return;
    _isDisplaying = true;
    const platform::LivenessToken alive = _liveness.Token();
    while (!_noticeQueue.empty()) {
        // Asked again before each notice, since the state may have changed during the last one.
        // The rest of the queue stays and goes back to waiting.
        if (!IsAllowedState()) {
            _isDisplaying = false;
            _isWaitingForState = true;
            co_return;
        }
        // Taken out of the queue before the await, because ClearAllNotices may empty the queue
        // while the box is up.
        NoticeData notice = std::move(_noticeQueue.front());
        _noticeQueue.pop_front();
        co_await ShowNoticeAsync(std::move(notice));
        // The manager may have been destroyed during the notice; even the loop condition reads a
        // member.
        if (!alive) co_return;
    }
    _isDisplaying = false;
}

void NoticeManager::ReleaseCurrentCts() {
    if (!_currentNoticeCts) return;
    if (!_currentNoticeCts->IsCancellationRequested()) _currentNoticeCts->Cancel();
    _currentNoticeCts.reset();
}

platform::Task<> NoticeManager::ShowNoticeAsync(NoticeData notice) {
    ReleaseCurrentCts();
    const platform::LivenessToken alive = _liveness.Token();
    const platform::CancellationToken lifetime = GetCancellationTokenOnDestroy();
    if (lifetime.IsCancellationRequested()) co_return;
    // Linked to the object's lifetime, so the display wait ends on either a skip or destruction,
    // while a skip leaves the lifetime token untouched.
    _currentNoticeCts =
        std::make_unique<platform::CancellationTokenSource>(platform::CancellationTokenSource::CreateLinked(lifetime));
    const platform::CancellationToken displayToken = _currentNoticeCts->Token();
    bool gap = false;
    try {
        PanelManager* panels = PanelManager::Instance();
        NoticeBoxView* box = panels ? co_await panels->PreparePanelAsync<NoticeBoxView>(
                                          BoxName(), PanelCatalog::TemplateAddress(BoxName()), CanvasType::PopUp,
                                          lifetime)
                                    : nullptr;
        if (alive.IsAlive() && box) {
            // Held weakly, as the box can be destroyed while it is still opening; line by line
            // below, an empty reference then means the default display time.
            _currentNoticeBox = box->Ref<NoticeBoxView>();
            box->SetNotice(notice.Message, notice.Type);
            PlayNoticeSE(notice.Type);
            co_await panels->ShowPreparedPanelAsync(BoxName(), lifetime);
            NoticeBoxView* shown = alive.IsAlive() ? _currentNoticeBox.Get() : nullptr;
            const float own = shown ? shown->GetDisplayDuration() : NoticeBoxView::DefaultDisplayDuration;
            const float seconds = notice.Duration > 0.0f ? notice.Duration : own;
            // Cut down to whole milliseconds: 1.2345 seconds waits 1.234.
            const double milliseconds = std::floor(static_cast<double>(seconds) * 1000.0);
            try {
                co_await platform::Delay(milliseconds / 1000.0, displayToken);
            } catch (const platform::OperationCanceledException&) {
                // Skipped: the box goes at once.
            }
            // The panel manager is compared again because it may have been replaced during the
            // wait, and the old pointer must then not be used.
            if (alive.IsAlive() && panels == PanelManager::ExistingInstance())
                co_await panels->DestroyPanelAsync(BoxName(), lifetime);
            gap = true;
        }
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        platform::Log::Warning("A notice could not be shown: {}", platform::DescribeError(std::current_exception()));
    }
    if (!alive) co_return;
    _currentNoticeBox.Reset();
    // The pause separates two boxes, so it is left out after the last notice and after one that
    // never appeared.
    if (gap && !_noticeQueue.empty()) {
        try {
            co_await platform::Delay(GapSeconds, lifetime);
        } catch (const platform::OperationCanceledException&) {
        }
    }
}

void NoticeManager::SkipCurrentNotice() {
    // The reference is empty between notices, so a skip during the gap does nothing.
    if (!_currentNoticeBox) return;
    // Ends the display wait in ShowNoticeAsync; opening and closing the box run on the lifetime
    // token and are not cancelled by it.
    if (_currentNoticeCts) _currentNoticeCts->Cancel();
    if (PanelManager* panels = PanelManager::ExistingInstance())
        platform::Forget(panels->DestroyPanelAsync(BoxName(), GetCancellationTokenOnDestroy()));
}

void NoticeManager::ClearAllNotices() {
    // Emptied before the skip, so the loop finds nothing left when the current notice ends.
    _noticeQueue.clear();
    // Nothing is waiting any more: the next notice starts afresh.
    _isWaitingForState = false;
    SkipCurrentNotice();
}

void NoticeManager::PlayNoticeSE(NoticeType type) { platform::AudioManager::Instance().PlaySe(SoundOf(type)); }

}  // namespace game
