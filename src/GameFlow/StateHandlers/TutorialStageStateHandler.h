#pragma once

#include "GameFlow/IStateHandler.h"

namespace game {

// The tutorial stage shows nothing of its own: its entry goes straight on to the main screen.
class TutorialStageStateHandler : public IStateHandler {
public:
    GameState State() const override { return GameState::TutorialStage; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override;
    platform::Task<> ExitAsync(platform::CancellationToken ct) override;
};

}  // namespace game
