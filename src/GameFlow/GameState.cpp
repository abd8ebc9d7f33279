/*
 * Gives a GameState its own identifier as a string literal; the switch has no default, so a value
 * outside the enumerators, such as one cast from a stray integer, ends at "Unknown", never at
 * null.
 */
#include "GameFlow/GameState.h"

namespace game {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::None: return "None";
        case GameState::Splash: return "Splash";
        case GameState::Initialize: return "Initialize";
        case GameState::Title: return "Title";
        case GameState::Loading: return "Loading";
        case GameState::StoryStage: return "StoryStage";
        case GameState::TutorialStage: return "TutorialStage";
        case GameState::Main: return "Main";
        case GameState::Building: return "Building";
        case GameState::Streaming: return "Streaming";
    }
    return "Unknown";
}

}  // namespace game
