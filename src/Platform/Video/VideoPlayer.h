#pragma once

#include <memory>
#include <string>

#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Video/MovieDecoder.h"
#include "Platform/Video/MovieTexture.h"
#include "Platform/Video/VideoAudioSource.h"
#include "Platform/Video/VideoClip.h"

namespace game::platform {

// Plays a video clip into a movie texture on the frame clock (unscaled frame time): each Update
// shows the picture that is due, decoding at most MaxDecodesPerUpdate pictures, so a slow frame
// makes the movie fall behind instead of stalling the game. The sound goes to the audio source.
// Events come on the main thread, inside the call or Update that causes them.
class VideoPlayer : public Component {
public:
    static constexpr int MaxDecodesPerUpdate = 2;

    ~VideoPlayer() override;

    const std::shared_ptr<VideoClip>& Clip() const { return _clip; }
    // A new clip (or none) stops what plays.
    void SetClip(std::shared_ptr<VideoClip> clip);
    const std::shared_ptr<MovieTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<MovieTexture> texture);
    void SetAudioTarget(VideoAudioSource* source);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    void SetLooping(bool value) { _looping = value; }

    // Opens the clip and shows its first picture; OnPrepareCompleted or OnErrorReceived fires
    // before it returns. Nothing when already prepared.
    void Prepare();
    // Prepares when needed, then plays from where it stands.
    void Play();
    void Pause();
    // Back to the start, closed; the texture keeps the last picture shown.
    void Stop();
    // Shows the next picture now (prepared and not playing).
    void StepForward();
    // Back to the first picture, which shows at once.
    void RewindToStart();

    bool IsPrepared() const { return _decoder != nullptr; }
    bool IsPlaying() const { return _playing; }
    // Seconds of the movie played.
    double Time() const { return _clock; }
    // Index of the picture in the texture; -1 before the first.
    int Frame() const { return _frame; }
    // Pictures the clip holds, as far as its frame rate and length tell.
    int FrameCountEstimate() const;

    Observable<Unit> OnPrepareCompleted() const { return _prepareCompleted.AsObservable(); }
    // The clip played to its end (each end, when looping).
    Observable<Unit> OnLoopPointReached() const { return _loopPointReached.AsObservable(); }
    Observable<std::string> OnErrorReceived() const { return _errorReceived.AsObservable(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Advance(double seconds);
    void ShowLookahead();
    void PushAudio();
    void Fail(const std::string& reason);
    void Close();
    double FrameDuration() const;

    std::shared_ptr<VideoClip> _clip;
    std::shared_ptr<MovieTexture> _target;
    WeakRef<VideoAudioSource> _audio;
    std::unique_ptr<MovieDecoder> _decoder;
    bool _playOnAwake = true;
    bool _looping = false;
    bool _playing = false;
    bool _lookahead = false;   // the decoder holds a picture not yet shown
    bool _streamEnded = false;
    bool _audioStarted = false;
    double _clock = 0.0;
    double _shownEnd = 0.0;    // when the picture on show stops being current
    int _frame = -1;
    Subject<Unit> _prepareCompleted;
    Subject<Unit> _loopPointReached;
    Subject<std::string> _errorReceived;
};

}  // namespace game::platform
