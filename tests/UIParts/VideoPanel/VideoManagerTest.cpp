#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Bootstrap/GameSingletons.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Manager/VideoManager.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Log.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/VideoPanel/VideoPanelView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game {
namespace {

using testing::Running;

constexpr const char* kShortMovie = "Assets/Project/UIParts/TutorialGuide/Video_Tutorial01_Streaming_en.mp4";
constexpr const char* kOpening = "Assets/Project/UIParts/VideoPanel/Video_Op.mp4";
constexpr const char* kMissing = "Assets/Project/UIParts/VideoPanel/Video_NotThere.mp4";

class VideoManagerTest : public testing::GamePanelFixture {
protected:
    void SetUp() override {
        GamePanelFixture::SetUp();
        VideoManager::ResetForTesting();
        TransitionService::ResetInstance();
        // The fade's own panel stays loaded; only what a playback holds is counted.
        Await(TransitionService::Instance().FadeOutAsync(StateTransitionConfig::GlobalFade(), {}));
        Await(TransitionService::Instance().FadeInAsync(StateTransitionConfig::GlobalFade(), {}));
        liveHandles = platform::AssetStore::Instance().LiveHandleCount();
        videos = VideoManager::Instance();
        ASSERT_NE(videos, nullptr);
    }
    void TearDown() override {
        VideoManager::ResetForTesting();
        TransitionService::ResetInstance();
        GamePanelFixture::TearDown();
    }

    // Starts a playback that records when each callback ran.
    Running<bool> Play(const std::string& address, platform::CancellationToken ct = {}) {
        return testing::Start(videos->PlayAsync(
            address,
            [this](platform::CancellationToken) -> platform::Task<> {
                steps.push_back("faded out");
                co_return;
            },
            [this](platform::CancellationToken) -> platform::Task<> {
                steps.push_back("before fade in");
                co_return;
            },
            ct));
    }
    VideoPanelView* View() const { return manager->GetPanel<VideoPanelView>(VideoManager::PanelName); }
    bool UntilPlaying() {
        return FramesUntil([&] { return View() && View()->IsPlaying(); }, 60 * 5);
    }
    // Frames until the playback ends; false when it does not within a limit.
    bool UntilDone(const Running<bool>& running, int seconds = 20) {
        return FramesUntil([&] { return running.Done(); }, 60 * seconds);
    }
    void ExpectIdle() {
        EXPECT_FALSE(videos->IsPlaying().Value());
        EXPECT_FALSE(manager->HasPanel(VideoManager::PanelName));
        EXPECT_FALSE(videos->HasVideoHandle());
        EXPECT_EQ(platform::AssetStore::Instance().LiveHandleCount(), liveHandles) << "a clip handle is still held";
        EXPECT_EQ(steps, (std::vector<std::string>{"faded out", "before fade in"}));
    }

    VideoManager* videos = nullptr;
    std::size_t liveHandles = 0;
    std::vector<std::string> steps;
};

// The whole road: under the black screen the movie is prepared, then it plays with the panel on
// top, to its last picture; at the end the panel is gone and nothing is held.
TEST_F(VideoManagerTest, PlaysAMovieToItsEndAndCleansUp) {
    auto running = Play(kShortMovie);
    ASSERT_TRUE(UntilPlaying());
    EXPECT_TRUE(videos->IsPlaying().Value());
    EXPECT_EQ(steps, (std::vector<std::string>{"faded out"}));
    VideoPanelView* view = View();
    ASSERT_TRUE(view->OwnsRenderTexture());
    EXPECT_EQ(view->RenderTexture()->Size().width, 1920);
    EXPECT_EQ(view->VideoDisplay()->GetColor(), platform::Color::White());
    platform::VideoPlayer* player = view->VideoPlayer();
    int lastFrame = -1;
    ASSERT_TRUE(FramesUntil([&] {
        if (View() && View()->IsPlaying()) lastFrame = player->Frame();
        return running.Done();
    }, 60 * 20));
    EXPECT_EQ(lastFrame, 179) << "the movie reached its last picture";
    EXPECT_FALSE(*running.error);
    ExpectIdle();
}

struct SkipInput {
    const char* name;
    bool button;  // the panel's skip button, else the Convenience key
};

class VideoManagerSkipTest : public VideoManagerTest, public ::testing::WithParamInterface<SkipInput> {
protected:
    void PressSkip() {
        if (GetParam().button) {
            Click(View()->SkipButton()->GetGameObject());
        } else {
            Tap("e");
        }
    }
};

// Too early is ignored; later the movie stops at once and the clean-up follows; a second press
// during the clean-up changes nothing.
TEST_P(VideoManagerSkipTest, SkipIsIgnoredForHalfASecondThenStopsTheMovie) {
    auto running = Play(kOpening);
    ASSERT_TRUE(UntilPlaying());
    Frames(6);  // 0.1 s of play
    EXPECT_FALSE(videos->CanSkip());
    PressSkip();
    Frames(1);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->IsPlaying()) << "skipped in the first half second";

    Frames(40);
    EXPECT_TRUE(videos->CanSkip());
    const int before = View()->VideoPlayer()->Frame();
    EXPECT_LT(before, 100);
    PressSkip();
    EXPECT_FALSE(videos->CanSkip()) << "the first press wins";
    PressSkip();
    ASSERT_TRUE(UntilDone(running, 3)) << "the clean-up follows the skip at once";
    ExpectIdle();
}

INSTANTIATE_TEST_SUITE_P(Inputs, VideoManagerSkipTest,
                         ::testing::Values(SkipInput{"ConvenienceKey", false}, SkipInput{"SkipButton", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A movie that cannot be loaded is left out: no panel ever shows, the callbacks still run and the
// playback ends normally.
TEST_F(VideoManagerTest, AMissingMovieIsSkipped) {
    platform::ScopedLogCapture log;
    auto running = Play(kMissing);
    bool panelSeen = false;
    ASSERT_TRUE(FramesUntil([&] {
        panelSeen = panelSeen || manager->HasPanel(VideoManager::PanelName);
        return running.Done();
    }, 60 * 10));
    EXPECT_FALSE(panelSeen);
    EXPECT_FALSE(*running.error);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, kMissing));
    ExpectIdle();
}

TEST_F(VideoManagerTest, PlaysAtTheMusicVolumeTimesTheMasterVolume) {
    auto save = std::make_shared<SaveDataStore>(std::make_shared<Setting>(Setting::CreateDefault("1", Language::en)),
                                                nullptr);
    GameStore::Instance()->SetStoresForTesting(nullptr, save, nullptr);
    save->Setting()->SetBGMVolume(50);
    save->Setting()->SetMasterVolume(80);
    auto running = Play(kShortMovie);
    ASSERT_TRUE(UntilPlaying());
    EXPECT_FLOAT_EQ(View()->AudioSource()->Volume(), 0.4f);
    Frames(60);
    View()->Stop();
    ASSERT_TRUE(UntilDone(running, 3));
}

TEST_F(VideoManagerTest, NothingHappensForAnEmptyAddressASkipWhileIdleOrACancelledToken) {
    videos->Skip();
    auto empty = Play("");
    Frames(1);
    EXPECT_TRUE(empty.Done());
    EXPECT_TRUE(steps.empty());

    platform::CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto refused = Play(kShortMovie, cancelled.Token());
    Frames(1);
    EXPECT_TRUE(refused.Canceled());
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(manager->HasPanel(VideoManager::PanelName));
}

// The caller's cancellation in the middle of a movie still takes the panel away and brings the
// screen back.
TEST_F(VideoManagerTest, ACancelledPlaybackStillCleansUp) {
    platform::CancellationTokenSource source;
    auto running = Play(kOpening, source.Token());
    ASSERT_TRUE(UntilPlaying());
    source.Cancel();
    ASSERT_TRUE(UntilDone(running, 3));
    EXPECT_FALSE(*running.error);
    ExpectIdle();
}

// A preloaded clip serves one playback and is then given back; the return to title empties the
// cache, and a missing movie is never cached.
TEST_F(VideoManagerTest, APreloadedClipServesOnePlaybackAndTheReturnToTitleEmptiesTheCache) {
    Await(videos->PreloadAsync(kShortMovie, {}));
    Await(videos->PreloadAsync(kShortMovie, {}));
    Await(videos->PreloadAsync(kMissing, {}));
    EXPECT_EQ(videos->PreloadedVideoCount(), 1u);
    auto running = Play(kShortMovie);
    ASSERT_TRUE(UntilPlaying());
    EXPECT_FALSE(videos->HasVideoHandle()) << "the preloaded clip plays, none is loaded";
    View()->Stop();
    ASSERT_TRUE(UntilDone(running, 3));
    ExpectIdle();
    EXPECT_EQ(videos->PreloadedVideoCount(), 0u);

    Await(videos->PreloadAsync(kOpening, {}));
    ASSERT_EQ(videos->PreloadedVideoCount(), 1u);
    ResetGameSingletons(SingletonReset::ReturnToTitle);
    EXPECT_EQ(videos->PreloadedVideoCount(), 0u);
    EXPECT_EQ(platform::AssetStore::Instance().LiveHandleCount(), liveHandles);
}

}  // namespace
}  // namespace game
