/*
 * Simulates playback without a device: Play adds an entry to a list of voices, Update moves the
 * unpaused entries forward and drops the finished ones, and the other calls look an entry up by
 * its id. A voice lives exactly as long as its entry, so a late call with an old id finds nothing
 * and does nothing.
 */
#include "Platform/Audio/NullAudioBackend.h"

#include <algorithm>

namespace game::platform {

namespace {

class NullClip final : public AudioClip {
public:
    explicit NullClip(std::string file) : file(std::move(file)) {}
    std::string file;
};

}  // namespace

std::shared_ptr<AudioClip> NullAudioBackend::Load(const std::string& file, AudioChannel) {
    if (_failing.contains(file)) return nullptr;
    ++_loads;
    return std::make_shared<NullClip>(file);
}

AudioVoiceId NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, AudioChannel channel, float volume, bool loop) {
    // A null clip or one made by another backend fails the cast; it yields 0 and is not counted as
    // a play.
    auto* nullClip = dynamic_cast<const NullClip*>(clip.get());
    if (!nullClip) return 0;
    if (channel == AudioChannel::Bgm) {
        std::erase_if(_voices, [](const Voice& v) { return v.channel == AudioChannel::Bgm; });
    }
    Voice voice;
    voice.id = _nextId++;
    voice.file = nullClip->file;
    voice.channel = channel;
    voice.volume = volume;
    voice.loop = loop;
    // The length is copied here, so a later SetClipLength affects only voices started after it.
    if (auto it = _lengths.find(voice.file); it != _lengths.end()) voice.length = it->second;
    _voices.push_back(voice);
    ++_plays;
    return voice.id;
}

// The pointer goes straight into the vector and holds only until a voice is added or removed.
NullAudioBackend::Voice* NullAudioBackend::Get(AudioVoiceId id) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
    return it == _voices.end() ? nullptr : &*it;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(const std::string& file) const {
    auto it = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.file == file; });
    return it == _voices.end() ? nullptr : &*it;
}

void NullAudioBackend::SetVolume(AudioVoiceId id, float volume) {
    if (Voice* v = Get(id)) v->volume = volume;
}

void NullAudioBackend::Stop(AudioVoiceId id) {
    std::erase_if(_voices, [id](const Voice& v) { return v.id == id; });
}

void NullAudioBackend::Pause(AudioVoiceId id) {
    if (Voice* v = Get(id)) v->paused = true;
}

void NullAudioBackend::Resume(AudioVoiceId id) {
    if (Voice* v = Get(id)) v->paused = false;
}

bool NullAudioBackend::IsPlaying(AudioVoiceId id) const {
    return std::any_of(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
}

void NullAudioBackend::Update(float deltaSeconds) {
    for (Voice& v : _voices)
        if (!v.paused) v.position += deltaSeconds;
    // With length 1 and steps of 0.5, a voice that does not loop goes on its second update.
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.length; });
}

}  // namespace game::platform
