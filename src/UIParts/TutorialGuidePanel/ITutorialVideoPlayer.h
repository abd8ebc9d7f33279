#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"

namespace game::platform {
class GameObject;
}

namespace game {

// What the guide panel needs of a movie player: load a clip by address, prepare it to its first
// picture and play it looping without sound into the panel's movie display.
class ITutorialVideoPlayer {
public:
    virtual ~ITutorialVideoPlayer() = default;
    // Throws when the clip cannot be loaded.
    virtual platform::Task<> LoadClipAsync(std::string address, platform::CancellationToken ct) = 0;
    virtual void ReleaseClip() = 0;
    // Starts preparing the loaded clip; IsPrepared or PrepareError tells the outcome later.
    virtual void Prepare() = 0;
    virtual bool IsPrepared() const = 0;
    virtual std::optional<std::string> PrepareError() const = 0;
    virtual void Play() = 0;
    // Stops and forgets the clip given to the player; the loaded clip stays.
    virtual void Stop() = 0;
};

// Makes the guide panel's player, drawing into the given display object: the platform's movie
// player unless another factory is set (tests).
class TutorialVideoPlayerFactory {
public:
    using Factory = std::unique_ptr<ITutorialVideoPlayer> (*)(platform::GameObject& display);
    static void Set(Factory factory) { s_factory = factory; }
    static std::unique_ptr<ITutorialVideoPlayer> Create(platform::GameObject& display);

private:
    static inline Factory s_factory = nullptr;
};

}  // namespace game
