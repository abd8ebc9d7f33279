/*
 * Shows the staff roll through a new StaffPanelHandler, wrapping the caller's step in a callback
 * that accepts and ignores a token, and disposes the handler when the showing ends.
 */
#include "GameFlow/SubPanelHandlers/StaffRollPresenter.h"

#include <memory>

#include "GameFlow/SubPanelHandlers/StaffPanelHandler.h"
#include "Platform/Async/Finally.h"

namespace game {

platform::Task<> StaffRollPresenter::ShowAsync(bool isStoryClear, std::function<platform::Task<>()> onFadedOut,
                                               platform::CancellationToken ct) {
    StaffPanelHandler::FadedOutCallback callback;
    // An empty step leaves the callback empty too, so the handler's own test skips it.
    if (onFadedOut) callback = [onFadedOut](platform::CancellationToken) { return onFadedOut(); };
    auto handler = std::make_unique<StaffPanelHandler>(isStoryClear, std::move(callback));
    co_await platform::Finally(handler->ShowAsync(ct), [&] { handler->Dispose(); });
}

}  // namespace game
