/*
 * Runs one panel at a time over the main screen and decides what follows when it closes. Open and
 * the two On... calls start detached tasks; gated panels pass through RunAsync, which takes the
 * gate, links a cancellation source to the entry and awaits the handler. RunAsync and
 * ShowUngatedAsync both end in RunClosingSteps, which clears the open flag and starts a waiting
 * break or completion. After an await, the liveness token has to be checked before members are
 * touched, because the runner may have been destroyed meanwhile.
 */
#include "GameFlow/StateHandlers/MainSubPanelRunner.h"

#include <exception>

#include "GameFlow/CalendarModel.h"
#include "GameFlow/SubPanelHandlers/GameAchievementPanelHandler.h"
#include "GameFlow/SubPanelHandlers/MentalBreakPanelHandler.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Tutorial/TutorialManager.h"

namespace game {

using platform::CancellationToken;
using platform::Task;

namespace {

// Rethrowing is how the stored exception's type is tested; nothing escapes, as other types end in
// the catch-all. The pointer must not be null.
bool IsSubPanelCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

MainSubPanelRunner::MainSubPanelRunner(Host host) : _host(std::move(host)) {}

// Invalidating first makes a run that resumes during or after Release see a dead token and leave
// the members alone.
MainSubPanelRunner::~MainSubPanelRunner() {
    _liveness.Invalidate();
    Release();
}

void MainSubPanelRunner::Release() {
    if (_subPanelCts) {
        _subPanelCts->Cancel();
        _subPanelCts.reset();
    }
    _mentalBreakPending = false;
    _pendingCompletions.clear();
    CleanupCurrentHandler();
}

// The members are emptied before Dispose, so a call coming back in from the handler finds no
// current panel and cannot dispose it again through here.
void MainSubPanelRunner::CleanupCurrentHandler() {
    if (!_currentSubHandler) return;
    std::shared_ptr<ISubPanelHandler> handler = std::move(_currentSubHandler);
    _currentSubHandler.reset();
    _currentKind.reset();
    handler->Dispose();
}

// A registered factory wins over the two built-in panels, so registering Achievement or
// MentalBreak replaces the default. Null means the kind has no screen.
std::shared_ptr<ISubPanelHandler> MainSubPanelRunner::CreateHandler(SubPanelKind kind) const {
    SubPanelRegistry& registry = SubPanelRegistry::Instance();
    if (registry.Has(kind)) return registry.Create(kind);
    switch (kind) {
        case SubPanelKind::Achievement:
            return std::make_shared<GameAchievementPanelHandler>();
        case SubPanelKind::MentalBreak:
            return std::make_shared<MentalBreakPanelHandler>();
        default:
            return nullptr;
    }
}

void MainSubPanelRunner::Open(SubPanelKind kind, bool assumeTimeWasRunning) {
    platform::Forget(ShowAsync(kind, assumeTimeWasRunning));
}

Task<> MainSubPanelRunner::ShowAsync(SubPanelKind kind, bool assumeTimeWasRunning) {
    if (_isOpen || !_host.isEntered()) co_return;
    std::shared_ptr<ISubPanelHandler> handler = CreateHandler(kind);
    if (!handler) {
        platform::Log::Info("Main screen: no {} screen is available yet.", ToString(kind));
        co_return;
    }
    Run run;
    run.kind = kind;
    run.managesWorldTime = true;
    run.assumeTimeWasRunning = assumeTimeWasRunning;
    run.what = "A main-screen sub-panel";
    (void)co_await RunAsync(std::move(handler), run);
}

// Shared by the menu's sub-panels and the completion panel: the flag and the gate, a cancellation
// source of its own, and the closing steps whatever ends it. A menu sub-panel also hides the cursor
// panels and stops world time; the completion panel stops and restores world time itself.
Task<bool> MainSubPanelRunner::RunAsync(std::shared_ptr<ISubPanelHandler> handler, Run run) {
    _isOpen = true;
    _host.setMenuButtonInputMode(false, true);
    std::optional<platform::AsyncGate::Lease> lease = _subPanelGate.TryAcquire();
    if (!lease) {
        _isOpen = false;
        handler->Dispose();
        co_return false;
    }
    const platform::LivenessToken alive = _liveness.Token();
    bool wasTimeRunning = false;
    if (run.managesWorldTime) {
        _host.hideCursorPanels();
        CalendarModel* calendar = _host.calendar();
        // Read before Pause, or it would always see a stopped calendar. If the player had paused
        // and assumeTimeWasRunning is false, this is false and time stays stopped after closing;
        // with true, it resumes regardless.
        wasTimeRunning = run.assumeTimeWasRunning || (calendar && !calendar->IsPaused().Value());
        if (calendar) calendar->Pause();
    }
    // Linked one way: leaving the entry cancels the panel, while cancelling the panel for a mental
    // break leaves the entry running.
    _subPanelCts = std::make_shared<platform::CancellationTokenSource>(
        platform::CancellationTokenSource::CreateLinked(_host.entryToken()));
    // The local copy keeps the source alive when Release resets the member, and later tells
    // whether the member still belongs to this run.
    const std::shared_ptr<platform::CancellationTokenSource> source = _subPanelCts;
    _currentSubHandler = handler;
    _currentKind = run.kind;
    _host.updateInputGuides();
    std::exception_ptr error;
    try {
        (void)co_await handler->ShowAsync(source->Token());
    } catch (...) {
        // Cancellation is a normal way to close, so only other exceptions are kept for the log.
        if (!IsSubPanelCancellation(std::current_exception())) error = std::current_exception();
    }
    if (!alive) {
        handler->Dispose();
        co_return false;
    }
    // A failed sub-panel is closed like any other: nothing stays covered or stopped.
    if (_currentSubHandler == handler) CleanupCurrentHandler();
    else handler->Dispose();
    if (error) platform::Log::Error("{} failed: {}", run.what, platform::DescribeError(error));
    if (run.managesWorldTime && _host.isEntryLive() && wasTimeRunning)
        if (CalendarModel* calendar = _host.calendar()) calendar->Resume();
    if (_subPanelCts == source) _subPanelCts.reset();
    // The gate has to be free before the closing steps, since they may open the next panel, which
    // needs it.
    lease->Release();
    RunClosingSteps();
    co_return true;
}

// No handler, kind or source is recorded here, so IsOpen is true while CurrentHandler stays null,
// and a mental break can only wait, not cancel this screen. Unlike RunAsync, exceptions,
// cancellation included, reach the caller, but only after the closing steps.
Task<> MainSubPanelRunner::ShowUngatedAsync(std::shared_ptr<ISubPanelHandler> handler, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    const platform::LivenessToken alive = _liveness.Token();
    _isOpen = true;
    _host.setMenuButtonInputMode(false, true);
    CalendarModel* calendar = _host.calendar();
    const bool wasTimeRunning = calendar && !calendar->IsPaused().Value();
    if (calendar) calendar->Pause();
    _host.updateInputGuides();
    std::exception_ptr error;
    try {
        (void)co_await handler->ShowAsync(ct);
    } catch (...) {
        error = std::current_exception();
    }
    handler->Dispose();
    if (alive) {
        if (_host.isEntryLive() && wasTimeRunning)
            if (CalendarModel* now = _host.calendar()) now->Resume();
        RunClosingSteps();
    }
    if (error) std::rethrow_exception(error);
}

bool MainSubPanelRunner::ClosedThisFrame() const {
    // Zero means nothing has closed yet, so it never counts as a match.
    return _closedFrame != 0 && _closedFrame == platform::FrameLoop::Instance().FrameCount();
}

// The flag is cleared first because ShowAsync and ShowProjectCompleteAsync refuse while it is set.
// With a break and two completions waiting, the break opens first, its close shows the first
// completion, and that one's close the second.
void MainSubPanelRunner::RunClosingSteps() {
    _isOpen = false;
    _closedFrame = platform::FrameLoop::Instance().FrameCount();
    if (!_host.isEntryLive()) return;
    _host.setMenuButtonInputMode(_host.isMenuActive(), false);
    _host.updateInputGuides();
    if (_mentalBreakPending) {
        _mentalBreakPending = false;
        Open(SubPanelKind::MentalBreak, false);
    }
    if (!_isOpen && !_pendingCompletions.empty()) {
        CommissionCompletedData next = std::move(_pendingCompletions.front());
        _pendingCompletions.erase(_pendingCompletions.begin());
        platform::Forget(ShowProjectCompleteAsync(std::move(next)));
    }
    if (!_isOpen) _host.afterAllClosed();
}

// Repeated triggers while a panel is open merge into one pending break, whereas completions are
// queued one by one.
void MainSubPanelRunner::OnMentalBreakTriggered() {
    if (_isOpen) {
        _mentalBreakPending = true;
        if (_subPanelCts) _subPanelCts->Cancel();
        return;
    }
    Open(SubPanelKind::MentalBreak, false);
}

void MainSubPanelRunner::OnCommissionCompleted(const CommissionCompletedData& data) {
    // Its rewards are already in the stores; the panel waits for the open one to close.
    if (_isOpen) {
        _pendingCompletions.push_back(data);
        return;
    }
    platform::Forget(ShowProjectCompleteAsync(data));
}

// The data is taken by value because the detached task can outlive the caller's reference.
Task<> MainSubPanelRunner::ShowProjectCompleteAsync(CommissionCompletedData data) {
    if (_isOpen || !_host.isEntered()) co_return;
    std::shared_ptr<ISubPanelHandler> handler = SubPanelRegistry::Instance().CreateCommissionComplete(data);
    if (!handler) {
        platform::Log::Info("Main screen: no commission completion screen is available yet.");
        co_return;
    }
    Run run;
    run.what = "The commission completion screen";
    // False also covers a destroyed runner, so no member may be used past this point. A panel that
    // failed or was cancelled still yields true and notifies the tutorial.
    if (!co_await RunAsync(std::move(handler), run)) co_return;
    if (TutorialManager* tutorial = TutorialManager::ExistingInstance())
        tutorial->NotifyActionCompleted(TutorialActionType::CompleteCommission);
}

}  // namespace game
