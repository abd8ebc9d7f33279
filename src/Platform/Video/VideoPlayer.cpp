/*
 * Drives a decoder from the frame clock and writes its pictures into the target texture. Prepare
 * opens the decoder and shows the first picture, Play starts sound and clock, and Update moves the
 * clock through Advance, which decodes at most one picture ahead and shows it once it is due. An
 * open _decoder means prepared, and Fail and Close drop it, so code that calls Advance or raises
 * an event has to check it again afterwards.
 */
#include "Platform/Video/VideoPlayer.h"

#include <cmath>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"

namespace game::platform {

namespace {

// The size pictures are decoded at for a texture: the movie's own size when it fits, scaled down
// to the texture otherwise. The renderer stretches the picture over the image, so decoding a small
// movie at a large texture's size would only hold more bytes for the same look.
SizeI DecodeSize(const MovieInfo& movie, SizeI texture) {
    if (movie.size.width <= 0 || movie.size.height <= 0) return texture;
    // A 640x360 movie on a 1280x720 texture is decoded at 640x360, a 1920x1080 one at 1280x720. A
    // movie larger in just one direction also takes the texture's size.
    if (movie.size.width <= texture.width && movie.size.height <= texture.height) return movie.size;
    return texture;
}

}  // namespace

VideoPlayer::~VideoPlayer() { Close(); }

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    Close();
    _clip = std::move(clip);
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<MovieTexture> texture) {
    _target = std::move(texture);
    if (_decoder && _target) _decoder->SetOutputSize(DecodeSize(_decoder->Info(), _target->Size()));
}

void VideoPlayer::SetAudioTarget(VideoAudioSource* source) {
    // The old source is stopped so that it does not go on sounding its queue. Clearing
    // _audioStarted makes the next Play open the new source.
    if (_audio.Get() && _audio.Get() != source) _audio->Stop();
    _audio = source ? source->Ref<VideoAudioSource>() : WeakRef<VideoAudioSource>();
    _audioStarted = false;
}

double VideoPlayer::FrameDuration() const {
    const double rate = _clip ? _clip->Info().frameRate : 0.0;
    return rate > 0.0 ? 1.0 / rate : 1.0 / 30.0;
}

int VideoPlayer::FrameCountEstimate() const {
    if (!_clip) return 0;
    // A clip of 10 seconds at 25 pictures a second gives 250; an unknown rate of 0 gives 0.
    return static_cast<int>(std::lround(_clip->Info().duration * _clip->Info().frameRate));
}

void VideoPlayer::Prepare() {
    if (_decoder) return;
    if (!_clip) {
        Fail("no clip to play");
        return;
    }
    std::string error;
    _decoder = MovieDecoder::Open(_clip->File(), error);
    if (!_decoder) {
        Fail(error);
        return;
    }
    if (_target) _decoder->SetOutputSize(DecodeSize(_decoder->Info(), _target->Size()));
    _clock = 0.0;
    _frame = -1;
    _lookahead = false;
    _streamEnded = false;
    // No time passes here, but with _frame at -1 the first picture is shown whatever its time. A
    // decoding error inside closes the player, hence the check that follows.
    Advance(0.0);
    if (!_decoder) return;  // the first picture failed
    if (_frame < 0) {
        Fail(_clip->File().string() + ": no picture decodes");
        return;
    }
    _prepareCompleted.OnNext(Unit{});
}

void VideoPlayer::Play() {
    if (!_decoder) Prepare();
    if (!_decoder) return;
    // _audioStarted keeps a Play after Pause from starting the output again; the sound then just
    // resumes from its queue.
    if (!_audioStarted && _audio.Get() && _clip->Info().hasAudio) {
        _decoder->SetAudioFormat(_audio->StartOutput());
        _audioStarted = true;
    }
    if (_audio.Get()) _audio->SetPaused(false);
    _playing = true;
}

void VideoPlayer::Pause() {
    _playing = false;
    if (_audio.Get()) _audio->SetPaused(true);
}

void VideoPlayer::Stop() { Close(); }

void VideoPlayer::StepForward() {
    if (!_decoder || _playing) return;
    // Advance may have left a decoded picture waiting; it is shown first, otherwise a step would
    // skip it.
    if (!_lookahead && !_streamEnded) {
        switch (_decoder->DecodeNextFrame()) {
        case MovieDecoder::Result::Frame: _lookahead = true; break;
        case MovieDecoder::Result::EndOfStream: _streamEnded = true; break;
        case MovieDecoder::Result::Error: Fail(_decoder->LastError()); return;
        }
        PushAudio();
    }
    if (_lookahead) {
        // The clock moves up to the stepped picture but never back, so a later Play goes on from
        // here.
        _clock = std::max(_clock, _decoder->FrameTime());
        ShowLookahead();
    }
}

void VideoPlayer::RewindToStart() {
    if (!_decoder) return;
    if (!_decoder->Rewind()) {
        Fail(_decoder->LastError());
        return;
    }
    if (_audio.Get() && _audioStarted) {
        // Stopping drops sound queued from the old position. While paused the output stays closed
        // and the decoder has no audio format until the next Play sets one.
        _audio->Stop();
        _audioStarted = false;
        _decoder->SetAudioFormat(std::nullopt);
        if (_playing && _clip->Info().hasAudio) {
            _decoder->SetAudioFormat(_audio->StartOutput());
            _audioStarted = true;
        }
    }
    _clock = 0.0;
    _frame = -1;
    _lookahead = false;
    _streamEnded = false;
    Advance(0.0);
}

void VideoPlayer::ShowLookahead() {
    if (_target) _target->Write(_decoder->Pixels().data(), _decoder->PixelsSize());
    // No second picture is decoded before the waiting one is shown, so the newest decoded picture
    // is the one on show and its index is the count less one.
    _frame = _decoder->FramesDecoded() - 1;
    _shownEnd = _decoder->FrameTime() + FrameDuration();
    _lookahead = false;
}

void VideoPlayer::PushAudio() {
    if (!_decoder) return;
    std::vector<std::uint8_t> audio = _decoder->TakeAudio();
    if (_audio.Get()) _audio->Push(audio);
}

// Moves the clock on and shows the last picture that is due by then.
void VideoPlayer::Advance(double seconds) {
    // The clock takes the full time even when decoding cannot keep up, so later updates catch up.
    // At 25 pictures a second, with picture 1 waiting and the clock going from 0 to 0.2, pictures
    // 1, 2 and 3 are shown and the decode limit ends the loop, though picture 5 is already due.
    // The small tolerance below absorbs rounding in the summed frame times.
    _clock += seconds;
    int decoded = 0;
    while (_decoder) {
        if (!_lookahead) {
            if (_streamEnded || decoded >= MaxDecodesPerUpdate) break;
            const MovieDecoder::Result result = _decoder->DecodeNextFrame();
            ++decoded;
            PushAudio();
            if (result == MovieDecoder::Result::Error) {
                Fail(_decoder->LastError());
                return;
            }
            if (result == MovieDecoder::Result::EndOfStream) {
                _streamEnded = true;
                break;
            }
            _lookahead = true;
        }
        // The first picture shows whatever its time stamp says.
        if (_frame >= 0 && _decoder->FrameTime() > _clock + 1e-9) break;
        ShowLookahead();
    }
}

void VideoPlayer::Start() {
    if (_playOnAwake && _clip) Play();
}

void VideoPlayer::Update() {
    if (!_playing || !_decoder) return;
    Advance(static_cast<double>(FrameLoop::Instance().UnscaledDeltaTime()));
    // The stream ends as soon as decoding finds no more, but the last picture still gets its full
    // time: at 25 a second, one stamped 9.96 keeps the movie running until 10.0.
    if (!_decoder || !_streamEnded || _lookahead || _clock + 1e-9 < _shownEnd) return;
    if (_looping) {
        _loopPointReached.OnNext(Unit{});
        // A subscriber may have stopped the player or changed the clip during the event, which
        // leaves no decoder to rewind.
        if (_decoder) RewindToStart();
        return;
    }
    // The state is settled before the event, so a subscriber sees a player that is no longer
    // playing and can start it again. The decoder stays open at the end of the stream.
    _playing = false;
    if (_audio.Get()) _audio->Stop();
    _audioStarted = false;
    _loopPointReached.OnNext(Unit{});
}

void VideoPlayer::Fail(const std::string& reason) {
    Log::Warning("Movie: {}", reason);
    Close();
    _errorReceived.OnNext(reason);
}

// The clip and the target are kept, so a later Prepare opens the same movie from its start.
// Calling this on a closed player is harmless to its state.
void VideoPlayer::Close() {
    _playing = false;
    _decoder.reset();
    _lookahead = false;
    _streamEnded = false;
    _clock = 0.0;
    _frame = -1;
    if (_audio.Get()) _audio->Stop();
    _audioStarted = false;
}

void VideoPlayer::OnDestroy() { Close(); }

}  // namespace game::platform
