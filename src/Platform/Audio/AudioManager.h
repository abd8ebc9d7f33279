#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Async/Task.h"
#include "Platform/Audio/IAudioBackend.h"

namespace game::platform {

// Music, sound effects and voice for the whole game, by asset path ("Audio/BGM/BGM_Main",
// "Audio/SE/SE_Common_Decide"). A sound sounds at master x channel x play volume x fade; fades
// and delays run on the unscaled frame clock. A path with no sound file is skipped (logged
// once, at debug level), so the game runs the same with or without its audio.
class AudioManager {
public:
    static AudioManager& Instance();

    // The backend to play through (the silent one until the application opens a device).
    // Stops everything and empties the caches.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    IAudioBackend& Backend() { return *_backend; }

    // Volumes are rates from 0 to 1 (out-of-range values are brought into range).
    void SetMasterVolume(float volume);
    void SetBgmVolume(float volume);
    void SetSeVolume(float volume);
    void SetVoiceVolume(float volume);
    float MasterVolume() const { return _master; }
    float BgmVolume() const { return _base[0]; }
    float SeVolume() const { return _base[1]; }
    float VoiceVolume() const { return _base[2]; }

    // --- Music: one track at a time.
    bool HasMusicPlayer() const { return _backend != nullptr; }
    // Loops `path`; with a fade the old music fades out first and the new one fades in.
    // Nothing happens when `path` is already the music.
    void PlayBgm(const std::string& path, float fadeSeconds = 0.0f);
    // Completes once the music has started (after its delay), or at once when it is skipped.
    Task<> PlayBgmAsync(std::string path, AudioPlayOptions options = AudioPlayOptions::Looping(),
                        CancellationToken ct = {});
    // Fades the music to silence and then stops it; `onStopped` runs at the end (at once when
    // nothing plays).
    void StopBgm(float fadeSeconds = 0.0f, std::function<void()> onStopped = {});
    // Fades the music to silence and leaves it running silent; `onComplete` runs at the end
    // (at once when nothing plays).
    void FadeOutBgm(float seconds, std::function<void()> onComplete = {});
    void PauseBgm();
    void ResumeBgm();
    bool IsBgmPlaying() const;
    // The path of the music started last and not yet stopped; empty when none.
    std::string CurrentBgmPath() const;

    // --- Sound effects: any number at once.
    void PlaySe(const std::string& path, AudioPlayOptions options = {});
    Task<> PlaySeAsync(std::string path, AudioPlayOptions options = {}, CancellationToken ct = {});
    // Stops every effect, those still waiting for their delay too.
    void StopAllSe();

    // --- Voice: one line at a time; a new line cuts the one that speaks.
    void PlayVoice(const std::string& path, AudioPlayOptions options = {});
    bool IsVoicePlaying() const;

    // --- Cache.
    Task<> PreloadAsync(std::vector<std::string> paths, AudioChannel channel);
    void ReleaseCache(AudioChannel channel);
    std::size_t CachedClipCount(AudioChannel channel) const;

    // Stops everything, empties the caches and restores full volumes (tests, shutdown).
    void Reset();

private:
    struct Fade {
        bool active = false;
        float from = 1.0f;
        float to = 1.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool stopAtEnd = false;
        std::uint64_t startFrame = 0;
        std::function<void()> onDone;
    };
    struct Sound {
        int id = 0;
        AudioChannel channel = AudioChannel::Se;
        std::string path;
        AudioPlayOptions options;
        AudioVoiceId voice = 0;
        std::shared_ptr<AudioClip> clip;  // held while it plays, whatever the cache does
        bool pending = true;  // waiting for its delay
        bool paused = false;
        float delayRemaining = 0.0f;
        std::uint64_t requestFrame = 0;
        float level = 1.0f;  // the fade's current level
        Fade fade;
        CompletionSource<> started;
    };

    AudioManager();
    void EnsureHooked();
    void Update(float deltaSeconds);
    int Schedule(AudioChannel channel, const std::string& path, AudioPlayOptions options);
    bool Start(Sound& sound);
    void StopSound(int id);
    Sound* Find(int id);
    const Sound* Find(int id) const;
    Sound* Music() { return Find(_musicId); }
    const Sound* Music() const { return Find(_musicId); }
    void StartFade(Sound& sound, float to, float seconds, bool stopAtEnd, std::function<void()> onDone);
    void ApplyVolume(Sound& sound);
    void ApplyAllVolumes();
    Task<> PlayAsync(AudioChannel channel, std::string path, AudioPlayOptions options, CancellationToken ct);
    std::shared_ptr<AudioClip> Clip(const std::string& path, AudioChannel channel);
    static void Run(const std::function<void()>& callback);

    std::unique_ptr<IAudioBackend> _backend;
    float _master = 1.0f;
    float _base[3] = {1.0f, 1.0f, 1.0f};
    std::vector<std::unique_ptr<Sound>> _sounds;  // stable: callbacks may add sounds mid-update
    std::vector<int> _updateIds;                 // Update's list of ids, kept for its room
    int _nextId = 1;
    int _musicId = 0;
    int _voiceId = 0;
    unsigned _musicVersion = 0;  // a delayed step of an older music request does nothing
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> _cache[3];
    std::unordered_set<std::string> _reportedMissing;
    FrameCallbackHandle _frameHook;
};

}  // namespace game::platform
