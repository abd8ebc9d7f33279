#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/Audio/IAudioBackend.h"

namespace game::platform {

// Plays silently on the frame clock: a clip lasts its set length (one second unless told),
// so ends, fades and callbacks happen exactly as they would with sound. Headless runs and tests.
class NullAudioBackend final : public IAudioBackend {
public:
    struct Voice {
        AudioVoiceId id = 0;
        std::string file;
        AudioChannel channel = AudioChannel::Se;
        float volume = 0.0f;
        bool loop = false;
        bool paused = false;
        float position = 0.0f;
        float length = 1.0f;
    };

    const char* Name() const override { return "silent"; }
    std::shared_ptr<AudioClip> Load(const std::string& file, AudioChannel channel) override;
    AudioVoiceId Play(const std::shared_ptr<AudioClip>& clip, AudioChannel channel, float volume, bool loop) override;
    void SetVolume(AudioVoiceId voice, float volume) override;
    void Stop(AudioVoiceId voice) override;
    void Pause(AudioVoiceId voice) override;
    void Resume(AudioVoiceId voice) override;
    bool IsPlaying(AudioVoiceId voice) const override;
    void Update(float deltaSeconds) override;

    void SetClipLength(const std::string& file, float seconds) { _lengths[file] = seconds; }
    void FailLoading(const std::string& file) { _failing.insert(file); }

    // The voices sounding now, in the order they started.
    const std::vector<Voice>& Voices() const { return _voices; }
    const Voice* Find(const std::string& file) const;
    int LoadCount() const { return _loads; }
    int PlayCount() const { return _plays; }

private:
    Voice* Get(AudioVoiceId voice);

    std::vector<Voice> _voices;
    std::unordered_map<std::string, float> _lengths;
    std::unordered_set<std::string> _failing;
    AudioVoiceId _nextId = 1;
    int _loads = 0;
    int _plays = 0;
};

}  // namespace game::platform
