/*
 * Checks the video panel's view on its own and, in the last test, as the movie manager shows it.
 * The other tests build a small panel by hand and follow it through its stages by the player's
 * enabled flag, the texture and the display's colour: black while a clip is only set, white once
 * its first picture is ready. The last test plays a movie through the manager and compares a
 * screenshot with the panel's texture point by point.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameFlow/Transition/StateTransitionConfig.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Localization/LocalizationHelper.h"
#include "Manager/VideoManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/VideoPanel/VideoPanelView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game {
namespace {

std::shared_ptr<platform::VideoClip> Clip(const char* relative) {
    std::string error;
    auto clip = platform::VideoClip::Open(std::filesystem::path(RUVI_ASSET_ROOT) / "Movies" / relative, error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
}

class VideoPanelViewTest : public testing::GamePanelFixture {
protected:
    // A panel object made by hand: with or without a player, with or without its own texture.
    VideoPanelView* MakeView(bool withPlayer, std::shared_ptr<platform::MovieTexture> texture = nullptr) {
        auto* root = platform::UIFactory::CreateRect(&canvases[2]->GetGameObject(), "Panel");
        if (withPlayer) {
            // The player sits on a child object, so InitializeAsync has to search below the
            // panel's root to find it.
            auto* child = platform::GameObject::Create("Player", root);
            child->AddComponent<platform::VideoPlayer>();
        }
        auto* display = platform::UIFactory::CreateRect(root, "Display")->AddComponent<platform::MovieImage>();
        auto* view = root->AddComponent<VideoPanelView>();
        view->SetVideoDisplay(display);
        // A given texture must be set before InitializeAsync, since that is where the view makes
        // one of its own if it has none.
        if (texture) view->SetRenderTexture(std::move(texture));
        Await(view->InitializeAsync(nullptr, {}));
        return view;
    }
};

TEST_F(VideoPanelViewTest, InitialisationFindsThePlayerAndMakesItsTexture) {
    VideoPanelView* made = MakeView(true);
    ASSERT_NE(made->VideoPlayer(), nullptr);
    EXPECT_TRUE(made->OwnsRenderTexture());
    ASSERT_NE(made->RenderTexture(), nullptr);
    EXPECT_EQ(made->RenderTexture()->Name(), "VideoPanelView_RuntimeRT");
    EXPECT_EQ(made->RenderTexture()->Size().width, 1920);
    EXPECT_EQ(made->RenderTexture()->Size().height, 1080);
    EXPECT_EQ(made->VideoDisplay()->Texture(), made->RenderTexture());
    EXPECT_EQ(made->VideoDisplay()->GetColor(), platform::Color::White());
    // Without a clip the player stays off; SetVideoClip is what turns it on.
    EXPECT_FALSE(made->VideoPlayer()->Enabled());
    ASSERT_NE(made->AudioSource(), nullptr);
    EXPECT_FALSE(made->AudioSource()->PlayOnAwake());
    made->Dispose();
    EXPECT_EQ(made->RenderTexture(), nullptr) << "a texture the panel made goes with it";

    // The test keeps its own reference to this texture, so that it can compare the pointer after
    // the view is disposed.
    auto own = std::make_shared<platform::MovieTexture>(platform::SizeI{640, 360}, "Template");
    VideoPanelView* given = MakeView(true, own);
    EXPECT_FALSE(given->OwnsRenderTexture());
    given->Dispose();
    EXPECT_EQ(given->RenderTexture(), own) << "a texture from the template is left alone";
}

TEST_F(VideoPanelViewTest, AClipEnablesThePlayerAndNoneDisablesItKeepingTheDisplay) {
    VideoPanelView* view = MakeView(true);
    view->SetVideoClip(Clip("VideoPanel/Video_Op.webm"));
    EXPECT_TRUE(view->VideoPlayer()->Enabled());
    EXPECT_EQ(view->VideoDisplay()->GetColor(), platform::Color::Black()) << "black until prepared";
    // This is the middle of the 1920 by 1080 texture; black here means that no picture of the clip
    // has been drawn yet.
    EXPECT_EQ(view->RenderTexture()->At(960, 540), platform::Color::Black());
    view->SetVideoClip(nullptr);
    EXPECT_FALSE(view->VideoPlayer()->Enabled());
    EXPECT_EQ(view->VideoDisplay()->GetColor(), platform::Color::Black());
}

// Prepared, the first picture is in the texture and the display turns white; played to its end,
// the end is told once.
TEST_F(VideoPanelViewTest, PreparesTheFirstPictureAndTellsTheEndOnce) {
    VideoPanelView* view = MakeView(true);
    int ended = 0;
    int errors = 0;
    platform::CompositeDisposable subscriptions;
    // Both handlers are in place before the clip is set, so no end or error can slip past
    // uncounted.
    view->OnVideoEnded().Subscribe([&](platform::Unit) { ++ended; }).AddTo(subscriptions);
    view->OnVideoError().Subscribe([&](const std::string&) { ++errors; }).AddTo(subscriptions);
    view->SetVideoClip(Clip("TutorialGuide/Video_Tutorial01_Streaming_en.webm"));
    EXPECT_TRUE(Await(view->PrepareAsync({})));
    EXPECT_EQ(view->VideoDisplay()->GetColor(), platform::Color::White());
    // Preparing stops at picture 0; the movie moves on only after Play.
    EXPECT_EQ(view->VideoPlayer()->Frame(), 0);
    EXPECT_NE(view->RenderTexture()->At(960, 540), platform::Color::Black()) << "the first picture is drawn";
    view->Play();
    EXPECT_TRUE(view->IsPlaying());
    ASSERT_TRUE(FramesUntil([&] { return !view->IsPlaying(); }, 60 * 10));
    // Half a second more at 60 frames a second, in which a repeated end report would raise the
    // count to 2.
    Frames(30);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(errors, 0);
}

TEST_F(VideoPanelViewTest, WithoutAPlayerEverythingIsHarmless) {
    VideoPanelView* view = MakeView(false);
    EXPECT_EQ(view->VideoPlayer(), nullptr);
    // With no player there is nothing to fill a texture, so initialisation makes none.
    EXPECT_EQ(view->RenderTexture(), nullptr);
    view->SetVideoClip(Clip("VideoPanel/Video_Op.webm"));
    // Preparing answers false here and does not wait for a player that will never be ready.
    EXPECT_FALSE(Await(view->PrepareAsync({})));
    view->Play();
    view->Stop();
    EXPECT_FALSE(view->IsPlaying());
    view->Dispose();
}

TEST_F(VideoPanelViewTest, APlayerErrorDuringPreparationAnswersFalse) {
    VideoPanelView* view = MakeView(true);
    // The test deletes the file it plays, so it works on a copy in the output directory and leaves
    // the asset alone.
    const auto file = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "video_panel_gone.webm";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(std::filesystem::path(RUVI_ASSET_ROOT) / "Movies/VideoPanel/Video_Op.webm", file,
                               std::filesystem::copy_options::overwrite_existing);
    auto clip = Clip("VideoPanel/Video_Op.webm");
    std::string error;
    clip = platform::VideoClip::Open(file, error);
    ASSERT_NE(clip, nullptr) << error;
    // The clip was opened while the copy still existed, so opening succeeds and the failure comes
    // only in PrepareAsync, when the player needs the file.
    std::filesystem::remove(file);
    view->SetVideoClip(clip);
    EXPECT_FALSE(Await(view->PrepareAsync({})));
    // The display turns white only after a successful preparation, so a failed one leaves the
    // screen black.
    EXPECT_EQ(view->VideoDisplay()->GetColor(), platform::Color::Black());
}

// The movie as the player sees it, through the movie manager: the picture fills the screen and
// the skip button's label sits in the lower right corner.
TEST_F(VideoPanelViewTest, ScreenshotOfAMovieFrame) {
    testing::UIScreenshots shots;
    if (!shots.Open()) GTEST_SKIP() << "no software renderer";
    // Both services are single instances that outlive a test. They are reset here to start fresh,
    // and again at the end so that later tests do not inherit this playback.
    VideoManager::ResetForTesting();
    TransitionService::ResetInstance();
    auto running = testing::Start(
        VideoManager::Instance()->PlayAsync("Assets/Project/UIParts/VideoPanel/Video_Op.mp4", nullptr, nullptr, {}));
    // Looked up anew on each call, because the manager makes the panel only during the playback
    // and removes it at the end.
    auto view = [&]() -> VideoPanelView* { return manager->GetPanel<VideoPanelView>(VideoManager::PanelName); };
    ASSERT_TRUE(FramesUntil([&] { return view() && view()->IsPlaying(); }, 60 * 5));
    Frames(150);  // a few seconds in, and the skip button enabled
    ASSERT_TRUE(view()->IsPlaying());
    EXPECT_EQ(view()->SkipButton()->Text(), LocalizationHelper::GetString("StringUITable", "スキップ"));
    const platform::ImagePixels shot = shots.Take("video_panel_en.png");
    ASSERT_EQ(shot.width, 1600);
    const platform::MovieTexture& texture = *view()->RenderTexture();
    int checked = 0;
    // Four rows (100 to 550) by eight columns (100 to 1150) give 32 points, all clear of the skip
    // button's corner, which begins at 1300, 780.
    for (int y = 100; y < 700; y += 150) {
        for (int x = 100; x < 1200; x += 150) {
            // Scales a point of the 1600 by 900 screen to the 1920 by 1080 texture: 100, 250
            // becomes 120, 300. Multiplying before dividing keeps the integer result exact to the
            // pixel.
            const platform::Color want = texture.At(x * 1920 / 1600, y * 1080 / 900);
            const platform::Color got = shot.At(x, y);
            EXPECT_NEAR(got.r, want.r, 0.12f) << x << "," << y;
            EXPECT_NEAR(got.g, want.g, 0.12f) << x << "," << y;
            EXPECT_NEAR(got.b, want.b, 0.12f) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
    // The region covers the lower right 300 by 120 pixels of the screen. The texture point 1750,
    // 1000 lies at about 1458, 833 on the screen, inside that region, and serves as the movie's
    // colour there; pixels that differ from it are counted as the label.
    EXPECT_GT(testing::Pixels::Count(shot, {1300, 780, 300, 120}, testing::Pixels::Not(texture.At(1750, 1000), 0.15f)),
              200)
        << "the skip button shows over the movie";
    // Stopping the view ends the movie early. The manager's clean-up must then finish before the
    // services are reset, or the reset would come in the middle of a running playback.
    view()->Stop();
    ASSERT_TRUE(FramesUntil([&] { return running.Done(); }, 60 * 3));
    shots.Close();
    VideoManager::ResetForTesting();
    TransitionService::ResetInstance();
}

}  // namespace
}  // namespace game
