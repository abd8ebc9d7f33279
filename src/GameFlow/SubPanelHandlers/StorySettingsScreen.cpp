/*
 * Runs one settings showing to its end; the coroutine frame owns the handler, so it outlives both
 * the awaited task and its cleanup.
 */
#include "GameFlow/SubPanelHandlers/StorySettingsScreen.h"

#include <memory>

#include "GameFlow/SubPanelHandlers/SettingPanelHandler.h"
#include "Platform/Async/Finally.h"

namespace game {

platform::Task<> StorySettingsScreen::ShowAsync(platform::CancellationToken ct) {
    auto handler = std::make_unique<SettingPanelHandler>(CanvasType::PopUp);
    co_await platform::Finally(handler->ShowAsync(ct), [&] { handler->Dispose(); });
}

}  // namespace game
