#include "GameFlow/FlowTestSupport.h"
#include "GameFlow/GameBGMManager.h"

using namespace game;
using namespace game::platform;

namespace {

const std::string MainTrack = "Audio/BGM/BGM_Main";
const std::string TitleTrack = "Audio/BGM/BGM_OP_InstLoop_B_Master";

class GameBGMManagerTest : public game::testing::FlowFixture {
protected:
    GameBGMManager& Music() { return GameBGMManager::Instance(); }
    AudioManager& Audio() { return AudioManager::Instance(); }
};

TEST_F(GameBGMManagerTest, OnlyMainAndBuildingHaveMusicAndTheyShareIt) {
    EXPECT_EQ(GameBGMManager::PathOf("BGM_Main"), MainTrack);
    Run(Music().UpdateBGMForStateAsync(GameState::Main));
    EXPECT_EQ(MusicPlaying(), MainTrack);
    EXPECT_EQ(Music().CurrentBGMPath(), MainTrack);
    const auto* voice = silent->Find("/sounds/" + MainTrack + ".ogg");
    ASSERT_TRUE(voice);
    const auto started = voice->id;

    Run(Music().UpdateBGMForStateAsync(GameState::Building));
    ASSERT_TRUE(silent->Find("/sounds/" + MainTrack + ".ogg"));
    EXPECT_EQ(silent->Find("/sounds/" + MainTrack + ".ogg")->id, started);  // not restarted

    // Every other state keeps what plays, also music this service did not start.
    Audio().PlayBgm(TitleTrack);
    for (GameState state : {GameState::Title, GameState::Loading, GameState::Streaming, GameState::StoryStage,
                            GameState::Initialize}) {
        Run(Music().UpdateBGMForStateAsync(state));
        EXPECT_EQ(MusicPlaying(), TitleTrack) << ToString(state);
    }
}

TEST_F(GameBGMManagerTest, AChangeFadesTheOldMusicOutFirst) {
    Run(Music().PlayBGMAsync(TitleTrack));
    auto change = game::testing::Start(Music().PlayBGMAsync(MainTrack));
    Frames(10);  // within the half-second fade
    EXPECT_FALSE(change.Done());
    EXPECT_EQ(MusicPlaying(), TitleTrack);
    EXPECT_TRUE(FramesUntil([&] { return change.Done(); }, 60));
    EXPECT_EQ(MusicPlaying(), MainTrack);
    EXPECT_EQ(Music().CurrentBGMPath(), MainTrack);

    const int version = Music().OperationVersion();
    Run(Music().PlayBGMAsync(MainTrack));  // already current
    EXPECT_EQ(Music().OperationVersion(), version);
}

TEST_F(GameBGMManagerTest, AStaleFadeLosesToANewerRequest) {
    Run(Music().PlayBGMAsync(MainTrack));
    auto change = game::testing::Start(Music().PlayBGMAsync("Audio/BGM/BGM_Other"));
    Frames(5);
    // The title resets the path and plays its own music while the change still fades out.
    Music().ResetCurrentBGMPath();
    Audio().PlayBgm(TitleTrack);
    EXPECT_TRUE(FramesUntil([&] { return change.Done(); }, 120));
    EXPECT_EQ(MusicPlaying(), TitleTrack);  // the late fade end left it alone
    EXPECT_FALSE(Music().CurrentBGMPath());  // and the change recorded nothing

    // After the reset the same path plays again.
    Run(Music().UpdateBGMForStateAsync(GameState::Main));
    EXPECT_EQ(MusicPlaying(), MainTrack);
}

TEST_F(GameBGMManagerTest, StopsFinishWhetherOrNotAnythingPlays) {
    Audio().PlayBgm(TitleTrack);
    Run(Music().StopBGMAsync());  // this service started nothing
    EXPECT_EQ(MusicPlaying(), TitleTrack);

    Run(Music().PlayBGMAsync(MainTrack));
    Audio().StopBgm();
    Run(Music().StopBGMAsync());  // nothing plays: no fade to wait for
    EXPECT_FALSE(Music().CurrentBGMPath());

    Run(Music().PlayBGMAsync(MainTrack));
    Run(Music().StopBGMAsync());
    EXPECT_EQ(MusicPlaying(), "");
    EXPECT_FALSE(Music().CurrentBGMPath());

    Run(Music().PlayBGMAsync(MainTrack));
    Music().StopBGMImmediate();
    EXPECT_EQ(MusicPlaying(), "");
    EXPECT_FALSE(Music().CurrentBGMPath());
}

TEST_F(GameBGMManagerTest, AFadeWhoseEndIsNeverReportedIsWaitedForOnlySoLong) {
    Run(Music().PlayBGMAsync(MainTrack));
    auto stop = game::testing::Start(Music().StopBGMAsync());
    Frames(1);
    Audio().PauseBgm();  // a paused fade stands still and never reports its end
    Frames(60);
    EXPECT_FALSE(stop.Done());
    // Its length and one second more: then the stop goes on without the report.
    EXPECT_TRUE(FramesUntil([&] { return stop.Done(); }, 40));
}

TEST_F(GameBGMManagerTest, AMissingTrackIsSkippedWithoutError) {
    Run(Music().PlayBGMAsync(MissingTrack));
    EXPECT_EQ(MusicPlaying(), "");
}

TEST_F(GameBGMManagerTest, ACancelledChangeStartsNoMusic) {
    Run(Music().PlayBGMAsync(TitleTrack));
    CancellationTokenSource cts;
    auto change = game::testing::Start(Music().PlayBGMAsync(MainTrack, cts.Token()));
    Frames(5);
    cts.Cancel();
    EXPECT_TRUE(FramesUntil([&] { return change.Done(); }, 120));
    EXPECT_TRUE(change.Canceled());
    EXPECT_NE(MusicPlaying(), MainTrack);
    // The gate was given back.
    Run(Music().PlayBGMAsync(MainTrack));
    EXPECT_EQ(MusicPlaying(), MainTrack);
}

}  // namespace
