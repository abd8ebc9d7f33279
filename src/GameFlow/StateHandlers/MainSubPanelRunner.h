#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "GameFlow/ISubPanelHandler.h"
#include "GameFlow/SubPanelRegistry.h"
#include "Platform/Async/AsyncGate.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Repository/Stores/CommissionCompletedData.h"

namespace game {

class CalendarModel;

// The main screen's sub-panels, one at a time: the menu's panels, the mental break and the
// commission completion. It keeps the open flag, the gate and each panel's cancellation; a break
// or a completion that comes while one is open waits for it to close.
class MainSubPanelRunner {
public:
    // What the runner asks of the main screen around a panel.
    struct Host {
        std::function<bool()> isEntered;
        // False once the entry was cancelled or released: nothing is resumed or reopened then.
        std::function<bool()> isEntryLive;
        std::function<platform::CancellationToken()> entryToken;
        std::function<CalendarModel*()> calendar;
        std::function<void()> hideCursorPanels;
        std::function<bool()> isMenuActive;
        std::function<void(bool isMenuActive, bool isSubPanelOpen)> setMenuButtonInputMode;
        std::function<void()> updateInputGuides;
        // Once no panel is open any more after a close.
        std::function<void()> afterAllClosed;
    };

    explicit MainSubPanelRunner(Host host);
    ~MainSubPanelRunner();
    MainSubPanelRunner(const MainSubPanelRunner&) = delete;
    MainSubPanelRunner& operator=(const MainSubPanelRunner&) = delete;

    // Not awaited by its callers. A request while one is open is dropped; a kind with no handler
    // is logged and leaves the screen as it is.
    void Open(SubPanelKind kind, bool assumeTimeWasRunning);
    platform::Task<> ShowAsync(SubPanelKind kind, bool assumeTimeWasRunning);
    platform::Task<> ShowProjectCompleteAsync(CommissionCompletedData data);
    void OnMentalBreakTriggered();
    void OnCommissionCompleted(const CommissionCompletedData& data);

    // A screen over the menu that takes no gate and no cancellation of its own (the clear screens):
    // it counts as open, holds world time as it found it, and closes like any sub-panel, so a
    // break or a completion that came meanwhile is shown right after.
    platform::Task<> ShowUngatedAsync(std::shared_ptr<ISubPanelHandler> handler, platform::CancellationToken ct);
    void SetOpen(bool open) { _isOpen = open; }
    bool IsOpen() const { return _isOpen; }
    bool IsMentalBreakPending() const { return _mentalBreakPending; }
    // A panel closed in this frame: the key press that closed it is spent (Escape both closes a
    // panel and opens the system menu).
    bool ClosedThisFrame() const;
    ISubPanelHandler* CurrentHandler() const { return _currentSubHandler.get(); }
    std::optional<SubPanelKind> CurrentKind() const { return _currentKind; }

    // The entry is left: the open panel is cancelled and dropped, nothing waits any more.
    void Release();

private:
    struct Run {
        std::optional<SubPanelKind> kind;
        bool managesWorldTime = false;
        bool assumeTimeWasRunning = false;
        const char* what = "";
    };
    std::shared_ptr<ISubPanelHandler> CreateHandler(SubPanelKind kind) const;
    // True when it was shown and closed here (not refused, the runner not dropped meanwhile).
    platform::Task<bool> RunAsync(std::shared_ptr<ISubPanelHandler> handler, Run run);
    void RunClosingSteps();
    void CleanupCurrentHandler();

    Host _host;
    bool _isOpen = false;
    std::uint64_t _closedFrame = 0;
    platform::AsyncGate _subPanelGate;
    std::shared_ptr<platform::CancellationTokenSource> _subPanelCts;
    bool _mentalBreakPending = false;
    // Completions that came while a sub-panel was open, shown in turn once it closes.
    std::vector<CommissionCompletedData> _pendingCompletions;
    std::shared_ptr<ISubPanelHandler> _currentSubHandler;
    std::optional<SubPanelKind> _currentKind;
    // Detached runs check it after each wait: the main screen may drop the runner meanwhile.
    platform::Liveness _liveness;
};

}  // namespace game
