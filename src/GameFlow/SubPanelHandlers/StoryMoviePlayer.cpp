#include "GameFlow/SubPanelHandlers/StoryMoviePlayer.h"

#include "Manager/VideoManager.h"

namespace game {

namespace {

VideoManager::Callback Adapt(IStoryMoviePlayer::Step step) {
    if (!step) return {};
    return [step = std::move(step)](platform::CancellationToken) { return step(); };
}

}  // namespace

platform::Task<> StoryMoviePlayer::PlayAsync(std::string videoAddress, Step onFadedOut, Step onBeforeFadeIn,
                                             platform::CancellationToken ct) {
    VideoManager* videos = VideoManager::Instance();
    if (!videos) {
        // No scene to play in (the game is closing): the steps still run, so the story goes on.
        if (onFadedOut) co_await onFadedOut();
        if (onBeforeFadeIn) co_await onBeforeFadeIn();
        co_return;
    }
    co_await videos->PlayAsync(std::move(videoAddress), Adapt(std::move(onFadedOut)), Adapt(std::move(onBeforeFadeIn)),
                               std::move(ct));
}

void StoryMoviePlayer::Skip() {
    if (VideoManager* videos = VideoManager::ExistingInstance()) videos->Skip();
}

}  // namespace game
