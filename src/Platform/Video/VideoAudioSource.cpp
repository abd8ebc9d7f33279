/*
 * Passes a movie's sound to an output that exists only between StartOutput and Stop. Outside that
 * span the other calls do nothing, except that SetVolume still remembers its value.
 */
#include "Platform/Video/VideoAudioSource.h"

#include <algorithm>

namespace game::platform {

void VideoAudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_output) _output->SetVolume(_volume);
}

std::optional<MovieAudioFormat> VideoAudioSource::StartOutput() {
    if (!_output) {
        _output = MovieAudioOutput::Open();
        // Carries over a volume set while no output was open.
        _output->SetVolume(_volume);
    }
    return _output->Format();
}

void VideoAudioSource::Push(const std::vector<std::uint8_t>& bytes) {
    if (_output && !bytes.empty()) _output->Push(bytes.data(), bytes.size());
}

std::size_t VideoAudioSource::QueuedBytes() const { return _output ? _output->QueuedBytes() : 0; }

void VideoAudioSource::SetPaused(bool paused) {
    if (_output) _output->SetPaused(paused);
}

void VideoAudioSource::Stop() {
    if (!_output) return;
    _output->Clear();
    _output.reset();
}

}  // namespace game::platform
