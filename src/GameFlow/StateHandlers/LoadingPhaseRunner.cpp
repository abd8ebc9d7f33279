#include "GameFlow/StateHandlers/LoadingPhaseRunner.h"

#include <algorithm>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Localization/LocalizationHelper.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"

namespace game {

platform::Task<> LoadingPhaseRunner::RunAsync(platform::WeakRef<LoadingPanelView> view, std::string message,
                                              float startProgress, float endProgress, Work work,
                                              platform::CancellationToken ct) {
    Show(view, message, startProgress);
    auto creep = platform::CancellationTokenSource::CreateLinked(ct);
    platform::Forget(
        UpdateProgressWhileLoadingAsync(view, message, startProgress, endProgress - CreepStep, CreepStep, creep.Token()));
    co_await platform::Finally([&] { return work(ct); }, [&] { creep.Cancel(); });
    Show(view, message, endProgress);
}

void LoadingPhaseRunner::Show(const platform::WeakRef<LoadingPanelView>& view, std::string_view message,
                              float progress) {
    if (LoadingPanelView* panel = view.Get()) {
        panel->SetProgress(progress);
        // Looked up at every step: the saved language is chosen while the bar runs.
        panel->SetLoadingMessage(LocalizationHelper::UiText(message));
    }
}

// One step per wait, whatever its length: the bar creeps by the step every interval.
platform::Task<> LoadingPhaseRunner::UpdateProgressWhileLoadingAsync(platform::WeakRef<LoadingPanelView> view,
                                                                     std::string message, float startProgress,
                                                                     float maxProgress, float progressPerSecond,
                                                                     platform::CancellationToken ct) {
    try {
        float current = startProgress;
        while (current < maxProgress) {
            co_await platform::Delay(CreepInterval, ct);
            current = std::min(current + progressPerSecond, maxProgress);
            Show(view, message, current);
        }
    } catch (...) {
        // The creep is only decoration: its end, however it comes, is quiet.
    }
}

}  // namespace game
