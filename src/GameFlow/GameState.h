#pragma once

#include <cstdint>

namespace game {

// The top-level states of the game; exactly one is current at any time.
enum class GameState : std::int32_t {
    None = 0,
    Splash = 1,
    Initialize = 2,
    Title = 3,
    Loading = 4,
    StoryStage = 5,
    TutorialStage = 6,
    Main = 7,
    Building = 8,
    Streaming = 9,
};

// How the loading state starts a game.
enum class GameStartType : std::int32_t {
    None = 0,
    NewGame = 1,
    Continue = 2,
};

const char* ToString(GameState state);

}  // namespace game
