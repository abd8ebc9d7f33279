/*
 * Runs one question from start to finish: it shows the panel, waits for the answer and destroys
 * the panel, with the removal in a second step that runs however the first one ends.
 */
#include "UIParts/ConfirmPanel/ConfirmDialog.h"

#include <string>
#include <utility>

#include "Platform/Async/Finally.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"

namespace game {

platform::Task<bool> AskConfirmAsync(PanelParameterPtr texts, platform::CancellationToken ct) {
    const std::string name(PanelNames::Confirm);
    // Written by reference from the first step, so it stays false when no dialog came up.
    bool answer = false;
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            if (PanelManager* panels = PanelManager::Instance()) {
                // Nothing behind a question moves: neither the map's camera nor its cursor.
                ConfirmPanelView* dialog = co_await panels->ShowPanelAsync<ConfirmPanelView>(
                    name, PanelCatalog::TemplateAddress(PanelNames::Confirm), CanvasType::PopUp, false, ct, std::move(texts));
                if (dialog) answer = co_await dialog->WaitForResultAsync(ct);
            }
        },
        [&]() -> platform::Task<> {
            PanelManager* panels = PanelManager::ExistingInstance();
            // Passes an empty token instead of ct, because a cancelled caller must not stop the
            // removal as well.
            if (panels && panels->HasPanel(name)) co_await panels->DestroyPanelAsync(name, {});
        });
    co_return answer;
}

}  // namespace game
