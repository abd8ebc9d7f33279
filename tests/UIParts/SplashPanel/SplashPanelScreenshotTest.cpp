/*
 * Plays the default splash sequence to the middle of each logo's hold and compares the rendered
 * pixels with the live layout. SetUp readies the panel templates and the renderer; the test then
 * shows the panel, starts one sequence and steps it by fixed frames, so the second picture depends
 * on the time already spent on the first. The boxes to check are read from the UI objects
 * themselves and used directly as pixel positions, which holds as long as the picture is 1600 by
 * 900 like the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIRenderer.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/SplashPanel/SplashPanelTemplate.h"
#include "UIParts/SplashPanel/SplashPanelView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Both drawn logos at full opacity in their hold, rendered by the software renderer and checked.
class SplashPanelScreenshotTest : public PanelViewFixture {
protected:
    void SetUp() override {
        PanelViewFixture::SetUp();
        CommonPanelTemplates::RegisterAll();
        // A skip in SetUp keeps the test body from running, but TearDown still runs, so Close is
        // called even after a failed Open.
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
    }
    void TearDown() override {
        shots.Close();
        PanelViewFixture::TearDown();
    }
    platform::ImagePixels Snapshot(const std::string& name) { return shots.Take(name); }
    static platform::RectF RectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }
    // Every text of the logo drew its ink inside its own box, on one line that fits.
    static void ExpectWordsInside(const platform::ImagePixels& shot, platform::GameObject& logo) {
        for (std::size_t i = 0; i < logo.ChildCount(); ++i) {
            platform::Text* text = logo.Child(i)->GetComponent<platform::Text>();
            if (!text) continue;
            SCOPED_TRACE(text->GetText());
            const platform::RectF box = RectOf(text->GetGameObject());
            EXPECT_GT(Pixels::Count(shot, box, Pixels::Ink(text->GetColor(), 0.12f)), 60);
            // A fatal failure leaves only this helper, not the calling test; it also guards the
            // lines[0] below against an empty layout.
            ASSERT_EQ(text->Layout().lines.size(), 1u);
            EXPECT_FALSE(text->Layout().lines[0].ellipsis);
            EXPECT_LE(text->Layout().width, box.width + 0.5f);
            // Centred in its box.
            const platform::RectF ink = Pixels::Bounds(shot, box, Pixels::Ink(text->GetColor(), 0.12f));
            // Measures the ink, not the layout: in a box from x 600 with width 400, the ink's
            // middle may lie between 792 and 808.
            EXPECT_NEAR(ink.x + ink.width / 2, box.x + box.width / 2, 8.0f);
        }
    }

    UIScreenshots shots;
};

TEST_F(SplashPanelScreenshotTest, BothLogosInTheirHold) {
    auto* view = Await(manager->ShowPanelAsync<SplashPanelView>(std::string(PanelNames::Splash),
                                                                 PanelCatalog::TemplateAddress(PanelNames::Splash),
                                                                 CanvasType::Main, {}));
    ASSERT_NE(view, nullptr);
    auto run = Start(view->PlaySplashSequenceAsync(SplashPanelTemplate::DefaultSplashData(), {}));
    platform::GameObject* logos = view->GetGameObject().FindChild("Logo");
    // Times count from the start of the sequence. A logo fades in until 0.5 s and starts to fade
    // out at 2.5 s, so 1.2 s is in its hold. The next one begins at 3.3 s, after 3 s of logo and a
    // 0.3 s pause.
    struct Shot {
        float at;
        const char* logo;
        const char* file;
    } shots[] = {{1.2f, "TeamLogo", "SplashPanel_team.png"}, {3.3f + 1.2f, "TitleLogo", "SplashPanel_title.png"}};
    float time = 0.0f;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.logo);
        // Steps only what is left since the last picture: about 72 frames to 1.2 s, then about 198
        // more to 4.5 s.
        Frames(static_cast<int>((s.at - time) / kStep), kStep);
        time = s.at;
        EXPECT_FLOAT_EQ(view->FadeGroup()->Alpha(), 1.0f);
        platform::GameObject* logo = logos->FindChild(s.logo);
        ASSERT_EQ(view->ShownDrawnLogo(), logo);
        const platform::ImagePixels shot = Snapshot(s.file);
        ASSERT_EQ(shot.width, 1600);
        // The dark stage in the corners, no placeholder image, and the logo's pink parts.
        for (auto [x, y] : {std::pair{10.0f, 10.0f}, {1590.0f, 890.0f}, {10.0f, 890.0f}})
            EXPECT_LT(Pixels::At(shot, x, y).b, 0.1f);
        EXPECT_FALSE(view->LogoImage()->GetGameObject().ActiveSelf());
        const char* pink = std::string(s.logo) == "TeamLogo" ? "Tile" : "Badge";
        const platform::RectF pinkBox = RectOf(*logo->FindChild(pink));
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, pinkBox.x + 4, pinkBox.y + 4), PanelStyle::Accent, 0.03f));
        const platform::RectF rule = RectOf(*logo->FindChild("Rule"));
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, rule.x + rule.width / 2, rule.y + rule.height / 2), PanelStyle::Accent, 0.03f));
        ExpectWordsInside(shot, *logo);
        // Nothing drawn in the top and bottom fifths of the screen: the logo is a centred group.
        EXPECT_EQ(Pixels::CountLight(shot, {0, 0, 1600, 180}), 0);
        EXPECT_EQ(Pixels::CountLight(shot, {0, 720, 1600, 180}), 0);
    }
    // About 1.8 s of the sequence remain after the second picture; 400 frames are more than 6 s,
    // enough to finish it.
    Frames(400, kStep);
    EXPECT_TRUE(run.Done());
}

}  // namespace
}  // namespace game::testing
