#include "UIParts/ConfirmPanel/ConfirmDialog.h"

#include <exception>
#include <string>
#include <utility>

#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"

namespace game {

platform::Task<bool> AskConfirmAsync(PanelParameterPtr texts, platform::CancellationToken ct) {
    const std::string name(PanelNames::Confirm);
    std::exception_ptr error;
    bool answer = false;
    try {
        if (PanelManager* panels = PanelManager::Instance()) {
            ConfirmPanelView* dialog = co_await panels->ShowPanelAsync<ConfirmPanelView>(
                name, PanelCatalog::TemplateAddress(PanelNames::Confirm), CanvasType::PopUp, ct, std::move(texts));
            if (dialog) answer = co_await dialog->WaitForResultAsync(ct);
        }
    } catch (...) {
        error = std::current_exception();
    }
    PanelManager* panels = PanelManager::ExistingInstance();
    if (panels && panels->HasPanel(name)) co_await panels->DestroyPanelAsync(name, {});
    if (error) std::rethrow_exception(error);
    co_return answer;
}

}  // namespace game
