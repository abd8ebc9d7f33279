/*
 * Reads a movie file through FFmpeg and turns it into RGBA pictures and converted sound. Open
 * finds the streams and builds the Impl, which owns the library objects and all decoding state.
 * Next is the pump: it asks the video decoder for a picture and reads another packet only when the
 * decoder wants input, decoding the sound packets it meets into audioOut. Sound met while no audio
 * format is set is lost, so the format has to be set before decoding. Rewind seeks and resets the
 * same state, so that decoding can go on after the end.
 */
#include "Platform/Video/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <mutex>

namespace game::platform {

namespace {

std::string Reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg writes its own warnings to stderr; ours name the file and are enough.
void QuietLibraryLog() {
    // The log level is process-wide, so setting it once covers every decoder.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

// FFmpeg's free functions take the address of a pointer and null it; here that is the deleter's
// own copy.
struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

// Gives an opened decoder for the stream, or null with the reason in error. The codec parameters
// are copied into the context, so it does not lean on the stream afterwards.
std::unique_ptr<AVCodecContext, CodecDeleter> OpenCodec(AVStream* stream, std::string& error) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        error = std::string("no decoder for ") + avcodec_get_name(stream->codecpar->codec_id);
        return nullptr;
    }
    std::unique_ptr<AVCodecContext, CodecDeleter> context(avcodec_alloc_context3(codec));
    if (!context) {
        error = "out of memory";
        return nullptr;
    }
    int code = avcodec_parameters_to_context(context.get(), stream->codecpar);
    // One thread: the game decodes a frame or two per tick and several helpers share the cores.
    context->thread_count = 1;
    // Runs only if the parameters were accepted, so one check below reports either failure.
    if (code >= 0) code = avcodec_open2(context.get(), codec, nullptr);
    if (code < 0) {
        error = "cannot open the " + std::string(codec->name) + " decoder: " + Reason(code);
        return nullptr;
    }
    return context;
}

}  // namespace

struct MovieDecoder::Impl {
    AVFormatContext* format = nullptr;
    std::unique_ptr<AVCodecContext, CodecDeleter> video;
    std::unique_ptr<AVCodecContext, CodecDeleter> audio;
    int videoStream = -1;
    int audioStream = -1;
    std::unique_ptr<AVFrame, FrameDeleter> frame{av_frame_alloc()};
    std::unique_ptr<AVFrame, FrameDeleter> audioFrame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketDeleter> packet{av_packet_alloc()};
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    std::optional<MovieAudioFormat> audioFormat;
    MovieInfo info;
    // The size for the next picture. pixelsSize is that of the picture now in pixels, so the two
    // differ between SetOutputSize and the next decode.
    SizeI outputSize;
    SizeI pixelsSize;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> audioOut;
    double frameTime = 0.0;
    int framesDecoded = 0;
    // The file has no more packets, though the video decoder may still hold pictures; videoEnded
    // says that those are out too, and makes Next answer EndOfStream at once.
    bool demuxEnded = false;
    bool videoEnded = false;
    std::string lastError;

    // The raw pointers are freed here; the codecs, frames and packet follow through their own
    // deleters.
    ~Impl() {
        sws_freeContext(scaler);
        swr_free(&resampler);
        if (format) avformat_close_input(&format);
    }

    // Turns a stream timestamp into seconds from the stream's start: with a time base of 1/90000
    // and a start of 9000, 99000 gives 1.0. A picture without a timestamp keeps the time of the
    // one before it.
    double StreamTime(const AVStream* stream, std::int64_t ts) const {
        if (ts == AV_NOPTS_VALUE) return frameTime;
        std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        return static_cast<double>(ts - start) * av_q2d(stream->time_base);
    }

    // Builds the converter from the decoder's sample layout to audioFormat, dropping the old one
    // and any samples it held. Having no sound or no format counts as success and leaves resampler
    // null, which DrainAudio checks.
    bool MakeResampler() {
        swr_free(&resampler);
        if (!audio || !audioFormat) return true;
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, audioFormat->channels);
        const AVSampleFormat outSample =
            audioFormat->sample == MovieAudioFormat::Sample::S16 ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLT;
        int code = swr_alloc_set_opts2(&resampler, &outLayout, outSample, audioFormat->sampleRate, &audio->ch_layout,
                                       audio->sample_fmt, audio->sample_rate, 0, nullptr);
        // The resampler has its own copy of the layout by now.
        av_channel_layout_uninit(&outLayout);
        if (code >= 0) code = swr_init(resampler);
        if (code < 0) {
            swr_free(&resampler);
            lastError = "cannot convert the sound: " + Reason(code);
            return false;
        }
        return true;
    }

    // Converts every sound frame the audio decoder has ready; a damaged sound packet is dropped,
    // the picture goes on.
    void DrainAudio() {
        while (avcodec_receive_frame(audio.get(), audioFrame.get()) == 0) {
            if (resampler) {
                // This is an upper bound that includes samples the resampler still holds. The
                // buffer grows to it and is then cut to what came out: at 4 bytes per frame, a
                // bound of 1100 adds 4400 bytes, and 1088 converted frames keep 4352. A failed
                // conversion keeps none.
                const int capacity = swr_get_out_samples(resampler, audioFrame->nb_samples);
                if (capacity > 0) {
                    const std::size_t bytesPerFrame = static_cast<std::size_t>(audioFormat->BytesPerFrame());
                    const std::size_t old = audioOut.size();
                    audioOut.resize(old + static_cast<std::size_t>(capacity) * bytesPerFrame);
                    std::uint8_t* out = audioOut.data() + old;
                    const int converted =
                        swr_convert(resampler, &out, capacity, const_cast<const std::uint8_t**>(audioFrame->extended_data),
                                    audioFrame->nb_samples);
                    audioOut.resize(old + static_cast<std::size_t>(std::max(converted, 0)) * bytesPerFrame);
                }
            }
            av_frame_unref(audioFrame.get());
        }
    }

    void ConvertPicture() {
        // Reuses the scaler while sizes and pixel format stay the same and replaces it otherwise,
        // so a new output size or a change in mid-stream takes effect on the next picture.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      outputSize.width, outputSize.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr,
                                      nullptr, nullptr);
        pixels.resize(static_cast<std::size_t>(outputSize.width) * static_cast<std::size_t>(outputSize.height) * 4);
        pixelsSize = outputSize;
        if (!scaler) return;
        std::uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
        // Rows are packed with no padding: a width of 640 gives 2560 bytes per row.
        int strides[4] = {outputSize.width * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    }

    Result Fail(std::string reason) {
        lastError = std::move(reason);
        return Result::Error;
    }

    // Loops until there is a picture, the end or an error. One packet need not yield one picture,
    // as decoders may hold several back to reorder them, so the decoder is always asked before the
    // file is read.
    Result Next() {
        if (videoEnded) return Result::EndOfStream;
        for (;;) {
            int code = avcodec_receive_frame(video.get(), frame.get());
            if (code == 0) {
                // The time and the pixels must be taken before the unref below releases the
                // frame's data.
                frameTime = StreamTime(format->streams[videoStream], frame->best_effort_timestamp);
                ConvertPicture();
                av_frame_unref(frame.get());
                ++framesDecoded;
                return Result::Frame;
            }
            if (code == AVERROR_EOF) {
                videoEnded = true;
                return Result::EndOfStream;
            }
            // EAGAIN is no failure: the decoder needs another packet first.
            if (code != AVERROR(EAGAIN)) return Fail("damaged picture: " + Reason(code));
            if (demuxEnded) {
                videoEnded = true;
                return Result::EndOfStream;
            }
            code = av_read_frame(format, packet.get());
            if (code < 0) {
                // A read error with the input at its end counts as a normal end, so only a failure
                // before that is reported.
                if (code != AVERROR_EOF && !(format->pb && avio_feof(format->pb)))
                    return Fail("cannot read the file: " + Reason(code));
                // The end: let both decoders give what they still hold.
                demuxEnded = true;
                // A null packet switches a decoder to draining; the loop then collects the
                // remaining pictures one per call.
                avcodec_send_packet(video.get(), nullptr);
                if (audio) {
                    avcodec_send_packet(audio.get(), nullptr);
                    DrainAudio();
                }
                continue;
            }
            if (packet->stream_index == videoStream) {
                code = avcodec_send_packet(video.get(), packet.get());
                // The decoder keeps its own reference to the data, and the packet must be released
                // before the next read fills it.
                av_packet_unref(packet.get());
                if (code < 0 && code != AVERROR(EAGAIN)) return Fail("damaged picture: " + Reason(code));
            } else if (audio && packet->stream_index == audioStream) {
                // Without a format the sound is not even decoded.
                if (audioFormat && avcodec_send_packet(audio.get(), packet.get()) >= 0) DrainAudio();
                av_packet_unref(packet.get());
            } else {
                av_packet_unref(packet.get());
            }
        }
    }
};

MovieDecoder::MovieDecoder(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
MovieDecoder::~MovieDecoder() = default;

// Any early return destroys impl, whose destructor releases whatever was opened up to then.
std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::filesystem::path& file, std::string& error) {
    QuietLibraryLog();
    auto impl = std::make_unique<Impl>();
    if (!impl->frame || !impl->audioFrame || !impl->packet) {
        error = "out of memory";
        return nullptr;
    }
    int code = avformat_open_input(&impl->format, file.string().c_str(), nullptr, nullptr);
    if (code < 0) {
        impl->format = nullptr;
        error = "cannot open " + file.string() + ": " + Reason(code);
        return nullptr;
    }
    code = avformat_find_stream_info(impl->format, nullptr);
    if (code < 0) {
        error = "cannot read the streams of " + file.string() + ": " + Reason(code);
        return nullptr;
    }
    // Lets FFmpeg choose the stream. The search for sound below passes this index, so that it
    // prefers sound belonging to the same programme.
    impl->videoStream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (impl->videoStream < 0) {
        error = file.string() + " holds no picture";
        return nullptr;
    }
    AVStream* stream = impl->format->streams[impl->videoStream];
    impl->video = OpenCodec(stream, error);
    if (!impl->video) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    if (impl->video->width <= 0 || impl->video->height <= 0) {
        error = file.string() + ": the picture has no size";
        return nullptr;
    }
    impl->audioStream = av_find_best_stream(impl->format, AVMEDIA_TYPE_AUDIO, -1, impl->videoStream, nullptr, 0);
    if (impl->audioStream >= 0) {
        std::string audioError;
        impl->audio = OpenCodec(impl->format->streams[impl->audioStream], audioError);
        // A movie whose sound cannot be decoded still shows its picture.
        if (!impl->audio) impl->audioStream = -1;
    }
    impl->info.size = {impl->video->width, impl->video->height};
    const AVRational rate = av_guess_frame_rate(impl->format, stream, nullptr);
    impl->info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    // The container's duration is in microseconds: 12500000 gives 12.5 seconds.
    if (impl->format->duration != AV_NOPTS_VALUE)
        impl->info.duration = static_cast<double>(impl->format->duration) / AV_TIME_BASE;
    impl->info.hasAudio = impl->audio != nullptr;
    impl->outputSize = impl->info.size;
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<MovieDecoder>(new MovieDecoder(std::move(impl)));
}

const MovieInfo& MovieDecoder::Info() const { return _impl->info; }

void MovieDecoder::SetOutputSize(SizeI size) {
    // A size that is not positive is ignored and the former one stays.
    if (size.width > 0 && size.height > 0) _impl->outputSize = size;
}

SizeI MovieDecoder::OutputSize() const { return _impl->outputSize; }

void MovieDecoder::SetAudioFormat(std::optional<MovieAudioFormat> format) {
    // A format without a rate or channels counts as none.
    if (format && (format->sampleRate <= 0 || format->channels <= 0)) format.reset();
    // Setting the same format again keeps the collected sound. A real change drops it, since one
    // buffer cannot mix two layouts.
    if (format == _impl->audioFormat) return;
    _impl->audioFormat = format;
    _impl->audioOut.clear();
    // If the converter cannot be made, the sound is dropped and the pictures go on; LastError has
    // the reason.
    if (!_impl->MakeResampler()) _impl->audioFormat.reset();
}

MovieDecoder::Result MovieDecoder::DecodeNextFrame() { return _impl->Next(); }

const std::vector<std::uint8_t>& MovieDecoder::Pixels() const { return _impl->pixels; }

SizeI MovieDecoder::PixelsSize() const { return _impl->pixelsSize; }

double MovieDecoder::FrameTime() const { return _impl->frameTime; }

int MovieDecoder::FramesDecoded() const { return _impl->framesDecoded; }

std::vector<std::uint8_t> MovieDecoder::TakeAudio() {
    std::vector<std::uint8_t> out;
    // The swap hands over the buffer without copying and leaves an empty one to collect into.
    out.swap(_impl->audioOut);
    return out;
}

bool MovieDecoder::Rewind() {
    Impl& d = *_impl;
    AVStream* stream = d.format->streams[d.videoStream];
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // Seeks to the key frame at or before the start, in the stream's own time units. On failure
    // the decoding state is untouched.
    const int code = av_seek_frame(d.format, d.videoStream, start, AVSEEK_FLAG_BACKWARD);
    if (code < 0) {
        d.lastError = "cannot seek: " + Reason(code);
        return false;
    }
    // The decoders must forget their old packets after a seek; flushing also ends draining,
    // without which they would accept no more input.
    avcodec_flush_buffers(d.video.get());
    if (d.audio) avcodec_flush_buffers(d.audio.get());
    // Rebuilt so that sound held from before the seek does not leak into the beginning.
    d.MakeResampler();
    d.audioOut.clear();
    d.frameTime = 0.0;
    d.framesDecoded = 0;
    d.demuxEnded = false;
    d.videoEnded = false;
    return true;
}

const std::string& MovieDecoder::LastError() const { return _impl->lastError; }

}  // namespace game::platform
