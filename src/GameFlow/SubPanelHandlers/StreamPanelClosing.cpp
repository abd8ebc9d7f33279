/*
 * Takes a stream screen's panel down, either awaited with the subscriptions released afterwards,
 * or merely started when a failure leaves nobody to wait for it.
 */
#include "GameFlow/SubPanelHandlers/StreamPanelClosing.h"

#include "Platform/Async/Forget.h"
#include "UI/PanelSystem/PanelManager.h"

namespace game {

platform::Task<> StreamPanelClosing::DestroyPanelAndReleaseAsync(std::string panelName, bool panelShown,
                                                                 platform::LivenessToken alive,
                                                                 platform::CompositeDisposable* subscriptions) {
    PanelManager* panels = PanelManager::ExistingInstance();
    if (panelShown && panels) co_await panels->DestroyPanelAsync(panelName, {});
    // The handler may have gone during the wait, and the subscriptions with it, so liveness is
    // tested before the pointer is used.
    if (!alive || !subscriptions) co_return;
    subscriptions->Dispose();
}

void StreamPanelClosing::DestroyPanelAfterFailure(std::string panelName, bool panelShown) {
    if (!panelShown) return;
    if (PanelManager* panels = PanelManager::ExistingInstance()) platform::Forget(panels->DestroyPanelAsync(panelName, {}));
}

}  // namespace game
