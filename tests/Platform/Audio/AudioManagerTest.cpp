/*
 * Tests the AudioManager singleton against a silent backend that keeps a list of voices instead of
 * making sound. The fixture installs that backend and a path resolver, and the tests then play,
 * fade, stop or delay sounds and move time on in frames of 0.1 s. Results are read from both
 * sides: the manager's own state, and the backend's voices, volumes and counts of loads and plays.
 * Since the manager outlives a test, backend and resolver are taken out again in TearDown.
 */
#include <gtest/gtest.h>

#include "Platform/App/AssetFileResolver.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Log.h"
#include "support/PlatformFixture.h"

using namespace game::platform;

namespace {

const std::string Main = "Audio/BGM/BGM_Main";
const std::string Title = "Audio/BGM/BGM_OP_InstLoop_A_Master";
const std::string Decide = "Audio/SE/SE_Common_Decide";
const std::string Missing = "Audio/SE/SE_NotInTheAssets";

// Each sound path resolves to a made-up file (the silent backend reads none), except Missing.
class AudioManagerTest : public game::testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        AssetFileResolver::Set([](const std::string& path) -> std::optional<std::string> {
            if (path == Missing) return std::nullopt;
            return "/sounds/" + path + ".ogg";
        });
        auto backend = std::make_unique<NullAudioBackend>();
        // Ownership moves into the manager on the next line, so this plain pointer is kept for
        // inspection and must not be used once TearDown has replaced the backend.
        silent = backend.get();
        Audio().SetBackend(std::move(backend));
    }
    void TearDown() override {
        Audio().SetBackend(nullptr);
        AssetFileResolver::Set(nullptr);
        PlatformFixture::TearDown();
    }
    static AudioManager& Audio() { return AudioManager::Instance(); }
    static std::string File(const std::string& path) { return "/sounds/" + path + ".ogg"; }
    // Null when no voice of that file exists, which is how the tests tell a stopped or unstarted
    // sound from one that plays at volume 0.
    const NullAudioBackend::Voice* Voice(const std::string& path) const { return silent->Find(File(path)); }
    // The added 0.5 rounds to the nearest whole frame, since the cast alone would cut a product
    // such as 2.9999 down to 2. Seconds(0.6f) becomes 6 frames.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

    NullAudioBackend* silent = nullptr;
};

TEST_F(AudioManagerTest, VolumesMultiplyAndReachSoundsThatAlreadyPlay) {
    Audio().SetMasterVolume(0.5f);
    Audio().SetSeVolume(0.5f);
    AudioPlayOptions quiet;
    quiet.volumeRate = 0.5f;
    quiet.loop = true;
    Audio().PlaySe(Decide, quiet);
    Audio().PlayBgm(Main);
    ASSERT_NE(Voice(Decide), nullptr);
    // Master, channel and per-play rate multiply: 0.5 * 0.5 * 0.5 = 0.125. The music has no rate
    // of its own and its channel is at 1, which leaves 0.5.
    EXPECT_FLOAT_EQ(Voice(Decide)->volume, 0.125f);
    EXPECT_FLOAT_EQ(Voice(Main)->volume, 0.5f);

    Audio().SetMasterVolume(1.0f);
    Audio().SetBgmVolume(0.1f);
    // The effect follows the new master without being replayed: 1.0 * 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(Voice(Decide)->volume, 0.25f);
    EXPECT_FLOAT_EQ(Voice(Main)->volume, 0.1f);
}

TEST_F(AudioManagerTest, VolumesOutOfRangeAreBroughtIntoRange) {
    struct Case { float in; float out; };
    // NaN compares false with any bound, so an ordinary range check can let it through; here it
    // has to come out as 0.
    for (auto c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.3f, 0.3f}, Case{std::nanf(""), 0.0f}}) {
        Audio().SetMasterVolume(c.in);
        Audio().SetVoiceVolume(c.in);
        EXPECT_FLOAT_EQ(Audio().MasterVolume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(Audio().VoiceVolume(), c.out) << c.in;
    }
}

TEST_F(AudioManagerTest, AFadeOutEndsOnTheFrameLoopWithItsCallbackAndLeavesTheMusicSilent) {
    Audio().PlayBgm(Main);
    int done = 0;
    Audio().FadeOutBgm(0.5f, [&] { ++done; });
    // Three frames of a five-frame fade, so the volume must lie strictly between the ends. The
    // next three pass the end.
    Seconds(0.3f);
    EXPECT_EQ(done, 0);
    EXPECT_GT(Voice(Main)->volume, 0.0f);
    EXPECT_LT(Voice(Main)->volume, 1.0f);
    Seconds(0.3f);
    EXPECT_EQ(done, 1);
    ASSERT_NE(Voice(Main), nullptr);
    EXPECT_FLOAT_EQ(Voice(Main)->volume, 0.0f);
    // A fade out alone does not stop the music: the voice remains at volume 0 and still counts as
    // playing.
    EXPECT_TRUE(Audio().IsBgmPlaying());
    // More time after the end shows that the callback is not called again.
    Seconds(1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(AudioManagerTest, AStopWithAFadeStopsTheMusicAtItsEnd) {
    Audio().PlayBgm(Main);
    bool stopped = false;
    Audio().StopBgm(0.5f, [&] { stopped = true; });
    EXPECT_EQ(Audio().CurrentBgmPath(), Main);  // still sounding while it fades
    Seconds(0.6f);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(Voice(Main), nullptr);
    EXPECT_FALSE(Audio().IsBgmPlaying());
    EXPECT_EQ(Audio().CurrentBgmPath(), "");
}

TEST_F(AudioManagerTest, FadingWhenNothingPlaysReportsTheEndAtOnce) {
    int calls = 0;
    // With nothing to fade, the callback runs inside the call itself, so code that continues from
    // it is not left waiting.
    Audio().FadeOutBgm(1.0f, [&] { ++calls; });
    Audio().StopBgm(1.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(AudioManagerTest, ChangingMusicWithAFadeGoesThroughSilenceAndSameMusicIsNotRestarted) {
    Audio().PlayBgm(Title);
    Audio().PlayBgm(Title);
    // Asking for the music that already plays starts no new voice.
    EXPECT_EQ(silent->PlayCount(), 1);

    // The old music fades out for 0.5 s before the new one starts and fades in for as long. At 0.3
    // s only the title exists, at 0.6 s Main has just begun, and at 1.2 s it is at full volume.
    Audio().PlayBgm(Main, 0.5f);
    Seconds(0.3f);
    EXPECT_NE(Voice(Title), nullptr);
    EXPECT_EQ(Voice(Main), nullptr);
    Seconds(0.3f);
    EXPECT_EQ(Voice(Title), nullptr);
    ASSERT_NE(Voice(Main), nullptr);
    EXPECT_LT(Voice(Main)->volume, 1.0f);  // fading in
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Voice(Main)->volume, 1.0f);
    EXPECT_EQ(Audio().CurrentBgmPath(), Main);
}

TEST_F(AudioManagerTest, AStopDuringAFadedChangeCancelsTheChange) {
    Audio().PlayBgm(Title);
    Audio().PlayBgm(Main, 0.5f);
    Audio().StopBgm();
    // Long enough for both halves of the change to have run, so a change that was still pending
    // would have started Main by now.
    Seconds(1.0f);
    EXPECT_EQ(Voice(Main), nullptr);
    EXPECT_EQ(Voice(Title), nullptr);
}

TEST_F(AudioManagerTest, MusicPlayedOnceCallsBackAtItsEnd) {
    // A short clip puts the end between the two checks, at 0.3 s and 0.7 s.
    silent->SetClipLength(File(Title), 0.5f);
    bool ended = false;
    AudioPlayOptions once;
    once.onComplete = [&] {
        ended = true;
        // Starts new music from inside the completion callback, so the ending of the old title
        // must not clear what is set here.
        Audio().PlayBgm(Main);  // the title's loop follows its intro
    };
    Forget(Audio().PlayBgmAsync(Title, once));
    Seconds(0.3f);
    EXPECT_FALSE(ended);
    Seconds(0.4f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Audio().CurrentBgmPath(), Main);
}

TEST_F(AudioManagerTest, ADelayedPlayStartsLaterAndItsTaskCompletesThen) {
    AudioPlayOptions later;
    later.delaySeconds = 0.5f;
    bool started = false;
    // Coroutine lambdas take what they use as parameters: captures die with the closure.
    Forget([](AudioPlayOptions options, bool* started) -> Task<> {
        co_await Audio().PlaySeAsync(Decide, options);
        *started = true;
    }(later, &started));
    Seconds(0.4f);
    EXPECT_FALSE(started);
    EXPECT_EQ(Voice(Decide), nullptr);
    // At 0.6 s the delay is over but the one-second clip is not. The task has completed all the
    // same, so it waits for the start of the sound and not for its end.
    Seconds(0.2f);
    EXPECT_TRUE(started);
    EXPECT_NE(Voice(Decide), nullptr);
}

TEST_F(AudioManagerTest, CancellingADelayedPlayKeepsItSilent) {
    AudioPlayOptions later;
    later.delaySeconds = 0.5f;
    CancellationTokenSource cts;
    bool cancelled = false;
    Forget([](AudioPlayOptions options, CancellationToken ct, bool* cancelled) -> Task<> {
        try {
            co_await Audio().PlaySeAsync(Decide, options, ct);
        } catch (const OperationCanceledException&) {
            *cancelled = true;
        }
    }(later, cts.Token(), &cancelled));
    Seconds(0.2f);
    cts.Cancel();
    // Runs well past the 0.5 s delay, so a play that had merely been postponed would be counted.
    Seconds(1.0f);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(silent->PlayCount(), 0);
}

TEST_F(AudioManagerTest, StoppingEffectsAlsoDropsThoseWaitingForTheirDelay) {
    AudioPlayOptions later;
    later.delaySeconds = 0.3f;
    Audio().PlaySe(Decide);
    Audio().PlaySe("Audio/SE/SE_Common_Cancel", later);
    Audio().StopAllSe();
    Seconds(1.0f);
    // Only the immediate effect was ever started; the delayed one was dropped before its 0.3 s had
    // passed.
    EXPECT_EQ(silent->PlayCount(), 1);
    EXPECT_TRUE(silent->Voices().empty());
}

TEST_F(AudioManagerTest, AnAbsentSoundIsSkippedAndReportedOnce) {
    ScopedLogCapture log;
    // Lowered so that the report is captured whatever level it is written at.
    Log::SetMinimumLevel(LogLevel::Debug);
    bool finished = false;
    Audio().PlaySe(Missing);
    Forget([](bool* finished) -> Task<> {
        co_await Audio().PlaySeAsync(Missing);
        *finished = true;
    }(&finished));
    // The awaited play completes at once without an exception, so a caller needs no special case
    // for an absent sound.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(silent->Voices().empty());
    int reports = 0;
    // Adds 1 for a line that names the path. Two plays were asked for, and one report is expected.
    for (const auto& line : log.Lines()) reports += line.text.find(Missing) != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(AudioManagerTest, AFileThatCannotBeReadIsSkippedLikeAnAbsentOne) {
    silent->FailLoading(File(Decide));
    // The failed load must neither throw here nor keep the music that follows from playing.
    Audio().PlaySe(Decide);
    Audio().PlayBgm(Main);
    EXPECT_EQ(Voice(Decide), nullptr);
    EXPECT_NE(Voice(Main), nullptr);
}

TEST_F(AudioManagerTest, ANewVoiceLineCutsTheOneThatSpeaks) {
    Audio().PlayVoice("Audio/Voice/Line1");
    Audio().PlayVoice("Audio/Voice/Line2");
    EXPECT_EQ(Voice("Audio/Voice/Line1"), nullptr);
    EXPECT_NE(Voice("Audio/Voice/Line2"), nullptr);
    EXPECT_TRUE(Audio().IsVoicePlaying());
    Seconds(1.2f);  // the silent clips last a second
    EXPECT_FALSE(Audio().IsVoicePlaying());
}

TEST_F(AudioManagerTest, PreloadedClipsAreReadOnceAndReleasingKeepsPlayingSounds) {
    Forget(Audio().PreloadAsync({Decide, "Audio/SE/SE_Common_Cancel", Missing}, AudioChannel::Se));
    // Three paths but two loads, as the missing one resolves to no file and never reaches the
    // backend. The two plays below use the cached clip and leave the count at 2.
    EXPECT_EQ(silent->LoadCount(), 2);
    EXPECT_EQ(Audio().CachedClipCount(AudioChannel::Se), 2u);
    AudioPlayOptions looped;
    looped.loop = true;
    Audio().PlaySe(Decide, looped);
    Audio().PlaySe(Decide, looped);
    EXPECT_EQ(silent->LoadCount(), 2);
    Audio().ReleaseCache(AudioChannel::Se);
    EXPECT_EQ(Audio().CachedClipCount(AudioChannel::Se), 0u);
    Seconds(0.5f);
    // Emptying the cache drops the manager's stored clips, while the two looping voices go on.
    EXPECT_EQ(silent->Voices().size(), 2u);
}

TEST_F(AudioManagerTest, PausedMusicHoldsItsFadeUntilResumed) {
    Audio().PlayBgm(Main);
    bool done = false;
    Audio().FadeOutBgm(0.4f, [&] { done = true; });
    Audio().PauseBgm();
    EXPECT_FALSE(Audio().IsBgmPlaying());
    // Longer than the whole 0.4 s fade, so the callback would have come by now if the fade ran on
    // while paused.
    Seconds(1.0f);
    EXPECT_FALSE(done);
    Audio().ResumeBgm();
    Seconds(0.5f);
    EXPECT_TRUE(done);
}

TEST_F(AudioManagerTest, AThrowingCallbackIsLoggedAndTheAudioGoesOn) {
    ScopedLogCapture log;
    Audio().PlayBgm(Main);
    // The exception is thrown from within a frame tick. It has to be caught and logged there, or
    // it would leave Tick and end the test before the next sound is tried.
    Audio().FadeOutBgm(0.2f, [] { throw std::runtime_error("boom"); });
    Seconds(0.3f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    Audio().PlaySe(Decide);
    EXPECT_NE(Voice(Decide), nullptr);
}

}  // namespace
