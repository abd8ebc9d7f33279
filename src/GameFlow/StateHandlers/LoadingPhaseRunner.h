#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/ObjectRef.h"

namespace game {

class LoadingPanelView;

// The phases of a start-up behind the loading panel: each shows its message and the start of its share
// of the bar, the bar creeps while the work runs, and it reaches the share's end once the work is done.
class LoadingPhaseRunner {
public:
    using Work = std::function<platform::Task<>(platform::CancellationToken)>;

    static constexpr float CreepStep = 0.01f;
    static constexpr double CreepInterval = 0.3;

    static platform::Task<> RunAsync(platform::WeakRef<LoadingPanelView> view, std::string message, float startProgress,
                                     float endProgress, Work work, platform::CancellationToken ct);
    static void Show(const platform::WeakRef<LoadingPanelView>& view, std::string_view message, float progress);

private:
    static platform::Task<> UpdateProgressWhileLoadingAsync(platform::WeakRef<LoadingPanelView> view,
                                                            std::string message, float startProgress, float maxProgress,
                                                            float progressPerSecond, platform::CancellationToken ct);
};

}  // namespace game
