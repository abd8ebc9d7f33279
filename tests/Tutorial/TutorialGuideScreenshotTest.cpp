#include <gtest/gtest.h>

#include "Platform/Localization/LocalizationService.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "Platform/UI/UIRenderer.h"
#include "Tutorial/TutorialScenarioBuilder.h"
#include "TutorialTestSupport.h"
#include "UIParts/Common/PanelStyle.h"
#include "Platform/Video/VideoPlayer.h"
#include "UIParts/TutorialGuidePanel/TutorialVideoPlayer.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

// The guide drawn by the software renderer over a stand-in for the main screen (a bright field
// with the menu bar where the main screen has it), in every language, and what it drew checked region by region.
class TutorialGuideScreenshotTest : public TutorialFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        platform::Text::SetFontMetrics(nullptr);
        const std::string locale = GetParam();
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
        platform::GameObject* main = &canvases[0]->GetGameObject();
        screen = PanelStyle::MakeFill(main, "MainScreenStandIn", kField);
        menu = platform::UIFactory::CreateImage(main, "MenuBarStandIn", {}, PanelStyle::Accent);
        platform::UIFactory::Rect(menu->GetGameObject()).Place({0.5f, 0.0f}, {0.0f, 24.0f}, {1120.0f, 76.0f});
    }
    void TearDown() override {
        shots.Close();
        TutorialFixture::TearDown();
    }
    static platform::RectF RectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }

    static constexpr platform::Color kField{0.55f, 0.80f, 0.55f, 1.0f};
    UIScreenshots shots;
    platform::Image* screen = nullptr;
    platform::Image* menu = nullptr;
};

TEST_P(TutorialGuideScreenshotTest, AGuideMessageDimsTheMainScreenAndAnInstructionLeavesItBright) {
    const std::string locale = GetParam();
    TutorialGuideView* view = ShowGuide();
    ASSERT_NE(view, nullptr);
    view->SetGuideMode();
    const std::string text = TutorialStep(TutorialStepType::Message, "Tutorial01_1").GetLocalizedText();
    Await(view->ShowMessageAsync(text, {}), 1200);
    Frames(12);
    platform::ImagePixels shot = shots.Take("TutorialGuide_" + locale + ".png");
    ASSERT_EQ(shot.width, 1600);

    const platform::RectF dialog = RectOf(*view->DialogRoot());
    const platform::RectF message = RectOf(view->MessageText()->GetGameObject());
    // The main screen lies dimmed behind the guide: neither its field nor its menu shows bright.
    const platform::Color dimmed = Pixels::At(shot, 40, 40);
    EXPECT_LT(dimmed.g, kField.g * 0.6f);
    EXPECT_FALSE(Pixels::Near(Pixels::At(shot, 800, 860), PanelStyle::Accent, 0.1f));
    // The dialog box with its pink edge, the text inside it and the pointer at its corner.
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, dialog.x + 1, dialog.y + dialog.height / 2), PanelStyle::Accent, 0.03f));
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, dialog.x + dialog.width / 2, dialog.y + dialog.height - 8), PanelStyle::Surface, 0.03f));
    EXPECT_GT(Pixels::CountLight(shot, message), 200);
    const platform::RectF ink = Pixels::LightBounds(shot, message);
    EXPECT_GE(ink.x, message.x - 1);
    EXPECT_LE(ink.x + ink.width, message.x + message.width + 1);
    EXPECT_GT(Pixels::Count(shot, RectOf(view->NextIndicator()->GetGameObject()), Pixels::Ink(PanelStyle::Focus, 0.05f)), 100);

    // An instruction: the main screen is bright again under one line of text.
    view->SetActionMode(TutorialStep(TutorialStepType::Action, "Tutorial01_19").GetLocalizedText());
    Frames(2);
    shot = shots.Take("TutorialGuide_Action_" + locale + ".png");
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, 40, 40), kField, 0.03f));
    // The menu bar stays in sight below the instruction.
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, 800, 860), PanelStyle::Accent, 0.03f));
    EXPECT_LT(RectOf(*view->DialogRoot()).y + RectOf(*view->DialogRoot()).height, 900.0f - 100.0f);
    EXPECT_GT(Pixels::CountLight(shot, message), 100);
    EXPECT_EQ(Pixels::Count(shot, RectOf(view->NextIndicator()->GetGameObject()), Pixels::Ink(PanelStyle::Focus, 0.05f)), 0);
}

TEST_P(TutorialGuideScreenshotTest, AMessageOverItsMovieShowsAPlayingFrame) {
    const std::string locale = GetParam();
    TutorialVideoPlayerFactory::Set(nullptr);  // the platform's movie player
    TutorialGuideView* view = ShowGuide();
    ASSERT_NE(view, nullptr);
    auto* player = dynamic_cast<TutorialVideoPlayer*>(view->VideoPlayer());
    ASSERT_NE(player, nullptr);
    view->SetGuideMode();
    const std::string movie = TutorialScenarioBuilder::Build("Tutorial01")[2].VideoAddress().value();
    ASSERT_TRUE(Await(view->ShowVideoAsync(movie, {})));
    Await(view->ShowMessageAsync(TutorialStep(TutorialStepType::Message, "Tutorial01_3").GetLocalizedText(), {}), 1200);
    Frames(30);
    EXPECT_GT(player->Player()->Frame(), 0);
    const platform::ImagePixels shot = shots.Take("TutorialGuide_Movie_" + locale + ".png");
    // The movie's picture fills its frame: not the black of an empty display.
    const platform::RectF display = RectOf(view->VideoDisplay()->GetGameObject());
    EXPECT_GT(Pixels::Count(shot, Pixels::Inset(display, 20), Pixels::Not({0, 0, 0, 1}, 0.05f)), 10000);
    // A movie that is not there is left out and the message still shows.
    EXPECT_FALSE(Await(view->ShowVideoAsync("Assets/Project/UIParts/TutorialGuide/Video_NotThere.mp4", {})));
    EXPECT_FALSE(view->VideoRoot()->ActiveSelf());
    view->ReleaseVideo();
}

TEST_P(TutorialGuideScreenshotTest, EveryTutorialTextFitsTheDialogWhole) {
    TutorialGuideView* view = ShowGuide();
    ASSERT_NE(view, nullptr);
    platform::Text* text = view->MessageText();
    for (const TutorialStep& step : TutorialScenarioBuilder::Build("Tutorial01")) {
        SCOPED_TRACE(step.TextKey());
        const std::string shown = step.GetLocalizedText();
        EXPECT_NE(shown, step.TextKey());
        view->SetActionMode(shown);
        platform::Canvas::ForceUpdateCanvases();
        EXPECT_FALSE(text->IsCut());
        for (const auto& line : text->Layout().lines) EXPECT_FALSE(line.ellipsis);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialGuideScreenshotTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace game::testing
