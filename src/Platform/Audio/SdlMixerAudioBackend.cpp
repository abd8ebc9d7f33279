/*
 * Plays clips through SDL_mixer: Open sets up the audio subsystem and the device, Load wraps a
 * file as a music stream or a decoded chunk, and Play starts it and returns a voice id. Later
 * calls pass that id through IsCurrent, which turns away ids whose channel has since been given to
 * a newer sound. Clips free their mixer objects in their destructors, so they should be let go
 * before the backend closes the mixer.
 */
#include "Platform/Audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "Platform/Log.h"

namespace game::platform {

namespace {

constexpr int Channels = 32;

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64. The clamp matters below zero too, since
// SDL_mixer takes a negative volume as a query and changes nothing.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MusicClip final : public AudioClip {
public:
    explicit MusicClip(Mix_Music* music) : music(music) {}
    ~MusicClip() override { Mix_FreeMusic(music); }
    Mix_Music* music;
};

class ChunkClip final : public AudioClip {
public:
    explicit ChunkClip(Mix_Chunk* chunk) : chunk(chunk) {}
    ~ChunkClip() override { Mix_FreeChunk(chunk); }  // halts the channels still playing it
    Mix_Chunk* chunk;
};

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no audio subsystem ({}); playing silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(48000, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("Audio: no audio device ({}); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // Sized by the number of channels really allocated. Counts start at 0 and rise before use, so
    // the first sound on channel 0 gets id 256 and never the reserved 0.
    backend->_channelPlays.assign(static_cast<std::size_t>(Mix_AllocateChannels(Channels)), 0);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Drops the music reference while the mixer is still open, as the clip's destructor may run
    // here and calls into it.
    _music.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlMixerAudioBackend::Load(const std::string& file, AudioChannel channel) {
    // The channel matters only here: it fixes the type of the clip, and Play then goes by that
    // type.
    if (channel == AudioChannel::Bgm) {
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) {
            Log::Warning("Audio: cannot read music {}: {}", file, Mix_GetError());
            return nullptr;
        }
        return std::make_shared<MusicClip>(music);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        Log::Warning("Audio: cannot read sound {}: {}", file, Mix_GetError());
        return nullptr;
    }
    return std::make_shared<ChunkClip>(chunk);
}

AudioVoiceId SdlMixerAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, AudioChannel, float volume, bool loop) {
    if (auto* music = dynamic_cast<MusicClip*>(clip.get())) {
        Mix_VolumeMusic(MixVolume(volume));
        // The two loop counts differ: music takes 1 to play once, while a chunk below takes 0, its
        // number of extra repeats. In both, -1 repeats without end.
        if (Mix_PlayMusic(music->music, loop ? -1 : 1) != 0) {
            Log::Warning("Audio: music did not start: {}", Mix_GetError());
            return 0;
        }
        // Replaced only after the new track has started, because letting go of the old clip may
        // free the stream that was playing.
        _music = clip;
        return MusicBit | ++_musicPlays;
    }
    auto* chunk = dynamic_cast<ChunkClip*>(clip.get());
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk->chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= _channelPlays.size()) {
        Log::Debug("Audio: every channel is busy; a sound is skipped");
        return 0;
    }
    Mix_Volume(channel, MixVolume(volume));
    std::uint32_t plays = ++_channelPlays[static_cast<std::size_t>(channel)];
    // The low eight bits hold the channel and the rest its play count: the third sound on channel
    // 5 gets 3 * 256 + 5 = 773.
    return (static_cast<AudioVoiceId>(plays) << 8) | static_cast<AudioVoiceId>(channel);
}

// Sets the channel to -1 for music, which callers test for. Once a fourth sound starts on channel
// 5, id 773 still carries count 3 and is refused. A finished sound's id stays current until its
// channel is used again, so true does not mean that it sounds.
bool SdlMixerAudioBackend::IsCurrent(AudioVoiceId voice, int* channel) const {
    if (voice == 0) return false;
    if (voice & MusicBit) {
        *channel = -1;
        return (voice & ~MusicBit) == _musicPlays;
    }
    *channel = static_cast<int>(voice & 0xFF);
    auto index = static_cast<std::size_t>(*channel);
    return index < _channelPlays.size() && (voice >> 8) == _channelPlays[index];
}

void SdlMixerAudioBackend::SetVolume(AudioVoiceId voice, float volume) {
    int channel = 0;
    if (!IsCurrent(voice, &channel)) return;
    if (channel < 0) Mix_VolumeMusic(MixVolume(volume));
    else Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerAudioBackend::Stop(AudioVoiceId voice) {
    int channel = 0;
    if (!IsCurrent(voice, &channel)) return;
    if (channel < 0) {
        Mix_HaltMusic();
        _music.reset();
    } else {
        Mix_HaltChannel(channel);
    }
}

void SdlMixerAudioBackend::Pause(AudioVoiceId voice) {
    int channel = 0;
    if (!IsCurrent(voice, &channel)) return;
    if (channel < 0) Mix_PauseMusic();
    else Mix_Pause(channel);
}

void SdlMixerAudioBackend::Resume(AudioVoiceId voice) {
    int channel = 0;
    if (!IsCurrent(voice, &channel)) return;
    if (channel < 0) Mix_ResumeMusic();
    else Mix_Resume(channel);
}

bool SdlMixerAudioBackend::IsPlaying(AudioVoiceId voice) const {
    int channel = 0;
    if (!IsCurrent(voice, &channel)) return false;
    // The mixer counts paused channels and paused music as playing, which is what the interface
    // asks for.
    return channel < 0 ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
}

}  // namespace game::platform
