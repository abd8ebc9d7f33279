#include "GameFlow/SubPanelHandlers/LoadPanelHandler.h"

#include "GameFlow/GameFlowManager.h"
#include "Platform/Async/Forget.h"

namespace game {

LoadPanelHandler::LoadPanelHandler(SaveDataStore* saves) : _presenter(&LoadPanelHandler::ContinueGame, saves) {}

platform::Task<bool> LoadPanelHandler::ShowAsync(platform::CancellationToken ct) {
    co_return co_await _presenter.ShowAsync(std::move(ct));
}

void LoadPanelHandler::ContinueGame(std::int32_t slotNumber) {
    GameFlowManager& flow = GameFlowManager::Instance();
    // Its failures belong to the flow; the load screen is already closing.
    platform::Forget(flow.ContinueGameAsync(slotNumber, flow.ApplicationCancellationToken()));
}

}  // namespace game
