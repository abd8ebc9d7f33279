#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Platform/Audio/AudioManager.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Audio/SdlMixerAudioBackend.h"
#include "Platform/Video/MovieAudioOutput.h"

namespace game::platform {
namespace {

class MovieAudioOutputTest : public ::testing::Test {
protected:
    void TearDown() override {
        AudioManager::Instance().Reset();
        AudioManager::Instance().SetBackend(nullptr);
    }
};

TEST_F(MovieAudioOutputTest, WithoutASoundDeviceAMovieIsSilent) {
    AudioManager::Instance().SetBackend(std::make_unique<NullAudioBackend>());
    auto output = MovieAudioOutput::Open();
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->Format().has_value());
    const std::vector<std::uint8_t> bytes(4096, 1);
    output->Push(bytes.data(), bytes.size());
    EXPECT_EQ(output->QueuedBytes(), 0u);
}

// With the mixer open (on SDL's silent dummy device), a movie's sound goes to the mixer's music
// slot in the mixer's own format, queued until played or cleared.
TEST_F(MovieAudioOutputTest, WithTheMixerTheSoundIsQueuedForItsMusicSlot) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto backend = SdlMixerAudioBackend::Open();
    if (!backend) GTEST_SKIP() << "no SDL audio, not even the dummy device";
    AudioManager::Instance().SetBackend(std::move(backend));
    auto output = MovieAudioOutput::Open();
    ASSERT_TRUE(output->Format().has_value());
    EXPECT_EQ(output->Format()->sampleRate, 48000);
    EXPECT_EQ(output->Format()->channels, 2);
    output->SetPaused(true);  // nothing is taken while paused, whatever the device's pace
    const std::vector<std::uint8_t> bytes(48000 * 4, 0);
    output->Push(bytes.data(), bytes.size());
    EXPECT_EQ(output->QueuedBytes(), bytes.size());
    output->Clear();
    EXPECT_EQ(output->QueuedBytes(), 0u);
    output.reset();
    // The music slot is the music player's again.
    AudioManager::Instance().PlayBgm("Audio/BGM/BGM_Main");
}

}  // namespace
}  // namespace game::platform
