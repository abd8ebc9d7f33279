#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Video/MovieAudioOutput.h"

namespace game::platform {

// The speaker of a video player: holds the movie's volume and, while a movie plays through it,
// the audio output (the music channel of the sound device, or silence).
class VideoAudioSource : public Component {
public:
    float Volume() const { return _volume; }
    // 0 to 1; applies at once to a sounding movie.
    void SetVolume(float volume);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    // 0 is flat (the only way a movie sounds here); kept for templates that set it.
    void SetSpatialBlend(float value) { _spatialBlend = value; }

    // Opens the output; the format the player converts to, none when the output is silent.
    std::optional<MovieAudioFormat> StartOutput();
    void Push(const std::vector<std::uint8_t>& bytes);
    std::size_t QueuedBytes() const;
    void SetPaused(bool paused);
    // Silences and closes the output, so the music slot is free again.
    void Stop();
    bool IsPlaying() const { return _output != nullptr; }

protected:
    void OnDestroy() override { Stop(); }

private:
    std::unique_ptr<IMovieAudioOutput> _output;
    float _volume = 1.0f;
    float _spatialBlend = 0.0f;
    bool _playOnAwake = true;
};

}  // namespace game::platform
