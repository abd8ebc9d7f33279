/*
 * Plays the fades around a change of game state. GetConfig gives the setting for a pair of states,
 * and FadeOutAsync and FadeInAsync take such a setting; both go through FadeAsync, which runs one
 * fade at a time and picks the global cover or the frame's overlay by layer. The cover panel is
 * made by a global fade-out that finds none and is held by weak reference for later fades. A
 * cancelled fade is uncovered at once before the cancellation reaches the caller.
 */
#include "GameFlow/Transition/TransitionService.h"

#include <memory>

#include "Platform/Scene/GameObject.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/GlobalFade/GlobalFadeView.h"

namespace game {

namespace {

std::unique_ptr<TransitionService>& InstanceSlot() {
    static std::unique_ptr<TransitionService> instance;
    return instance;
}

// Kept outside the instance, so a source can be set before the service exists and survives
// ResetInstance.
std::function<IBaseFrameFadeView*()>& BaseFrameViewSource() {
    static std::function<IBaseFrameFadeView*()> source;
    return source;
}

}  // namespace

TransitionService& TransitionService::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<TransitionService>();
    return *slot;
}

TransitionService* TransitionService::ExistingInstance() { return InstanceSlot().get(); }

void TransitionService::ResetInstance() { InstanceSlot().reset(); }

void TransitionService::SetBaseFrameViewSource(std::function<IBaseFrameFadeView*()> source) {
    BaseFrameViewSource() = std::move(source);
}

TransitionService::TransitionService() {
    using S = GameState;
    using C = StateTransitionConfig;
    // The key is an ordered pair, so each direction needs its own row. NoFade has to be written
    // out as well, because GetConfig gives a pair without a row a full global fade.
    _configs[{S::None, S::Splash}] = C::NoFade();
    _configs[{S::Splash, S::Initialize}] = C::NoFade();
    _configs[{S::Main, S::Building}] = C::BaseFrameFade(true);
    _configs[{S::Building, S::Main}] = C::BaseFrameFade(true);
    _configs[{S::Loading, S::Main}] = C::NoFade();
    _configs[{S::Loading, S::StoryStage}] = C::GlobalFade();
    _configs[{S::Main, S::StoryStage}] = C::GlobalFade();
    _configs[{S::StoryStage, S::Main}] = C::GlobalFade();
    _configs[{S::Main, S::Title}] = C::GlobalFade();
    _configs[{S::Building, S::Title}] = C::GlobalFade();
    _configs[{S::Streaming, S::Title}] = C::GlobalFade();
    _configs[{S::Splash, S::Title}] = C::NoFade();
    _configs[{S::Initialize, S::Title}] = C::GlobalFade();
    _configs[{S::Title, S::Loading}] = C::GlobalFadeOut();
    _configs[{S::Main, S::Streaming}] = C::GlobalFadeOut();
    _configs[{S::Streaming, S::Main}] = C::GlobalFade();
}

// Fades still waiting see this and end as cancelled instead of using a destroyed service.
TransitionService::~TransitionService() { _liveness.Invalidate(); }

StateTransitionConfigPtr TransitionService::GetConfig(GameState from, GameState to) const {
    // Hands out the table's own object, not a copy: changing it would change every later
    // transition of that pair. Building to StoryStage, for example, has no row and gets a new
    // GlobalFade.
    if (auto it = _configs.find({from, to}); it != _configs.end()) return it->second;
    return StateTransitionConfig::GlobalFade();
}

platform::Task<> TransitionService::FadeOutAsync(StateTransitionConfigPtr config, platform::CancellationToken ct) {
    return FadeAsync(std::move(config), true, std::move(ct));
}

platform::Task<> TransitionService::FadeInAsync(StateTransitionConfigPtr config, platform::CancellationToken ct) {
    return FadeAsync(std::move(config), false, std::move(ct));
}

platform::Task<> TransitionService::FadeAsync(StateTransitionConfigPtr config, bool fadeOut,
                                              platform::CancellationToken ct) {
    // Returns before the gate, so a transition without a fade does not wait for one that is
    // running.
    if (!config || config->FadeLayer == FadeLayer::None) co_return;
    const platform::LivenessToken alive = _liveness.Token();
    // The lease is held to the end of this coroutine, so the next fade starts only after this one
    // has finished or been uncovered. A cancellation thrown by this wait is outside the try and
    // uncovers nothing, as this fade has not begun.
    auto lease = co_await _fadeGate.WaitAsync(ct);
    if (!alive) throw platform::OperationCanceledException();
    const std::optional<float> given = fadeOut ? config->FadeOutDuration : config->FadeInDuration;
    // With FadeOutDuration unset and FadeInDuration 0.5, the fade-out takes DefaultFadeDuration
    // and the fade-in 0.5.
    const float duration = given.value_or(DefaultFadeDuration);
    const FadeLayer layer = config->FadeLayer;
    bool canceled = false;
    try {
        if (layer == FadeLayer::Global) {
            if (fadeOut) {
                co_await FadeGlobalOutAsync(duration, ct);
            } else {
                co_await FadeGlobalInAsync(duration, ct);
            }
        } else if (layer == FadeLayer::BaseFrame) {
            co_await FadeBaseFrameAsync(fadeOut, duration, ct);
        }
    } catch (const platform::OperationCanceledException&) {
        // Only noted here, because the uncovering uses members and must come after the liveness
        // check below.
        canceled = true;
    }
    if (!alive) throw platform::OperationCanceledException();
    if (canceled) {
        // Never leave the screen covered, or input blocked, behind a cancelled fade.
        UncoverImmediately(layer);
        throw platform::OperationCanceledException();
    }
}

// Returns the cover if it can still be used, and otherwise drops the reference so that the next
// fade-out makes a new one. With requirePanel the panel manager must still list the panel; without
// it, a view that still exists is enough.
GlobalFadeView* TransitionService::LiveGlobalFadeView(bool requirePanel) {
    GlobalFadeView* view = _globalFadeView.Get();
    if (view && requirePanel) {
        PanelManager* panels = PanelManager::ExistingInstance();
        if (!panels || !panels->HasPanel(GlobalFadePanelName)) view = nullptr;
    }
    // An object queued for destruction can still be reached, but a fade on it would be cut off.
    if (view && view->GetGameObject().IsPendingDestroy()) view = nullptr;
    if (!view) _globalFadeView.Reset();
    return view;
}

platform::Task<> TransitionService::FadeGlobalOutAsync(float duration, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    PanelManager* panels = PanelManager::ExistingInstance();
    // Without a panel manager there is nothing to cover with, and the transition goes on without a
    // fade.
    if (!panels) co_return;
    GlobalFadeView* view = LiveGlobalFadeView(true);
    if (!view) {
        const platform::LivenessToken alive = _liveness.Token();
        view = co_await panels->ShowPanelAsync<GlobalFadeView>(
            GlobalFadePanelName, PanelCatalog::TemplateAddress(GlobalFadePanelName), CanvasType::Transition, ct);
        // The new view cannot be stored in a service that is gone; FadeAsync makes its own check
        // next and reports the cancellation.
        if (!alive) co_return;
        if (view) {
            _globalFadeView = view->Ref<GlobalFadeView>();
            // A new cover starts out clear, so that the fade-out below runs from the visible
            // screen.
            view->SetFadeInImmediate();
        }
    }
    if (view) co_await view->FadeOutAsync(ct, duration);
}

platform::Task<> TransitionService::FadeGlobalInAsync(float duration, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    GlobalFadeView* view = LiveGlobalFadeView(false);
    if (!view) co_return;  // a fade-in never makes the cover
    co_await view->FadeInAsync(ct, duration);
}

IBaseFrameFadeView* TransitionService::FindBaseFrameView() {
    if (auto& source = BaseFrameViewSource()) {
        // A source that returns null falls through to the panel manager, just as an unset source
        // does.
        if (IBaseFrameFadeView* view = source()) return view;
    }
    PanelManager* panels = PanelManager::ExistingInstance();
    return panels ? panels->GetPanel<IBaseFrameFadeView>(BaseFramePanelName) : nullptr;
}

platform::Task<> TransitionService::FadeBaseFrameAsync(bool fadeOut, float duration, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // Looked up anew for each fade, since the frame panel may have been replaced between fade-out
    // and fade-in. No frame means no fade.
    IBaseFrameFadeView* view = FindBaseFrameView();
    if (!view) co_return;
    if (fadeOut) {
        co_await view->FadeOutAsync(ct, duration);
    } else {
        co_await view->FadeInAsync(ct, duration);
    }
}

void TransitionService::UncoverImmediately(FadeLayer layer) {
    if (layer == FadeLayer::Global) {
        if (GlobalFadeView* view = LiveGlobalFadeView(false)) view->SetFadeInImmediate();
    } else if (layer == FadeLayer::BaseFrame) {
        if (IBaseFrameFadeView* view = FindBaseFrameView()) view->SetFadeInImmediate();
    }
}

// Only forgets the cover and does not destroy it. Until a global fade-out shows the panel again,
// global fade-ins do nothing.
void TransitionService::ClearGlobalFadeView() { _globalFadeView.Reset(); }

}  // namespace game
