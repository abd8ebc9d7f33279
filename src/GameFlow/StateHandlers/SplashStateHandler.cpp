/*
 * Shows the splash panel and then drives the flow on to Initialize from within EnterAsync, so
 * entering completes only after that transition has been awaited. ExitAsync removes the panel
 * under the same name it was shown with.
 */
#include "GameFlow/StateHandlers/SplashStateHandler.h"

#include "GameFlow/GameFlowManager.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/SplashPanel/SplashPanelView.h"

namespace game {

platform::Task<> SplashStateHandler::EnterAsync(GameStateContextPtr, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    const std::string name(PanelNames::Splash);
    SplashPanelView* view = nullptr;
    if (PanelManager* panels = PanelManager::Instance())
        view = co_await panels->ShowPanelAsync<SplashPanelView>(name, PanelCatalog::TemplateAddress(name),
                                                                CanvasType::Main, ct);
    // Only a weak reference is kept, so this handler does not own the panel; without a view it is
    // empty.
    _splashView = view ? view->Ref<SplashPanelView>() : platform::WeakRef<SplashPanelView>();

    if (view && _splashData && !_splashData->Logos.empty()) {
        co_await view->PlaySplashSequenceAsync(*_splashData, ct);
        // Stops the transition if cancellation came while the logos played and the sequence
        // returned normally.
        ct.ThrowIfCancellationRequested();
    }
    // No fade between the two: the start-up's loading panel simply replaces the splash.
    co_await GameFlowManager::Instance().TransitionAsync(GameState::Initialize, nullptr, nullptr, ct);
}

platform::Task<> SplashStateHandler::ExitAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (PanelManager* panels = PanelManager::Instance())
        co_await panels->DestroyPanelAsync(std::string(PanelNames::Splash), ct);
    _splashView.Reset();
}

}  // namespace game
