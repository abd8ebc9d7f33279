/*
 * Keeps a list of requested sounds and plays them through a replaceable backend. The play methods
 * lead to Schedule, which starts a sound at once or leaves it pending for its delay; Update,
 * hooked to the end of the frame, counts delays down, steps fades and removes sounds that have
 * ended. Music and voice each have one current sound, remembered by id, and a version number lets
 * a newer music request overrule a track change still waiting for a fade. Sounds are found by id
 * again wherever an earlier step may have removed them.
 */
#include "Platform/Audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "Platform/App/AssetFileResolver.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Log.h"

namespace game::platform {

namespace {

// NaN is caught first because std::clamp would pass it through to the backend.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

std::size_t Index(AudioChannel channel) { return static_cast<std::size_t>(channel); }

}  // namespace

AudioManager& AudioManager::Instance() {
    static AudioManager instance;
    instance.EnsureHooked();
    return instance;
}

// Starting with a silent backend, and SetBackend falling back to one on null, spares the other
// methods a null check.
AudioManager::AudioManager() : _backend(std::make_unique<NullAudioBackend>()) {}

void AudioManager::EnsureHooked() {
    // Inactive before the first use and again after FrameLoop::Reset, which clears the flag behind
    // its handles; registering anew puts Update back in the loop.
    if (_frameHook.IsActive()) return;
    // End of frame: everything the frame asked for has been asked; fades step once per frame.
    _frameHook = FrameLoop::Instance().Register(FramePhase::EndOfFrame, [this] {
        // Unscaled time lets delays and fades go on while the time scale is zero.
        Update(FrameLoop::Instance().UnscaledDeltaTime());
    });
}

// An empty callback is allowed, and one that throws an exception is logged, so those queued after
// it still run.
void AudioManager::Run(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("Audio: a completion callback failed: {}", e.what());
    }
}

void AudioManager::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    // The voices and cached clips came from the old backend, so they are stopped and dropped while
    // it still exists.
    Reset();
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    Log::Info("Audio: playing through {}", _backend->Name());
}

void AudioManager::Reset() {
    for (auto& sound : _sounds) {
        if (sound->voice) _backend->Stop(sound->voice);
        // Releases a PlayAsync that is still waiting out the delay of this sound.
        sound->started.TrySetResult();
    }
    _sounds.clear();
    _musicId = _voiceId = 0;
    // A track change already posted to the frame loop holds an older version and does nothing when
    // it runs.
    ++_musicVersion;
    for (auto& cache : _cache) cache.clear();
    _reportedMissing.clear();
    _master = 1.0f;
    for (float& base : _base) base = 1.0f;
}

// --- Volumes

void AudioManager::SetMasterVolume(float volume) {
    _master = Clamp01(volume);
    ApplyAllVolumes();
}
void AudioManager::SetBgmVolume(float volume) {
    _base[Index(AudioChannel::Bgm)] = Clamp01(volume);
    ApplyAllVolumes();
}
void AudioManager::SetSeVolume(float volume) {
    _base[Index(AudioChannel::Se)] = Clamp01(volume);
    ApplyAllVolumes();
}
void AudioManager::SetVoiceVolume(float volume) {
    _base[Index(AudioChannel::Voice)] = Clamp01(volume);
    ApplyAllVolumes();
}

void AudioManager::ApplyVolume(Sound& sound) {
    // A pending sound has no voice yet; Start works out its volume from the settings of that
    // moment.
    if (!sound.voice) return;
    // The factors multiply: master 0.5, channel 0.8, rate 1 and a fade level of 0.5 give 0.2.
    float volume = _master * _base[Index(sound.channel)] * Clamp01(sound.options.volumeRate) * sound.level;
    _backend->SetVolume(sound.voice, volume);
}

void AudioManager::ApplyAllVolumes() {
    for (auto& sound : _sounds) ApplyVolume(*sound);
}

// --- Bookkeeping

AudioManager::Sound* AudioManager::Find(int id) {
    // 0 stands for no sound, as in _musicId and _voiceId when nothing is current.
    if (id == 0) return nullptr;
    auto it = std::find_if(_sounds.begin(), _sounds.end(), [id](const auto& s) { return s->id == id; });
    return it == _sounds.end() ? nullptr : it->get();
}

const AudioManager::Sound* AudioManager::Find(int id) const {
    return const_cast<AudioManager*>(this)->Find(id);
}

std::shared_ptr<AudioClip> AudioManager::Clip(const std::string& path, AudioChannel channel) {
    auto& cache = _cache[Index(channel)];
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // A path that failed before is skipped without another file lookup or log line, until
    // ReleaseCache or Reset forgets it.
    if (_reportedMissing.contains(path)) return nullptr;
    std::shared_ptr<AudioClip> clip;
    if (auto file = AssetFileResolver::Resolve(path)) {
        clip = _backend->Load(*file, channel);
    }
    if (!clip) {
        _reportedMissing.insert(path);
        Log::Debug("Audio: {} has no sound; skipped", path);
        return nullptr;
    }
    cache.emplace(path, clip);
    return clip;
}

// Returns the id of the new sound, or 0 when it was due at once but could not be started.
int AudioManager::Schedule(AudioChannel channel, const std::string& path, AudioPlayOptions options) {
    EnsureHooked();
    auto sound = std::make_unique<Sound>();
    sound->id = _nextId++;
    sound->channel = channel;
    sound->path = path;
    // NaN becomes no delay: it never compares as less than or equal to zero, so the sound would
    // stay pending for good.
    sound->delayRemaining = std::isnan(options.delaySeconds) ? 0.0f : options.delaySeconds;
    sound->requestFrame = FrameLoop::Instance().FrameCount();
    sound->options = std::move(options);
    int id = sound->id;
    _sounds.push_back(std::move(sound));
    // Start looks the sound up by id, so it has to be in the list first. The list holds pointers,
    // so the reference stays good when the list grows.
    Sound& added = *_sounds.back();
    if (added.delayRemaining <= 0.0f && !Start(added)) return 0;
    return id;
}

// Starts a sound whose delay is over; false when it was skipped (it is then removed).
bool AudioManager::Start(Sound& sound) {
    int id = sound.id;
    auto clip = Clip(sound.path, sound.channel);
    if (clip) {
        // Done only once the clip is found, so a delayed or missing track does not cut off the
        // current one from here. The same goes for voice.
        if (sound.channel == AudioChannel::Bgm && _musicId != id) StopSound(_musicId);
        if (sound.channel == AudioChannel::Voice && _voiceId != id) StopSound(_voiceId);
        // With a fade-in the voice begins silent, and the fade set up below raises the level to 1.
        sound.level = sound.options.fadeInSeconds > 0.0f ? 0.0f : 1.0f;
        float volume = _master * _base[Index(sound.channel)] * Clamp01(sound.options.volumeRate) * sound.level;
        sound.voice = _backend->Play(clip, sound.channel, volume, sound.options.loop);
        sound.clip = clip;
    }
    Sound* still = Find(id);  // stopping the old music never removes this one, but stay careful
    if (!still) return false;
    // No voice means either that no clip was found or that the backend did not play it. The waiter
    // is released before the sound is removed, so PlayAsync ends normally for a skipped sound.
    if (!still->voice) {
        still->started.TrySetResult();
        std::erase_if(_sounds, [id](const auto& s) { return s->id == id; });
        if (_musicId == id) _musicId = 0;
        if (_voiceId == id) _voiceId = 0;
        return false;
    }
    still->pending = false;
    if (still->channel == AudioChannel::Bgm) _musicId = id;
    if (still->channel == AudioChannel::Voice) _voiceId = id;
    if (still->options.fadeInSeconds > 0.0f) StartFade(*still, 1.0f, still->options.fadeInSeconds, false, {});
    still->started.TrySetResult();
    return true;
}

// Stopping a sound early does not call its onComplete; Update does that for one that played to its
// end. An id no longer in the list is ignored.
void AudioManager::StopSound(int id) {
    auto it = std::find_if(_sounds.begin(), _sounds.end(), [id](const auto& s) { return s->id == id; });
    if (it == _sounds.end()) return;
    // Taken out of the list first, so that whatever the backend or the released waiter sets off no
    // longer finds it.
    auto sound = std::move(*it);
    _sounds.erase(it);
    if (sound->voice) _backend->Stop(sound->voice);
    if (_musicId == id) _musicId = 0;
    if (_voiceId == id) _voiceId = 0;
    sound->started.TrySetResult();  // a play that never started releases its waiter
}

void AudioManager::StartFade(Sound& sound, float to, float seconds, bool stopAtEnd, std::function<void()> onDone) {
    EnsureHooked();
    // A fade that is replaced still reports its end, so nobody waits forever.
    if (sound.fade.active && sound.fade.onDone) {
        // Posted rather than called here, since the callback may start or stop sounds while this
        // one is still being changed.
        auto previous = std::move(sound.fade.onDone);
        FrameLoop::Instance().Post(FramePhase::EndOfFrame, [previous] { Run(previous); });
    }
    // Written this way round so that NaN, like zero or less, jumps straight to the target level.
    if (!(seconds > 0.0f)) {
        sound.fade = {};
        sound.level = to;
        ApplyVolume(sound);
        // This frees the sound, so it must not be touched afterwards; the callback comes last.
        if (stopAtEnd) StopSound(sound.id);
        Run(onDone);
        return;
    }
    // Begins at the present level, so a fade that replaces another midway makes no jump. The frame
    // number keeps Update from counting time that passed before the fade was asked for.
    sound.fade = Fade{true, sound.level, to, seconds, 0.0f, stopAtEnd, FrameLoop::Instance().FrameCount(), std::move(onDone)};
}

void AudioManager::Update(float deltaSeconds) {
    _backend->Update(deltaSeconds);
    std::uint64_t frame = FrameLoop::Instance().FrameCount();
    // Collected here and run after the loop, so they are free to play or stop sounds.
    std::vector<std::function<void()>> callbacks;
    // Taken over and handed back, so a frame with sounds playing allocates nothing.
    std::vector<int> ids = std::move(_updateIds);
    ids.clear();
    // Starting and stopping change _sounds during the loop, so it goes by a fixed list of ids and
    // skips those that are gone.
    for (const auto& s : _sounds) ids.push_back(s->id);

    for (int id : ids) {
        Sound* sound = Find(id);
        if (!sound) continue;
        if (sound->pending) {
            if (sound->requestFrame == frame) continue;  // its delay counts from the next frame
            // A delay of 0.05 with frames of 0.02 leaves 0.03, 0.01 and then -0.01, so the sound
            // starts on the third frame after the request.
            sound->delayRemaining -= deltaSeconds;
            if (sound->delayRemaining <= 0.0f) Start(*sound);
            continue;
        }
        // A paused sound's fade stands still and continues from the same point after the resume.
        if (sound->fade.active && sound->fade.startFrame != frame && !sound->paused) {
            Fade& fade = sound->fade;
            fade.elapsed += deltaSeconds;
            // Fading from 1 to 0 over 2 seconds, 0.5 elapsed gives t = 0.25 and a level of 0.75.
            // The cap makes a long last frame land on the target instead of passing it.
            float t = std::min(1.0f, fade.elapsed / fade.duration);
            sound->level = fade.from + (fade.to - fade.from) * t;
            ApplyVolume(*sound);
            if (t >= 1.0f) {
                fade.active = false;
                // Moved out before StopSound frees the sound that holds it.
                if (fade.onDone) callbacks.push_back(std::move(fade.onDone));
                fade.onDone = nullptr;
                if (fade.stopAtEnd) {
                    StopSound(id);
                    continue;
                }
            }
        }
        // The pause check keeps a paused sound from being taken for a finished one, whatever the
        // backend reports for it.
        if (!sound->paused && !_backend->IsPlaying(sound->voice)) {
            // Played to its end.
            if (sound->options.onComplete) callbacks.push_back(std::move(sound->options.onComplete));
            // The clip ended before its fade did. The callback still runs, so a track change
            // waiting for the fade goes ahead.
            if (sound->fade.onDone) callbacks.push_back(std::move(sound->fade.onDone));
            // The voice has ended by itself; zero keeps StopSound from stopping it again.
            sound->voice = 0;
            StopSound(id);
        }
    }
    _updateIds = std::move(ids);
    for (const auto& callback : callbacks) Run(callback);
}

Task<> AudioManager::PlayAsync(AudioChannel channel, std::string path, AudioPlayOptions options, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    int id = Schedule(channel, path, std::move(options));
    Sound* sound = Find(id);
    // The task ends when the sound starts, not when it finishes; one started or skipped at once
    // needs no wait.
    if (!sound || !sound->pending) co_return;
    // A copy, because the Sound may be removed while this coroutine is suspended.
    auto started = sound->started;
    bool cancelled = false;
    try {
        co_await started.Task(ct);
    } catch (const OperationCanceledException&) {
        cancelled = true;
    }
    if (cancelled) {
        // Withdraws only a sound still waiting out its delay. One that started in the meantime
        // plays on, though the caller still gets the cancellation.
        if (Sound* s = Find(id); s && s->pending) StopSound(id);
        throw OperationCanceledException();
    }
}

// --- Music

void AudioManager::PlayBgm(const std::string& path, float fadeSeconds) {
    if (path.empty()) return;
    Sound* current = Music();
    // The track already playing is left alone, unless it is fading out to a stop; then it has to
    // be started again.
    if (current && current->path == path && !(current->fade.active && current->fade.stopAtEnd)) return;
    unsigned version = ++_musicVersion;
    AudioPlayOptions options = AudioPlayOptions::Looping();
    // The time is used twice: with 2 seconds, the old track fades out for 2 and the new one then
    // fades in for 2.
    options.fadeInSeconds = std::max(0.0f, fadeSeconds);
    if (current && fadeSeconds > 0.0f && !current->pending) {
        StartFade(*current, 0.0f, fadeSeconds, true, [this, version, path, options] {
            // If B is requested while A fades out as version 5, and C then comes as version 6, the
            // callback for B still runs but finds 6 and does nothing, so only C is scheduled.
            if (version == _musicVersion) Schedule(AudioChannel::Bgm, path, options);
        });
        return;
    }
    StopSound(_musicId);
    Schedule(AudioChannel::Bgm, path, options);
}

Task<> AudioManager::PlayBgmAsync(std::string path, AudioPlayOptions options, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (path.empty()) co_return;
    // With allowDuplicate the same track is started again from a new request.
    if (const Sound* current = Music(); current && current->path == path && !options.allowDuplicate &&
                                        !(current->fade.active && current->fade.stopAtEnd))
        co_return;
    // Overrules a track change PlayBgm left waiting. There is no fade-out here: the old track
    // plays until Start has the clip of the new one.
    ++_musicVersion;
    co_await PlayAsync(AudioChannel::Bgm, std::move(path), std::move(options), std::move(ct));
}

void AudioManager::StopBgm(float fadeSeconds, std::function<void()> onStopped) {
    // Raised even when no music is found, so a track change still waiting cannot start music after
    // the stop.
    ++_musicVersion;
    Sound* music = Music();
    if (!music) {
        Run(onStopped);
        return;
    }
    // A pending track is not audible yet, so there is nothing to fade.
    if (music->pending || !(fadeSeconds > 0.0f)) {
        StopSound(_musicId);
        Run(onStopped);
        return;
    }
    StartFade(*music, 0.0f, fadeSeconds, true, std::move(onStopped));
}

void AudioManager::FadeOutBgm(float seconds, std::function<void()> onComplete) {
    Sound* music = Music();
    if (!music) {
        Run(onComplete);
        return;
    }
    // Without stopAtEnd the track runs on at level 0 and remains the current music, unlike after
    // StopBgm.
    StartFade(*music, 0.0f, seconds, false, std::move(onComplete));
}

void AudioManager::PauseBgm() {
    // A pending track has no voice to pause.
    if (Sound* music = Music(); music && !music->pending && !music->paused) {
        music->paused = true;
        _backend->Pause(music->voice);
    }
}

void AudioManager::ResumeBgm() {
    if (Sound* music = Music(); music && music->paused) {
        music->paused = false;
        _backend->Resume(music->voice);
    }
}

bool AudioManager::IsBgmPlaying() const {
    const Sound* music = Music();
    // A track that is fading out still counts as playing.
    return music && !music->pending && !music->paused;
}

std::string AudioManager::CurrentBgmPath() const {
    const Sound* music = Music();
    return music ? music->path : std::string();
}

// --- Sound effects and voice

void AudioManager::PlaySe(const std::string& path, AudioPlayOptions options) {
    if (!path.empty()) Schedule(AudioChannel::Se, path, std::move(options));
}

Task<> AudioManager::PlaySeAsync(std::string path, AudioPlayOptions options, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (path.empty()) co_return;
    co_await PlayAsync(AudioChannel::Se, std::move(path), std::move(options), std::move(ct));
}

void AudioManager::StopAllSe() {
    // Gathered first because StopSound erases from the list being walked.
    std::vector<int> ids;
    for (const auto& s : _sounds)
        if (s->channel == AudioChannel::Se) ids.push_back(s->id);
    for (int id : ids) StopSound(id);
}

void AudioManager::PlayVoice(const std::string& path, AudioPlayOptions options) {
    if (!path.empty()) Schedule(AudioChannel::Voice, path, std::move(options));
}

bool AudioManager::IsVoicePlaying() const {
    const Sound* voice = Find(_voiceId);
    return voice && !voice->pending;
}

// --- Cache

Task<> AudioManager::PreloadAsync(std::vector<std::string> paths, AudioChannel channel) {
    // Loads everything before returning, without suspending between clips, so the awaiting frame
    // bears the whole cost. A path without a sound is noted and passed over.
    for (const auto& path : paths)
        if (!path.empty()) Clip(path, channel);
    co_return;
}

void AudioManager::ReleaseCache(AudioChannel channel) {
    // Sounds that play keep their own reference to the clip, so nothing is cut short.
    _cache[Index(channel)].clear();
    // Lets paths that had no sound be looked up again.
    _reportedMissing.clear();
}

std::size_t AudioManager::CachedClipCount(AudioChannel channel) const { return _cache[Index(channel)].size(); }

}  // namespace game::platform
