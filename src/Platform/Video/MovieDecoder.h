#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace game::platform {

// What a movie file holds, read when it is opened.
struct MovieInfo {
    SizeI size;              // the picture's own size
    double frameRate = 0.0;  // frames per second; 0 when the file does not say
    double duration = 0.0;   // seconds; 0 when the file does not say
    bool hasAudio = false;
};

// The sample layout a movie's sound is converted to: interleaved, 16-bit signed or 32-bit float.
struct MovieAudioFormat {
    enum class Sample { S16, F32 };
    int sampleRate = 48000;
    int channels = 2;
    Sample sample = Sample::S16;
    int BytesPerFrame() const { return channels * (sample == Sample::S16 ? 2 : 4); }
    friend bool operator==(const MovieAudioFormat&, const MovieAudioFormat&) = default;
};

// One open movie file, read in order: each DecodeNextFrame gives the next picture as RGBA at the
// output size, and the sound met on the way is converted and collected for TakeAudio. Nothing here
// keeps time: the player decides when the next picture is due. Single-threaded; not copyable.
class MovieDecoder {
public:
    enum class Result { Frame, EndOfStream, Error };

    // Null, with the reason in `error`, when the file is missing or holds no decodable picture.
    static std::unique_ptr<MovieDecoder> Open(const std::filesystem::path& file, std::string& error);
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    const MovieInfo& Info() const;
    // Pictures are scaled to this size from the next frame on; the movie's own size by default.
    void SetOutputSize(SizeI size);
    SizeI OutputSize() const;
    // Sound is converted to this format from now on; none (the default) drops it.
    void SetAudioFormat(std::optional<MovieAudioFormat> format);

    // The next picture, into Pixels(); a damaged stream gives Error with the reason in LastError().
    Result DecodeNextFrame();
    // The last decoded picture: OutputSize().width * 4 bytes per row.
    const std::vector<std::uint8_t>& Pixels() const;
    // The size of the last decoded picture (the output size when it was decoded).
    SizeI PixelsSize() const;
    // Start time, in seconds from the movie's start, of the last decoded picture.
    double FrameTime() const;
    // Pictures decoded since the start (or the last rewind).
    int FramesDecoded() const;
    // Converted sound collected since the last call, in the audio format.
    std::vector<std::uint8_t> TakeAudio();
    // Back to the first picture; false (and LastError) when the file cannot seek.
    bool Rewind();
    const std::string& LastError() const;

private:
    struct Impl;
    explicit MovieDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace game::platform
