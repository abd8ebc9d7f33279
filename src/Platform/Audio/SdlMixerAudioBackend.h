#pragma once

#include <memory>
#include <vector>

#include "Platform/Audio/IAudioBackend.h"

namespace game::platform {

// SDL2_mixer: music streams from its file (one track at a time), sound effects and voices are
// decoded once and mixed on their own channels.
class SdlMixerAudioBackend final : public IAudioBackend {
public:
    // Null (and a logged reason) when there is no audio device.
    static std::unique_ptr<SdlMixerAudioBackend> Open();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    const char* Name() const override { return "SDL_mixer"; }
    std::shared_ptr<AudioClip> Load(const std::string& file, AudioChannel channel) override;
    AudioVoiceId Play(const std::shared_ptr<AudioClip>& clip, AudioChannel channel, float volume, bool loop) override;
    void SetVolume(AudioVoiceId voice, float volume) override;
    void Stop(AudioVoiceId voice) override;
    void Pause(AudioVoiceId voice) override;
    void Resume(AudioVoiceId voice) override;
    bool IsPlaying(AudioVoiceId voice) const override;

private:
    SdlMixerAudioBackend() = default;
    // Voice ids carry the channel and a per-channel play count, so an id of a finished sound
    // never touches a later sound on the same channel.
    static constexpr AudioVoiceId MusicBit = AudioVoiceId{1} << 63;
    bool IsCurrent(AudioVoiceId voice, int* channel) const;

    std::vector<std::uint32_t> _channelPlays;
    std::uint32_t _musicPlays = 0;
    std::shared_ptr<AudioClip> _music;  // keeps the streaming track alive while it plays
};

}  // namespace game::platform
