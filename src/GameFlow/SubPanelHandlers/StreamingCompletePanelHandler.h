#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class Random;
}

namespace game {

class StreamingCompleteModel;
class StreamingCompletePanelView;
struct StreamingFinalResult;

// The result screen after a stream: builds the result (which stores the archive entry and a
// possible unlock at once), shows and reveals it, and on close applies the rewards, fades out,
// gives the world back its residents and cursor and returns the music to the main theme.
class StreamingCompletePanelHandler {
public:
    static constexpr const char* PanelName = "StreamingCompletePanel";
    static constexpr const char* MainBgm = "Audio/BGM/BGM_Main";

    // What the close asks of the world; each step is skipped when none is set. The world's
    // controller fills these in where it is built.
    struct WorldHooks {
        std::function<platform::Task<>()> EndAudienceAsync;
        std::function<void()> ShowAllResidents;
        std::function<void()> ShowTileCursor;
    };
    static void SetWorldHooks(WorldHooks hooks);
    static void ClearWorldHooks() { SetWorldHooks({}); }

    explicit StreamingCompletePanelHandler(platform::Random* random = nullptr);
    ~StreamingCompletePanelHandler();

    // Ends after the music is back; a failure or cancellation is passed on after cleaning up.
    platform::Task<> ShowAsync(StreamingFinalResult result, platform::CancellationToken ct);
    void Dispose();

    StreamingCompleteModel* Model() const { return _model.get(); }
    StreamingCompletePanelView* View() const;
    bool IsActive() const { return _isActive; }
    bool IsAnimating() const { return _isAnimating; }
    bool RewardsApplied() const { return _rewardsApplied; }

private:
    void ApplyRewardsOnce();
    void SetupCommentIcons();
    void BindEvents();
    void OnClose();
    platform::Task<> CloseAsync(platform::CancellationToken ct);

    platform::Random* _random;
    platform::WeakRef<StreamingCompletePanelView> _view;
    std::unique_ptr<StreamingCompleteModel> _model;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    platform::CompletionSource<void> _closeTcs;
    platform::CancellationToken _token;
    bool _isActive = false;
    bool _isAnimating = false;
    bool _rewardsApplied = false;
    std::optional<platform::CancellationTokenSource> _animationCts;
    platform::Liveness _liveness;
};

}  // namespace game
