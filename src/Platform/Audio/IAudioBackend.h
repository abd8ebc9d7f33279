#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game::platform {

enum class AudioChannel { Bgm, Se, Voice };

// How one play request sounds. The audio manager owns the rest (volumes, fades, delays).
struct AudioPlayOptions {
    float volumeRate = 1.0f;    // 0..1, on top of the master and channel volumes
    float delaySeconds = 0.0f;  // unscaled frame time before the sound starts
    float pitch = 1.0f;         // kept for callers; the SDL_mixer backend plays clips at their own pitch
    bool loop = false;
    bool allowDuplicate = false;  // music: restart even when this path is already the music
    float fadeInSeconds = 0.0f;
    std::function<void()> onComplete;  // the sound played to its end (never for a loop or a stop)

    static AudioPlayOptions Looping() {
        AudioPlayOptions options;
        options.loop = true;
        return options;
    }
};

// A decoded or streamable sound held by a backend.
class AudioClip {
public:
    virtual ~AudioClip() = default;
};

// One sound playing in a backend; 0 means none.
using AudioVoiceId = std::uint64_t;

// What a sound device does; the audio manager decides everything else. Music is one stream
// at a time: playing a music clip ends the music that sounds.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* Name() const = 0;
    // Null when the file cannot be read.
    virtual std::shared_ptr<AudioClip> Load(const std::string& file, AudioChannel channel) = 0;
    // 0 when nothing could be started (no free channel, device gone).
    virtual AudioVoiceId Play(const std::shared_ptr<AudioClip>& clip, AudioChannel channel, float volume, bool loop) = 0;
    virtual void SetVolume(AudioVoiceId voice, float volume) = 0;
    virtual void Stop(AudioVoiceId voice) = 0;
    virtual void Pause(AudioVoiceId voice) = 0;
    virtual void Resume(AudioVoiceId voice) = 0;
    // Still sounding or paused: not yet at its end and not stopped.
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;
    // Once per frame, with the unscaled frame time.
    virtual void Update(float /*deltaSeconds*/) {}
};

}  // namespace game::platform
