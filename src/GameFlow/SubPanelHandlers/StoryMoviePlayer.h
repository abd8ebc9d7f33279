#pragma once

#include "GameFlow/StateHandlers/StoryStageHandOffs.h"

namespace game {

// The story stage's way to its movies: the scene's video manager plays them behind the fade.
class StoryMoviePlayer final : public IStoryMoviePlayer {
public:
    platform::Task<> PlayAsync(std::string videoAddress, Step onFadedOut, Step onBeforeFadeIn,
                               platform::CancellationToken ct) override;
    void Skip() override;
};

}  // namespace game
