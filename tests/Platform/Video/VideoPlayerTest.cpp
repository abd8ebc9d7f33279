#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/ImageFile.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/Video/MovieAudioOutput.h"
#include "Platform/Video/MovieImage.h"
#include "Platform/Video/VideoPlayer.h"
#include "support/PlatformFixture.h"

namespace game::platform {
namespace {

std::shared_ptr<VideoClip> LoadClip(const std::string& relative) {
    std::string error;
    auto clip = VideoClip::Open(std::filesystem::path(RUVI_ASSET_ROOT) / "Movies" / relative, error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
}

// Takes a movie's sound as a 48 kHz stereo device would, and remembers what it was given.
struct RecordedSound {
    std::size_t bytes = 0;
    int opened = 0;
    int open = 0;
    float volume = -1.0f;
};

class RecordingOutput final : public IMovieAudioOutput {
public:
    explicit RecordingOutput(std::shared_ptr<RecordedSound> sound) : _sound(std::move(sound)) {
        ++_sound->opened;
        ++_sound->open;
    }
    ~RecordingOutput() override { --_sound->open; }
    std::optional<MovieAudioFormat> Format() const override { return MovieAudioFormat{}; }
    void Push(const std::uint8_t*, std::size_t size) override { _sound->bytes += size; }
    std::size_t QueuedBytes() const override { return 0; }
    void SetVolume(float volume) override { _sound->volume = volume; }
    void SetPaused(bool) override {}
    void Clear() override {}

private:
    std::shared_ptr<RecordedSound> _sound;
};

class VideoPlayerTest : public testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        MovieAudioOutput::SetFactory([s = sound] { return std::make_unique<RecordingOutput>(s); });
        object = GameObject::Create("Player");
        player = object->AddComponent<VideoPlayer>();
        player->SetPlayOnAwake(false);
        texture = std::make_shared<MovieTexture>(SizeI{640, 360}, "Target");
        player->SetTargetTexture(texture);
        player->OnPrepareCompleted().Subscribe([this](Unit) { ++prepared; }).AddTo(subscriptions);
        player->OnLoopPointReached().Subscribe([this](Unit) { ++ended; }).AddTo(subscriptions);
        player->OnErrorReceived().Subscribe([this](const std::string& e) { errors.push_back(e); }).AddTo(subscriptions);
    }
    void TearDown() override {
        subscriptions.Dispose();
        PlatformFixture::TearDown();
        MovieAudioOutput::SetFactory(nullptr);
    }

    std::shared_ptr<RecordedSound> sound = std::make_shared<RecordedSound>();
    GameObject* object = nullptr;
    VideoPlayer* player = nullptr;
    std::shared_ptr<MovieTexture> texture;
    CompositeDisposable subscriptions;
    int prepared = 0;
    int ended = 0;
    std::vector<std::string> errors;
};

// Played on the frame clock from the first picture to the last: the picture due at each moment is
// in the texture, the end is told once, and the sound went to the audio source and was closed.
TEST_F(VideoPlayerTest, PlaysAClipToItsLastPictureOnTheFrameClock) {
    auto* audio = object->AddComponent<VideoAudioSource>();
    audio->SetVolume(0.4f);
    player->SetAudioTarget(audio);
    player->SetClip(LoadClip("TutorialGuide/Video_Tutorial01_Streaming_en.webm"));
    EXPECT_EQ(player->FrameCountEstimate(), 180);
    const std::uint64_t blank = texture->Version();
    player->Prepare();
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->Frame(), 0);
    EXPECT_GT(texture->Version(), blank) << "the first picture is in the texture once prepared";
    EXPECT_FALSE(player->IsPlaying());

    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(sound->open, 1);
    EXPECT_FLOAT_EQ(sound->volume, 0.4f);
    Frames(60);  // one second at 60 frames a second
    EXPECT_EQ(player->Frame(), 24);
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, 60 * 10));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player->Frame(), 179);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(errors.empty());
    EXPECT_NEAR(static_cast<double>(sound->bytes) / 4.0 / 48000.0, 7.5, 0.25);
    EXPECT_EQ(sound->open, 0) << "the music slot is given back at the end";
    Frames(30);
    EXPECT_EQ(ended, 1) << "the end is told once";
}

// A long frame never decodes more than a couple of pictures: the movie falls behind instead.
TEST_F(VideoPlayerTest, ALongFrameDecodesOnlyAFewPictures) {
    player->SetClip(LoadClip("VideoPanel/Video_Op.webm"));
    player->Play();
    ASSERT_EQ(player->Frame(), 0);  // prepared: the first picture shows, the second waits decoded
    Frames(1, 5.0f);
    EXPECT_EQ(player->Frame(), 1 + VideoPlayer::MaxDecodesPerUpdate);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, ALoopingClipStartsAgainAndTellsEachEnd) {
    player->SetClip(LoadClip("TutorialGuide/Video_Tutorial01_Streaming_en.webm"));
    player->SetLooping(true);
    player->Play();
    ASSERT_TRUE(FramesUntil([&] { return ended == 2; }, 60 * 20));
    EXPECT_TRUE(player->IsPlaying());
    Frames(2);
    EXPECT_LT(player->Frame(), 10);
}

TEST_F(VideoPlayerTest, StepForwardShowsTheNextPictureAndStopCloses) {
    player->SetClip(LoadClip("VideoPanel/Video_Op.webm"));
    player->Prepare();
    player->StepForward();
    player->StepForward();
    EXPECT_EQ(player->Frame(), 2);
    player->RewindToStart();
    EXPECT_EQ(player->Frame(), 0);
    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_EQ(player->Frame(), -1);
    EXPECT_TRUE(errors.empty());
}

// A movie smaller than its texture is kept at its own size (the renderer stretches it over the
// image), a larger one is scaled down to the texture, and either reads in laid-out coordinates.
TEST_F(VideoPlayerTest, PicturesAreKeptAtTheMovieSizeUnlessTheTextureIsSmaller) {
    player->SetClip(LoadClip("VideoPanel/Video_Op.webm"));
    player->Prepare();
    ASSERT_EQ(player->Frame(), 0);
    ASSERT_EQ(texture->PixelSize().width, 640);

    struct Case {
        SizeI size;
        SizeI kept;
    };
    for (const Case& c : {Case{{1920, 1080}, {640, 360}}, Case{{320, 180}, {320, 180}}, Case{{640, 200}, {640, 200}}}) {
        auto target = std::make_shared<MovieTexture>(c.size, "Other");
        target->Clear(Color::Black());
        EXPECT_EQ(target->PixelSize().width * target->PixelSize().height, 1) << "a cleared picture is one colour";
        EXPECT_EQ(target->At(c.size.width - 1, c.size.height - 1), Color::Black());
        auto* other = GameObject::Create("Other")->AddComponent<VideoPlayer>();
        other->SetPlayOnAwake(false);
        other->SetTargetTexture(target);
        other->SetClip(LoadClip("VideoPanel/Video_Op.webm"));
        other->Prepare();
        ASSERT_EQ(other->Frame(), 0);
        EXPECT_EQ(target->Size().width, c.size.width);
        EXPECT_EQ(target->PixelSize().width, c.kept.width) << c.size.width;
        EXPECT_EQ(target->PixelSize().height, c.kept.height) << c.size.width;
        EXPECT_EQ(target->Picture().size.width, c.kept.width);
        if (c.kept.width == 640 && c.kept.height == 360) {
            for (int y = 20; y < 360; y += 70)
                for (int x = 20; x < 640; x += 90)
                    EXPECT_EQ(target->At(x * c.size.width / 640, y * c.size.height / 360), texture->At(x, y)) << x << "," << y;
        }
    }
}

// What cannot play says so on the error stream and leaves the player harmless.
TEST_F(VideoPlayerTest, AClipThatCannotPlayReportsAnError) {
    player->Play();  // no clip at all
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(player->IsPlaying());

    // A clip whose file went away after it was loaded.
    const auto file = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "video_gone.webm";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(std::filesystem::path(RUVI_ASSET_ROOT) / "Movies/VideoPanel/Video_Op.webm", file,
                               std::filesystem::copy_options::overwrite_existing);
    std::string error;
    auto clip = VideoClip::Open(file, error);
    ASSERT_NE(clip, nullptr) << error;
    std::filesystem::remove(file);
    player->SetClip(clip);
    player->Prepare();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("video_gone.webm"), std::string::npos) << errors[1];
    EXPECT_EQ(prepared, 0);
    EXPECT_FALSE(player->IsPrepared());
    Frames(3);
    EXPECT_EQ(ended, 0);
}

// The movie image hands the texture to the renderer: the null renderer keeps its size and
// version, the software renderer draws its pixels stretched over the image's rectangle.
TEST_F(VideoPlayerTest, AMovieImageDrawsItsTextureThroughTheRenderer) {
    player->SetClip(LoadClip("VideoPanel/Video_Op.webm"));
    player->Prepare();
    for (int i = 0; i < 48; ++i) player->StepForward();  // two seconds in: the picture has content
    Canvas::SetOutputSize({1600, 900});
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    UIFactory::Rect(*canvasObject).Stretch();
    auto* imageObject = UIFactory::CreateRect(canvasObject, "Movie");
    UIFactory::Rect(*imageObject).Stretch();
    auto* image = imageObject->AddComponent<MovieImage>();
    image->SetTexture(texture);

    NullRenderer null;
    null.BeginFrame(Color::Black());
    UIRenderer::Draw(null);
    null.EndFrame();
    int pictures = 0;
    for (const auto& draw : null.Draws()) {
        if (draw.kind != RecordedDraw::Kind::StreamingTexture) continue;
        ++pictures;
        EXPECT_EQ(draw.pictureSize.width, 640);
        EXPECT_EQ(draw.pictureSize.height, 360);
        EXPECT_EQ(draw.pictureVersion, texture->Version());
        EXPECT_EQ(draw.rect, (RectF{0, 0, 1600, 900}));
    }
    EXPECT_EQ(pictures, 1);

    auto software = SdlRenderer::CreateSoftware(1600, 900);
    ASSERT_NE(software, nullptr);
    software->BeginFrame(Color::Black());
    UIRenderer::Draw(*software);
    software->EndFrame();
    const auto path = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "video" / "movie_image.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(software->SaveScreenshot(path.string()));
    auto shot = ImageFile::Load(path.string());
    ASSERT_TRUE(shot.has_value());
    // Sampled away from edges, the screen shows the texture's pixel at the same relative place.
    int checked = 0;
    for (int y = 40; y < 360; y += 80) {
        for (int x = 40; x < 640; x += 80) {
            const Color want = texture->At(x, y);
            const Color got = shot->At(x * 1600 / 640 + 1, y * 900 / 360 + 1);
            EXPECT_NEAR(got.r, want.r, 0.12f) << x << "," << y;
            EXPECT_NEAR(got.g, want.g, 0.12f) << x << "," << y;
            EXPECT_NEAR(got.b, want.b, 0.12f) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace game::platform
