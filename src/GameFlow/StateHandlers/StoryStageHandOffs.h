#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game {

// The screens the story stage hands over to, which live elsewhere: the full-screen movie, the
// staff roll and the settings screen. Each is a small interface set at start-up by its owner;
// until one is set, a headless stand-in logs the hand-off and goes on as if the screen had run.
class IStoryMoviePlayer {
public:
    using Step = std::function<platform::Task<>()>;
    virtual ~IStoryMoviePlayer() = default;
    // Fades out, runs `onFadedOut`, plays the movie, runs `onBeforeFadeIn`, fades in; either step may be empty.
    virtual platform::Task<> PlayAsync(std::string videoAddress, Step onFadedOut, Step onBeforeFadeIn,
                                       platform::CancellationToken ct) = 0;
    // Skips the running movie once skipping is allowed.
    virtual void Skip() = 0;
};

class IStaffRollPresenter {
public:
    virtual ~IStaffRollPresenter() = default;
    // Shows the credits; `onFadedOut` runs once the roll has darkened the screen at its end.
    virtual platform::Task<> ShowAsync(bool isStoryClear, std::function<platform::Task<>()> onFadedOut,
                                       platform::CancellationToken ct) = 0;
};

class IStorySettingsScreen {
public:
    virtual ~IStorySettingsScreen() = default;
    // Shows the settings screen on the pop-up layer and ends when it has closed.
    virtual platform::Task<> ShowAsync(platform::CancellationToken ct) = 0;
};

class StoryStageHandOffs {
public:
    // None for the movie player makes episodes end without their movies, as when the game quits.
    static void SetMoviePlayer(std::shared_ptr<IStoryMoviePlayer> player);
    static void SetStaffRoll(std::shared_ptr<IStaffRollPresenter> presenter);
    static void SetSettingsScreen(std::shared_ptr<IStorySettingsScreen> screen);
    // Back to the headless stand-ins.
    static void Reset();

    static IStoryMoviePlayer* MoviePlayer();
    static IStaffRollPresenter& StaffRoll();
    static IStorySettingsScreen& SettingsScreen();
};

}  // namespace game
