#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "GameFlow/GameState.h"
#include "GameFlow/Transition/IBaseFrameFadeView.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "Platform/Async/AsyncGate.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/ObjectRef.h"

namespace game {

class GlobalFadeView;

// The fades between states: the setting of each pair of states (a global fade for pairs it does
// not list) and the fades of the full-screen cover and of the frame's overlay, one at a time.
// A cancelled fade uncovers its layer at once before the cancellation reaches the caller.
class TransitionService {
public:
    static constexpr float DefaultFadeDuration = 0.3f;
    static constexpr const char* GlobalFadePanelName = "GlobalFade";
    static constexpr const char* BaseFramePanelName = "BaseFrame";

    static TransitionService& Instance();
    static TransitionService* ExistingInstance();
    static void ResetInstance();

    TransitionService();
    ~TransitionService();
    TransitionService(const TransitionService&) = delete;
    TransitionService& operator=(const TransitionService&) = delete;

    // The table's record for a listed pair (the same one each time), else a new global fade.
    StateTransitionConfigPtr GetConfig(GameState from, GameState to) const;
    bool IsListed(GameState from, GameState to) const { return _configs.contains({from, to}); }

    platform::Task<> FadeOutAsync(StateTransitionConfigPtr config, platform::CancellationToken ct);
    platform::Task<> FadeInAsync(StateTransitionConfigPtr config, platform::CancellationToken ct);
    // Uncovers the layer at once and lets input through.
    void UncoverImmediately(FadeLayer layer);
    // Forgets the cover's view without touching its panel (its panel was destroyed).
    void ClearGlobalFadeView();
    GlobalFadeView* CurrentGlobalFadeView() const { return _globalFadeView.Get(); }

    // Where the frame's overlay is found before the "BaseFrame" panel is asked: the map's field
    // manager registers the frame it shows.
    static void SetBaseFrameViewSource(std::function<IBaseFrameFadeView*()> source);

private:
    platform::Task<> FadeAsync(StateTransitionConfigPtr config, bool fadeOut, platform::CancellationToken ct);
    platform::Task<> FadeGlobalOutAsync(float duration, platform::CancellationToken ct);
    platform::Task<> FadeGlobalInAsync(float duration, platform::CancellationToken ct);
    platform::Task<> FadeBaseFrameAsync(bool fadeOut, float duration, platform::CancellationToken ct);
    static IBaseFrameFadeView* FindBaseFrameView();
    // The remembered cover when its object and its panel still exist; else forgotten.
    GlobalFadeView* LiveGlobalFadeView(bool requirePanel);

    platform::WeakRef<GlobalFadeView> _globalFadeView;
    platform::AsyncGate _fadeGate;
    std::map<std::pair<GameState, GameState>, StateTransitionConfigPtr> _configs;
    // A fade still waiting when the service goes (a reset mid-transition) looks here after each
    // wait and then leaves the service alone.
    platform::Liveness _liveness;
};

}  // namespace game
