/*
 * Decodes movie clips from the asset folder and compares their pictures, time stamps and sound
 * with known figures, then feeds the decoder damaged input. Each test opens a decoder, sets any
 * output format or size before the first decode, and pulls pictures one at a time. Sound gathers
 * inside the decoder meanwhile and is drained by the caller. A failed open gives a null pointer
 * and an error string, a failed decode an error result.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Video/MovieDecoder.h"
#include "Platform/Video/VideoClip.h"
#include "support/TestFolder.h"

namespace game::platform {
namespace {

std::filesystem::path Clip(const std::string& relative) {
    return std::filesystem::path(RUVI_ASSET_ROOT) / "Movies" / relative;
}

// The frame count is exact, and the expected length follows from it at 24 pictures a second: 336
// make 14 s, 180 make 7.5 s.
struct WholeClip {
    const char* file;
    int frames;
};

class MovieDecoderClipTest : public ::testing::TestWithParam<WholeClip> {};

// Every picture of a clip in order, to the end: count, size and time stamps 1/24 s apart, and the
// sound converted to the asked format for the clip's whole length.
TEST_P(MovieDecoderClipTest, DecodesEveryPictureToTheLastWithItsSound) {
    std::string error;
    auto decoder = MovieDecoder::Open(Clip(GetParam().file), error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->Info().size.width, 640);
    EXPECT_EQ(decoder->Info().size.height, 360);
    EXPECT_DOUBLE_EQ(decoder->Info().frameRate, 24.0);
    EXPECT_TRUE(decoder->Info().hasAudio);
    const MovieAudioFormat format{48000, 2, MovieAudioFormat::Sample::S16};
    decoder->SetAudioFormat(format);

    std::size_t audioBytes = 0;
    // Starting one second before zero makes the first gap 1.0 when the first picture is stamped 0,
    // so the loop checks that stamp as well as the 1/24 s steps.
    double lastTime = -1.0;
    int frames = 0;
    MovieDecoder::Result result;
    while ((result = decoder->DecodeNextFrame()) == MovieDecoder::Result::Frame) {
        ++frames;
        EXPECT_NEAR(decoder->FrameTime() - lastTime, frames == 1 ? 1.0 : 1.0 / 24.0, 1e-3) << "picture " << frames;
        lastTime = decoder->FrameTime();
        EXPECT_EQ(decoder->Pixels().size(), 640u * 360u * 4u);
        audioBytes += decoder->TakeAudio().size();
        // A fatal check, so a decoder that kept returning pictures would stop the test here
        // instead of looping on.
        ASSERT_LE(frames, GetParam().frames) << "more pictures than the clip holds";
    }
    EXPECT_EQ(result, MovieDecoder::Result::EndOfStream) << decoder->LastError();
    EXPECT_EQ(frames, GetParam().frames);
    EXPECT_EQ(decoder->FramesDecoded(), GetParam().frames);
    EXPECT_NEAR(lastTime, (GetParam().frames - 1) / 24.0, 1e-3);
    // Sound still held after the last picture belongs to the total too.
    audioBytes += decoder->TakeAudio().size();
    // Two 16-bit channels take 4 bytes per sample frame, so 336 pictures should give about 14 *
    // 48000 * 4 = 2,688,000 bytes; the tolerance of 0.25 s is 48,000 bytes.
    const double seconds = static_cast<double>(audioBytes) / format.BytesPerFrame() / format.sampleRate;
    EXPECT_NEAR(seconds, GetParam().frames / 24.0, 0.25);
    // The end stays the end.
    EXPECT_EQ(decoder->DecodeNextFrame(), MovieDecoder::Result::EndOfStream);

    // A rewind gives the first picture again.
    ASSERT_TRUE(decoder->Rewind());
    ASSERT_EQ(decoder->DecodeNextFrame(), MovieDecoder::Result::Frame);
    EXPECT_NEAR(decoder->FrameTime(), 0.0, 1e-3);
    EXPECT_EQ(decoder->FramesDecoded(), 1);
}

// The file's stem names each case, such as Video_Op, because GoogleTest does not accept the path's
// slashes and dot in a test name.
INSTANTIATE_TEST_SUITE_P(Clips, MovieDecoderClipTest,
                         ::testing::Values(WholeClip{"VideoPanel/Video_Op.webm", 336},
                                           WholeClip{"TutorialGuide/Video_Tutorial01_Streaming_en.webm", 180}),
                         [](const auto& info) { return std::filesystem::path(info.param.file).stem().string(); });

TEST(MovieDecoderTest, ScalesPicturesToTheOutputSize) {
    std::string error;
    auto decoder = MovieDecoder::Open(Clip("VideoPanel/Video_Op.webm"), error);
    ASSERT_NE(decoder, nullptr) << error;
    decoder->SetOutputSize({320, 180});
    ASSERT_EQ(decoder->DecodeNextFrame(), MovieDecoder::Result::Frame);
    EXPECT_EQ(decoder->Pixels().size(), 320u * 180u * 4u);
    // Opaque RGBA.
    for (std::size_t i = 3; i < decoder->Pixels().size(); i += 4) ASSERT_EQ(decoder->Pixels()[i], 255);
}

// Files that are no movie: each fails to open with a reason naming it, and no clip is made.
TEST(MovieDecoderTest, AFileThatIsNoMovieFailsToOpenWithAReason) {
    const auto folder = test::FreshTestFolder();
    const std::string whole = test::ReadWholeFile(Clip("VideoPanel/Video_Op.webm"));
    // Makes sure the clip was really read; otherwise the header case would be cut from nothing and
    // repeat the empty one.
    ASSERT_GT(whole.size(), 4096u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"empty.webm", ""},
        {"noise.webm", std::string(5000, '\x5a')},
        {"text.webm", "not a movie at all\n"},
        {"header_only.webm", whole.substr(0, 64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder / c.name;
        test::WriteWholeFile(file, c.bytes);
        std::string error;
        EXPECT_EQ(MovieDecoder::Open(file, error), nullptr);
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        // Cleared so that the decoder's message cannot satisfy the check on the clip's own.
        error.clear();
        EXPECT_EQ(VideoClip::Open(file, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_EQ(MovieDecoder::Open(folder / "missing.webm", error), nullptr);
    EXPECT_NE(error.find("missing.webm"), std::string::npos) << error;
}

// A file cut short or with its middle overwritten opens (its header is whole) and then ends early
// or reports damage: never more pictures than it holds, never a hang.
TEST(MovieDecoderTest, ADamagedMovieEndsOrFailsCleanly) {
    const auto folder = test::FreshTestFolder();
    const std::string whole = test::ReadWholeFile(Clip("VideoPanel/Video_Op.webm"));
    std::string scrambled = whole;
    // The overwritten stretch begins a third of the way in, leaving the start of the file as it
    // was. The low byte of i * 7919 gives the same noise on each run.
    for (std::size_t i = whole.size() / 3; i < whole.size() / 3 + 20000; ++i) scrambled[i] = static_cast<char>(i * 7919);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"cut.webm", whole.substr(0, whole.size() * 2 / 5)},
        {"scrambled.webm", scrambled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder / c.name;
        test::WriteWholeFile(file, c.bytes);
        std::string error;
        auto decoder = MovieDecoder::Open(file, error);
        if (!decoder) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        decoder->SetAudioFormat(MovieAudioFormat{});
        // The loop gives up at 337 pictures, one more than the clip holds, so a decoder that ran
        // on would fail the count below rather than hang.
        int frames = 0;
        MovieDecoder::Result result;
        while ((result = decoder->DecodeNextFrame()) == MovieDecoder::Result::Frame && frames <= 336) ++frames;
        EXPECT_LE(frames, 336);
        if (result == MovieDecoder::Result::Error) {
            EXPECT_FALSE(decoder->LastError().empty());
        }
        // Two fifths of the bytes cannot hold all the pictures, whereas the scrambled file may
        // still yield the full 336.
        if (std::string(c.name) == "cut.webm") {
            EXPECT_LT(frames, 336);
        }
    }
}

}  // namespace
}  // namespace game::platform
