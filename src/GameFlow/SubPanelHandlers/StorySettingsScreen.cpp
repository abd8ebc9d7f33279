#include "GameFlow/SubPanelHandlers/StorySettingsScreen.h"

#include <exception>
#include <memory>

#include "GameFlow/SubPanelHandlers/SettingPanelHandler.h"

namespace game {

platform::Task<> StorySettingsScreen::ShowAsync(platform::CancellationToken ct) {
    auto handler = std::make_unique<SettingPanelHandler>(CanvasType::PopUp);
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
