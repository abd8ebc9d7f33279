/*
 * Plays a movie's sound by copying queued bytes straight into the mixer's stream. Open takes a
 * factory's output if one is set, then the mixer's if its device format is usable, and otherwise a
 * silent one. The format reported is the device's own, because nothing here converts samples: what
 * is pushed must already match it. The main thread and the mixer's thread share the queue and
 * playback flags under one mutex.
 */
#include "Platform/Video/MovieAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>

#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"

namespace game::platform {

namespace {

// An empty factory tests false, which sends Open on to the device.
MovieAudioOutput::Factory& TestFactory() {
    static MovieAudioOutput::Factory factory;
    return factory;
}

// Reports no format and an empty queue, and ignores the rest, so callers need no null check.
class SilentOutput final : public IMovieAudioOutput {
public:
    std::optional<MovieAudioFormat> Format() const override { return std::nullopt; }
    void Push(const std::uint8_t*, std::size_t) override {}
    std::size_t QueuedBytes() const override { return 0; }
    void SetVolume(float) override {}
    void SetPaused(bool) override {}
    void Clear() override {}
};

// Feeds SDL_mixer's music slot from a queue filled by the main thread; the mixer's thread takes
// from it. The hook replaces the music player while it is set, and is removed on destruction
// (Mix_HookMusic locks the device, so no callback runs after it).
class MixerMusicOutput final : public IMovieAudioOutput {
public:
    // The hook is set in the body, after the members are initialised, because the mixer's thread
    // may call Feed at once.
    explicit MixerMusicOutput(MovieAudioFormat format) : _format(format) { Mix_HookMusic(&Feed, this); }
    ~MixerMusicOutput() override { Mix_HookMusic(nullptr, nullptr); }

    std::optional<MovieAudioFormat> Format() const override { return _format; }
    void Push(const std::uint8_t* bytes, std::size_t size) override {
        std::lock_guard lock(_mutex);
        _queue.insert(_queue.end(), bytes, bytes + size);
    }
    std::size_t QueuedBytes() const override {
        std::lock_guard lock(_mutex);
        return _queue.size();
    }
    void SetVolume(float volume) override {
        std::lock_guard lock(_mutex);
        _volume = std::clamp(volume, 0.0f, 1.0f);
    }
    void SetPaused(bool paused) override {
        std::lock_guard lock(_mutex);
        _paused = paused;
    }
    void Clear() override {
        std::lock_guard lock(_mutex);
        _queue.clear();
        _primed = false;
    }

private:
    static void SDLCALL Feed(void* self, Uint8* stream, int length) {
        static_cast<MixerMusicOutput*>(self)->Fill(stream, static_cast<std::size_t>(std::max(length, 0)));
    }

    void Fill(Uint8* stream, std::size_t length) {
        // Zero is silence in both sample formats, so a pause, an unprimed queue or a short one
        // leaves the rest of the stream quiet.
        std::memset(stream, 0, length);
        std::lock_guard lock(_mutex);
        if (_paused) return;
        const std::size_t frame = static_cast<std::size_t>(_format.BytesPerFrame());
        // The main thread decodes only a picture or so ahead, so the sound starts once a little
        // is queued; from then on it runs on, and a late frame does not break it at once.
        if (!_primed && _queue.size() < frame * static_cast<std::size_t>(_format.sampleRate) * PrimeMilliseconds / 1000)
            return;
        _primed = true;
        // Whole frames only, or the channels would swap from here on: with 4-byte frames, 4094
        // queued bytes give 4092 and the last 2 wait for the next push.
        const std::size_t take = std::min(length, _queue.size()) / frame * frame;
        std::copy_n(_queue.begin(), take, stream);
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(take));
        // Full volume leaves the samples exactly as they were pushed.
        if (_volume >= 1.0f) return;
        if (_format.sample == MovieAudioFormat::Sample::S16) {
            for (std::size_t i = 0; i + 1 < take; i += 2) {
                // Copying through a local avoids alignment and aliasing trouble with the byte
                // stream. The volume is at most 1, so the product always fits in 16 bits.
                std::int16_t sample;
                std::memcpy(&sample, stream + i, 2);
                sample = static_cast<std::int16_t>(static_cast<float>(sample) * _volume);
                std::memcpy(stream + i, &sample, 2);
            }
        } else {
            for (std::size_t i = 0; i + 3 < take; i += 4) {
                float sample;
                std::memcpy(&sample, stream + i, 4);
                sample *= _volume;
                std::memcpy(stream + i, &sample, 4);
            }
        }
    }

    static constexpr std::size_t PrimeMilliseconds = 150;

    MovieAudioFormat _format;
    mutable std::mutex _mutex;
    bool _primed = false;
    std::deque<std::uint8_t> _queue;
    float _volume = 1.0f;
    bool _paused = false;
};

std::optional<MovieAudioFormat> MixerFormat() {
    auto& audio = AudioManager::Instance();
    // The hook belongs to SDL_mixer, so another backend, or none with a music player, means
    // silence.
    if (!audio.HasMusicPlayer() || std::string_view(audio.Backend().Name()) != "SDL_mixer") return std::nullopt;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Zero means that the mixer has no open device.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return std::nullopt;
    MovieAudioFormat out{rate, channels, MovieAudioFormat::Sample::S16};
    if (format == AUDIO_S16SYS) return out;
    if (format == AUDIO_F32SYS) {
        out.sample = MovieAudioFormat::Sample::F32;
        return out;
    }
    Log::Warning("Movies: the sound device's sample format {:#x} is not one movies play in; movies are silent",
                 format);
    return std::nullopt;
}

}  // namespace

std::unique_ptr<IMovieAudioOutput> MovieAudioOutput::Open() {
    if (TestFactory()) return TestFactory()();
    if (auto format = MixerFormat()) return std::make_unique<MixerMusicOutput>(*format);
    return std::make_unique<SilentOutput>();
}

void MovieAudioOutput::SetFactory(Factory factory) { TestFactory() = std::move(factory); }

}  // namespace game::platform
