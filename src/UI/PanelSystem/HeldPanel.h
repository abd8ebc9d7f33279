#pragma once
// A handler's hold on the one panel it shows. Letting go of the view comes first, so a second close
// (a dispose after a close, a close during a teardown) never destroys the panel twice.
#include <string>
#include <utility>

#include "Platform/Async/Forget.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/ObjectRef.h"
#include "UI/PanelSystem/PanelManager.h"

namespace game {

template <class View>
void DestroyHeldPanel(platform::WeakRef<View>& view, std::string panelName) {
    if (!view) return;
    view.Reset();
    if (PanelManager* panels = PanelManager::ExistingInstance())
        platform::Forget(panels->DestroyPanelAsync(std::move(panelName), {}));
}

// Awaited at once by the view's owner, so the reference outlives the start of the destruction.
template <class View>
platform::Task<> DestroyHeldPanelAsync(platform::WeakRef<View>& view, std::string panelName) {
    if (!view) co_return;
    view.Reset();
    if (PanelManager* panels = PanelManager::ExistingInstance())
        co_await panels->DestroyPanelAsync(std::move(panelName), {});
}

}  // namespace game
