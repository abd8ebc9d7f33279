#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Video/MovieDecoder.h"

namespace game::platform {

// Where a playing movie's sound goes. The player pushes converted samples ahead of time; the
// output plays them at its own pace. An output without a format is silent and takes nothing.
class IMovieAudioOutput {
public:
    virtual ~IMovieAudioOutput() = default;
    virtual std::optional<MovieAudioFormat> Format() const = 0;
    virtual void Push(const std::uint8_t* bytes, std::size_t size) = 0;
    // Pushed and not yet played.
    virtual std::size_t QueuedBytes() const = 0;
    // 0 to 1, on top of nothing: the movie's volume is its own.
    virtual void SetVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Drops what is queued (a stop or a rewind).
    virtual void Clear() = 0;
};

class MovieAudioOutput {
public:
    using Factory = std::function<std::unique_ptr<IMovieAudioOutput>()>;

    // The music channel of the sound device when the SDL_mixer backend plays (it takes the music
    // slot while it lives, so the paused music stays paused under it); a silent output otherwise.
    static std::unique_ptr<IMovieAudioOutput> Open();
    // Tests: what Open gives instead (none restores the device).
    static void SetFactory(Factory factory);
};

}  // namespace game::platform
