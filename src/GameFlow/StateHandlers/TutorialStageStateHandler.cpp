/*
 * Forwards its entry to the main screen with an empty context and no transition config; leaving
 * needs no clean-up.
 */
#include "GameFlow/StateHandlers/TutorialStageStateHandler.h"

#include "GameFlow/GameFlowManager.h"

namespace game {

platform::Task<> TutorialStageStateHandler::EnterAsync(GameStateContextPtr, platform::CancellationToken ct) {
    co_await GameFlowManager::Instance().GoToMainAsync(GameStateContextPtr{}, nullptr, ct);
}

platform::Task<> TutorialStageStateHandler::ExitAsync(platform::CancellationToken) { co_return; }

}  // namespace game
