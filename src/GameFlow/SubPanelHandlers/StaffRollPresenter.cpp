#include "GameFlow/SubPanelHandlers/StaffRollPresenter.h"

#include <exception>
#include <memory>

#include "GameFlow/SubPanelHandlers/StaffPanelHandler.h"

namespace game {

platform::Task<> StaffRollPresenter::ShowAsync(bool isStoryClear, std::function<platform::Task<>()> onFadedOut,
                                               platform::CancellationToken ct) {
    StaffPanelHandler::FadedOutCallback callback;
    if (onFadedOut) callback = [onFadedOut](platform::CancellationToken) { return onFadedOut(); };
    auto handler = std::make_unique<StaffPanelHandler>(isStoryClear, std::move(callback));
    std::exception_ptr error;
    try {
        co_await handler->ShowAsync(ct);
    } catch (...) {
        error = std::current_exception();
    }
    handler->Dispose();
    if (error) std::rethrow_exception(error);
}

}  // namespace game
